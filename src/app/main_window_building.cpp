// The main window's toolbar, menus and pages.
#include "app/main_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <string>

#include "app/index_table_editor.h"
#include "app/qt_text.h"
#include "app/report_view.h"
#include "app/update_page.h"
#include "core/files/calculation_file.h"
#include "core/files/recent_files.h"
#include "core/files/save_calculation.h"

namespace revalor::app {

namespace {

// Builds what surrounds the report: the tabbed pages, the toolbar and the menu bar, with their
// commands wired to the window's slots or straight to the report view. The pages have to be built
// first, because the toolbar and the menus connect to the report view and the toolbar also takes
// the font choosers from it. Small helpers create and name each button or entry and hand it back
// for the caller to connect. The recent files submenu is the one part rebuilt later, whenever a
// calculation file is opened or saved.
const QString kExportStatement = QStringLiteral("Exportar demonstrativo…");
// Menu captions carry their Alt+letter mnemonic ("&"), unique in their menu.
const QString kPreviousMethod = QStringLiteral("Sistemática &anterior (versão 2.0)");
// Both method captions serve "Novo Cálculo" and "Editar" alike; their letters, A and T, only have
// to differ from each other, since each submenu looks up its own mnemonics.
const QString kCurrentMethod = QStringLiteral("Sistemática a&tual (versão 3.0)");

}  // namespace

// Needs toolbar_ to exist, as it is both parent and destination of the button. `icon` must be a
// QStyle::StandardPixmap value: it travels as a plain int and is cast back without a check.
// Buttons appear in the order of the calls, and the caller makes the connection.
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
            &QToolButton::clicked, this, &MainWindow::editCalculation);
    // saveInto leaves the focus before the editing; the extra leaveEditing here makes the toolbar
    // button end the editing first, unlike the menu entry, which goes straight to saveCalculation.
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
    // The choosers belong to the report view until addWidget hands them to the toolbar, so
    // reportView_ must already be set here.
    ReportFontChoosers* fonts = reportView_->fontChoosers();
    // The choosers come hidden with the report view; a hidden widget would
    // give a hidden toolbar action.
    toolbar_->addWidget(fonts)->setVisible(true);
}

