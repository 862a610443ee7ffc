#include "core/startup/startup_load.h"

#include <optional>

#include "core/files/autosave_origin.h"
#include "core/files/calculation_file.h"
#include "core/io/files.h"
#include "core/session/font_settings.h"
#include "core/tables/tab_file.h"
#include "core/text/user_error.h"
#include "core/textlayout/text_layout_reader.h"
#include "core/wizard/header_footer.h"

namespace revalor {
namespace fs = std::filesystem;

namespace {

// The table's file, or nothing when the name could leave the data folder.
std::optional<fs::path> safeTablePath(const fs::path& dataFolder, const std::string& name) {
    try {
        return tableFilePath(dataFolder, name);
    } catch (const UserError&) {
        return std::nullopt;
    }
}

// True when every entry has its file. Invalid names are reported one by one
// and count as missing tables.
bool allTablesPresent(const fs::path& dataFolder, const std::vector<std::string>& entries, UserDialogs& dialogs) {
    bool allPresent = true;
    for (const auto& entry : entries) {
        try {
            if (!fileExists(tableFilePath(dataFolder, entry))) allPresent = false;
        } catch (const UserError& e) {
            dialogs.message(e.what());
            allPresent = false;
        }
    }
    return allPresent;
}

void loadHeaderAndFooter(const fs::path& dataFolder, CurrentMethodRequest& current, PreviousMethodRequest& previous) {
    const auto header = dataFolder / kHeaderFile;
    if (fileExists(header)) {
        current.Memo1 = readTextLines(header);
        previous.Memo1 = current.Memo1;
    }
    const auto footer = dataFolder / kFooterFile;
    if (fileExists(footer)) {
        current.Memo2 = readTextLines(footer);
        previous.Memo2 = current.Memo2;
    }
}

// Reopens the autosave as "Abrir Arquivo de Cálculo" opens a file and tells
// which wizard it belongs to.
StartupWizard reopenAutosave(const fs::path& file, const fs::path& dataFolder, CurrentMethodRequest& current,
                             PreviousMethodRequest& previous, ProgressSink& progress) {
    switch (novox(file, dataFolder, current, previous, progress).kind) {
        case OpenedCalculation::CurrentMethod:
            return StartupWizard::CurrentMethod;
        case OpenedCalculation::PreviousMethod:
            return StartupWizard::PreviousMethod;
        case OpenedCalculation::TextLayout:
            Abrir2(file, dataFolder, previous);
            return StartupWizard::PreviousMethod;
        case OpenedCalculation::Missing:
        case OpenedCalculation::UnknownVersion:
            break;
    }
    return StartupWizard::None;
}

}  // namespace

StartupOutcome Abrirback(SharedState& shared, CurrentMethodRequest& current, PreviousMethodRequest& previous,
                         UserDialogs& dialogs, ProgressSink& progress, AutosaveReopening reopening) {
    StartupOutcome outcome;
    const fs::path& data = shared.dataFolder;
    outcome.updaterPath = shared.programFolder / kUpdaterProgram;
    const bool updaterPresent = fileExists(outcome.updaterPath);

    // Catalogue.
    const auto catalogue = data / kCatalogueFile;
    if (fileExists(catalogue)) {
        outcome.catalogue = readTextLines(catalogue);
        if (!outcome.catalogue.empty()) {
            current.Cindices = outcome.catalogue.front();
            previous.Cindices = outcome.catalogue.front();
            shared.tableChoice = outcome.catalogue.front();
        }
    } else if (updaterPresent && dialogs.confirm(kNoTablesPrompt)) {
        outcome.endProgram = true;
        outcome.startUpdater = true;
        return outcome;
    }

    // Missing tables.
    if (!allTablesPresent(data, outcome.catalogue, dialogs) && dialogs.confirm(kMissingTablesPrompt)) {
        outcome.endProgram = true;
        outcome.startUpdater = updaterPresent;
        return outcome;
    }

    loadHeaderAndFooter(data, current, previous);

    shared.fontName = kInitialFontName;
    shared.fontSize = kInitialFontSize;
    loadFontSettings(data, shared);

    // The current index table: the wizard's choice decides whether there is
    // a table, the main window's choice which one is loaded; at start-up both
    // hold the first catalogue entry.
    const auto wizardTable = safeTablePath(data, current.Cindices);
    const auto mainTable = safeTablePath(data, shared.tableChoice);
    if (wizardTable && mainTable && fileExists(*wizardTable)) LoadFromFile(*mainTable, shared.indice);

    current.Datafinal = "01/" + shared.indice.lastMonth();
    previous.Datafinal = current.Datafinal;

    const auto selic = data / kSelicTableFile;
    if (fileExists(selic)) {
        LoadFromFile(selic, shared.Sselic);
        shared.selicAtStartup = shared.Sselic;
    }

    outcome.autosavePath = revalor::autosavePath(data);
    // What a program that did not end cleanly left of a calculation that is
    // all in its file is no unsaved work: it goes instead of being reopened.
    if (reopening == AutosaveReopening::Reopen) dropSettledAutosave(data);
    outcome.autosavePresent = fileExists(outcome.autosavePath);
    if (outcome.autosavePresent && reopening == AutosaveReopening::Reopen) {
        try {
            outcome.wizardToShow = reopenAutosave(outcome.autosavePath, data, current, previous, progress);
        } catch (const UserError& e) {
            dialogs.message(e.what());
        }
    }
    return outcome;
}

}  // namespace revalor
