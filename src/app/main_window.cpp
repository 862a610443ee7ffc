#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QComboBox>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "app/about_box.h"
#include "app/index_table_editor.h"
#include "app/program_picture.h"
#include "app/progress_window.h"
#include "app/qt_text.h"
#include "app/report_view.h"
#include "app/update_page.h"
#include "app/current_wizard_window.h"
#include "app/previous_wizard_window.h"
#include "core/files/calculation_file.h"
#include "core/files/recent_files.h"
#include "core/files/save_calculation.h"
#include "core/io/files.h"
#include "core/report/calculation_report.h"
#include "core/export/statement_export.h"
#include "core/startup/startup_load.h"
#include "core/startup/version.h"
#include "core/text/user_error.h"

namespace revalor::app {

namespace {

const QString kUpdaterQuestion = QStringLiteral("Para atualizar os índices o programa será finalizado, continuar?");
const QString kPreviousMethod = QStringLiteral("Sistemática anterior (versão 2.0)");
const QString kExportStatement = QStringLiteral("Exportar demonstrativo…");
const QString kCurrentMethod = QStringLiteral("Sistemática atual (versão 3.0)");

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
    const auto catalogue = [this]() -> const std::vector<std::string>& { return session_->catalogue(); };
    currentWizardWindow_ = new CurrentWizardWindow(this, session_->currentWizard(), catalogue);
    previousWizardWindow_ = new PreviousWizardWindow(this, session_->previousWizard(), catalogue);
    currentWizardWindow_->setDialogs(&dialogs_);
    previousWizardWindow_->setDialogs(&dialogs_);

    buildPages();
    buildToolbar();
    buildMenus();

