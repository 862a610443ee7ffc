// The main window: caption, toolbar, menus and pages; the start-up load with
// its prompts and the autosave reopened; new, edit, open, save and close;
// the table updater launch; the about box and the progress window.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/about_texts.h"
#include "app/help_window.h"
#include "app/index_table_editor.h"
#include "app/main_window.h"
#include "app/progress_window.h"
#include "app/qt_translations.h"
#include "app/report_view.h"
#include "app/update_page.h"
#include "app/current_wizard_window.h"
#include "app/previous_wizard_window.h"
#include "core/files/calculation_file.h"
#include "core/files/progress.h"
#include "core/files/recent_files.h"
#include "core/io/files.h"
#include "core/startup/startup_load.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_files.h"

using namespace revalor;
using namespace revalor::app;
using revalor::app::testing::ScriptedDialogs;
using revalor::app::testing::ScriptedFiles;

namespace {

// Drives a real main window over two temporary folders, one for data and one for the program, with
// scripted question boxes, file choosers and a launcher that only records. The usual path is
// writeDataFolder(), makeWindow(), show() and startUp(); then salp() writes the autosave
// "atualz.back", from which the window knows of a finished calculation. Tests press buttons and
// menu entries found by object name and check files on disk, captions, messages and visible
// windows. The folders and scripted services are shared by the tests, so init() empties and resets
// them before each one.
class RecordingLauncher final : public ProgramLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override {
        started << program;
        lastArguments = arguments;
        return true;
    }
    // Collects the programs of all launches, so a test that compares the list also notices a
    // second start; the arguments are those of the last launch alone.
    QStringList started;
    QStringList lastArguments;
};

const std::string kUpdaterQuestion = "Para atualizar os índices o programa será finalizado, continuar?";
const std::string kNoTablesQuestion =
    "O programa está ainda sem tabelas, é necessário baixá-las da Internet, continuar?";

void writeFile(const QString& path, const QByteArray& bytes) {
    // Creates the folder first, which lets a test write into a subfolder such as "images" that
    // does not exist yet. An existing file is replaced whole.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed check here returns from this helper only; the test is marked as failed but its next
    // line still runs.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The entries of a menu as text lines: "-" for a separator, "name > entry"
// for the entries of a submenu, "entry [shortcut]" when it has one.
QStringList menuLines(const QMenu* menu) {
    QStringList lines;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines << QStringLiteral("-");
        } else if (action->menu() != nullptr) {
            // Goes one level deep. A submenu without entries adds no line at all, not even its own
            // name, so an empty one cannot be seen in the result.
            for (const QAction* sub : action->menu()->actions()) {
                lines << action->text() + " > " + sub->text();
                // The shortcut is appended to the line just added for this entry, so the expected
                // text reads "name > entry [Ctrl+N]".
                if (!sub->shortcut().isEmpty()) lines.last() += " [" + sub->shortcut().toString() + "]";
            }
        } else {
            QString line = action->text();
            if (!action->shortcut().isEmpty()) line += " [" + action->shortcut().toString() + "]";
            lines << line;
        }
    }
    return lines;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // A missing file reads as empty. Tests that need the file to exist check for content or for
    // its existence separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the page `view` shows, once it holds `expected` (or what it
// holds after 20 s).
QString pageText(QWebEngineView* view, const QString& expected) {
    // The page delivers its text later, through a callback that may still arrive after the wait
    // has run out and this function has returned. The shared pointer, copied into the callback,
    // keeps the string alive until then.
    auto text = std::make_shared<QString>();
    (void)QTest::qWaitFor(
        [&] {
            // Each round of the wait asks again, and the test on the next line sees what an
            // earlier request has delivered by then. The wait runs the event loop, without which
            // no answer would arrive.
            view->page()->toPlainText([text](const QString& t) { *text = t; });
            return text->contains(expected);
        },
        20000);
    // Returned also when the expected text never came, so the caller's comparison can show what
    // the page really held.
    return *text;
}

