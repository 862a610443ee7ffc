// The start-up load: data folder rule, catalogue and missing-table prompts,
// header and footer, report font, first index table, default target dates
// and the Selic rates.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/files/autosave_origin.h"
#include "core/files/calculation_file.h"
#include "core/io/files.h"
#include "core/session/font_settings.h"
#include "core/startup/data_folder.h"
#include "core/startup/startup_load.h"
#include "core/startup/version.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::RecordingDialogs;
using testing::TempFolder;

// Expected when the data folder has no "tabela.tab" but the updater is in the program folder. The
// tests compare the whole text, so a change of wording in the program must be repeated here.
const std::string kNoTables = "O programa está ainda sem tabelas, é necessário baixá-las da Internet, continuar?";
// Expected when the catalogue is there but an entry has no table file or has an invalid name.
const std::string kMissingTables =
    "O programa não encontrou uma ou mais tabelas, é necessário baixá-las da Internet, continuar?";

// ".tab" text: every cell followed by a TAB, CR LF line ends.
const char* kIpcaTab =
    "moeda\t\r\n"
    "11/2023\t1,0\tR$\t\t\r\n"
    "12/2023\t1,1\tR$\t\t\r\n"
    "01/2024\t1,2\tR$\t\t\r\n";
// The kind line is row 0 of the loaded grid, so 02/2024 is row 2 and its rate, "0,80", is cell(1,
// 2).
const char* kSelicTab =
    "percentual\t\r\n"
    "01/2024\t0,97\t\t\t\r\n"
    "02/2024\t0,80\t\t\t\r\n";

// A data folder and a program folder side by side, each in its own
// temporary folder.
struct StartupFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so files written here do not reach the next
    // test. Within one test they stay, which matters to the tests that loop over cases.
    TempFolder data;
    TempFolder program;
    SharedState shared;
    CurrentMethodRequest current;
    PreviousMethodRequest previous;

    // Only the paths are set: both folders start empty, and each test writes the files its
    // start-up should find.
    void SetUp() override {
        shared.dataFolder = data.path();
        shared.programFolder = program.path();
    }
    // The two tables end in different months, IPCA-E in 01/2024 and INPC in 05/2020, so a target
    // date of 01/01/2024 shows that the catalogue's first entry was the one loaded.
    void fullDataFolder() {
        data.write("tabela.tab", "IPCA-E\r\nINPC\r\n");
        data.write("IPCA-E.tab", kIpcaTab);
        data.write("INPC.tab", "moeda\t\r\n05/2020\t1\tR$\t\t\r\n");
        // The bytes BA and ED are "º" and "í" in Windows-1252. Written as escapes, they stay
        // single bytes whatever the encoding of this source.
        data.write("cabecalho.dat", "Processo n\xBA 123\r\nVara C\xEDvel\r\n");
        data.write("rodape.dat", "Contador\r\n");
        data.write("Selic capitalizada.tab", kSelicTab);
    }
    // Leaves the autosave argument at its default, under which the start reopens or drops an
    // autosave. A test that wants it left alone calls Abrirback itself.
    StartupOutcome run(RecordingDialogs& dialogs) { return Abrirback(shared, current, previous, dialogs, progress); }
    NullProgress progress;
};

