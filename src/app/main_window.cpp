#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <memory>
#include <string>

#include "app/about_box.h"
#include "app/help_window.h"
#include "app/index_table_editor.h"
#include "app/program_picture.h"
#include "app/progress_window.h"
#include "app/qt_text.h"
#include "app/report_view.h"
#include "app/stage_times.h"
#include "app/current_wizard_window.h"
#include "app/previous_wizard_window.h"
#include "core/files/autosave_origin.h"
#include "core/files/save_calculation.h"
#include "core/io/files.h"
#include "core/report/calculation_report.h"
#include "core/startup/startup_load.h"
#include "core/startup/version.h"
#include "core/text/user_error.h"

namespace revalor::app {

namespace {

const QString kUpdaterQuestion = QStringLiteral("Para atualizar os índices o programa será finalizado, continuar?");

}  // namespace

MainWindow::MainWindow(const std::filesystem::path& programFolder, const std::filesystem::path& dataFolder,
                       MainWindowServices services, QWidget* parent)
    : QMainWindow(parent),
      qtDialogs_(this),
      dialogs_(services.dialogs != nullptr ? *services.dialogs : static_cast<UserDialogs&>(qtDialogs_)),
      files_(services.files != nullptr ? *services.files : static_cast<FileChooser&>(qtFiles_)),
      launcher_(services.launcher != nullptr ? *services.launcher : static_cast<ProgramLauncher&>(qtLauncher_)) {
    shared_.programFolder = programFolder;
    shared_.dataFolder = dataFolder;

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(mainWindowCaption()));
    setWindowIcon(QIcon(programPicture(64)));

    progress_ = new ProgressWindow(this);
    session_ = std::make_unique<CalculationSession>(shared_, dialogs_, *progress_);
    aboutBox_ = new AboutBox(this);
    helpWindow_ = new HelpWindow(this);
    const auto catalogue = [this]() -> const std::vector<std::string>& { return session_->catalogue(); };
    currentWizardWindow_ = new CurrentWizardWindow(this, session_->currentWizard(), catalogue);
    previousWizardWindow_ = new PreviousWizardWindow(this, session_->previousWizard(), catalogue);
    currentWizardWindow_->setDialogs(&dialogs_);
    previousWizardWindow_->setDialogs(&dialogs_);

    buildPages();
    buildToolbar();
    buildMenus();

    session_->setReportSteps(
        [this] {
            markStage("Finalizar: o relatório vai ser gravado");
            pages_->setCurrentIndex(0);
        },
        [this] { showReport(); });
    // A wizard closed with changes and "Salvar": what was typed is now the
    // unsaved calculation in the autosave, saved as leaving the program saves.
    session_->setKeepTypedStep([this] {
        forgetAutosaveOrigin(shared_.dataFolder);
        updateTitle();
        return saveInto(false);
    });
}

MainWindow::~MainWindow() {
    // The pages, the toolbar and the small windows refer to the shared state
    // and to the session, which are members of this window: they go first,
    // while what they refer to still exists (a focused font chooser, for one,
    // rewrites "font.ini" as it loses the focus).
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

std::filesystem::path MainWindow::updaterPath() const { return shared_.programFolder / kUpdaterProgram; }

// ---------------------------------------------------------------------------
// Start-up

bool MainWindow::startUp() {
    pages_->setCurrentWidget(reportView_);
    StartupOutcome outcome;
    try {
        outcome = Abrirback(shared_, session_->currentRequest(), session_->previousRequest(), dialogs_, *progress_);
    } catch (const UserError& error) {
        // A data file that cannot be read: what was loaded before it stays.
        dialogs_.message(error.what());
    }
    if (outcome.endProgram) {
        if (outcome.startUpdater) launcher_.startDetached(toQString(outcome.updaterPath), {});
        endProgram();
        return false;
    }
    updateTitle();
    session_->setCatalogue(outcome.catalogue);
    indexEditor_->setCatalogue(outcome.catalogue);
    reportView_->fontChoosers()->refresh();
    // The autosave was read by the start-up load; its wizard opens by itself.
    if (outcome.wizardToShow == StartupWizard::CurrentMethod)
        showWizard(session_->showReadCalculation(WizardToShow::Current));
    if (outcome.wizardToShow == StartupWizard::PreviousMethod)
        showWizard(session_->showReadCalculation(WizardToShow::Previous));
    return true;
}

// ---------------------------------------------------------------------------
// Commands

void MainWindow::leaveEditing() { reportView_->leaveEditing(); }

void MainWindow::leaveFocus() {
    // The focused control loses the focus, so that its exit rule runs (the
    // report font choosers rewrite "font.ini").
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && isAncestorOf(focused)) focused->clearFocus();
}

