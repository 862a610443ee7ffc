#pragma once
// The two calculation requests and their wizards, which live as long as the
// main window: "Novo" resets a request, "Editar" shows it unchanged, opening
// a calculation file fills both, and a wizard's finish writes the transcript
// and the autosave.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/current/wizard.h"
#include "core/files/progress.h"
#include "core/previous/wizard.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/session/shared_state.h"
#include "core/wizard/dialogs.h"

namespace revalor::app {

// Which wizard a command wants on screen.
enum class WizardToShow { None, Current, Previous };

class CalculationSession {
public:
    // `shared`, `dialogs` and `progress` must outlive the session.
    CalculationSession(SharedState& shared, UserDialogs& dialogs, ProgressSink& progress);
    CalculationSession(const CalculationSession&) = delete;
    CalculationSession& operator=(const CalculationSession&) = delete;

    CurrentMethodRequest& currentRequest() { return current_; }
    PreviousMethodRequest& previousRequest() { return previous_; }
    CurrentMethodWizard& currentWizard() { return currentWizard_; }
    PreviousMethodWizard& previousWizard() { return previousWizard_; }

    // The catalogue entries offered by both wizards' table choosers.
    const std::vector<std::string>& catalogue() const { return catalogue_; }
    void setCatalogue(std::vector<std::string> entries) { catalogue_ = std::move(entries); }

    // What both wizards' finish does on the main window: switch to the
    // report page before writing the report, and show the new report after
    // the autosave.
    void setReportSteps(std::function<void()> showReportPage, std::function<void()> refreshReport);

    // What "Salvar" does when a wizard with changes is closed: its request
    // goes to the autosave as typed, then `save` saves it (false keeps the
    // wizard open).
    void setKeepTypedStep(std::function<bool()> save);

    // "Novo" of each method: the request is reset and its wizard shown.
    void newCurrent();
    void newPrevious();
    // "Editar" of each method: the wizard shown with its request unchanged.
    void editCurrent();
    void editPrevious();
    // The method of the calculation last opened, edited or started: the one
    // the toolbar's "Editar" shows (the current method before any).
    WizardToShow lastMethod() const { return lastMethod_; }

    // Opens a calculation file (".atu", the autosave, or an older
    // text-layout file) into both requests and shows the wizard it belongs
    // to. A missing file or an unknown version changes nothing; an unknown
    // version and a failure are shown as a message and no wizard is shown.
    WizardToShow openCalculationFile(const std::filesystem::path& file);

    // After a calculation was read into the requests (the autosave reopened
    // by the start-up load): the wizard of `which` is shown with what was
    // read.
    WizardToShow showReadCalculation(WizardToShow which);

    // The request whose report a wizard's finish wrote last, while its
    // statement is still the one shown: a wizard shown again (new, edit,
    // open) may compute anew, so it forgets it. Null when there is none.
    const CalculationRequestCommon* reportedRequest() const { return reported_; }

    // The calculation shown in `which`'s wizard computed as "Próximo"
    // pressed up to the last page would compute it (the same checks and
    // messages). False when a page refused to be left or the computation
    // failed: the wizard stays on that page with what the user was told.
    bool computeShown(WizardToShow which);
    // "Finalizar" of `which`'s wizard: the report written and shown. False
    // when a finish check or question stopped it or writing failed: the
    // wizard stays open with what the user was told.
    bool finish(WizardToShow which);

private:
    SharedState& shared_;
    UserDialogs& dialogs_;
    ProgressSink& progress_;
    CurrentMethodRequest current_;
    PreviousMethodRequest previous_;
    CurrentMethodWizard currentWizard_;
    PreviousMethodWizard previousWizard_;
    std::vector<std::string> catalogue_;
    const CalculationRequestCommon* reported_ = nullptr;
    WizardToShow lastMethod_ = WizardToShow::Current;
};

}  // namespace revalor::app