// The order tried is marker, XDG_DATA_HOME, home, working directory. An empty or relative
// XDG_DATA_HOME counts as unset, and the "Torvane/revalor" subfolder is added to the XDG and home
// folders but not to the working directory.
TEST(DataFolderRule, MarkerEnvironmentAndDefaults) {
    TempFolder withMarker;
    withMarker.write("win9.ini", "");
    TempFolder withoutMarker;
    struct Case {
        const char* name;
        // A reference, so the folders must be declared before the cases and outlive them.
        const TempFolder& program;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::filesystem::path expected;
    };
    const std::vector<Case> cases{
        {"marker wins over the environment", withMarker, "/xdg", "/home/ana", "/trabalho/calculos"},
        {"XDG_DATA_HOME", withoutMarker, "/xdg/dados", "/home/ana", "/xdg/dados/Torvane/revalor"},
        {"XDG_DATA_HOME with a trailing slash", withoutMarker, "/xdg/dados/", "/home/ana",
         "/xdg/dados/Torvane/revalor"},
        {"XDG_DATA_HOME unset", withoutMarker, std::nullopt, "/home/ana", "/home/ana/.local/share/Torvane/revalor"},
        {"XDG_DATA_HOME empty", withoutMarker, "", "/home/ana", "/home/ana/.local/share/Torvane/revalor"},
        {"XDG_DATA_HOME relative is ignored", withoutMarker, "dados", "/home/ana",
         "/home/ana/.local/share/Torvane/revalor"},
        {"no usable home", withoutMarker, std::nullopt, std::nullopt, "/trabalho/calculos"},
    };
    // Working directory and environment go in as arguments, so the result does not depend on the
    // machine or the user running the test.
    for (const auto& c : cases) {
        EXPECT_EQ(decideDataFolder(c.program.path(), "/trabalho/calculos", c.xdg, c.home), c.expected) << c.name;
    }
}