    session_->setReportSteps([this] { pages_->setCurrentIndex(0); }, [this] { showReport(); });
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
// Building the window

QToolButton* MainWindow::addToolButton(const char* name, const QString& caption, const QString& hint, int icon) {
    auto* button = new QToolButton(toolbar_);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar_->addWidget(button);
    return button;
}

void MainWindow::buildToolbar() {
    toolbar_ = addToolBar(QStringLiteral("Ferramentas"));
    toolbar_->setObjectName(QStringLiteral("ToolBar1"));
    toolbar_->setMovable(false);
    toolbar_->setIconSize(QSize(24, 24));

    connect(addToolButton("SpeedButton1", QStringLiteral("Novo"), QStringLiteral("Novo Cálculo"),
                          QStyle::SP_FileIcon),
            &QToolButton::clicked, this, &MainWindow::newCurrentCalculation);
    connect(addToolButton("SpeedButton3", QStringLiteral("Imprimir"), QStringLiteral("Imprimir Formulário"),
                          QStyle::SP_FileDialogDetailedView),
            &QToolButton::clicked, reportView_, &ReportView::print);
    connect(addToolButton("ExportarDemonstrativo", kExportStatement,
                          QStringLiteral("Exportar o demonstrativo para planilha (ODS ou CSV)"),
                          QStyle::SP_DialogSaveButton),
            &QToolButton::clicked, this, &MainWindow::exportStatement);
    connect(addToolButton("SpeedButton4", QStringLiteral("Editar"), QStringLiteral("Editar Cálculo"),
                          QStyle::SP_FileDialogContentsView),
            &QToolButton::clicked, this, &MainWindow::editCurrentCalculation);
    connect(addToolButton("SpeedButton17", QStringLiteral("Salvar"), QStringLiteral("Salvar o cálculo"),
                          QStyle::SP_DialogSaveButton),
            &QToolButton::clicked, this, [this] {
                leaveEditing();
                saveCalculation();
            });
    connect(addToolButton("SpeedButton18", QStringLiteral("Abrir"), QStringLiteral("Abrir um cálculo salvo"),
                          QStyle::SP_DialogOpenButton),
            &QToolButton::clicked, this, [this] {
                leaveEditing();
                openCalculation();
            });
    connect(addToolButton("SpeedButton6", QStringLiteral("Atualizar"),
                          QStringLiteral("Atualizar Tabelas Via Internet"), QStyle::SP_BrowserReload),
            &QToolButton::clicked, this, &MainWindow::updateTables);
    connect(addToolButton("SpeedButton2", QStringLiteral("Fechar"), QStringLiteral("Fechar o programa"),
                          QStyle::SP_DialogCloseButton),
            &QToolButton::clicked, this, &MainWindow::closeProgram);

    toolbar_->addSeparator();
    ReportFontChoosers* fonts = reportView_->fontChoosers();
    // The choosers come hidden with the report view; a hidden widget would
    // give a hidden toolbar action.
    toolbar_->addWidget(fonts)->setVisible(true);
}

QAction* MainWindow::addMenuAction(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

void MainWindow::buildMenus() {
    // Alt+A opens "Arquivos", Alt+J "Ajuda".
    QMenu* files = menuBar()->addMenu(QStringLiteral("&Arquivos"));
    files->setObjectName(QStringLiteral("Arquivos1"));

    QMenu* newMenu = files->addMenu(QStringLiteral("Novo Cálculo"));
    newMenu->setObjectName(QStringLiteral("NovoCalculo1"));
    connect(addMenuAction(newMenu, "NovoAnterior1", kPreviousMethod), &QAction::triggered, this,
            &MainWindow::newPreviousCalculation);
    QAction* newCurrent = addMenuAction(newMenu, "NovoAtual1", kCurrentMethod);
    newCurrent->setShortcut(QKeySequence::New);
    connect(newCurrent, &QAction::triggered, this, &MainWindow::newCurrentCalculation);

    QAction* open = addMenuAction(files, "AbrirArquivo1", QStringLiteral("Abrir Arquivo de Cálculo"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(open, &QAction::triggered, this, &MainWindow::openCalculation);
    recentMenu_ = files->addMenu(QStringLiteral("Arquivos recentes"));
    recentMenu_->setObjectName(QStringLiteral("Recentes1"));
    refreshRecentMenu(loadRecentFiles(shared_.dataFolder));

    QMenu* editMenu = files->addMenu(QStringLiteral("Editar"));
    editMenu->setObjectName(QStringLiteral("Editar1"));
    connect(addMenuAction(editMenu, "EditarAnterior1", kPreviousMethod), &QAction::triggered, this,
            &MainWindow::editPreviousCalculation);
    connect(addMenuAction(editMenu, "EditarAtual1", kCurrentMethod), &QAction::triggered, this,
            &MainWindow::editCurrentCalculation);

    QAction* save = addMenuAction(files, "SalvarCalculo1", QStringLiteral("Salvar Cálculo"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, &MainWindow::saveCalculation);
    QAction* saveAs = addMenuAction(files, "SalvarComo1", QStringLiteral("Salvar Cálculo Como..."));
    saveAs->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    connect(saveAs, &QAction::triggered, this, &MainWindow::saveCalculationAs);
    files->addSeparator();
    connect(addMenuAction(files, "ExportarWord1", QStringLiteral("Exportar para o Word")), &QAction::triggered,
            this, [this] {
                leaveEditing();
                reportView_->openInWordProcessor();
            });
    QAction* pdf = addMenuAction(files, "ExportarPdf1", QStringLiteral("Exportar para PDF"));
    pdf->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(pdf, &QAction::triggered, this, [this] {
        leaveEditing();
        reportView_->exportPdf();
    });
    connect(addMenuAction(files, "ExportarDemonstrativo1", kExportStatement), &QAction::triggered, this,
            &MainWindow::exportStatement);
    files->addSeparator();
    connect(addMenuAction(files, "SelecionarTudo1", QStringLiteral("Selecionar tudo")), &QAction::triggered,
            this, [this] {
                leaveEditing();
                reportView_->selectAll();
            });
    QAction* copy = addMenuAction(files, "Copiar1", QStringLiteral("Copiar"));
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(copy, &QAction::triggered, this, [this] {
        leaveEditing();
        reportView_->copy();
    });
    files->addSeparator();
    QAction* print = addMenuAction(files, "Imprimir1", QStringLiteral("Imprimir"));
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // The report view's printing leaves its text editing first.
    connect(print, &QAction::triggered, reportView_, &ReportView::print);
    connect(addMenuAction(files, "ConfigurarImpressao1", QStringLiteral("Configurar Impressão")),
            &QAction::triggered, reportView_, &ReportView::pageSetup);
    connect(addMenuAction(files, "VisualizarImpressao1", QStringLiteral("Visualizar Impressão")),
            &QAction::triggered, reportView_, &ReportView::printPreview);
    files->addSeparator();
    connect(addMenuAction(files, "Fechar1", QStringLiteral("Fechar")), &QAction::triggered, this,
            &MainWindow::closeProgramFromMenu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("A&juda"));
    help->setObjectName(QStringLiteral("Ajuda1"));
    connect(addMenuAction(help, "Sobre1", QStringLiteral("Sobre")), &QAction::triggered, this,
            &MainWindow::showAbout);
    QAction* helpPage = addMenuAction(help, "Ajuda2", QStringLiteral("Ajuda"));
    helpPage->setShortcut(QKeySequence(Qt::Key_F1));
    connect(helpPage, &QAction::triggered, this, [this] { reportView_->showHelp(); });
}

void MainWindow::refreshRecentMenu(const std::vector<std::string>& files) {
    recentMenu_->clear();
    int number = 0;
    for (const std::string& file : files) {
        const std::filesystem::path path = toPath(toQString(file));
        ++number;
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(number).arg(toQString(file)));
        connect(action, &QAction::triggered, this, [this, path] {
            leaveEditing();
            leaveFocus();
            if (!settleUnsavedCalculation()) return;
            openCalculationFile(path);
        });
    }
    recentMenu_->setEnabled(!files.empty());
}

void MainWindow::rememberFile(const std::filesystem::path& file) {
    refreshRecentMenu(rememberRecentFile(shared_.dataFolder, file.string()));
}

void MainWindow::buildPages() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setDocumentMode(true);

    reportView_ = new ReportView(shared_, pages_);
    reportView_->setObjectName(QStringLiteral("TabSheet1"));
    pages_->addTab(reportView_, QStringLiteral("Principal"));

    indexEditor_ = new IndexTableEditor(shared_, pages_);
    indexEditor_->setObjectName(QStringLiteral("TabSheet2"));
    indexEditor_->setDialogs(&dialogs_);
    pages_->addTab(indexEditor_, QStringLiteral("Índice"));

    updatePage_ = new UpdatePage(pages_);
    updatePage_->setObjectName(QStringLiteral("TabSheet3"));
    connect(updatePage_, &UpdatePage::updateTablesRequested, this, &MainWindow::launchUpdater);
    pages_->addTab(updatePage_, QStringLiteral("Atualização do Software"));

    setCentralWidget(pages_);
}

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
    const std::filesystem::path report = shared_.dataFolder / kReportFile;
    indexEditor_->refresh();
    currentWizardWindow_->hide();
    previousWizardWindow_->hide();
    reportView_->showFile(toQString(report));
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
    unchangedAutosave_.reset();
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

void MainWindow::openCalculation() {
    leaveEditing();
    leaveFocus();
    if (!settleUnsavedCalculation()) return;
    const std::optional<QString> file = files_.openFile(this, QStringLiteral("Abrir Arquivo de Cálculo"),
                                                        qtFileFilter(toQString(std::string(kCalculationFileFilter))));
    if (!file) return;
    openCalculationFile(toPath(*file));
}

void MainWindow::exportStatement() {
    leaveEditing();
    const CalculationRequestCommon* request = session_->reportedRequest();
    if (request == nullptr) {
        dialogs_.message("Não há demonstrativo para exportar: finalize um cálculo para gerar o relatório.");
        return;
    }
    const std::optional<QString> file =
        files_.saveFile(this, QStringLiteral("Exportar demonstrativo"),
                        QStringLiteral("Planilha OpenDocument (*.ods);;Texto CSV separado por ponto e vírgula (*.csv)"),
                        QStringLiteral("ods"));
    if (!file) return;
    const std::filesystem::path path = toPath(*file);
    // A name without ".csv" or ".tsv" gets the spreadsheet.
    const StatementFormat format = statementFormatOf(path).value_or(StatementFormat::Ods);
    // A statement of hundreds of thousands of rows takes a second or two.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        writeFileAtomically(path, statementFile(statementSheets(*request), format));
        QApplication::restoreOverrideCursor();
    } catch (const UserError& error) {
        QApplication::restoreOverrideCursor();
        dialogs_.message(error.what());
    }
}

void MainWindow::showCalculationReport(const std::filesystem::path& file) {
    leaveEditing();
    leaveFocus();
    if (!fileExists(file)) {
        dialogs_.message("Arquivo não encontrado: " + file.string());
        return;
    }
    // The file replaces the calculation in the autosave: an unsaved one is
    // asked about first, as "Abrir" asks.
    if (!settleUnsavedCalculation()) return;
    const WizardToShow which = openCalculationFile(file);
    if (which == WizardToShow::None) return;
    if (!session_->computeShown(which)) {
        showWizard(which);  // the page where it stopped
        return;
    }
    // How long the report takes to appear after "Finalizar" goes to the
    // standard error, for whoever measures large reports.
    auto shown = std::make_shared<QMetaObject::Connection>();
    auto clock = std::make_shared<QElapsedTimer>();
    *shown = connect(reportView_, &ReportView::documentLoaded, this, [shown, clock] {
        QObject::disconnect(*shown);
        std::fprintf(stderr, "Relatório na tela %lld ms após \"Finalizar\"\n",
                     static_cast<long long>(clock->elapsed()));
    });
    clock->start();
    session_->finish(which);
    // Only shown, the calculation is still what its file holds: the autosave
    // its computation left is no unsaved change.
    unchangedAutosave_ = autosaveDigest();
    updateTitle();
}

WizardToShow MainWindow::openCalculationFile(const std::filesystem::path& file) {
    unchangedAutosave_.reset();
    const WizardToShow shown = session_->openCalculationFile(file);
    if (shown != WizardToShow::None) {
        currentFile_ = file;
        rememberFile(file);
        updateTitle();
    }
    showWizard(shown);
    return shown;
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

std::optional<std::size_t> MainWindow::autosaveDigest() const {
    const std::filesystem::path autosave = autosavePath(shared_.dataFolder);
    if (!fileExists(autosave)) return std::nullopt;
    try {
        return std::hash<std::string>{}(readFileBytes(autosave));
    } catch (const UserError&) {
        return std::nullopt;
    }
}

bool MainWindow::hasUnsavedCalculation() const {
    if (!fileExists(autosavePath(shared_.dataFolder))) return false;
    return !unchangedAutosave_ || autosaveDigest() != unchangedAutosave_;
}

bool MainWindow::settleUnsavedCalculation() {
    if (!hasUnsavedCalculation()) {
        // An autosave left unchanged holds what the current file holds.
        if (unchangedAutosave_) {
            std::error_code ignored;
            std::filesystem::remove(autosavePath(shared_.dataFolder), ignored);
            unchangedAutosave_.reset();
        }
        return true;
    }
    switch (dialogs_.askToSave("Salvar as alterações do cálculo?")) {
        case SaveChoice::Save:
            return saveInto(false);
        case SaveChoice::Discard: {
            std::error_code ignored;
            std::filesystem::remove(autosavePath(shared_.dataFolder), ignored);
            updateTitle();
            return true;
        }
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

void MainWindow::endProgram() {
    currentWizardWindow_->hide();
    previousWizardWindow_->hide();
    aboutBox_->hide();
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
