/*
 * Owns the two calculation requests and drives their wizards through callbacks placed on each
 * wizard's finish steps. The constructor installs the transcript and autosave steps; the report
 * and keep-typed steps come from the window through setReportSteps and setKeepTypedStep. Commands
 * that put a wizard on screen clear reported_ first, and only a finish that reaches its
 * refreshReport step sets it again. Opening a file reads into the requests and then takes the same
 * path as a calculation read elsewhere, showReadCalculation.
 */
#include "app/calculation_session.h"

#include "app/stage_times.h"
#include "core/files/calculation_file.h"
#include "core/text/user_error.h"
#include "core/textlayout/text_layout_reader.h"
#include "core/textlayout/transcript.h"
#include "core/wizard/run_to_finish.h"

namespace revalor::app {

// The wizards keep working on current_ and previous_, which the class declares before them, so the
// requests are built first and destroyed last. The lambdas capture `this`, so the session must
// stay at one address.
CalculationSession::CalculationSession(SharedState& shared, UserDialogs& dialogs, ProgressSink& progress)
    : shared_(shared),
      dialogs_(dialogs),
      progress_(progress),
      currentWizard_(current_, shared, dialogs),
      previousWizard_(previous_, shared, dialogs) {
    currentWizard_.finishSteps().writeTranscript = [this] { salvarx(current_, shared_.dataFolder); };
    currentWizard_.finishSteps().autosave = [this] {
        markStage("relatório gravado");
        // Both requests go to salp whichever method finished; the suffix is what differs between
        // the two autosave steps.
        salp(shared_.dataFolder, current_, previous_, kCurrentMethodSuffix, progress_, dialogs_);
    };
    previousWizard_.finishSteps().autosave = [this] {
        markStage("relatório gravado");
        salp(shared_.dataFolder, current_, previous_, kPreviousMethodSuffix, progress_, dialogs_);
    };
}

void CalculationSession::setReportSteps(std::function<void()> showReportPage, std::function<void()> refreshReport) {
    currentWizard_.finishSteps().showReportPage = showReportPage;
    currentWizard_.finishSteps().refreshReport = [this, refreshReport] {
        // Set before the callback runs, so a refresh that asks for reportedRequest() already gets
        // the calculation just finished.
        reported_ = &current_;
        refreshReport();
    };
    previousWizard_.finishSteps().showReportPage = std::move(showReportPage);
    previousWizard_.finishSteps().refreshReport = [this, refreshReport] {
        reported_ = &previous_;
        refreshReport();
    };
}

void CalculationSession::setKeepTypedStep(std::function<bool()> save) {
    currentWizard_.finishSteps().keepTyped = [this, save] {
        // The autosave is written before `save` is asked, so the typed data is handed over even
        // when `save` then returns false.
        salp(shared_.dataFolder, current_, previous_, kCurrentMethodSuffix, progress_, dialogs_);
        return save();
    };
    previousWizard_.finishSteps().keepTyped = [this, save] {
        salp(shared_.dataFolder, current_, previous_, kPreviousMethodSuffix, progress_, dialogs_);
        return save();
    };
}

void CalculationSession::newCurrent() {
    reported_ = nullptr;
    lastMethod_ = WizardToShow::Current;
    currentWizard_.newCalculation();
}
void CalculationSession::newPrevious() {
    reported_ = nullptr;
    lastMethod_ = WizardToShow::Previous;
    previousWizard_.newCalculation();
}
void CalculationSession::editCurrent() {
    reported_ = nullptr;
    lastMethod_ = WizardToShow::Current;
    currentWizard_.edit();
}
void CalculationSession::editPrevious() {
    reported_ = nullptr;
    lastMethod_ = WizardToShow::Previous;
    previousWizard_.edit();
}

// With None only the controls are synced: lastMethod_ keeps its value and no wizard is shown.
WizardToShow CalculationSession::showReadCalculation(WizardToShow which) {
    reported_ = nullptr;
    if (which != WizardToShow::None) lastMethod_ = which;
    // The previous method's enabling follows the fields as read, with no
    // toggle rule run.
    previousWizard_.syncControls();
    if (which == WizardToShow::Current) currentWizard_.edit();
    if (which == WizardToShow::Previous) previousWizard_.edit();
    return which;
}

bool CalculationSession::computeShown(WizardToShow which) {
    if (which == WizardToShow::Current) return pressNextToLastPage(currentWizard_);
    if (which == WizardToShow::Previous) return pressNextToLastPage(previousWizard_);
    return false;
}

bool CalculationSession::finish(WizardToShow which) {
    if (which == WizardToShow::Current) {
        currentWizard_.finish();
        // The outcome is read from the window: a wizard still shown after finish() was stopped on
        // the way.
        return !currentWizard_.isShown();
    }
    if (which == WizardToShow::Previous) {
        previousWizard_.finish();
        return !previousWizard_.isShown();
    }
    return false;
}

WizardToShow CalculationSession::openCalculationFile(const std::filesystem::path& file) {
    reported_ = nullptr;
    try {
        const OpenResult opened = novox(file, shared_.dataFolder, current_, previous_, progress_);
        switch (opened.kind) {
            case OpenedCalculation::CurrentMethod:
                return showReadCalculation(WizardToShow::Current);
            case OpenedCalculation::PreviousMethod:
                return showReadCalculation(WizardToShow::Previous);
            case OpenedCalculation::TextLayout:
                // novox reports this older layout by its kind, and a second call reads it into the
                // previous method's request alone, hence that wizard.
                Abrir2(file, shared_.dataFolder, previous_);
                return showReadCalculation(WizardToShow::Previous);
            case OpenedCalculation::UnknownVersion:
                dialogs_.message(unknownVersionMessage(opened));
                return WizardToShow::None;
            case OpenedCalculation::Missing:
                return WizardToShow::None;
        }
    } catch (const UserError& error) {
        // Covers a UserError from either reader or from showing the wizard; other exceptions go on
        // to the caller.
        dialogs_.message(error.what());
    }
    return WizardToShow::None;
}

}  // namespace revalor::app