// The menu owns the action; it is returned so that the caller can add a shortcut and connect it.
// The text brings its own "&" mnemonic.
QAction* MainWindow::addMenuAction(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

void MainWindow::buildMenus() {
    // Alt+A opens "Arquivos", Alt+J "Ajuda"; inside a menu its item's
    // underlined letter chooses it.
    QMenu* files = menuBar()->addMenu(QStringLiteral("&Arquivos"));
    // Letters taken in this menu, submenus included: N, A, R, E, S, M, W, P, D, O, T, C, I, G, V
    // and F. A new entry needs another one, because a repeated letter makes Qt move between the
    // entries instead of triggering one.
    files->setObjectName(QStringLiteral("Arquivos1"));

    QMenu* newMenu = files->addMenu(QStringLiteral("&Novo Cálculo"));
    newMenu->setObjectName(QStringLiteral("NovoCalculo1"));
    connect(addMenuAction(newMenu, "NovoAnterior1", kPreviousMethod), &QAction::triggered, this,
            &MainWindow::newPreviousCalculation);
    QAction* newCurrent = addMenuAction(newMenu, "NovoAtual1", kCurrentMethod);
    // The platform's standard key for a new document. It sits on the current method's entry only,
    // so it does the same as the toolbar's "Novo"; the previous method is reached through the
    // menu.
    newCurrent->setShortcut(QKeySequence::New);
    connect(newCurrent, &QAction::triggered, this, &MainWindow::newCurrentCalculation);

    QAction* open = addMenuAction(files, "AbrirArquivo1", QStringLiteral("&Abrir Arquivo de Cálculo"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(open, &QAction::triggered, this, &MainWindow::openCalculation);
    recentMenu_ = files->addMenu(QStringLiteral("Arquivos &recentes"));
    recentMenu_->setObjectName(QStringLiteral("Recentes1"));
    // First filling, from the list kept in the data folder. recentMenu_ must be set before this
    // call, which clears and refills it; later fillings come through rememberFile.
    refreshRecentMenu(loadRecentFiles(shared_.dataFolder));

    QMenu* editMenu = files->addMenu(QStringLiteral("&Editar"));
    editMenu->setObjectName(QStringLiteral("Editar1"));
    connect(addMenuAction(editMenu, "EditarAnterior1", kPreviousMethod), &QAction::triggered, this,
            &MainWindow::editPreviousCalculation);
    connect(addMenuAction(editMenu, "EditarAtual1", kCurrentMethod), &QAction::triggered, this,
            &MainWindow::editCurrentCalculation);

    QAction* save = addMenuAction(files, "SalvarCalculo1", QStringLiteral("&Salvar Cálculo"));
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, &MainWindow::saveCalculation);
    QAction* saveAs = addMenuAction(files, "SalvarComo1", QStringLiteral("Salvar Cálculo Co&mo..."));
    saveAs->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    connect(saveAs, &QAction::triggered, this, &MainWindow::saveCalculationAs);
    files->addSeparator();
    // This and the other lambdas below leave the editing before calling the report view, which a
    // direct connection to the view's slot would skip.
    connect(addMenuAction(files, "ExportarWord1", QStringLiteral("Exportar para o &Word")), &QAction::triggered,
            this, [this] {
                leaveEditing();
                reportView_->openInWordProcessor();
            });
    QAction* pdf = addMenuAction(files, "ExportarPdf1", QStringLiteral("Exportar para &PDF"));
    pdf->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(pdf, &QAction::triggered, this, [this] {
        leaveEditing();
        reportView_->exportPdf();
    });
    // Spelled out instead of using kExportStatement, which has no mnemonic because it captions the
    // toolbar button.
    connect(addMenuAction(files, "ExportarDemonstrativo1", QStringLiteral("Exportar &demonstrativo…")),
            &QAction::triggered, this, &MainWindow::exportStatement);
    connect(addMenuAction(files, "Comparar1", QStringLiteral("C&omparar…")), &QAction::triggered, this,
            &MainWindow::compareCalculations);
    files->addSeparator();
    connect(addMenuAction(files, "SelecionarTudo1", QStringLiteral("Selecionar &tudo")), &QAction::triggered,
            this, [this] {
                leaveEditing();
                reportView_->selectAll();
            });
    QAction* copy = addMenuAction(files, "Copiar1", QStringLiteral("&Copiar"));
    // A window-wide shortcut, yet a Qt text field that has the focus claims Ctrl+C for itself, so
    // this copies from the report only when no such field takes the key.
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(copy, &QAction::triggered, this, [this] {
        leaveEditing();
        reportView_->copy();
    });
    files->addSeparator();
    QAction* print = addMenuAction(files, "Imprimir1", QStringLiteral("&Imprimir"));
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // The report view's printing leaves its text editing first.
    connect(print, &QAction::triggered, reportView_, &ReportView::print);
    connect(addMenuAction(files, "ConfigurarImpressao1", QStringLiteral("Confi&gurar Impressão")),
            &QAction::triggered, reportView_, &ReportView::pageSetup);
    connect(addMenuAction(files, "VisualizarImpressao1", QStringLiteral("&Visualizar Impressão")),
            &QAction::triggered, reportView_, &ReportView::printPreview);
    files->addSeparator();
    connect(addMenuAction(files, "Fechar1", QStringLiteral("&Fechar")), &QAction::triggered, this,
            &MainWindow::closeProgramFromMenu);

    QMenu* help = menuBar()->addMenu(QStringLiteral("A&juda"));
    help->setObjectName(QStringLiteral("Ajuda1"));
    connect(addMenuAction(help, "Sobre1", QStringLiteral("&Sobre")), &QAction::triggered, this,
            &MainWindow::showAbout);
    QAction* helpPage = addMenuAction(help, "Ajuda2", QStringLiteral("&Ajuda"));
    helpPage->setShortcut(QKeySequence(Qt::Key_F1));
    connect(helpPage, &QAction::triggered, this, &MainWindow::showHelp);
}

// Rebuilds the submenu from nothing: clear() also deletes the old actions, and their connections
// go with them, so no pointer to an entry may be kept across a call. Entries follow the order of
// `files`.
void MainWindow::refreshRecentMenu(const std::vector<std::string>& files) {
    recentMenu_->clear();
    int number = 0;
    for (const std::string& file : files) {
        // Captured by value below: the list and the loop variable are gone by the time the user
        // picks the entry.
        const std::filesystem::path path = toPath(toQString(file));
        ++number;
        // A "&" in the file's name is shown, not taken for a mnemonic.
        QString shown = toQString(file);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is filled in first, so that a "%1" or "%2" inside a file name is not taken
        // for a marker. The second file "a&b.x" becomes "&2 a&&b.x", shown as "2 a&b.x" and chosen
        // with the key 2.
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(number).arg(shown));
        connect(action, &QAction::triggered, this, [this, path] { openRecentCalculation(path); });
    }
    // With no recent files the submenu stays in its place but greyed out.
    recentMenu_->setEnabled(!files.empty());
}

// The list that comes back from recording the file feeds the menu directly, so stored list and
// menu change together. Runs after a successful open or save, and needs buildMenus to have run.
void MainWindow::rememberFile(const std::filesystem::path& file) {
    refreshRecentMenu(rememberRecentFile(shared_.dataFolder, file.string()));
}

// Sets reportView_, which buildToolbar and buildMenus use, so it has to run before them.
void MainWindow::buildPages() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setDocumentMode(true);

    reportView_ = new ReportView(shared_, pages_);
    reportView_->setObjectName(QStringLiteral("TabSheet1"));
    // Must stay the first tab: compareCalculations brings the report forward with
    // setCurrentIndex(0).
    pages_->addTab(reportView_, QStringLiteral("Principal"));

    indexEditor_ = new IndexTableEditor(shared_, pages_);
    indexEditor_->setObjectName(QStringLiteral("TabSheet2"));
    // The editor gets the same dialogs as the window, so an implementation passed in through
    // MainWindowServices answers for it too.
    indexEditor_->setDialogs(&dialogs_);
    pages_->addTab(indexEditor_, QStringLiteral("Índice"));

    updatePage_ = new UpdatePage(pages_);
    updatePage_->setObjectName(QStringLiteral("TabSheet3"));
    // The page only signals the wish; launchUpdater asks the user, starts the updater and ends the
    // program.
    connect(updatePage_, &UpdatePage::updateTablesRequested, this, &MainWindow::launchUpdater);
    pages_->addTab(updatePage_, QStringLiteral("Atualização do Software"));

    setCentralWidget(pages_);
}

}  // namespace revalor::app
