#pragma once
// Shared pieces of the command-line tests: a test folder holding the data
// folder and the calculation files, and the in-process computation that the
// command's report is compared against.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_fixture.h"
#include "cli_runner.h"
#include "core/current/wizard.h"
#include "core/previous/wizard.h"
#include "core/startup/startup_load.h"
#include "core/text/codec.h"
#include "core/textlayout/text_layout_reader.h"
#include "core/wizard/control_state.h"

namespace revalor::testing {

// Answers No and keeps nothing: the in-process run must show no message.
class SilentDialogs final : public UserDialogs {
public:
    void message(const std::string& text) override { ADD_FAILURE() << "unexpected message: " << text; }
    bool confirm(const std::string&) override { return false; }
};

// The report that "Finalizar" writes for `file` in a data folder of its own
// (a fresh copy of the fixture), as the desktop program would produce it
// after "Abrir Arquivo de Cálculo": imp.html's bytes.
inline std::string finishInProcess(const std::filesystem::path& file) {
    TempFolder folder;
    writeDataFolder(folder.path());
    SharedState shared;
    shared.dataFolder = folder.path();
    SilentDialogs dialogs;
    NullProgress progress;
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    Abrirback(shared, current, previous, dialogs, progress);
    const OpenResult opened = novox(file, shared.dataFolder, current, previous, progress);
    if (opened.kind == OpenedCalculation::CurrentMethod) {
        CurrentMethodWizard wizard(current, shared, dialogs);
        wizard.edit();
        while (wizard.page() < kLastWizardPage) wizard.next();
        EXPECT_TRUE(wizard.finishEnabled());
        wizard.finish();
    } else {
        if (opened.kind == OpenedCalculation::TextLayout) Abrir2(file, shared.dataFolder, previous);
        PreviousMethodWizard wizard(previous, shared, dialogs);
        wizard.syncControls();
        wizard.edit();
        while (wizard.page() < kLastWizardPage) wizard.next();
        EXPECT_TRUE(wizard.finishEnabled());
        wizard.finish();
    }
    return folder.read("imp.html");
}

inline std::string decodeReport(const std::string& bytes) { return windows1252ToUtf8(bytes); }

}  // namespace revalor::testing
