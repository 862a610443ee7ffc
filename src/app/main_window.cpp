#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <memory>

#include "app/about_box.h"
#include "app/index_table_editor.h"
#include "app/program_picture.h"
#include "app/progress_window.h"
#include "app/qt_text.h"
#include "app/report_view.h"
#include "app/update_page.h"
#include "app/current_wizard_window.h"
#include "app/previous_wizard_window.h"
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
            &QToolButton::clicked, this, [this] {
                leaveEditing();
                reportView_->print();
            });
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
    QMenu* files = menuBar()->addMenu(QStringLiteral("Arquivos"));
    files->setObjectName(QStringLiteral("Arquivos1"));

    QMenu* newMenu = files->addMenu(QStringLiteral("Novo Cálculo"));
    newMenu->setObjectName(QStringLiteral("NovoCalculo1"));
    connect(addMenuAction(newMenu, "NovoAnterior1", kPreviousMethod), &QAction::triggered, this,
            &MainWindow::newPreviousCalculation);
    connect(addMenuAction(newMenu, "NovoAtual1", kCurrentMethod), &QAction::triggered, this,
            &MainWindow::newCurrentCalculation);

    connect(addMenuAction(files, "AbrirArquivo1", QStringLiteral("Abrir Arquivo de Cálculo")),
            &QAction::triggered, this, &MainWindow::openCalculation);

    QMenu* editMenu = files->addMenu(QStringLiteral("Editar"));
    editMenu->setObjectName(QStringLiteral("Editar1"));
    connect(addMenuAction(editMenu, "EditarAnterior1", kPreviousMethod), &QAction::triggered, this,
            &MainWindow::editPreviousCalculation);
    connect(addMenuAction(editMenu, "EditarAtual1", kCurrentMethod), &QAction::triggered, this,
            &MainWindow::editCurrentCalculation);

    connect(addMenuAction(files, "SalvarCalculo1", QStringLiteral("Salvar Cálculo")), &QAction::triggered, this,
            &MainWindow::saveCalculation);
    files->addSeparator();
    connect(addMenuAction(files, "ExportarWord1", QStringLiteral("Exportar para o Word")), &QAction::triggered,
            this, [this] {
                leaveEditing();
                reportView_->openInWordProcessor();
            });
    connect(addMenuAction(files, "ExportarPdf1", QStringLiteral("Exportar para PDF")), &QAction::triggered, this,
            [this] {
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
    connect(addMenuAction(files, "ConfigurarImpressao1", QStringLiteral("Configurar Impressão")),
            &QAction::triggered, this, [this] {
                leaveEditing();
                reportView_->pageSetup();
            });
    connect(addMenuAction(files, "VisualizarImpressao1", QStringLiteral("Visualizar Impressão")),
            &QAction::triggered, this, [this] {
                leaveEditing();
                reportView_->printPreview();
            });
    files->addSeparator();
    connect(addMenuAction(files, "Fechar1", QStringLiteral("Fechar")), &QAction::triggered, this,
            &MainWindow::closeProgramFromMenu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Ajuda"));
    help->setObjectName(QStringLiteral("Ajuda1"));
    connect(addMenuAction(help, "Sobre1", QStringLiteral("Sobre")), &QAction::triggered, this,
            &MainWindow::showAbout);
    connect(addMenuAction(help, "Ajuda2", QStringLiteral("Ajuda")), &QAction::triggered, this,
            [this] { reportView_->showHelp(); });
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
    WizardWindowBase* window = nullptr;
    if (which == WizardToShow::Current) window = currentWizardWindow_;
    if (which == WizardToShow::Previous) window = previousWizardWindow_;
    if (window == nullptr) return;
    window->syncFromCore();
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::showReport() {
    const std::filesystem::path report = shared_.dataFolder / kReportFile;
    indexEditor_->refresh();
    currentWizardWindow_->hide();
    previousWizardWindow_->hide();
    reportView_->showFile(toQString(report));
}

void MainWindow::newCurrentCalculation() {
    leaveEditing();
    leaveFocus();
    session_->newCurrent();
    showWizard(WizardToShow::Current);
}

void MainWindow::newPreviousCalculation() {
    // Unlike the other commands, this one switches the report view into its
    // editing mode.
    reportView_->setDesignMode(true);
    leaveFocus();
    session_->newPrevious();
    showWizard(WizardToShow::Previous);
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
    const std::optional<QString> file = files_.openFile(this, QStringLiteral("Abrir Arquivo de Cálculo"),
                                                        qtFileFilter(toQString(std::string(kCalculationFileFilter))));
    if (!file) return;
    showWizard(session_->openCalculationFile(toPath(*file)));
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
    const WizardToShow which = session_->openCalculationFile(file);
    if (which == WizardToShow::None) return;
    showWizard(which);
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
}

void MainWindow::saveCalculation() {
    leaveFocus();
    leaveEditing();
    const QString filter = qtFileFilter(toQString(std::string(kCalculationFileFilter)));
    const QString suffix = toQString(std::string(kCalculationFileExtension));
    revalor::saveCalculation(
        shared_.dataFolder,
        [&]() -> std::optional<std::filesystem::path> {
            const std::optional<QString> file = files_.saveFile(this, QStringLiteral("Salvar Cálculo"), filter, suffix);
            if (!file) return std::nullopt;
            return toPath(*file);
        },
        dialogs_);
}

void MainWindow::closeProgram() { endProgram(); }

void MainWindow::closeProgramFromMenu() {
    leaveEditing();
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
    close();
    if (!ended_) {
        ended_ = true;
        emit programEnded();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Nothing is asked and nothing saved: the last autosave stays.
    event->accept();
    if (!ended_) {
        ended_ = true;
        emit programEnded();
    }
}

}  // namespace revalor::app