void MainWindow::showWizard(WizardToShow which) {
    auto show = [](auto* window) {
        window->syncFromCore();
        window->show();
        window->raise();
        window->activateWindow();
    };
    if (which == WizardToShow::Current) show(currentWizardWindow_);
    if (which == WizardToShow::Previous) show(previousWizardWindow_);
}

void MainWindow::showReport() {
    markStage("relatório e autosave gravados");
    const std::filesystem::path report = shared_.dataFolder / kReportFile;
    indexEditor_->refresh();
    currentWizardWindow_->hide();
    previousWizardWindow_->hide();
    reportView_->showFile(toQString(report));
    markStage("relatório entregue à visão");
    // A finish that wrote just what the current file holds changed nothing.
    if (!currentFile_.empty()) recordAutosaveOriginWhenEqual(shared_.dataFolder, currentFile_);
    updateTitle();
}

void MainWindow::newCurrentCalculation() {
    leaveEditing();
    leaveFocus();
    if (!settleUnsavedCalculation()) return;
    session_->newCurrent();
    forgetCurrentFile();
    showWizard(WizardToShow::Current);
}

void MainWindow::newPreviousCalculation() {
    // Unlike the other commands, this one switches the report view into its
    // editing mode.
    reportView_->setDesignMode(true);
    leaveFocus();
    if (!settleUnsavedCalculation()) return;
    session_->newPrevious();
    forgetCurrentFile();
    showWizard(WizardToShow::Previous);
}

// A new calculation belongs to no file yet: its first "Salvar" asks for a
// name instead of writing over the file of the calculation before it.
void MainWindow::forgetCurrentFile() {
    currentFile_.clear();
    // Where the calculation before it was saved is no news about this one.
    statusBar()->clearMessage();
    updateTitle();
}

void MainWindow::editCurrentCalculation() {
    leaveEditing();
    leaveFocus();
    session_->editCurrent();
    showWizard(WizardToShow::Current);
}

void MainWindow::editPreviousCalculation() {
    leaveEditing();
    leaveFocus();
    session_->editPrevious();
    showWizard(WizardToShow::Previous);
}

void MainWindow::editCalculation() {
    if (session_->lastMethod() == WizardToShow::Previous)
        editPreviousCalculation();
    else
        editCurrentCalculation();
}

void MainWindow::closeProgram() {
    if (!settleUnsavedCalculation()) return;
    endProgram();
}

void MainWindow::closeProgramFromMenu() {
    leaveEditing();
    if (!settleUnsavedCalculation()) return;
    endProgram();
}

void MainWindow::updateTables() {
    leaveEditing();
    launchUpdater();
}

void MainWindow::launchUpdater() {
    const std::filesystem::path updater = updaterPath();
    if (!fileExists(updater)) return;
    if (!dialogs_.confirm(toUtf8(kUpdaterQuestion))) return;
    // A failure to start it is not reported; the program ends all the same.
    launcher_.startDetached(toQString(updater), {});
    endProgram();
}

void MainWindow::showAbout() {
    aboutBox_->show();
    aboutBox_->raise();
}

void MainWindow::showHelp() {
    const std::filesystem::path help = shared_.dataFolder / "images" / "index.htm";
    if (!fileExists(help)) {
        dialogs_.message("A página de ajuda não foi encontrada: " + help.string());
        return;
    }
    helpWindow_->showPage(toQString(help));
}

void MainWindow::endProgram() {
    currentWizardWindow_->hide();
    previousWizardWindow_->hide();
    aboutBox_->hide();
    helpWindow_->hide();
    progress_->close();
    endingProgram_ = true;
    close();
    if (!ended_) {
        ended_ = true;
        emit programEnded();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window's own close button asks about an unsaved calculation; the
    // program's close commands asked already.
    if (!endingProgram_ && !ended_ && !settleUnsavedCalculation()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!ended_) {
        ended_ = true;
        emit programEnded();
    }
}

}  // namespace revalor::app
