#pragma once
// What the tests of a calculation under a regime share: a copy of the
// shipped data folder with the dialogs of one computation, the wizard
// pressed through to its last page, and the amounts of a statement.
#include <filesystem>
#include <string>
#include <vector>

#include "core/current/wizard.h"
#include "law_of_2024_figures.h"
#include "recording_dialogs.h"
#include "temp_folder.h"

namespace revalor::testing {

struct RegimeWizardRun {
    explicit RegimeWizardRun(const std::filesystem::path& shippedData) {
        copyShippedData(shippedData, folder.path());
        shared.dataFolder = folder.path();
    }
    TempFolder folder;
    SharedState shared;
    RecordingDialogs dialogs;
};

// Presses "Próximo" up to the computation on the last page.
inline bool computeThroughWizard(CurrentMethodWizard& wizard) {
    wizard.edit();
    for (int i = 0; i < 8 && wizard.page() != kLastWizardPage; ++i) wizard.next();
    return wizard.finishEnabled();
}

// The amount column of a statement, top to bottom, without bold marks.
inline std::vector<std::string> statementAmounts(const TextGrid& smes) {
    std::vector<std::string> found;
    for (int r = 0; r < smes.rowCount(); ++r)
        if (!smes.cell(6, r).empty()) found.push_back(withoutBold(smes.cell(6, r)));
    return found;
}

}  // namespace revalor::testing