// The Windows rule: the roaming application data folder ("%APPDATA%")
// instead of the XDG folders; the marker and the fallback as on Linux.
TEST(DataFolderRule, WindowsRoamingAppData) {
    TempFolder withMarker;
    withMarker.write("win9.ini", "");
    TempFolder withoutMarker;
    struct Case {
        const char* name;
        const TempFolder& program;
        std::optional<std::filesystem::path> appData;
        std::filesystem::path expected;
    };
    // There is no home step here: a relative or absent application data folder leads straight to
    // the working directory.
    const std::vector<Case> cases{
        {"marker wins over the known folder", withMarker, "/Users/ana/AppData/Roaming", "/trabalho/calculos"},
        {"known folder", withoutMarker, "/Users/ana/AppData/Roaming", "/Users/ana/AppData/Roaming/Torvane/revalor"},
        {"known folder with a trailing separator", withoutMarker, "/Users/ana/AppData/Roaming/",
         "/Users/ana/AppData/Roaming/Torvane/revalor"},
        {"relative folder is ignored", withoutMarker, "AppData", "/trabalho/calculos"},
        {"no known folder", withoutMarker, std::nullopt, "/trabalho/calculos"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decideWindowsDataFolder(c.program.path(), "/trabalho/calculos", c.appData), c.expected) << c.name;
}

// The caption repeats the version, so a new version number means changing both expected strings.
TEST(ProgramVersion, CaptionCarriesTheFourNumbers) {
    EXPECT_EQ(GetVersion(), "3.0.0.1");
    EXPECT_EQ(mainWindowCaption(), "Torvane Revalor 3.0.0.1");
}

TEST_F(StartupFixture, LoadsEverythingFromTheDataFolder) {
    fullDataFolder();
    RecordingDialogs dialogs;
    const StartupOutcome outcome = run(dialogs);

    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(outcome.endProgram);
    EXPECT_FALSE(outcome.startUpdater);
    EXPECT_EQ(outcome.catalogue, (std::vector<std::string>{"IPCA-E", "INPC"}));
    EXPECT_EQ(current.Cindices, "IPCA-E");
    EXPECT_EQ(previous.Cindices, "IPCA-E");
    EXPECT_EQ(shared.tableChoice, "IPCA-E");

    // The first table, and both target dates from its last month.
    EXPECT_EQ(shared.indice.kindText(), "moeda");
    // The target date is "01/" put before the table's last month: "01/2024" gives "01/01/2024". A
    // table without months leaves just "01/", which the tests of missing tables expect.
    EXPECT_EQ(shared.indice.lastMonth(), "01/2024");
    EXPECT_EQ(current.Datafinal, "01/01/2024");
    EXPECT_EQ(previous.Datafinal, "01/01/2024");

    // Header and footer, decoded from Windows-1252, in both requests.
    const std::vector<std::string> header{"Processo nº 123", "Vara Cível"};
    EXPECT_EQ(current.Memo1, header);
    EXPECT_EQ(previous.Memo1, header);
    EXPECT_EQ(current.Memo2, std::vector<std::string>{"Contador"});
    EXPECT_EQ(previous.Memo2, std::vector<std::string>{"Contador"});

    // The Selic rates, in the working table and in the start-up copy.
    EXPECT_EQ(shared.Sselic.kindText(), "percentual");
    EXPECT_EQ(shared.Sselic.cell(1, 2), "0,80");
    // Compares whole grids, so the copy must match the working table in its kind line and in every
    // month.
    EXPECT_EQ(shared.selicAtStartup.grid(), shared.Sselic.grid());

    // No "font.ini": the choosers' initial values.
    EXPECT_EQ(shared.fontName, "Arial");
    EXPECT_EQ(shared.fontSize, "8");

    EXPECT_FALSE(outcome.autosavePresent);
    // The path is filled in even though no autosave exists; autosavePresent is what tells whether
    // there is a file.
    EXPECT_EQ(outcome.autosavePath, data / "atualz.back");
}

TEST_F(StartupFixture, MarkerMovesTheDataFolderToTheWorkingDirectory) {
    // The marker and a decoy catalogue in the program folder; the working
    // directory is the data folder.
    program.write("win9.ini", "qualquer coisa");
    // If the catalogue were read from the program folder, the chosen table would be "Outra"
    // instead of "IPCA-E".
    program.write("tabela.tab", "Outra\r\n");
    fullDataFolder();
    shared.dataFolder = decideDataFolder(program.path(), data.path(), "/xdg", "/home/ana");
    // Stops here if the rule chose another folder, since the start-up below would then read from
    // the wrong place.
    ASSERT_EQ(shared.dataFolder, data.path());
    RecordingDialogs dialogs;
    run(dialogs);
    EXPECT_EQ(current.Cindices, "IPCA-E");
    EXPECT_EQ(current.Datafinal, "01/01/2024");
}

// Name and size fall back separately: a file with only a name keeps that name and takes size 8,
// while an empty file gives Arial and 8.
TEST_F(StartupFixture, FontSettingsFile) {
    fullDataFolder();
    struct Case {
        const char* name;
        std::optional<std::string> file;
        const char* fontName;
        const char* fontSize;
    };
    const std::vector<Case> cases{
        {"size 12", "Courier New\r\n12\r\n", "Courier New", "12"},
        {"size without a digit", "Courier New\r\nx\r\n", "Courier New", "8"},
        {"empty size line", "Courier New\r\n\r\n", "Courier New", "8"},
        {"no size line", "Courier New\r\n", "Courier New", "8"},
        {"empty file", "", "Arial", "8"},
        {"no file", std::nullopt, "Arial", "8"},
    };
    for (const auto& c : cases) {
        // The cases share one data folder, so the file of the case before must go, or "no file"
        // would read it.
        std::filesystem::remove(data / "font.ini");
        if (c.file) data.write("font.ini", *c.file);
        // No case expects Verdana or 11, so the load has to set both values itself, even when
        // there is no file to read.
        shared.fontName = "Verdana";
        shared.fontSize = "11";
        RecordingDialogs dialogs;
        run(dialogs);
        EXPECT_EQ(shared.fontName, c.fontName) << c.name;
        EXPECT_EQ(shared.fontSize, c.fontSize) << c.name;
    }
}

// Answering yes ends the program with or without the updater; the updater's presence only decides
// whether it is started. Answering no carries on with the tables that are there.
TEST_F(StartupFixture, MissingTablePromptAnswers) {
    struct Case {
        const char* name;
        bool updaterPresent;
        bool answer;
        bool endProgram;
        bool startUpdater;
    };
    const std::vector<Case> cases{
        {"yes with the updater", true, true, true, true},
        {"yes without the updater", false, true, true, false},
        {"no", true, false, false, false},
    };
    for (const auto& c : cases) {
        // New folders for each case, because an updater file left by the first case would change
        // the second.
        TempFolder dataFolder;
        TempFolder programFolder;
        // The missing entry comes second, so after a "no" the first table still loads and gives
        // the target date 01/01/2024.
        dataFolder.write("tabela.tab", "IPCA-E\r\nFalta\r\n");
        dataFolder.write("IPCA-E.tab", kIpcaTab);
        // The literal is split because "a" is a hexadecimal digit: unsplit, the escape would run
        // on into "alho" instead of ending at E7, the "ç".
        dataFolder.write("cabecalho.dat", "Cabe\xE7" "alho\r\n");
        if (c.updaterPresent) programFolder.write(kUpdaterProgram, "");
        SharedState state;
        state.dataFolder = dataFolder.path();
        state.programFolder = programFolder.path();
        CurrentMethodRequest cur;
        PreviousMethodRequest prev;
        RecordingDialogs dialogs({c.answer});
        NullProgress progress;

        const StartupOutcome outcome = Abrirback(state, cur, prev, dialogs, progress);

        EXPECT_EQ(dialogs.questions, std::vector<std::string>{kMissingTables}) << c.name;
        EXPECT_EQ(outcome.endProgram, c.endProgram) << c.name;
        EXPECT_EQ(outcome.startUpdater, c.startUpdater) << c.name;
        // The path is given even in the case without the updater, so a caller has to look at
        // startUpdater and not at the path.
        EXPECT_EQ(outcome.updaterPath, programFolder / kUpdaterProgram) << c.name;
        if (c.endProgram) {
            // Nothing after the prompt ran.
            EXPECT_TRUE(cur.Memo1.empty()) << c.name;
            // The request still holds the blank date: the early return comes before the header and
            // the target dates are loaded.
            EXPECT_EQ(cur.Datafinal, kBlankDate) << c.name;
        } else {
            // Declined: the start-up goes on and the entry stays listed.
            EXPECT_EQ(outcome.catalogue, (std::vector<std::string>{"IPCA-E", "Falta"})) << c.name;
            EXPECT_EQ(cur.Memo1, std::vector<std::string>{"Cabeçalho"}) << c.name;
            EXPECT_EQ(cur.Datafinal, "01/01/2024") << c.name;
            EXPECT_EQ(prev.Datafinal, "01/01/2024") << c.name;
        }
    }
}

// The start does not move on to the next entry: although IPCA-E has its file, the missing first
// entry stays selected and no table is loaded.
TEST_F(StartupFixture, FirstEntryWithoutItsFileAnsweredNo) {
    data.write("tabela.tab", "Falta\r\nIPCA-E\r\n");
    data.write("IPCA-E.tab", kIpcaTab);
    RecordingDialogs dialogs({false});
    const StartupOutcome outcome = run(dialogs);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{kMissingTables});
    EXPECT_FALSE(outcome.endProgram);
    EXPECT_EQ(current.Cindices, "Falta");
    // One row and no months is how the table looks when nothing was loaded into it.
    EXPECT_EQ(shared.indice.rowCount(), 1);
    EXPECT_EQ(current.Datafinal, "01/");
    EXPECT_EQ(previous.Datafinal, "01/");
}

