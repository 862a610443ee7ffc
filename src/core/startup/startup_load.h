#pragma once
// The start-up load (`Abrirback`): everything the wizards need from the data
// folder before the user starts working. The catalogue "tabela.tab", the
// missing-table prompts, the header and footer, the report font, the first
// index table, both default target dates and the Selic rates. It tells the
// caller whether the program must end, whether the table updater must be
// started and whether an autosave is there to be reopened.
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/progress.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/session/shared_state.h"
#include "core/tables/catalogue.h"
#include "core/wizard/dialogs.h"

namespace revalor {

inline constexpr const char* kUpdaterProgram = "revalor-atualizador";
inline constexpr const char* kSelicTableFile = "Selic capitalizada.tab";

inline constexpr const char* kNoTablesPrompt =
    "O programa está ainda sem tabelas, é necessário baixá-las da Internet, continuar?";
inline constexpr const char* kMissingTablesPrompt =
    "O programa não encontrou uma ou mais tabelas, é necessário baixá-las da Internet, continuar?";

// Whether step 8 reopens "atualz.back". The command line leaves it alone:
// it computes the file it was given and never touches the desktop
// program's autosave.
enum class AutosaveReopening { Reopen, Leave };

// The wizard that the reopened autosave belongs to, shown by the caller on
// top of the main window.
enum class StartupWizard { None, CurrentMethod, PreviousMethod };

struct StartupOutcome {
    // The catalogue entries, as the three table choosers list them.
    std::vector<std::string> catalogue;
    // The user accepted a download prompt: no further start-up step ran.
    bool endProgram = false;
    // Start the updater (`updaterPath`) before ending; false when the user
    // accepted but the updater is not in the program folder.
    bool startUpdater = false;
    std::filesystem::path updaterPath;
    // "atualz.back" was in the data folder and was reopened as a calculation
    // file after the default target dates were set, so its own values win.
    bool autosavePresent = false;
    std::filesystem::path autosavePath;
    StartupWizard wizardToShow = StartupWizard::None;
};

// Runs the start-up load against shared.dataFolder and shared.programFolder,
// in this order:
//  1. Catalogue: its lines become the entries of the choosers, the first one
//     the chosen table of both requests and of the main window. Without a
//     catalogue, with the updater present, kNoTablesPrompt: Yes ends the
//     program and starts the updater.
//  2. Every entry must have its ".tab" file; otherwise kMissingTablesPrompt:
//     Yes ends the program (and starts the updater when it is there). An
//     entry that is not a valid table name is reported with "Nome de tabela
//     inválido: <name>" and counts as missing.
//  3. "cabecalho.dat" / "rodape.dat" into both requests' Memo1 / Memo2, each
//     when it exists.
//  4. The report font: "Arial" and "8", then "font.ini" when it exists.
//  5. The chosen table into shared.indice when its file exists.
//  6. Both requests' Datafinal := "01/" + the month of indice's last row.
//  7. "Selic capitalizada.tab", when it exists, into shared.Sselic and
//     shared.selicAtStartup.
//  8. "atualz.back", when it exists, is opened as a calculation file (an
//     older text-layout autosave through its own reader) and its wizard is
//     to be shown. A failure there is shown through `dialogs` and the
//     program goes on with what was read. With AutosaveReopening::Leave
//     the step is skipped (autosavePresent still tells whether it is there).
//     An autosave whose note (autosave_origin.h) says it holds only what a
//     calculation file holds is removed with its note first, not reopened:
//     a program that did not end cleanly left it behind.
// Steps 1 to 7: a data file that exists but cannot be read fails with the
// file-open message; the steps before it keep their effect.
StartupOutcome Abrirback(SharedState& shared, CurrentMethodRequest& current, PreviousMethodRequest& previous,
                         UserDialogs& dialogs, ProgressSink& progress,
                         AutosaveReopening reopening = AutosaveReopening::Reopen);

}  // namespace revalor
