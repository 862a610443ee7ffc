// The main window's calculation files: open, show a file's report, save,
// and the question about an unsaved calculation.
#include "app/main_window.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStatusBar>
#include <cstdio>
#include <memory>
#include <string>

#include "app/qt_text.h"
#include "app/current_wizard_window.h"
#include "app/previous_wizard_window.h"
#include "app/report_view.h"
#include "app/stage_times.h"
#include "core/files/autosave_origin.h"
#include "core/files/calculation_file.h"
#include "core/files/save_calculation.h"
#include "core/io/files.h"
#include "core/startup/version.h"

namespace revalor::app {

void MainWindow::openCalculation() {
    leaveEditing();
    leaveFocus();
    if (!settleUnsavedCalculation()) return;
    const std::optional<QString> file = files_.openFile(this, QStringLiteral("Abrir Arquivo de Cálculo"),
                                                        qtFileFilter(toQString(std::string(kCalculationFileFilter))));
    if (!file) return;
    reportCalculationFile(toPath(*file));
}

void MainWindow::openRecentCalculation(const std::filesystem::path& file) {
    leaveEditing();
    leaveFocus();
    if (!settleUnsavedCalculation()) return;
    reportCalculationFile(file);
}

void MainWindow::showCalculationReport(const std::filesystem::path& file) {
    leaveEditing();
    leaveFocus();
    // The file replaces the calculation in the autosave: an unsaved one is
    // asked about first, as "Abrir" asks.
    if (!settleUnsavedCalculation()) return;
    reportCalculationFile(file);
}

void MainWindow::reportCalculationFile(const std::filesystem::path& file) {
    if (!fileExists(file)) {
        dialogs_.message("Arquivo não encontrado: " + file.string());
        return;
    }
    const WizardToShow which = readCalculationFile(file);
    markStage("arquivo de cálculo lido");
    if (which == WizardToShow::None) return;
    // Computed as "Próximo" up to the last page and "Finalizar" compute it;
    // where a page or the finish stops, the wizard is shown there with
    // what the user was told.
    if (!session_->computeShown(which)) {
        showWizard(which);
        return;
    }
    markStage("cálculo feito");
    // How long the report takes to appear after "Finalizar" goes to the
    // standard error, for whoever measures large reports.
    QElapsedTimer clock;
    clock.start();
    if (!session_->finish(which)) {
        showWizard(which);
        return;
    }
    // The report was handed to the view as the finish ended; the view's
    // starting blank page may finish loading meanwhile (the finish lets
    // window events run), or be cut short by the report (a failed load):
    // the report is on screen at the first successful load from here on.
    auto shown = std::make_shared<QMetaObject::Connection>();
    *shown = connect(reportView_, &ReportView::documentLoaded, this, [shown, clock](bool ok) {
        if (!ok) return;
        QObject::disconnect(*shown);
        markStage("relatório na tela");
        std::fprintf(stderr, "Relatório na tela %lld ms após \"Finalizar\"\n",
                     static_cast<long long>(clock.elapsed()));
    });
    // Only shown, the calculation is still what its file holds: the autosave
    // its computation left is no unsaved change, also for the next start
    // should this program not end cleanly.
    recordAutosaveOrigin(shared_.dataFolder, file);
    updateTitle();
}

WizardToShow MainWindow::readCalculationFile(const std::filesystem::path& file) {
    forgetAutosaveOrigin(shared_.dataFolder);
    const WizardToShow read = session_->openCalculationFile(file);
    if (read != WizardToShow::None) {
        currentFile_ = file;
        rememberFile(file);
        updateTitle();
    }
    return read;
}


void MainWindow::saveCalculation() { saveInto(false); }

void MainWindow::saveCalculationAs() { saveInto(true); }

bool MainWindow::saveInto(bool choose) {
    leaveFocus();
    leaveEditing();
    const QString filter = qtFileFilter(toQString(std::string(kCalculationFileFilter)));
    const QString suffix = toQString(std::string(kCalculationFileExtension));
    std::filesystem::path target;
    const SaveCalculationOutcome outcome = revalor::saveCalculation(
        shared_.dataFolder,
        [&]() -> std::optional<std::filesystem::path> {
            if (!choose && !currentFile_.empty()) return target = currentFile_;
            const std::optional<QString> file = files_.saveFile(this, QStringLiteral("Salvar Cálculo"), filter, suffix);
            if (!file) return std::nullopt;
            return target = toPath(*file);
        },
        dialogs_);
    if (outcome == SaveCalculationOutcome::Saved) {
        currentFile_ = target;
        rememberFile(target);
    }
    // Saving what is already saved shows where it is.
    if (outcome == SaveCalculationOutcome::Saved ||
        (outcome == SaveCalculationOutcome::NoAutosave && !currentFile_.empty()))
        statusBar()->showMessage(QStringLiteral("Cálculo salvo em ") + toQString(currentFile_));
    else if (outcome == SaveCalculationOutcome::NoAutosave)
        statusBar()->showMessage(QStringLiteral("Nenhum cálculo a salvar: finalize um cálculo antes."));
    updateTitle();
    return outcome == SaveCalculationOutcome::Saved;
}

bool MainWindow::hasUnsavedCalculation() const {
    if (!fileExists(autosavePath(shared_.dataFolder))) return false;
    return !autosaveOrigin(shared_.dataFolder);
}

bool MainWindow::settleReportEdits() {
    if (!reportView_->hasUnsavedEdits()) return true;
    switch (dialogs_.askToSave("Salvar as alterações do relatório?")) {
        case SaveChoice::Save:
            return reportView_->saveEdits();
        case SaveChoice::Discard:
            reportView_->discardEdits();
            return true;
        case SaveChoice::Cancel:
            break;
    }
    return false;
}

bool MainWindow::settleUnsavedCalculation() {
    // A wizard left open with changes asks first, as closing it does.
    if (!currentWizardWindow_->closeAsking() || !previousWizardWindow_->closeAsking()) return false;
    if (!settleReportEdits()) return false;
    if (!hasUnsavedCalculation()) {
        // An autosave left unchanged holds what its file holds.
        if (fileExists(autosavePath(shared_.dataFolder))) removeAutosave(shared_.dataFolder);
        return true;
    }
    switch (dialogs_.askToSave(kSaveCalculationQuestion)) {
        case SaveChoice::Save:
            return saveInto(false);
        case SaveChoice::Discard:
            removeAutosave(shared_.dataFolder);
            updateTitle();
            return true;
        case SaveChoice::Cancel:
            break;
    }
    return false;
}

void MainWindow::updateTitle() {
    const QString caption = toQString(mainWindowCaption());
    const bool unsaved = hasUnsavedCalculation();
    if (currentFile_.empty() && !unsaved) {
        setWindowTitle(caption);
        return;
    }
    const QString name = currentFile_.empty() ? QStringLiteral("Cálculo não salvo")
                                              : QFileInfo(toQString(currentFile_)).fileName();
    setWindowTitle(name + (unsaved ? QStringLiteral(" *") : QString()) + QStringLiteral(" — ") + caption);
}

}  // namespace revalor::app