// The question depends on the updater: without it nothing is asked, and the program opens with an
// empty catalogue and the incomplete date "01/".
TEST_F(StartupFixture, NoCatalogue) {
    struct Case {
        const char* name;
        bool updaterPresent;
        std::deque<bool> answers;
        std::vector<std::string> questions;
        bool endProgram;
    };
    const std::vector<Case> cases{
        {"updater, yes", true, {true}, {kNoTables}, true},
        {"updater, no", true, {false}, {kNoTables}, false},
        {"no updater: no question", false, {}, {}, false},
    };
    for (const auto& c : cases) {
        TempFolder dataFolder;
        TempFolder programFolder;
        if (c.updaterPresent) programFolder.write(kUpdaterProgram, "");
        SharedState state;
        state.dataFolder = dataFolder.path();
        state.programFolder = programFolder.path();
        CurrentMethodRequest cur;
        PreviousMethodRequest prev;
        RecordingDialogs dialogs(c.answers);
        NullProgress progress;

        const StartupOutcome outcome = Abrirback(state, cur, prev, dialogs, progress);

        EXPECT_EQ(dialogs.questions, c.questions) << c.name;
        EXPECT_EQ(outcome.endProgram, c.endProgram) << c.name;
        // Here the two flags agree, because the only case answered yes has the updater present.
        EXPECT_EQ(outcome.startUpdater, c.endProgram) << c.name;
        if (!c.endProgram) {
            EXPECT_TRUE(outcome.catalogue.empty()) << c.name;
            EXPECT_EQ(cur.Datafinal, "01/") << c.name;
            EXPECT_EQ(prev.Datafinal, "01/") << c.name;
        }
    }
}