// The title is compared with its "&" mark. A missing menu gives null, which menuLines() does not
// accept; the menu test compares the titles first and stops there if they differ.
const QMenu* topMenu(QMainWindow& window, const QString& title) {
    for (const QAction* action : window.menuBar()->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;
    // Kept apart from the data folder because the updater is looked for beside the program and the
    // tables among the data.
    QTemporaryDir program_;
    // The window gets pointers to this and the next two members. Each window is a local of its
    // test and dies before them; keep it so when adding a test.
    ScriptedDialogs dialogs_;
    ScriptedFiles files_;
    RecordingLauncher launcher_;

    // The window comes back hidden and with nothing loaded. Tests that need tables or the autosave
    // call startUp() themselves, after writing the files it should find.
    std::unique_ptr<MainWindow> makeWindow() {
        return std::make_unique<MainWindow>(std::filesystem::path(program_.path().toStdString()),
                                            std::filesystem::path(data_.path().toStdString()),
                                            MainWindowServices{&dialogs_, &files_, &launcher_});
    }
    QString dataFile(const QString& name) const { return data_.path() + "/" + name; }
    // Computes the current method's request with the given fine, as "Finalizar"
    // does: autosave written, report shown.
    void finishWithFine(MainWindow& window, const char* fine) {
        window.session().currentRequest().Emulta = fine;
        // The suffix says which method wrote the file; both requests go in all the same. If this
        // fails, the function returns and the report is not refreshed.
        QVERIFY(salp(data_.path().toStdString(), window.session().currentRequest(), window.session().previousRequest(),
                     kCurrentMethodSuffix, *window.progressWindow(), dialogs_));
        // Comes after the write, in the order of a real finish. The caption tests rely on this
        // pair to get the mark for unsaved work.
        window.session().currentWizard().finishSteps().refreshReport();
    }
    QString updaterFile() const { return program_.path() + "/" + QString::fromUtf8(kUpdaterProgram); }

    // A small data folder: catalogue of one table, the table, "font.ini".
    void writeDataFolder() {
        // The catalogue lists table names, one per line, and each name N has its rows in "N.tab".
        // "font.ini" holds the font name on the first line and the size on the second.
        writeFile(dataFile("tabela.tab"), "INPC\r\n");
        // Several expected values below come from these two rows: the last month 12/2013 makes
        // 01/12/2013 the proposed target date, and 0,54 % turns 1.000,00 into 1.005,40.
        writeFile(dataFile("INPC.tab"),
                  "percentual\t\r\n11/2013\t0,54\tR$\t\t\r\n12/2013\t0,72\tR$\t\t\r\n");
        writeFile(dataFile("font.ini"), "Verdana\r\n12\r\n");
    }

private slots:
    void init() {
        QVERIFY(data_.isValid());
        QVERIFY(program_.isValid());
        // Removes files at the top level only. A test that makes a subfolder whose content matters
        // to others has to remove it itself.
        for (QDir dir : {QDir(data_.path()), QDir(program_.path())})
            for (const QString& name : dir.entryList(QDir::Files)) dir.remove(name);
        // Assignment in place keeps the address that makeWindow() hands to the window, and drops
        // queued answers as well as recorded questions and messages.
        dialogs_ = ScriptedDialogs{};
        // Without an answer a file chooser counts as cancelled, so a test has to set a path before
        // it expects a save or an open to happen.
        files_.answer.reset();
        files_.calls.clear();
        launcher_.started.clear();
        launcher_.lastArguments.clear();
    }

    void captionToolbarMenusAndPages() {
        // startUp() is not called here, so the empty data folder raises no question about missing
        // tables.
        auto window = makeWindow();
        QCOMPARE(window->objectName(), QStringLiteral("Form1"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Torvane Revalor 3.0.0.1"));

        // Toolbar buttons, left to right, then the two report font choosers.
        struct Button {
            const char* name;
            const char* caption;
            const char* hint;
        };
        const std::vector<Button> buttons = {
            {"SpeedButton1", "Novo", "Novo Cálculo"},
            {"SpeedButton3", "Imprimir", "Imprimir Formulário"},
            {"ExportarDemonstrativo", "Exportar demonstrativo…", "Exportar o demonstrativo para planilha (ODS ou CSV)"},
            {"SpeedButton4", "Editar", "Editar Cálculo"},
            {"SpeedButton17", "Salvar", "Salvar o cálculo"},
            {"SpeedButton18", "Abrir", "Abrir um cálculo salvo"},
            {"SpeedButton6", "Atualizar", "Atualizar Tabelas Via Internet"},
            {"SpeedButton2", "Fechar", "Fechar o programa"},
        };
        auto* toolbar = window->findChild<QToolBar*>();
        QVERIFY(toolbar != nullptr);
        // Starts below zero so that a first button at position 0 still counts as further right.
        int previousX = -1;
        // Wide enough to lay the buttons out side by side. The positions compared below are set by
        // the layout, hence the show and the wait before reading them.
        window->resize(1200, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        for (const Button& b : buttons) {
            auto* button = window->findChild<QToolButton*>(QLatin1String(b.name));
            QVERIFY2(button != nullptr, b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            QCOMPARE(button->toolTip(), QString::fromUtf8(b.hint));
            QVERIFY(toolbar->isAncestorOf(button));
            // Strictly greater, so two buttons at the same place fail too; this ties the order on
            // screen to the order of the list.
            QVERIFY2(button->x() > previousX, b.name);
            previousX = button->x();
        }
        for (const char* name : {"Cnomefont", "Cfont"}) {
            auto* chooser = window->findChild<QComboBox*>(QLatin1String(name));
            QVERIFY2(chooser != nullptr, name);
            QVERIFY(toolbar->isAncestorOf(chooser));
            // True only while the window itself is shown, so this has to stay after show().
            QVERIFY(chooser->isVisible());
        }

        // Menus.
        QStringList titles;
        for (const QAction* action : window->menuBar()->actions()) titles << action->text();
        QCOMPARE(titles, (QStringList{"&Arquivos", "A&juda"}));
        const QStringList files = {
            "&Novo Cálculo > Sistemática &anterior (versão 2.0)",
            "&Novo Cálculo > Sistemática a&tual (versão 3.0) [Ctrl+N]",
            "&Abrir Arquivo de Cálculo [Ctrl+O]",
            "&Editar > Sistemática &anterior (versão 2.0)",
            "&Editar > Sistemática a&tual (versão 3.0)",
            "&Salvar Cálculo [Ctrl+S]",
            "Salvar Cálculo Co&mo... [Ctrl+Shift+S]",
            "-",
            "Exportar para o &Word",
            "Exportar para &PDF [Ctrl+E]",
            "Exportar &demonstrativo…",
            "C&omparar…",
            "-",
            "Selecionar &tudo",
            "&Copiar [Ctrl+C]",
            "-",
            "&Imprimir [Ctrl+P]",
            "Confi&gurar Impressão",
            "&Visualizar Impressão",
            "-",
            "&Fechar",
        };
        // Comparing the whole list checks order, separators, captions and shortcuts at once; a new
        // menu entry has to be added here as well.
        QCOMPARE(menuLines(topMenu(*window, "&Arquivos")), files);
        QCOMPARE(menuLines(topMenu(*window, "A&juda")), (QStringList{"&Sobre", "&Ajuda [F1]"}));

        // Pages: the report view and the index grid live on the first two.
        QTabWidget* pages = window->pages();
        QCOMPARE(pages->count(), 3);
        QCOMPARE(pages->tabText(0), QStringLiteral("Principal"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Índice"));
        QCOMPARE(pages->tabText(2), QStringLiteral("Atualização do Software"));
        QVERIFY(pages->widget(0)->findChild<QWidget*>("WB") != nullptr);
        QVERIFY(pages->widget(1)->findChild<QTableWidget*>("indice") != nullptr);
        for (const char* name : {"SpeedButton7", "SpeedButton8", "WebBrowser1"})
            QVERIFY2(pages->widget(2)->findChild<QWidget*>(QLatin1String(name)) != nullptr, name);
        QCOMPARE(pages->widget(2)->findChild<QToolButton*>("SpeedButton8")->toolTip(),
                 QStringLiteral("Atualizar Tabelas"));
    }

    // The start-up load fills the window, and the autosave reopens in the
    // wizard of the method that wrote it, its target date winning over the
    // default one.
    void startUpFillsWindowAndReopensAutosave() {
        writeDataFolder();
        {
            CurrentMethodRequest current;
            PreviousMethodRequest previous;
            // The two dates differ from each other and from the default 01/12/2013, so a mix-up of
            // the requests or a date overwritten at start-up shows.
            current.Datafinal = "20/04/2013";
            previous.Datafinal = "15/05/2013";
            NullProgress progress;
            // Written under the previous method's suffix, which alone decides that the previous
            // wizard opens below, although the file carries both requests.
            QVERIFY(salp(data_.path().toStdString(), current, previous, kPreviousMethodSuffix, progress, dialogs_));
        }
        // Made after the autosave is on disk, as in a new session. The two requests above are gone
        // by now, so their values can come back only from the file.
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        QVERIFY(dialogs_.questions.empty());
        QVERIFY(dialogs_.messages.empty());
        QCOMPARE(window->pages()->currentIndex(), 0);
        QCOMPARE(window->session().catalogue(), (std::vector<std::string>{"INPC"}));
        QCOMPARE(window->indexEditor()->chooser()->currentText(), QStringLiteral("INPC"));
        QCOMPARE(window->findChild<QComboBox*>("Cnomefont")->currentText(), QStringLiteral("Verdana"));
        QCOMPARE(window->findChild<QComboBox*>("Cfont")->currentText(), QStringLiteral("12"));
        // Besides the catalogue the start-up has loaded the table itself into the shared state,
        // and its last row is the latest month.
        QCOMPARE(window->shared().indice.lastMonth(), std::string("12/2013"));
        QCOMPARE(window->session().currentRequest().Datafinal, std::string("20/04/2013"));
        QCOMPARE(window->session().previousRequest().Datafinal, std::string("15/05/2013"));
        QVERIFY(window->previousWizardWindow()->isVisible());
        QVERIFY(!window->currentWizardWindow()->isVisible());
        QVERIFY(window->session().previousWizard().isShown());
    }

    // The prompt of an empty data folder: Yes starts the updater (no
    // arguments) and ends the program; No goes on without tables.
    void startUpWithoutTablesAsksForTheUpdater() {
        for (const bool yes : {true, false}) {
            // Qt Test calls init() once per test function, not per round of a loop, so the second
            // answer needs this call to start from empty folders and records.
            init();
            // An empty file is enough: the window asks whether the updater is there, and the
            // recording launcher runs nothing.
            writeFile(updaterFile(), "");
            dialogs_.answers = {yes};
            auto window = makeWindow();
            QSignalSpy ended(window.get(), &MainWindow::programEnded);
            window->show();
            // The return value tells the caller whether to go on: false after "Sim", when the
            // program is ending, true after "Não".
            QCOMPARE(window->startUp(), !yes);
            QCOMPARE(dialogs_.questions, (std::vector<std::string>{kNoTablesQuestion}));
            QCOMPARE(ended.count(), yes ? 1 : 0);
            QCOMPARE(window->isVisible(), !yes);
            QCOMPARE(launcher_.started, yes ? QStringList{updaterFile()} : QStringList{});
            QVERIFY(launcher_.lastArguments.isEmpty());
        }
    }

    // "Atualizar": absent updater does nothing (and still leaves editing);
    // "Não" keeps the program running; "Sim" starts the updater and ends.
    void updaterLaunch() {
        struct Case {
            const char* name;
            bool present;
            // One entry per question the window is expected to ask. The row without an updater has
            // none because no question may come.
            std::deque<bool> answers;
            bool asked;
            bool ends;
        };
        const std::vector<Case> cases = {
            {"absent", false, {}, false, false},
            {"declined", true, {false}, true, false},
            {"accepted", true, {true}, true, true},
        };
        for (const Case& c : cases) {
            init();
            if (c.present) writeFile(updaterFile(), "");
            dialogs_.answers = c.answers;
            auto window = makeWindow();
            QSignalSpy ended(window.get(), &MainWindow::programEnded);
            window->show();
            // Switched on first, so that the check after the click shows that the command left
            // editing, which it must do in all three cases, even when nothing is launched.
            window->reportView()->setDesignMode(true);
            window->findChild<QToolButton*>("SpeedButton6")->click();
            QVERIFY2(!window->reportView()->designMode(), c.name);
            QCOMPARE(int(dialogs_.questions.size()), c.asked ? 1 : 0);
            if (c.asked) QCOMPARE(dialogs_.questions.front(), kUpdaterQuestion);
            QCOMPARE(ended.count(), c.ends ? 1 : 0);
            // With the updater declined or absent the list stays empty; accepted, it holds the
            // full path in the program folder exactly once.
            QCOMPARE(launcher_.started, c.ends ? QStringList{updaterFile()} : QStringList{});
        }
        // The page's own button runs the same launch.
        init();
        writeFile(updaterFile(), "");
        dialogs_.answers = {true};
        auto window = makeWindow();
        window->findChild<QToolButton*>("SpeedButton8")->click();
        QCOMPARE(launcher_.started, QStringList{updaterFile()});
        // This window was never shown and no signal is watched, so the request to end is read from
        // the window itself.
        QVERIFY(window->programEndRequested());

        // The update page's address: the server of the environment, path "/tempo/".
        qputenv(kUpdateServerVariable, "http://exemplo.test/");
        // The server is given with a closing slash and the path begins with one, yet the address
        // has a single slash between them.
        QCOMPARE(updatePageAddress(), QStringLiteral("http://exemplo.test/tempo/"));
        // The variable belongs to the whole process and would otherwise carry over into later
        // tests.
        qunsetenv(kUpdateServerVariable);
    }

    // "Novo" resets the request and opens its wizard; "Editar" shows it
    // unchanged; the previous method's "Novo" switches the report view into
    // editing mode; "Fechar" ends the program without asking when no
    // finished calculation is left unsaved.
    void newEditAndClose() {
        writeDataFolder();
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        // A reference into the session, not a copy. "Novo" resets this same object, so the checks
        // after it see the new values through the old name.
        CurrentMethodRequest& current = window->session().currentRequest();
        // These four differ from what "Novo" leaves, except the last, which it keeps; that way the
        // test separates what is reset from what is carried over.
        current.Ehonorarios = "1.000,00";
        current.Rhonoporcentagen = false;
        current.Rhonopredefinido = true;
        current.Ccalprorata = true;

        window->findChild<QToolButton*>("SpeedButton4")->click();  // "Editar"
        QVERIFY(window->currentWizardWindow()->isVisible());
        QCOMPARE(current.Ehonorarios, std::string("1.000,00"));
        QCOMPARE(window->currentWizardWindow()->objectName(), QStringLiteral("Form2x"));
        QCOMPARE(window->currentWizardWindow()->windowTitle(),
                 QStringLiteral("Torvane Revalor — Sistemática atual (versão 3.0)"));
        // The wizard's button has the same object name as the main window's "Editar". Searching
        // from the wizard window, and for a push button instead of a tool button, finds the right
        // one.
        window->currentWizardWindow()->findChild<QPushButton*>("SpeedButton4")->click();
        QVERIFY(!window->currentWizardWindow()->isVisible());
        QVERIFY(!window->session().currentWizard().isShown());

        // "Novo" takes the focus from the size chooser, whose exit rule
        // rewrites "font.ini".
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* size = window->findChild<QComboBox*>("Cfont");
        size->setCurrentText("11");
        size->setFocus();
        // In an editable chooser the focus may be reported by the box or by the line inside it, so
        // either is accepted.
        QVERIFY(size->hasFocus() || size->lineEdit()->hasFocus());
        window->findChild<QToolButton*>("SpeedButton1")->click();  // "Novo"
        // The new size has reached the file although nothing but "Novo" was pressed: the command
        // has to make the chooser lose the focus before it goes on.
        QCOMPARE(readTextLines(dataFile("font.ini").toStdString()), (std::vector<std::string>{"Verdana", "11"}));
        QVERIFY(window->currentWizardWindow()->isVisible());
        QCOMPARE(current.Ehonorarios, std::string());
        QVERIFY(current.Rhonoporcentagen);
        QVERIFY(!current.Rhonopredefinido);
        QVERIFY(current.Ccalprorata);  // kept by "Novo"
        // Day 01 of the last month in the table, 12/2013.
        QCOMPARE(current.Datafinal, std::string("01/12/2013"));

        window->findChild<QAction*>("NovoAnterior1")->trigger();
        QVERIFY(window->previousWizardWindow()->isVisible());
        QCOMPARE(window->previousWizardWindow()->objectName(), QStringLiteral("Form2"));
        QVERIFY(window->reportView()->designMode());

        QSignalSpy ended(window.get(), &MainWindow::programEnded);
        window->findChild<QToolButton*>("SpeedButton2")->click();  // "Fechar"
        QCOMPARE(ended.count(), 1);
        QVERIFY(!window->isVisible());
        // The wizard is a window of its own, so ending the program has to hide it as well.
        QVERIFY(!window->previousWizardWindow()->isVisible());
        // Wizards were opened but nothing was finished, so there is no autosave and no reason to
        // ask.
        QVERIFY(dialogs_.questions.empty());
    }

    // "Salvar Cálculo" copies the autosave and removes it, so a second save
    // does nothing; cancelling keeps it; "Abrir" reads the saved file and
    // shows its report, and "Editar" the wizard of its method.
    void saveAndOpenCalculationFiles() {
        writeDataFolder();
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        const QString autosave = dataFile("atualz.back");

        window->findChild<QAction*>("SalvarCalculo1")->trigger();  // no autosave yet
        // The recorded calls show that without an autosave the file chooser does not even open.
        QVERIFY(files_.calls.isEmpty());

        // The fine serves as a marker: it goes into the autosave, from there into the saved file,
        // and has to come back when that file is opened.
        window->session().previousRequest().Emulta = "2,00";
        QVERIFY(salp(data_.path().toStdString(), window->session().currentRequest(),
                     window->session().previousRequest(), kPreviousMethodSuffix, *window->progressWindow(),
                     dialogs_));
        files_.answer.reset();  // cancelled
        window->findChild<QToolButton*>("SpeedButton17")->click();
        // The recorder joins the kind of call, the title, the filter and, for a save, the default
        // extension with bars.
        QCOMPARE(files_.calls, QStringList{"save|Salvar Cálculo|Torvane (*.atu)|atu"});
        // A cancelled save must not use up the autosave; the calculation would be lost with it.
        QVERIFY(QFile::exists(autosave));

        // A blank and an accented letter in the name check that the path survives its way through
        // the choosers and the file functions.
        const QString saved = dataFile("meu cálculo.atu");
        files_.answer = saved;
        window->findChild<QAction*>("SalvarCalculo1")->trigger();
        QVERIFY(QFile::exists(saved));
        // The autosave's absence is the sign that nothing is left to save; the second save below
        // relies on it.
        QVERIFY(!QFile::exists(autosave));
        files_.calls.clear();
        window->findChild<QAction*>("SalvarCalculo1")->trigger();
        QVERIFY(files_.calls.isEmpty());
        QVERIFY(dialogs_.messages.empty());

        // Changed in memory only, so reading 2,00 after the open proves that the value came from
        // the file.
        window->session().previousRequest().Emulta = "9,99";
        window->findChild<QToolButton*>("SpeedButton18")->click();  // "Abrir"
        QCOMPARE(files_.calls, QStringList{"open|Abrir Arquivo de Cálculo|Torvane (*.atu)"});
        QCOMPARE(window->session().previousRequest().Emulta, std::string("2,00"));
        QVERIFY(!window->previousWizardWindow()->isVisible());
        QCOMPARE(window->reportView()->documentFile(), dataFile("imp.html"));
        // The finish's own notice, as "Finalizar" gives it.
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"Atenção:\nO cálculo não tem nenhuma parcela nem custas."});
        // Cleared so that the comparison further down sees just the two messages of the damaged
        // files.
        dialogs_.messages.clear();
        window->findChild<QToolButton*>("SpeedButton4")->click();  // "Editar"
        QVERIFY(window->previousWizardWindow()->isVisible());
        QVERIFY(!window->currentWizardWindow()->isVisible());

        // A damaged file is refused with its message; nothing is read.
        window->previousWizardWindow()->hide();
        const QByteArray whole = readBytes(saved);
        const QString cut = dataFile("cortado.atu");
        const QString empty = dataFile("vazio.atu");
        // Cuts the file just before the previous method's section. What remains is well formed up
        // to there, so the program has to notice the section that is gone.
        writeFile(cut, whole.left(whole.indexOf("[Form2]")));
        writeFile(empty, "");
        files_.answer = cut;
        window->findChild<QToolButton*>("SpeedButton18")->click();
        // The second file has no content at all and gets a message of its own, which names the
        // file instead of a section.
        files_.answer = empty;
        window->findChild<QToolButton*>("SpeedButton18")->click();
        QCOMPARE(dialogs_.messages, (std::vector<std::string>{"Arquivo de cálculo incompleto: falta Form2",
                                                              "O arquivo vazio.atu não é um arquivo de cálculo"}));
        // Both wizards were hidden before the attempts, so a visible one here would mean that a
        // refused file was taken up after all.
        QVERIFY(!window->previousWizardWindow()->isVisible());
        QVERIFY(!window->currentWizardWindow()->isVisible());
    }

    // A finished calculation not yet saved (the autosave) makes closing the
    // window, "Fechar", "Novo" and "Abrir" ask first: "Salvar" saves it (a
    // cancelled save dialog stays), "Descartar" drops it, "Cancelar" stays.
    void unsavedCalculationIsAskedAbout_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("saveDialogAnswers");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("autosaveStays");
        // The choice travels as a number in the table and is cast back to SaveChoice in the test.
        const int save = int(SaveChoice::Save), discard = int(SaveChoice::Discard), cancel = int(SaveChoice::Cancel);
        // The last three columns are: whether the file chooser returns a path, whether the command
        // is carried out, and whether the autosave is still there afterwards.
        QTest::newRow("janela, Cancelar") << "close" << cancel << false << false << true;
        QTest::newRow("janela, Descartar") << "close" << discard << false << true << false;
        QTest::newRow("Fechar, Salvar") << "Fechar" << save << true << true << false;
        // "Salvar" alone is not enough: with the chooser cancelled nothing was saved, so the
        // window stays open and the autosave stays on disk.
        QTest::newRow("Fechar, Salvar cancelado") << "Fechar" << save << false << false << true;
        QTest::newRow("Novo, Cancelar") << "Novo" << cancel << false << false << true;
        QTest::newRow("Novo, Descartar") << "Novo" << discard << false << true << false;
        QTest::newRow("Abrir, Cancelar") << "Abrir" << cancel << false << false << true;
    }

    void unsavedCalculationIsAskedAbout() {
        QFETCH(QString, command);
        QFETCH(int, choice);
        QFETCH(bool, saveDialogAnswers);
        QFETCH(bool, goesOn);
        QFETCH(bool, autosaveStays);
        writeDataFolder();
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        QVERIFY(!window->hasUnsavedCalculation());
        // salp() alone, without the wizard's other finish steps, is enough to make the calculation
        // count as unsaved.
        QVERIFY(salp(data_.path().toStdString(), window->session().currentRequest(),
                     window->session().previousRequest(), kCurrentMethodSuffix, *window->progressWindow(), dialogs_));
        QVERIFY(window->hasUnsavedCalculation());
        dialogs_.saveChoice = SaveChoice(choice);
        const QString saved = dataFile("salvo.atu");
        // Left unset in the other rows, where an opened chooser would count as cancelled.
        if (saveDialogAnswers) files_.answer = saved;
        QSignalSpy ended(window.get(), &MainWindow::programEnded);

        if (command == "close") window->close();
        if (command == "Fechar") window->findChild<QToolButton*>("SpeedButton2")->click();
        if (command == "Novo") window->findChild<QToolButton*>("SpeedButton1")->click();
        if (command == "Abrir") window->findChild<QToolButton*>("SpeedButton18")->click();

        // Compared as a list, so the question has to come exactly once for the command.
        QCOMPARE(dialogs_.questions, std::vector<std::string>{"Salvar as alterações do cálculo?"});
        QCOMPARE(QFile::exists(dataFile("atualz.back")), autosaveStays);
        // The file exists only in the row that saves; dropping or staying must not write it.
        QCOMPARE(QFile::exists(saved), saveDialogAnswers);
        if (command == "close" || command == "Fechar") {
            QCOMPARE(ended.count(), goesOn ? 1 : 0);
            // Hidden exactly when the command goes on; a refused close leaves the window where it
            // was.
            QCOMPARE(window->isVisible(), !goesOn);
        }
        if (command == "Novo") QCOMPARE(window->currentWizardWindow()->isVisible(), goesOn);
        // The one row for "Abrir" answers "Cancelar", and the question has to come before the file
        // chooser, which therefore was not opened.
        if (command == "Abrir") QVERIFY(files_.calls.isEmpty());

        // Nothing unsaved: nothing asked.
        if (!autosaveStays) {
            // With the autosave saved or dropped, a further "Novo" finds nothing to ask about,
            // whichever command came before.
            dialogs_.questions.clear();
            window->findChild<QToolButton*>("SpeedButton1")->click();
            QVERIFY(dialogs_.questions.empty());
        }
    }

    // The caption names the file and marks an unsaved calculation;
    // "Salvar" shows where it saved, also when there was nothing new, and
    // saves into the current file without asking; "Salvar Cálculo Como..."
    // asks; "Arquivos recentes" lists the files newest first and opens them,
    // also in the next session.
    void captionStatusAndRecentFiles() {
        writeDataFolder();
        const QString caption = QStringLiteral("Torvane Revalor 3.0.0.1");
        const QString first = dataFile("primeiro.atu");
        const QString second = dataFile("segundo.atu");
        {
            // Lives in a block of its own, so the first window is destroyed before the second is
            // made. The list of recent files can then reach the second one only through the data
            // folder.
            auto window = makeWindow();
            window->show();
            QVERIFY(window->startUp());
            auto finish = [&](const char* fine) { finishWithFine(*window, fine); };
            window->findChild<QAction*>("SalvarCalculo1")->trigger();
            QCOMPARE(window->statusBar()->currentMessage(),
                     QStringLiteral("Nenhum cálculo a salvar: finalize um cálculo antes."));
            // With no file saved or opened yet the menu is empty and greyed.
            QVERIFY(!window->findChild<QMenu*>("Recentes1")->isEnabled());

            finish("1,00");
            // Without a current file the caption uses a fixed text where the file name would
            // stand; the star marks the unsaved state in both forms.
            QCOMPARE(window->windowTitle(), QStringLiteral("Cálculo não salvo * — ") + caption);
            files_.answer = first;
            window->findChild<QToolButton*>("SpeedButton17")->click();
            QCOMPARE(files_.calls.size(), 1);
            QVERIFY(QFile::exists(first));
            QCOMPARE(window->windowTitle(), QStringLiteral("primeiro.atu — ") + caption);
            QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Cálculo salvo em ") + first);
            // Emptied first, so the check after the next save sees a message given anew and not
            // the old one.
            window->statusBar()->clearMessage();
            window->findChild<QAction*>("SalvarCalculo1")->trigger();  // already saved
            QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Cálculo salvo em ") + first);

            finish("2,00");
            QCOMPARE(window->windowTitle(), QStringLiteral("primeiro.atu * — ") + caption);
            window->findChild<QAction*>("SalvarCalculo1")->trigger();  // into the current file, unasked
            // Still one call: the current file is known, so the second save did not open the
            // chooser.
            QCOMPARE(files_.calls.size(), 1);
            const auto lines = readTextLines(first.toStdString());
            // The fine of the second finish is in the first file, which shows that the save wrote
            // over it and did not merely say so.
            QVERIFY(std::find(lines.begin(), lines.end(), "Emulta=2,00") != lines.end());
            finish("3,00");
            files_.answer = second;
            // Ctrl+Shift+S as the keyboard gives it to the window.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            // Sent to the window handle, so the key passes through Qt's shortcut handling as typed
            // input does. For that the window has to be the active one, hence the wait above.
            QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(files_.calls.size(), 2);
            QCOMPARE(window->windowTitle(), QStringLiteral("segundo.atu — ") + caption);
        }
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        QMenu* recent = window->findChild<QMenu*>("Recentes1");
        QVERIFY(recent->isEnabled());
        QStringList entries;
        for (const QAction* action : recent->actions()) entries << action->text();
        // Saved last, "segundo.atu" comes first. The number before each path, with its "&", is the
        // key that picks the entry.
        QCOMPARE(entries, (QStringList{"&1 " + second, "&2 " + first}));
        recent->actions().at(1)->trigger();
        QCOMPARE(window->currentFile(), std::filesystem::path(first.toStdString()));
        // The entry chosen is the first file, whose last save had the fine 2,00; the 3,00 finished
        // later went into the second file alone.
        QCOMPARE(window->session().currentRequest().Emulta, std::string("2,00"));
        QVERIFY(!window->currentWizardWindow()->isVisible());
        QCOMPARE(window->reportView()->documentFile(), dataFile("imp.html"));
        QCOMPARE(window->windowTitle(), QStringLiteral("primeiro.atu — ") + caption);
    }

    // "Novo" (either method) after a saved calculation starts one without a
    // file: its first "Salvar" asks for a name and the saved file stays as it was.
    void newCalculationDoesNotSaveOverTheLastFile_data() {
        QTest::addColumn<QString>("newAction");
        QTest::newRow("sistemática atual") << QStringLiteral("NovoAtual1");
        QTest::newRow("sistemática anterior") << QStringLiteral("NovoAnterior1");
    }
    void newCalculationDoesNotSaveOverTheLastFile() {
        QFETCH(QString, newAction);
        writeDataFolder();
        const QString caption = QStringLiteral("Torvane Revalor 3.0.0.1");
        const QString first = dataFile("primeiro.atu");
        const QString other = dataFile("outro.atu");
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        finishWithFine(*window, "1,00");
        files_.answer = first;
        window->findChild<QAction*>("SalvarCalculo1")->trigger();
        // Kept to compare byte for byte at the end; the check after it rules out that two missing
        // files look equal.
        const QByteArray saved = readBytes(first);
        QVERIFY(!saved.isEmpty());
        // Counted here because the first save has already used the chooser.
        const qsizetype asked = files_.calls.size();

        window->findChild<QAction*>(newAction)->trigger();
        // An empty path means that the calculation has no file. This is what makes the next save
        // ask instead of writing over "primeiro.atu".
        QCOMPARE(window->currentFile(), std::filesystem::path());
        QCOMPARE(window->windowTitle(), caption);
        // Either wizard may be open, depending on the row, so both are hidden. The finish below
        // uses the current method in both rows, since the question is only where the save goes.
        window->currentWizardWindow()->hide();
        window->previousWizardWindow()->hide();
        finishWithFine(*window, "9,00");
        QCOMPARE(window->windowTitle(), QStringLiteral("Cálculo não salvo * — ") + caption);
        files_.answer = other;
        window->findChild<QAction*>("SalvarCalculo1")->trigger();
        // Exactly one more call: the save asked for a name, and asked once.
        QCOMPARE(files_.calls.size(), asked + 1);
        QCOMPARE(readBytes(first), saved);
        QVERIFY(QFile::exists(other));
        QCOMPARE(window->windowTitle(), QStringLiteral("outro.atu — ") + caption);
    }

    // The header and footer typed for a calculation come back with its file,
    // over the saved defaults of "cabecalho.dat" and "rodape.dat".
    void headerAndFooterTravelWithTheFile() {
        writeDataFolder();
        // Single-byte Latin-1 text. The literal is split after \xE7 because the next letter, "a",
        // is a hexadecimal digit and would be read as part of the escape.
        writeFile(dataFile("cabecalho.dat"), "Cabe\xE7" "alho padr\xE3o\r\n");
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        window->newCurrentCalculation();
        // The same field is read again after later commands, so it has to be refilled in place;
        // the wizard window is not rebuilt.
        auto* memo = window->currentWizardWindow()->findChild<QPlainTextEdit*>("Memo1");
        QCOMPARE(memo->toPlainText(), QStringLiteral("Cabeçalho padrão"));
        // A line break, quotes and accented letters are what a line-based file could easily
        // damage, so the text has all of them.
        memo->setPlainText(QStringLiteral("Processo nº 0001234-56.2020\nVara Cível, \"Comarca\""));
        window->currentWizardWindow()->findChild<QPlainTextEdit*>("Memo2")->setPlainText(QStringLiteral("Contador"));
        QVERIFY(salp(data_.path().toStdString(), window->session().currentRequest(),
                     window->session().previousRequest(), kCurrentMethodSuffix, *window->progressWindow(), dialogs_));
        files_.answer = dataFile("processo.atu");
        window->saveCalculation();
        // As a finish would, the autosave written, the wizard goes.
        window->currentWizardWindow()->hide();

        window->newCurrentCalculation();
        // The typed header belongs to the saved calculation: a new one starts again from the
        // default in "cabecalho.dat".
        QCOMPARE(memo->toPlainText(), QStringLiteral("Cabeçalho padrão"));
        // The chooser still answers with "processo.atu", set for the save above, so this opens
        // that very file.
        window->findChild<QAction*>("AbrirArquivo1")->trigger();
        window->editCalculation();
        QCOMPARE(memo->toPlainText(), QStringLiteral("Processo nº 0001234-56.2020\nVara Cível, \"Comarca\""));
        QCOMPARE(window->currentWizardWindow()->findChild<QPlainTextEdit*>("Memo2")->toPlainText(),
                 QStringLiteral("Contador"));
    }

    // "Novo" proposes the target date of the wizard's table, also after
    // another table was viewed on the "Índice" page.
    void newProposesTheTargetDateOfTheWizardsTable() {
        writeDataFolder();
        // Replaces the catalogue of the common fixture with two tables; the second ends a month
        // later, so the proposed date tells which table it came from.
        writeFile(dataFile("tabela.tab"), "INPC\r\nIPCA\r\n");
        writeFile(dataFile("IPCA.tab"), "percentual\t\r\n12/2013\t0,92\tR$\t\t\r\n01/2014\t0,55\tR$\t\t\r\n");
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        window->newCurrentCalculation();
        QCOMPARE(window->session().currentRequest().Cindices, std::string("INPC"));
        QCOMPARE(window->session().currentRequest().Datafinal, std::string("01/12/2013"));
        // Closes the wizard, so that the second "Novo" opens it afresh.
        window->currentWizardWindow()->findChild<QPushButton*>("SpeedButton4")->click();

        QComboBox* chooser = window->indexEditor()->chooser();
        chooser->setCurrentText("IPCA");
        // setCurrentText() does not send activated(), and the page loads a table on that signal.
        emit chooser->activated(chooser->currentIndex());
        QCOMPARE(window->shared().indice.lastMonth(), std::string("01/2014"));
        window->newCurrentCalculation();
        // The shared table now ends in 01/2014. Taking the date from it would give 01/01/2014, so
        // the proposal has to follow the wizard's own table, INPC.
        QCOMPARE(window->session().currentRequest().Datafinal, std::string("01/12/2013"));
    }

    // A finish writes the autosave with the current method's version and
    // the report page shows the new report.
    void finishStepsWriteAutosaveAndShowReport() {
        writeDataFolder();
        writeFile(dataFile("imp.html"), "<html><body>Relat\xF3rio</body></html>");
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        // Leaves the report page first; otherwise the check on the page index could not fail.
        window->pages()->setCurrentIndex(2);
        // The steps are called one by one, each followed by its own check, instead of through a
        // whole finish.
        auto& steps = window->session().currentWizard().finishSteps();
        steps.showReportPage();
        QCOMPARE(window->pages()->currentIndex(), 0);
        steps.autosave();
        const auto saved = readTextLines(std::filesystem::path(dataFile("atualz.back").toStdString()));
        // Makes sure that the lines read by index below exist.
        QVERIFY(saved.size() > 3);
        QCOMPARE(saved[0], std::string("[Inicio]"));
        QCOMPARE(saved[1], std::string("Versao=Vers 3.01"));
        steps.refreshReport();
        // The page shows the "imp.html" of the data folder, written by hand above because no
        // computation runs in this test.
        QCOMPARE(QFileInfo(window->reportView()->documentFile()).fileName(), QStringLiteral("imp.html"));
    }

    // `--mostrar-relatorio`: a calculation file computed and finished as the
    // wizard would, its report shown; a page that stops the computation
    // leaves its wizard shown with the message.
    void showCalculationReportComputesAndShowsTheReport() {
        writeDataFolder();
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        CurrentMethodRequest& request = window->session().currentRequest();
        request.Cindices = "INPC";
        request.Datafinal = "01/12/2013";
        // Row 0 is the heading, so two rows hold one instalment, in row 1.
        request.SValores.setRowCount(2);
        for (int column = 0; column < 6; ++column)
            request.SValores.setCell(column, 1, std::vector<std::string>{"10/11/2013", "1.000,00", "Aluguel", "Sim",
                                                                           "Sim", "Sim"}[column]);
        // Builds a calculation file from the autosave. Renaming instead of copying also takes the
        // autosave away, so nothing counts as unsaved when the next step starts.
        const auto saveAs = [&](const QString& name) {
            QVERIFY(salp(data_.path().toStdString(), request, window->session().previousRequest(),
                         kCurrentMethodSuffix, *window->progressWindow(), dialogs_));
            QVERIFY(QFile::rename(dataFile("atualz.back"), dataFile(name)));
        };
        saveAs("aluguel.atu");
        request.CAplicajur = true;  // moratory interest without its initial date
        saveAs("sem data.atu");
        // Clears the window's request in place, so the amounts in the report can come only from
        // the file.
        request = CurrentMethodRequest{};

        window->showCalculationReport(dataFile("aluguel.atu").toStdString());
        QVERIFY(dialogs_.messages.empty());
        const QByteArray report = readBytes(dataFile("imp.html"));
        // 1.000,00 dated 10/11/2013 and corrected by the 0,54 % of 11/2013: 1.000,00 x 1,0054 =
        // 1.005,40.
        QVERIFY2(report.contains("Aluguel") && report.contains("1.005,40"), report.constData());
        QCOMPARE(window->reportView()->documentFile(), dataFile("imp.html"));
        QCOMPARE(window->pages()->currentIndex(), 0);
        QVERIFY(!window->currentWizardWindow()->isVisible());
        QVERIFY(QFile::exists(dataFile("atualz.back")));  // the finish's autosave
        // Only shown, the calculation holds nothing to save: no mark, and "Novo"
        // asks nothing; a change computed afterwards is asked about.
        QVERIFY2(!window->windowTitle().contains('*'), qPrintable(window->windowTitle()));
        window->findChild<QAction*>("NovoAtual1")->trigger();
        // Nothing is asked although the autosave exists, so its presence alone does not make a
        // calculation unsaved: it has to differ from the file shown.
        QVERIFY(dialogs_.questions.empty());
        window->currentWizardWindow()->hide();
        window->showCalculationReport(dataFile("aluguel.atu").toStdString());
        // Changes the amount of the opened calculation through the reference taken at the start;
        // the salp() after it makes this a finished change that is in no file.
        request.SValores.setCell(1, 1, "2.000,00");
        QVERIFY(salp(data_.path().toStdString(), request, window->session().previousRequest(), kCurrentMethodSuffix,
                     *window->progressWindow(), dialogs_));
        window->findChild<QAction*>("NovoAtual1")->trigger();
        QCOMPARE(dialogs_.questions, std::vector<std::string>{"Salvar as alterações do cálculo?"});
        dialogs_.questions.clear();
        window->currentWizardWindow()->hide();

        // Opening a file asks about that unsaved change too; "Cancelar"
        // leaves everything as it was.
        QFile::remove(dataFile("imp.html"));
        // Kept so that the check after "Cancelar" can show that the autosave was not even
        // rewritten with the same calculation.
        const QByteArray unsaved = readBytes(dataFile("atualz.back"));
        window->showCalculationReport(dataFile("sem data.atu").toStdString());
        QCOMPARE(dialogs_.questions, std::vector<std::string>{"Salvar as alterações do cálculo?"});
        QVERIFY(dialogs_.messages.empty());
        QCOMPARE(readBytes(dataFile("atualz.back")), unsaved);
        // The old report was removed just before, so a file here would mean that the computation
        // ran in spite of "Cancelar".
        QVERIFY(!QFile::exists(dataFile("imp.html")));
        dialogs_.questions.clear();

        // The same file again, this time past the question, so that the missing date is reached.
        dialogs_.saveChoice = SaveChoice::Discard;
        window->showCalculationReport(dataFile("sem data.atu").toStdString());
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"Preencha a Data Inicial"});
        QVERIFY(window->currentWizardWindow()->isVisible());
        // The computation stopped at a page, so no report may be left that looks like a result.
        QVERIFY(!QFile::exists(dataFile("imp.html")));

        dialogs_.messages.clear();
        window->currentWizardWindow()->hide();
        window->showCalculationReport(dataFile("nenhum.atu").toStdString());
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"Arquivo não encontrado: " +
                                                              dataFile("nenhum.atu").toStdString()});
        QVERIFY(!window->currentWizardWindow()->isVisible());
    }

    // "Abrir" and "Arquivos recentes" show the file's report at once,
    // computed as "Finalizar" computes it, and "Editar" then shows the wizard
    // on it. A finish that stops (the question about rows not marked for
    // correction, answered "Não") leaves the wizard open on the calculation
    // and writes no report.
    void openingAFileShowsItsReport_data() {
        QTest::addColumn<bool>("fromRecentFiles");
        QTest::newRow("Abrir") << false;
        QTest::newRow("Arquivos recentes") << true;
    }
    void openingAFileShowsItsReport() {
        QFETCH(bool, fromRecentFiles);
        writeDataFolder();
        // A request of the test's own, since the files have to be on disk and in the list before
        // the window starts.
        CurrentMethodRequest request;
        request.Cindices = "INPC";
        request.Datafinal = "01/12/2013";
        request.SValores.setRowCount(2);
        const std::vector<std::string> row{"10/11/2013", "1.000,00", "Aluguel", "Sim", "Sim", "Sim"};
        for (int column = 0; column < 6; ++column) request.SValores.setCell(column, 1, row[column]);
        const auto saveAs = [&](const QString& name) {
            // No window exists yet whose progress could be shown.
            NullProgress progress;
            QVERIFY(salp(data_.path().toStdString(), request, PreviousMethodRequest{}, kCurrentMethodSuffix, progress,
                         dialogs_));
            // The rename also leaves the folder without an autosave, so startUp() has no
            // calculation to reopen in a wizard.
            QVERIFY(QFile::rename(dataFile("atualz.back"), dataFile(name)));
            // Enters the file as the program would after a save, so that the menu of the window
            // made later already lists both files.
            rememberRecentFile(data_.path().toStdString(), dataFile(name).toStdString());
        };
        saveAs("aluguel.atu");
        request.SValores.setCell(5, 1, "");  // "Aplicar Correção" left empty
        saveAs("sem correção.atu");
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        const auto open = [&](const QString& name) {
            if (!fromRecentFiles) {
                files_.answer = dataFile(name);
                window->findChild<QToolButton*>("SpeedButton18")->click();  // "Abrir"
                return;
            }
            // The entries begin with a number that depends on their place in the list, so they are
            // matched by the path at the end. The lambda returns right after the trigger, because
            // opening a file may change the list.
            for (QAction* action : window->findChild<QMenu*>("Recentes1")->actions())
                if (action->text().endsWith(" " + dataFile(name))) return action->trigger();
            QFAIL("not among the recent files");
        };

        open("aluguel.atu");
        QVERIFY(dialogs_.messages.empty() && dialogs_.questions.empty());
        QVERIFY(!window->currentWizardWindow()->isVisible());
        QCOMPARE(window->reportView()->documentFile(), dataFile("imp.html"));
        // The file name alone would not show that the page was drawn, so the text is read from the
        // web view once it has loaded.
        const QString text = pageText(window->reportView()->webView(), "TOTAL");
        // 1.000,00 corrected by the fixture's INPC of 11/2013 (0,54 %).
        QVERIFY2(text.contains("TOTAL") && text.contains("1.005,40"), qPrintable(text));
        QVERIFY2(!window->windowTitle().contains('*'), qPrintable(window->windowTitle()));
        window->findChild<QToolButton*>("SpeedButton4")->click();  // "Editar"
        QVERIFY(window->currentWizardWindow()->isVisible());
        // "Editar" begins at the first page, although the file was computed right through.
        QCOMPARE(window->session().currentWizard().page(), 0);
        QCOMPARE(window->session().currentRequest().SValores.cell(2, 1), std::string("Aluguel"));
        window->currentWizardWindow()->hide();

        // Takes away the first file's report, so the absence checked below belongs to the second
        // file.
        QFile::remove(dataFile("imp.html"));
        open("sem correção.atu");
        QCOMPARE(dialogs_.questions.size(), std::size_t(1));
        // Only the beginning is compared; it names the row by its number, 1, which is the first
        // one below the heading.
        QVERIFY2(dialogs_.questions.front().starts_with("A parcela da linha 1 não está marcada para correção"),
                 dialogs_.questions.front().c_str());
        QVERIFY(window->currentWizardWindow()->isVisible());
        QVERIFY(!QFile::exists(dataFile("imp.html")));
        // The file stays the current one although its finish stopped, so a later save goes back to
        // it.
        QCOMPARE(window->currentFile(), std::filesystem::path(dataFile("sem correção.atu").toStdString()));
    }

    // F1 shows the help page in a window of its own and leaves the report as
    // it was; without the page, a message says where it was looked for.
    void helpOpensInItsOwnWindow() {
        writeDataFolder();
        writeFile(dataFile("imp.html"), "<html><body><p>Relat\xF3rio: TOTAL 1.005,40</p></body></html>");
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        // Shown before the help is asked for, so that the test can tell whether F1 disturbs it.
        window->reportView()->showFile(dataFile("imp.html"));
        QVERIFY(pageText(window->reportView()->webView(), "TOTAL").contains("Relatório: TOTAL 1.005,40"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));

        // The first press comes while the help page does not exist yet, the second after it has
        // been written.
        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        // Built from path parts, so that it has the separators the program itself uses in its
        // message.
        const std::string help = (std::filesystem::path(data_.path().toStdString()) / "images" / "index.htm").string();
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"A página de ajuda não foi encontrada: " + help});
        QVERIFY(!window->helpWindow()->isVisible());

        writeFile(dataFile("images/index.htm"), "<html><body>Ajuda do programa</body></html>");
        QTest::keyClick(window->windowHandle(), Qt::Key_F1);
        QVERIFY(window->helpWindow()->isVisible());
        QCOMPARE(window->helpWindow()->windowTitle(), QStringLiteral("Ajuda"));
        QVERIFY(pageText(window->helpWindow()->webView(), "Ajuda").contains("Ajuda do programa"));
        QCOMPARE(window->reportView()->documentFile(), dataFile("imp.html"));
        // Compares the whole text, where the first reading only looked for a part: nothing of the
        // help page may have got into the report view.
        QCOMPARE(pageText(window->reportView()->webView(), "TOTAL"), QStringLiteral("Relatório: TOTAL 1.005,40"));
        // A picture to look at; whether it could be written is not checked.
        window->helpWindow()->grab().save(QStringLiteral("/tmp/revalor_help_window.png"));
        // init() removes no subfolders, so the help page would otherwise still be there for the
        // tests that follow.
        QDir(dataFile("images")).removeRecursively();
    }

    // A calculation file of a version the program does not know is named
    // with its version, whether given on the command line or opened with
    // "Abrir"; no wizard comes up and no calculation is left behind.
    void unknownVersionIsNamed_data() {
        QTest::addColumn<bool>("fromCommandLine");
        QTest::newRow("--mostrar-relatorio") << true;
        QTest::newRow("Abrir") << false;
    }
    void unknownVersionIsNamed() {
        QFETCH(bool, fromCommandLine);
        writeDataFolder();
        auto window = makeWindow();
        window->show();
        QVERIFY(window->startUp());
        // The section and its entry are ones the program knows; what it cannot know is the version
        // in the second line.
        writeFile(dataFile("futuro.atu"), "[Inicio]\r\nVersao=Vers 9.99\r\n[Form2x_1]\r\nCindices=INPC\r\n");
        if (fromCommandLine) {
            window->showCalculationReport(dataFile("futuro.atu").toStdString());
        } else {
            files_.answer = dataFile("futuro.atu");
            window->openCalculation();
        }
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"Versão de arquivo desconhecida: Vers 9.99"});
        QVERIFY(!window->currentWizardWindow()->isVisible());
        QVERIFY(!window->previousWizardWindow()->isVisible());
        // Refused before anything was computed, so no autosave was written and no question can
        // follow from it.
        QVERIFY(!QFile::exists(dataFile("atualz.back")));
        // A refused file must not become the current one, or the next save would write over it.
        QVERIFY(window->currentFile().empty());
        QVERIFY(dialogs_.questions.empty());
    }

    // The Qt question box answers with "Sim" and "Não".
    void questionBoxSpeaksPortuguese() {
        QtUserDialogs dialogs;
        QStringList buttons;
        QString caption;
        // confirm() does not return until the box is answered. The timer is therefore set first
        // and fires inside the box's own event loop, where it reads the texts and presses the
        // button.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            caption = box->windowTitle();
            for (QAbstractButton* button : box->buttons()) buttons << button->text();
            box->button(QMessageBox::No)->click();
        });
        QVERIFY(!dialogs.confirm("Continuar?"));
        // The order of the buttons depends on the platform, so the texts are sorted before the
        // comparison.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Não", "Sim"}));
        QCOMPARE(caption, QStringLiteral("Torvane Revalor"));

        // The unsaved-calculation question: "Salvar", "Descartar", "Cancelar".
        for (const QMessageBox::StandardButton press : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
            buttons.clear();
            // One timer per round, for the same reason as above. Capturing the loop variable by
            // reference holds because askToSave() returns only after the box has been answered.
            QTimer::singleShot(0, this, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box != nullptr);
                for (QAbstractButton* button : box->buttons()) buttons << button->text();
                box->grab().save(QStringLiteral("/tmp/revalor_save_question.png"));
                box->button(press)->click();
            });
            const SaveChoice choice = dialogs.askToSave("Salvar as alterações do cálculo?");
            // Each button has to give its own choice; mixing up "Descartar" and "Cancelar" would
            // throw away a calculation the user wanted to keep.
            QCOMPARE(choice, press == QMessageBox::Save      ? SaveChoice::Save
                             : press == QMessageBox::Discard ? SaveChoice::Discard
                                                             : SaveChoice::Cancel);
            buttons.sort();
            QCOMPARE(buttons, (QStringList{"Cancelar", "Descartar", "Salvar"}));
        }
    }

    // Qt's own dialogs speak Portuguese, also the texts Qt's translations
    // lack (the file dialog's "Folder"); the system calendar names become
    // Brazilian unless the environment asks for Portuguese or LC_ALL is set.
    void qtTextsInPortuguese() {
        installPortugueseQtTexts();
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), QStringLiteral("Pasta"));
        QCOMPARE(QCoreApplication::translate("QAbstractFileIconProvider", "%1 File"), QStringLiteral("Arquivo %1"));
        // Asks only that the text is no longer English, since its exact wording comes from Qt's
        // own translation.
        QVERIFY(QCoreApplication::translate("QFileDialog", "File &name:") != QStringLiteral("File &name:"));
        {
            QFileDialog dialog(nullptr, QStringLiteral("Abrir"), data_.path());
            // The system's dialog would not show Qt's texts, which are what is looked at here.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setViewMode(QFileDialog::Detail);
            // Gives the detailed list a folder to show, so that the word for its type is in the
            // picture.
            QDir(data_.path()).mkpath(QStringLiteral("processos"));
            dialog.resize(700, 400);
            dialog.show();
            // The dialog reads the folder in the background; the pause lets the list fill before
            // the picture is taken.
            QTest::qWait(300);
            QVERIFY(dialog.grab().save(QStringLiteral("/tmp/revalor_file_dialog.png")));
        }

        // The locale variables belong to the whole process, so they are put back at the end.
        const QByteArray saved[] = {qgetenv("LC_ALL"), qgetenv("LC_TIME"), qgetenv("LANG")};
        struct Case {
            const char* lcAll;
            const char* lang;
            const char* lcTime;
        };
        // Without LC_ALL and with a neutral LANG, LC_TIME becomes pt_BR.UTF-8. With LANG already
        // Portuguese, here pt_PT, or with LC_ALL set, it stays unset, which reads as empty. In the
        // first two cases LC_ALL is set but empty and has to count as not set.
        for (const Case& c : {Case{"", "C.UTF-8", "pt_BR.UTF-8"}, Case{"", "pt_PT.UTF-8", ""},
                              Case{"en_US.UTF-8", "C", ""}}) {
            qputenv("LC_ALL", c.lcAll);
            qunsetenv("LC_TIME");
            qputenv("LANG", c.lang);
            usePortugueseSystemDates();
            QCOMPARE(qgetenv("LC_TIME"), QByteArray(c.lcTime));
        }
        qputenv("LC_ALL", saved[0]);
        qputenv("LC_TIME", saved[1]);
        qputenv("LANG", saved[2]);
    }

    void aboutBoxTexts() {
        // The character routine undoes itself with the same key.
        QCOMPARE(scrambleText("A", 0xA7), std::string("\x65"));
        // The keys 0x1A7 and 0xA7 differ but have the low byte 0xA7 in common. That the text comes
        // back shows that the rest of the key has no effect on it.
        QCOMPARE(scrambleText(scrambleText("Revalor \xE7", 0x1A7), 0xA7), std::string("Revalor \xE7"));

        auto window = makeWindow();
        window->show();
        window->findChild<QAction*>("Sobre1")->trigger();
        AboutBox* box = window->aboutBox();
        QVERIFY(box->isVisible());
        // Not modal, so the click on "Sobre" returns at once and the test can go on with the box
        // open.
        QVERIFY(!box->isModal());
        QCOMPARE(box->windowTitle(), QStringLiteral("Torvane Revalor"));
        // The second round looks at the box after it was closed and shown again; its texts have to
        // be there without being asked for through the menu.
        for (int shown = 0; shown < 2; ++shown) {
            QCOMPARE(box->findChild<QLabel*>("ProductName")->text(), QStringLiteral("Torvane Revalor"));
            QCOMPARE(box->findChild<QLabel*>("Version")->text(), QStringLiteral("Torvane Revalor 3.0.0.1"));
            QCOMPARE(box->findChild<QLabel*>("Comments")->text(),
                     QStringLiteral("Atualização monetária de débitos judiciais"));
            QCOMPARE(box->findChild<QLabel*>("Copyright")->text(),
                     QStringLiteral("Copyright © Torvane Sistemas. Todos os direitos reservados."));
            QVERIFY(box->findChild<QLabel*>("ProgramIcon")->pixmap().width() > 0);
            box->grab().save(QStringLiteral("/tmp/revalor_about_box.png"));
            box->findChild<QPushButton*>("OKButton")->click();
            QVERIFY(!box->isVisible());
            box->show();
        }
    }

    // Writing the autosave shows the progress window with its caption and
    // label, moves its bar, and closes it with the normal cursor back.
    void progressWindowWhileWriting() {
        auto window = makeWindow();
        ProgressWindow* progress = window->progressWindow();
        QCOMPARE(progress->objectName(), QStringLiteral("FDemoback"));
        QVERIFY(progress->windowFlags() & Qt::WindowStaysOnTopHint);
        // Counts only the moves of the bar made while the window is visible and the waiting cursor
        // is set, so both have to be in place during the writing and not just at its start.
        int stepsSeenShown = 0;
        // salp() writes in this same thread, so the lambda runs at each change of the bar, in the
        // middle of the writing.
        connect(progress->bar(), &QProgressBar::valueChanged, this, [&] {
            if (progress->isVisible() && QApplication::overrideCursor() != nullptr) ++stepsSeenShown;
        });
        CurrentMethodRequest current;
        PreviousMethodRequest previous;
        QVERIFY(salp(data_.path().toStdString(), current, previous, kCurrentMethodSuffix, *progress, dialogs_));
        // More than 40 counted steps mean that the bar moved along with the work and did not jump
        // from empty to full.
        QVERIFY(stepsSeenShown > 40);
        // The caption and the label keep their last texts after the window has closed, so they can
        // still be read here.
        QCOMPARE(progress->windowTitle(), QStringLiteral("Gravando..."));
        QCOMPARE(progress->label()->text(), QStringLiteral("Anexo: Torvane Revalor"));
        QVERIFY(!progress->isVisible());
        QVERIFY(!progress->isBusy());
        // Override cursors are stacked in Qt, so each one set has to be taken back once; null
        // means that none is left.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A look at the main window with a report shown.
    void screenshot() {
        writeDataFolder();
        // Accented letters are written as single Latin-1 bytes, the encoding the other report
        // fixtures here use as well.
        writeFile(dataFile("imp.html"),
                  "<html><body><h3>C\xE1lculo de atualiza\xE7\xE3o monet\xE1ria</h3>"
                  "<p>Valor corrigido at\xE9 01/12/2013: R$ 1.234,56</p></body></html>");
        auto window = makeWindow();
        window->resize(1100, 700);
        window->show();
        QVERIFY(window->startUp());
        // Connected before the file is shown; a signal sent earlier would be missed and the wait
        // below would run out.
        QSignalSpy loaded(window->reportView(), &ReportView::documentLoaded);
        window->reportView()->showFile(dataFile("imp.html"));
        QVERIFY(loaded.wait(20000));
        // Loaded is not yet painted: the pause gives the web view time to draw before the picture
        // is taken.
        QTest::qWait(300);
        // The check covers only that the picture could be written, which needs a "/tmp" folder;
        // what it shows is for a person to judge.
        QVERIFY(window->grab().save(QStringLiteral("/tmp/revalor_main_window.png")));
        window->pages()->setCurrentIndex(1);
        QVERIFY(window->grab().save(QStringLiteral("/tmp/revalor_index_page.png")));
        window->pages()->setCurrentIndex(2);
        QVERIFY(window->grab().save(QStringLiteral("/tmp/revalor_update_page.png")));
        window->newCurrentCalculation();
        QVERIFY(window->currentWizardWindow()->grab().save(QStringLiteral("/tmp/revalor_wizard.png")));
    }
};

int main(int argc, char** argv) {
    // Has to come before the application object is made: Qt WebEngine shares its graphics contexts
    // with the widgets, and Qt reads this setting at construction.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    MainWindowTest test;
    // The number of failed checks becomes the exit code, so zero means that the run passed.
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
