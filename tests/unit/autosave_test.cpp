/*
 * Follows the autosave "atualz.back" through its life on disk: salp writes both request sections
 * into it, novox reads such a file back, and saveCalculation copies it to a chosen target and then
 * removes it. The AutosaveTest fixture shares one folder, two requests, a progress sink and a
 * dialog recorder, so a second save in a test rewrites the first one's file, and steps and
 * messages add up. Failures are judged by what the user is told and by which bytes remain, and the
 * busy state has to be released on those paths too.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "core/files/calculation_file.h"
#include "core/files/ini_file.h"
#include "core/files/progress.h"
#include "core/files/request_sections.h"
#include "core/files/save_calculation.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/text/user_error.h"
#include "core/wizard/dialogs.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

namespace fs = std::filesystem;
using testing::RecordingDialogs;
using testing::TempFolder;

// Records what the progress window would show.
class RecordingProgress : public ProgressSink {
public:
    void setBusy(bool on) override { busy = on; }
    void setCaption(const std::string& text) override { caption = text; }
    void show() override { shown = true; }
    void close() override { shown = false; }
    void setLabel(const std::string& text) override { labels.push_back(text); }
    void setRange(int maximum) override { ranges.push_back(maximum); }
    void step() override { ++steps; }
    void processEvents() override {}

    // busy, shown and caption keep the latest call, while labels, ranges and steps add up over all
    // saves made with the same sink.
    bool busy = false;
    bool shown = false;
    std::string caption;
    std::vector<std::string> labels;
    std::vector<int> ranges;
    int steps = 0;
};

// A statement of `rows` rows (header included) whose cells name their place.
void fillStatement(TextGrid& smes, int rows) {
    // Sets the row count first so that the cells exist, and can shrink a grid as well as grow it.
    // Row 0, the header, is filled too: column 1 of row 2 holds "r2c1".
    smes.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < smes.colCount(); ++c) smes.setCell(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
}

class AutosaveTest : public ::testing::Test {
protected:
    // six ends the version written to the file and so picks the wizard that reopens it: "1" gives
    // "Vers 3.01" and the current method, "2" gives "Vers 3.02" and the previous one.
    bool save(std::string_view six) { return salp(folder.path(), current, previous, six, progress, dialogs); }
    // Loads the file again at each call, so a test checks what reached the disk and not what the
    // requests hold.
    IniFile autosave() const { return IniFile::load(folder / "atualz.back"); }

    TempFolder folder;
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    RecordingProgress progress;
    RecordingDialogs dialogs;
};

TEST_F(AutosaveTest, NewAutosaveHoldsVersionThenBothRequestSections) {
    current.Cindices = "IGP-M";
    previous.Cindices = "INPC";
    ASSERT_TRUE(save("1"));
    EXPECT_TRUE(dialogs.messages.empty());
    const std::string bytes = folder.read("atualz.back");
    // rfind with position 0 can match only at the very start, which makes this a prefix check:
    // nothing may come before the version.
    EXPECT_EQ(bytes.rfind("[Inicio]\r\nVersao=Vers 3.01\r\n\r\n[Form2x_1]\r\nCindices=IGP-M\r\n", 0), 0u);
    const auto form2 = bytes.find("[Form2]\r\nCindices=INPC\r\n");
    EXPECT_NE(form2, std::string::npos);
    EXPECT_GT(form2, bytes.find("[Form2x_1]"));

    ASSERT_TRUE(save("2"));
    EXPECT_EQ(autosave().readString("Inicio", "Versao"), "Vers 3.02");
}

TEST_F(AutosaveTest, ProgressShowsCaptionLabelAndOneStepPerField) {
    ASSERT_TRUE(save("1"));
    EXPECT_EQ(progress.caption, "Gravando...");
    EXPECT_EQ(progress.labels, (std::vector<std::string>{"Anexo: Torvane Revalor", "Anexo: Torvane Revalor"}));
    // One range for each of the two sections, and the steps fill both: 43 + 59 = 102. A change in
    // the number of fields saved has to be carried into these figures.
    EXPECT_EQ(progress.ranges, (std::vector<int>{43, 59}));
    EXPECT_EQ(progress.steps, 43 + 59);
    EXPECT_FALSE(progress.shown);
    EXPECT_FALSE(progress.busy);
}

TEST_F(AutosaveTest, RewritingDropsRowsBeyondEachTablesCountAndOlderFilesWithThemStillRead) {
    fillStatement(current.Smes, 10);
    fillStatement(current.SValores, 8);
    fillStatement(previous.Smes, 5);
    ASSERT_TRUE(save("1"));
    // The current statement shrinks from 10 rows to 3 and SValores from 8 to 5. The previous
    // method's statement keeps its 5 rows, to show that the sections are trimmed apart.
    fillStatement(current.Smes, 3);
    current.Smes.setCell(0, 2, "novo");
    fillStatement(current.SValores, 5);
    ASSERT_TRUE(save("1"));

    IniFile file = autosave();
    // The count includes row 0, so 3 stands for Smes@0 to Smes@2, and Smes@3 is the first key that
    // has to go.
    EXPECT_EQ(file.readString("Form2x_1", "Smes"), "3");
    EXPECT_EQ(file.readString("Form2x_1", "Smes@2"), "novo,r2c1,r2c2,r2c3,r2c4,r2c5,r2c6");
    // Only each table's own rows beyond its count go: the other section and
    // the column count stay.
    for (const char* gone : {"Smes@3", "Smes@9", "SValores@5", "SValores@7"})
        EXPECT_EQ(file.find("Form2x_1", gone), nullptr) << gone;
    // "Smes@c" begins like a row key, so trimming by the prefix "Smes@" alone would lose the
    // column count.
    EXPECT_NE(file.find("Form2x_1", "Smes@c"), nullptr);
    EXPECT_NE(file.find("Form2", "Smes@4"), nullptr);

    // A file saved by an earlier version, rewritten in place with the rows
    // of a longer grid left behind, opens as before: those rows are not read.
    file.writeString("Form2x_1", "Smes@3", "velho");
    // Row 3 lies right at the count and row 9 beyond a gap, so neither a neighbouring row nor a
    // stray one may lengthen the table.
    file.writeString("Form2x_1", "Smes@9", "velho");
    CurrentMethodRequest read;
    NullProgress quiet;
    abrir_edit(file, read, quiet);
    EXPECT_EQ(read.Smes.rowCount(), 3);
    EXPECT_EQ(read.Smes.cell(0, 2), "novo");
    EXPECT_EQ(read.SValores.rowCount(), 5);
}

TEST_F(AutosaveTest, MissingDataFolderReportsStepThree) {
    // Calls salp directly because save() is tied to the fixture's folder, which exists.
    const bool saved = salp(folder / "nao existe", current, previous, "1", progress, dialogs);
    EXPECT_FALSE(saved);
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"linha: 3 - TForm2.salp"}));
    EXPECT_FALSE(progress.shown);
    EXPECT_FALSE(progress.busy);
}

TEST_F(AutosaveTest, FailedWriteKeepsThePreviousAutosave) {
    current.Cindices = "primeiro";
    ASSERT_TRUE(save("1"));
    const std::string before = folder.read("atualz.back");

    // The new autosave is much larger than the old one; a file size limit
    // just above the old size makes its writing fail halfway.
    fillStatement(current.Smes, 2000);
    current.Cindices = "segundo";
    // The limit holds for the whole process, so the old one is kept to be put back before anything
    // else writes.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Once it is ignored,
    // the write fails with an error that salp can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Lowers just the soft limit. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    limited.rlim_cur = before.size() + 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // Kept in a variable instead of asserted here: a failed ASSERT would return at once and leave
    // the limit and the signal handler changed for later tests.
    const bool ok = save("2");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"linha: 3 - TForm2.salp"}));
    EXPECT_EQ(folder.read("atualz.back"), before);
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        (void)entry;
        ++files;
    }
    // The one file is the autosave itself, compared with its old bytes just above.
    EXPECT_EQ(files, 1);
}

TEST_F(AutosaveTest, DirectoryWhereTheAutosaveGoesReportsStepThree) {
    // The child keeps the directory from being empty, so a plain remove could not clear it away
    // for the new file.
    fs::create_directories(folder / "atualz.back" / "inside");
    EXPECT_FALSE(save("1"));
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"linha: 3 - TForm2.salp"}));
    EXPECT_TRUE(fs::is_directory(folder / "atualz.back" / "inside"));
}

TEST_F(AutosaveTest, SavedAutosaveReopensWithTheWizardThatWroteIt) {
    current.Cindices = "IGP-M";
    previous.CPeriodo = true;
    ASSERT_TRUE(save("2"));
    CurrentMethodRequest readCurrent;
    PreviousMethodRequest readPrevious;
    // Both requests are filled whichever wizard wrote the file; the version decides just the kind
    // returned. One field of each section is checked for that reason.
    const OpenResult result = novox(folder / "atualz.back", folder.path(), readCurrent, readPrevious, progress);
    EXPECT_EQ(result.kind, OpenedCalculation::PreviousMethod);
    EXPECT_EQ(readCurrent.Cindices, "IGP-M");
    EXPECT_TRUE(readPrevious.CPeriodo);
    EXPECT_FALSE(progress.busy);
}

TEST_F(AutosaveTest, EveryFormTheProgramWritesOpensAndACutFileIsRefused) {
    // The forms: a new autosave of each wizard, an autosave rewritten over a
    // larger one, the ".atu" copy of it, and that copy as an earlier version
    // saved it, with the rows of the longer statement left behind.
    fillStatement(current.Smes, 6);
    fillStatement(previous.Smes, 4);
    ASSERT_TRUE(save("1"));
    const std::string currentForm = folder.read("atualz.back");
    ASSERT_TRUE(save("2"));
    const std::string previousForm = folder.read("atualz.back");
    // The previous save left 6 rows on disk, so this one has to trim as well as write.
    fillStatement(current.Smes, 2);
    ASSERT_TRUE(save("1"));
    const std::string rewrittenForm = folder.read("atualz.back");
    // Takes the autosave away when it succeeds, so the rewritten form has to be read before this
    // call.
    ASSERT_EQ(saveCalculation(folder.path(), [&] { return std::optional<fs::path>(folder / "calculo.atu"); }, dialogs),
              SaveCalculationOutcome::Saved);
    const std::string atuForm = folder.read("calculo.atu");
    EXPECT_EQ(atuForm, rewrittenForm);

    std::string olderAtuForm = atuForm;
    // The first "Smes@1=" belongs to [Form2x_1], the section written first. Its statement now has
    // 2 rows, so this is the last one, and the insertion goes just past its line end. The added
    // rows 2 and 3 lie beyond the count.
    const std::size_t rowsEnd = olderAtuForm.find("Smes@1=");
    ASSERT_NE(rowsEnd, std::string::npos);
    olderAtuForm.insert(olderAtuForm.find("\r\n", rowsEnd) + 2, "Smes@2=a,b\r\nSmes@3=c,d\r\n");
    const std::vector<std::pair<std::string, OpenedCalculation>> forms = {
        {currentForm, OpenedCalculation::CurrentMethod},
        {previousForm, OpenedCalculation::PreviousMethod},
        {atuForm, OpenedCalculation::CurrentMethod},
        {olderAtuForm, OpenedCalculation::CurrentMethod},
    };
    for (const auto& [bytes, kind] : forms) {
        CurrentMethodRequest readCurrent;
        PreviousMethodRequest readPrevious;
        EXPECT_EQ(novox(folder.write("forma.atu", bytes), folder.path(), readCurrent, readPrevious, progress).kind,
                  kind);
        // The previous statement kept its 4 rows through each save, so this shows that the second
        // section is read even when the current method is the one reopened.
        EXPECT_EQ(readPrevious.Smes.rowCount(), 4);
    }

    // Cut short: the first missing section or promised row is named.
    struct Cut {
        std::string before;  // the file ends just before this text
        std::string missing;
    };
    // The closing bracket keeps "[Form2]" from matching "[Form2x_1]". The first "Smes@4=" is in
    // the current statement, which promises 6 rows, 0 to 5; the cut leaves 0 to 3, so row 4 is the
    // first one named. A lost column count is reported under its table's name, without "@c".
    const std::vector<Cut> cuts = {
        {"[Form2]", "Form2"},
        {"[Form2x_1]", "Form2x_1"},
        {"Smes@4=", "Smes@4"},
        {"SFinalJuros@c=", "SFinalJuros"},
    };
    for (const Cut& cut : cuts) {
        const auto at = currentForm.find(cut.before);
        ASSERT_NE(at, std::string::npos) << cut.before;
        CurrentMethodRequest readCurrent;
        // A marker that a refused file must leave alone: completeness has to be checked before the
        // first field is stored, or the caller would be left with a half-read request.
        readCurrent.Cindices = "antes";
        PreviousMethodRequest readPrevious;
        try {
            novox(folder.write("cortado.atu", currentForm.substr(0, at)), folder.path(), readCurrent, readPrevious,
                  progress);
            // Reached when novox accepts the cut file, which would otherwise pass unnoticed.
            ADD_FAILURE() << cut.before;
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), "Arquivo de cálculo incompleto: falta " + cut.missing);
        }
        EXPECT_EQ(readCurrent.Cindices, "antes");  // nothing was read
        EXPECT_FALSE(progress.busy);
    }
}

TEST_F(AutosaveTest, DamagedFileReleasesTheBusyCursor) {
    // Promises 99999 rows and holds none of them.
    folder.write("bad.atu", "[Inicio]\r\nVersao=Vers 3.01\r\n[Form2x_1]\r\nSmes=99999\r\n");
    EXPECT_THROW(novox(folder / "bad.atu", folder.path(), current, previous, progress), UserError);
    // The exception leaves novox early, so the release can't depend on reading to the end.
    EXPECT_FALSE(progress.busy);
}

// ---------------------------------------------------------------------------
// "Salvar Cálculo"

class SaveCalculationTest : public ::testing::Test {
protected:
    // target is the answer of the save dialog; nullopt stands for a cancelled one.
    SaveCalculationOutcome saveTo(std::optional<fs::path> target) {
        return saveCalculation(
            folder.path(),
            [&] {
                // Counts the times a target is asked for, which shows whether the autosave was
                // looked for before the user was bothered.
                ++dialogsShown;
                return target;
            },
            dialogs);
    }

    TempFolder folder;
    RecordingDialogs dialogs;
    int dialogsShown = 0;
};

TEST_F(SaveCalculationTest, CopiesThenRemovesTheAutosave) {
    const std::string bytes = "[Inicio]\r\nVersao=Vers 3.01\r\n";
    folder.write("atualz.back", bytes);
    folder.write("meu.atu", "older contents");
    EXPECT_EQ(saveTo(folder / "meu.atu"), SaveCalculationOutcome::Saved);
    EXPECT_EQ(folder.read("meu.atu"), bytes);
    EXPECT_FALSE(fs::exists(folder / "atualz.back"));
    EXPECT_TRUE(dialogs.messages.empty());

    // A second save finds no autosave and asks nothing.
    EXPECT_EQ(saveTo(folder / "outro.atu"), SaveCalculationOutcome::NoAutosave);
    // Still 1 from the first save: without an autosave the target is not asked for.
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_FALSE(fs::exists(folder / "outro.atu"));
}

TEST_F(SaveCalculationTest, NothingHappensWithoutAnAutosaveOrWhenCancelled) {
    EXPECT_EQ(saveTo(folder / "meu.atu"), SaveCalculationOutcome::NoAutosave);
    EXPECT_EQ(dialogsShown, 0);

    folder.write("atualz.back", "x");
    EXPECT_EQ(saveTo(std::nullopt), SaveCalculationOutcome::Cancelled);
    // Cancelling comes before any copy or removal, so the autosave can still be saved later.
    EXPECT_EQ(folder.read("atualz.back"), "x");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SaveCalculationTest, CopyFailureShowsTheMessageAndKeepsTheAutosave) {
    folder.write("atualz.back", "x");
    // The parent folder doesn't exist, so the target can't be created.
    const fs::path target = folder / "nao existe" / "meu.atu";
    EXPECT_EQ(saveTo(target), SaveCalculationOutcome::CopyFailed);
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Erro ao copiar " + (folder / "atualz.back").string() +
                                                          " para " + target.string()}));
    EXPECT_EQ(folder.read("atualz.back"), "x");

    // The autosave itself as the target is refused rather than lost.
    dialogs.messages.clear();
    // Copying a file onto itself and then removing the source would destroy the only copy.
    EXPECT_EQ(saveTo(folder / "atualz.back"), SaveCalculationOutcome::CopyFailed);
    // Counts this attempt alone, since the list was cleared, and leaves the wording open.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(folder.read("atualz.back"), "x");
}

}  // namespace
}  // namespace revalor