TEST_F(StartupFixture, InvalidTableNameIsReportedAndCountsAsMissing) {
    fullDataFolder();
    // Replaces the catalogue fullDataFolder wrote. The second name would lead out of the data
    // folder; it is reported by name and then also sets off the missing-table question, hence one
    // message and one question.
    data.write("tabela.tab", "IPCA-E\r\n../segredo\r\n");
    RecordingDialogs dialogs({false});
    const StartupOutcome outcome = run(dialogs);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Nome de tabela inválido: ../segredo"});
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{kMissingTables});
    EXPECT_FALSE(outcome.endProgram);
    EXPECT_EQ(current.Datafinal, "01/01/2024");
}

// With the invalid name as the only entry, the result is the same as for a first table without its
// file: a single row and the date "01/".
TEST_F(StartupFixture, InvalidFirstEntryLoadsNoTable) {
    data.write("tabela.tab", "..\r\n");
    RecordingDialogs dialogs({false});
    run(dialogs);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Nome de tabela inválido: .."});
    EXPECT_EQ(shared.indice.rowCount(), 1);
    EXPECT_EQ(current.Datafinal, "01/");
}

TEST_F(StartupFixture, AutosaveReopensAfterTheDefaultTargetDates) {
    fullDataFolder();
    // An autosave written by the current-method finish, with its own target
    // dates.
    {
        CurrentMethodRequest saved;
        saved.Cindices = "INPC";
        saved.Datafinal = "01/05/2023";
        PreviousMethodRequest savedPrevious;
        savedPrevious.Datafinal = "01/04/2023";
        NullProgress quiet;
        RecordingDialogs none;
        // The autosave is written by the program's own salp, so the test follows the file layout
        // without repeating it. With no file, the checks below would see only the defaults.
        ASSERT_TRUE(salp(data.path(), saved, savedPrevious, "1", quiet, none));
    }
    RecordingDialogs dialogs;
    const StartupOutcome outcome = run(dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(outcome.autosavePresent);
    EXPECT_EQ(outcome.autosavePath, data / "atualz.back");
    EXPECT_EQ(outcome.wizardToShow, StartupWizard::CurrentMethod);
    EXPECT_EQ(current.Cindices, "INPC");
    // The start first sets 01/01/2024 from IPCA-E, and the autosave then replaces it. In the
    // opposite order the default would overwrite the saved date.
    EXPECT_EQ(current.Datafinal, "01/05/2023");
    EXPECT_EQ(previous.Datafinal, "01/04/2023");
    // The main window keeps the catalogue's first table.
    EXPECT_EQ(shared.tableChoice, "IPCA-E");
    // INPC, the reopened calculation's table, ends in 05/2020, so 01/2024 shows that the main
    // window's table was not reloaded.
    EXPECT_EQ(shared.indice.lastMonth(), "01/2024");
}

TEST_F(StartupFixture, TextLayoutAutosaveOpensThePreviousMethod) {
    fullDataFolder();
    data.write("atualz.back",
               "Vers 1.0\r\nINPC\r\n01/03/2022\r\nfalse\r\n1\r\n1\r\n"
               "false\r\nfalse\r\nfalse\r\nfalse\r\nfalse\r\ntrue\r\n0,00\r\nfalse\r\n"
               "true\r\n0,00\r\nfalse\r\nfalse\r\nfalse\r\nfalse\r\n\r\n\r\n");
    RecordingDialogs dialogs;
    const StartupOutcome outcome = run(dialogs);
    EXPECT_EQ(outcome.wizardToShow, StartupWizard::PreviousMethod);
    EXPECT_EQ(previous.Cindices, "INPC");
    EXPECT_EQ(previous.Datafinal, "01/03/2022");
    // This layout fills only the previous method's request, so the current one keeps the default
    // date from IPCA-E.
    EXPECT_EQ(current.Datafinal, "01/01/2024");
    // The footer read from "rodape.dat" is still there after the autosave has been reopened.
    EXPECT_EQ(previous.Memo2, std::vector<std::string>{"Contador"});
}

// An autosave whose note says it holds only what a saved file holds was left
// by a program that did not end cleanly: the start drops it instead of
// reopening it. The command line, which leaves the autosave alone, keeps it.
TEST_F(StartupFixture, AutosaveOfASavedFileIsDroppedNotReopened) {
    fullDataFolder();
    const std::string saved = "[Inicio]\r\nVersao=Vers 3.01\r\n";
    const std::filesystem::path file = data.write("salvo.atu", saved);
    data.write("atualz.back", saved);
    // The note ties the autosave to "salvo.atu", which has the same bytes. That match is what lets
    // the start drop the autosave without losing work.
    recordAutosaveOrigin(data.path(), file);

    RecordingDialogs dialogs;
    // This run must come first: the default run below deletes the autosave, and there would be
    // nothing left to keep.
    const StartupOutcome kept = Abrirback(shared, current, previous, dialogs, progress, AutosaveReopening::Leave);
    EXPECT_TRUE(kept.autosavePresent);
    EXPECT_TRUE(fileExists(data / "atualz.back"));

    const StartupOutcome outcome = run(dialogs);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(outcome.autosavePresent);
    EXPECT_EQ(outcome.wizardToShow, StartupWizard::None);
    EXPECT_FALSE(fileExists(data / "atualz.back"));
    // The note goes together with the autosave, so it cannot be taken for the origin of a later
    // one.
    EXPECT_FALSE(fileExists(data / kAutosaveOriginFile));
    // Only the autosave is removed; the saved file it came from keeps its contents.
    EXPECT_EQ(data.read("salvo.atu"), saved);
}

TEST_F(StartupFixture, BrokenAutosaveIsReportedAndTheProgramGoesOn) {
    fullDataFolder();
    data.write("atualz.back", "Vers 2.0\r\nINPC\r\n");
    RecordingDialogs dialogs;
    const StartupOutcome outcome = run(dialogs);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Arquivo de cálculo incompleto: falta a linha 3"});
    EXPECT_FALSE(outcome.endProgram);
    EXPECT_EQ(outcome.wizardToShow, StartupWizard::None);
    // What was read before the failure stays.
    EXPECT_EQ(previous.Cindices, "INPC");
    // The date line was never reached, so the default set from the first table remains beside the
    // table name taken from the broken file.
    EXPECT_EQ(previous.Datafinal, "01/01/2024");
}

}  // namespace
}  // namespace revalor
