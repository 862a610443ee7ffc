// What the main window keeps and asks as the user moves between
// calculations: hand edits of the report asked about before they are lost;
// the autosave of a calculation that is all in its file, also when a
// program that did not end cleanly left it behind; what "Novo" starts from.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/current_wizard_window.h"
#include "app/main_window.h"
#include "app/report_dialogs.h"
#include "app/report_view.h"
#include "core/files/autosave_origin.h"
#include "core/files/calculation_file.h"
#include "core/files/progress.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_files.h"
#include "support/wizard_driving.h"

using namespace revalor;
using namespace revalor::app;
using revalor::app::testing::ScriptedDialogs;
using revalor::app::testing::ScriptedFiles;

namespace {

// The report view's file dialogs: "Salvar Formulário" answers `saveName`
// (empty: cancelled).
class ScriptedReportDialogs final : public ReportDialogs {
public:
    QString saveHtmlFileName(QWidget*) override {
        ++saveAsked;
        return saveName;
    }
    QString openHtmlFileName(QWidget*) override { return {}; }
    QString pictureFileName(QWidget*) override { return {}; }
    QString savePdfFileName(QWidget*) override { return {}; }
    std::optional<QColor> textColor(QWidget*, const QColor&) override { return std::nullopt; }
    void message(QWidget*, const QString& text) override { messages << text; }
    bool startWordProcessor(const QString&) override { return false; }
    QString saveName;
    int saveAsked = 0;
    QStringList messages;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a script in the report view's application world and waits for it.
QVariant evaluate(ReportView* view, const QString& script) {
    QVariant answer;
    bool done = false;
    view->webView()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
        answer = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000)) return QVariant(QStringLiteral("<no answer>"));
    return answer;
}

}  // namespace

class SessionStateTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;
    QTemporaryDir program_;
    ScriptedDialogs dialogs_;
    ScriptedFiles files_;
    ScriptedReportDialogs reportDialogs_;

    QString dataFile(const QString& name) const { return data_.path() + "/" + name; }

    std::unique_ptr<MainWindow> startWindow() {
        auto window = std::make_unique<MainWindow>(program_.path().toStdString(), data_.path().toStdString(),
                                                   MainWindowServices{&dialogs_, &files_, nullptr});
        window->reportView()->setDialogs(&reportDialogs_);
        window->resize(1000, 700);
        window->show();
        if (!window->startUp()) return nullptr;
        return window;
    }

    static QString caption() { return QStringLiteral("Torvane Revalor 3.0.0.1"); }

    // A calculation file of the current method that computes without a
    // question: one installment of 1.000,00 corrected by INPC, in a grid of
    // `rows` rows, on `table`.
    QString writeCalculationFile(const QString& name, int rows = 2, const std::string& table = "INPC") {
        CurrentMethodRequest request;
        request.Cindices = table;
        request.Datafinal = "01/12/2013";
        request.SValores.setRowCount(rows);
        const std::vector<std::string> row{"10/11/2013", "1.000,00", "Aluguel", "Sim", "Sim", "Sim"};
        for (int column = 0; column < 6; ++column) request.SValores.setCell(column, 1, row[column]);
        NullProgress progress;
        const std::filesystem::path autosave = autosavePath(data_.path().toStdString());
        [&] {
            QVERIFY(salp(data_.path().toStdString(), request, PreviousMethodRequest{}, kCurrentMethodSuffix, progress,
                         dialogs_));
            QVERIFY(QFile::rename(QString::fromStdString(autosave.string()), dataFile(name)));
        }();
        return dataFile(name);
    }

    // "Editar", then "Próximo" up to the last page and "Finalizar", nothing
    // changed on the way.
    void editAndFinish(MainWindow& window) {
        window.findChild<QToolButton*>("SpeedButton4")->click();  // the toolbar's "Editar"
        CurrentWizardWindow* wizard = window.currentWizardWindow();
        QVERIFY(wizard->isVisible());
        auto* next = wizard->findChild<QPushButton*>("SpeedButton2");
        for (int i = 0; i < 7 && next->isEnabled(); ++i) next->click();
        auto* finish = wizard->findChild<QPushButton*>("SpeedButton3");
        QVERIFY(finish->isEnabled());
        finish->click();
        QVERIFY(!wizard->isVisible());
    }

    bool showReport(MainWindow& window, const QString& file) {
        QSignalSpy loaded(window.reportView(), &ReportView::documentLoaded);
        window.reportView()->showFile(file);
        return loaded.wait(30000);
    }

private slots:
    void init() {
        QVERIFY(data_.isValid());
        for (const QString& name : QDir(data_.path()).entryList(QDir::Files)) QDir(data_.path()).remove(name);
        writeFile(dataFile("tabela.tab"), "INPC\r\n");
        writeFile(dataFile("INPC.tab"), "percentual\t\r\n11/2013\t0,54\tR$\t\t\r\n12/2013\t0,72\tR$\t\t\r\n");
        writeFile(dataFile("font.ini"), "Verdana\r\n12\r\n");
        writeFile(dataFile("imp.html"), "<html><body><p>Valor corrigido at\xE9 01/12/2013: R$ 1.234,56</p>"
                                         "</body></html>");
        dialogs_ = ScriptedDialogs{};
        reportDialogs_ = ScriptedReportDialogs{};
        files_.answer.reset();
        files_.calls.clear();
    }

    // A report edited by hand ("Modo Editar Texto") is asked about before
    // "Novo" or the window's closing loses it: "Salvar" saves it as "Salvar
    // Formulário" does (a cancelled file dialog stays), "Descartar" shows the
    // report again as its file holds it, "Cancelar" stays. A report shown
    // and not edited, or edited and saved, is not asked about.
    void reportEditsAreAskedAboutBeforeLeaving_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("saveName");  // the file "Salvar" is given; empty cancels
        QTest::addColumn<bool>("goesOn");
        const int save = int(SaveChoice::Save), discard = int(SaveChoice::Discard), cancel = int(SaveChoice::Cancel);
        QTest::newRow("Novo, Salvar") << "Novo" << save << "editado.htm" << true;
        QTest::newRow("Novo, Salvar sem nome") << "Novo" << save << "" << false;
        QTest::newRow("Novo, Descartar") << "Novo" << discard << "" << true;
        QTest::newRow("Novo, Cancelar") << "Novo" << cancel << "" << false;
        QTest::newRow("janela, Cancelar") << "close" << cancel << "" << false;
        QTest::newRow("janela, Descartar") << "close" << discard << "" << true;
    }

    void reportEditsAreAskedAboutBeforeLeaving() {
        QFETCH(QString, command);
        QFETCH(int, choice);
        QFETCH(QString, saveName);
        QFETCH(bool, goesOn);
        auto window = startWindow();
        QVERIFY(window);
        ReportView* view = window->reportView();
        QVERIFY(showReport(*window, dataFile("imp.html")));
        QVERIFY(!view->hasUnsavedEdits());  // shown, not edited

        view->setDesignMode(true);
        QVERIFY(!view->hasUnsavedEdits());  // in design mode, nothing typed
        evaluate(view, "document.execCommand('selectAll'); ''");
        view->execEditingCommand("insertText", "Nota acrescentada à mão");
        QTRY_VERIFY(view->hasUnsavedEdits());
        dialogs_.saveChoice = SaveChoice(choice);
        reportDialogs_.saveName = saveName.isEmpty() ? QString() : dataFile(saveName);
        QSignalSpy ended(window.get(), &MainWindow::programEnded);
        QSignalSpy reloaded(view, &ReportView::documentLoaded);

        if (command == "Novo") window->newCurrentCalculation();
        if (command == "close") window->close();

        QCOMPARE(dialogs_.questions, std::vector<std::string>{"Salvar as alterações do relatório?"});
        if (command == "Novo") QCOMPARE(window->currentWizardWindow()->isVisible(), goesOn);
        if (command == "close") QCOMPARE(ended.count(), goesOn ? 1 : 0);
        QCOMPARE(reportDialogs_.saveAsked, choice == int(SaveChoice::Save) ? 1 : 0);
        if (!saveName.isEmpty()) {
            // Written as "Salvar Formulário" writes, in Windows-1252.
            QVERIFY(readBytes(dataFile(saveName)).contains("Nota acrescentada \xE0 m\xE3o"));
            QVERIFY(!view->hasUnsavedEdits());
        }
        if (choice == int(SaveChoice::Discard)) {
            if (command == "close") return;
            QVERIFY(reloaded.wait(30000));
            QVERIFY(!view->hasUnsavedEdits());
            QVERIFY(!evaluate(view, "document.body.innerText").toString().contains("Nota"));
        }
        if (!goesOn) {
            // Still edited: the next command asks again.
            QVERIFY(view->hasUnsavedEdits());
            QCOMPARE(readBytes(dataFile("imp.html")).contains("Nota"), false);
            return;
        }
        // Nothing edited any more: nothing asked.
        window->currentWizardWindow()->hide();
        dialogs_.questions.clear();
        window->newCurrentCalculation();
        QVERIFY(dialogs_.questions.empty());
    }

    // A file shown with "--mostrar-relatorio" leaves its autosave behind
    // when the program is killed. At the next start that autosave is no
    // unsaved change as long as it and the file hold what they held: it
    // goes, no wizard opens, nothing is asked and the file's report shows
    // again. Once either changed, it is the unsaved calculation it seems and
    // is offered as before.
    void leftoverAutosaveOfAShownFile_data() {
        QTest::addColumn<QString>("afterwards");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("nada mudou") << "" << false;
        QTest::newRow("autosave alterado") << "atualz.back" << true;
        QTest::newRow("arquivo alterado") << "aluguel.atu" << true;
    }
    void leftoverAutosaveOfAShownFile() {
        QFETCH(QString, afterwards);
        QFETCH(bool, unsaved);
        const QString file = writeCalculationFile("aluguel.atu");
        {
            auto killed = startWindow();
            QVERIFY(killed);
            killed->showCalculationReport(file.toStdString());
            QCOMPARE(killed->windowTitle(), "aluguel.atu — " + caption());
            // Destroyed without closing: nothing settled, as after a crash.
        }
        QVERIFY(QFile::exists(dataFile("atualz.back")));
        QVERIFY(QFile::exists(dataFile(kAutosaveOriginFile)));
        if (!afterwards.isEmpty()) writeFile(dataFile(afterwards), readBytes(dataFile(afterwards)) + "Editado=1\r\n");
        const QByteArray leftover = readBytes(dataFile("atualz.back"));

        auto window = startWindow();
        QVERIFY(window);
        QCOMPARE(window->currentWizardWindow()->isVisible(), unsaved);
        QCOMPARE(window->windowTitle(), unsaved ? "Cálculo não salvo * — " + caption() : caption());
        QCOMPARE(window->hasUnsavedCalculation(), unsaved);
        QCOMPARE(QFile::exists(dataFile("atualz.back")), unsaved);
        window->currentWizardWindow()->hide();
        QFile::remove(dataFile("imp.html"));

        window->showCalculationReport(file.toStdString());
        if (unsaved) {
            // "Cancelar": the unsaved calculation stays as it was.
            QCOMPARE(dialogs_.questions, std::vector<std::string>{"Salvar as alterações do cálculo?"});
            QCOMPARE(readBytes(dataFile("atualz.back")), leftover);
            QVERIFY(!QFile::exists(dataFile("imp.html")));
            return;
        }
        QVERIFY(dialogs_.questions.empty() && dialogs_.messages.empty());
        QVERIFY(!window->currentWizardWindow()->isVisible());
        QVERIFY(readBytes(dataFile("imp.html")).contains("1.005,40"));
        QCOMPARE(window->reportView()->documentFile(), dataFile("imp.html"));
        QCOMPARE(window->windowTitle(), "aluguel.atu — " + caption());
    }

    // "Editar" and "Finalizar" with nothing changed leave a calculation as
    // saved as it was, whether its file was opened or it was just saved;
    // a real change is still marked.
    void finishingAgainUnchangedIsNoChange_data() {
        QTest::addColumn<bool>("justSaved");
        QTest::newRow("arquivo aberto") << false;
        QTest::newRow("cálculo salvo") << true;
    }
    void finishingAgainUnchangedIsNoChange() {
        QFETCH(bool, justSaved);
        const QString file = writeCalculationFile("aluguel.atu");
        auto window = startWindow();
        QVERIFY(window);
        window->showCalculationReport(file.toStdString());
        if (justSaved) {
            editAndFinish(*window);
            files_.answer = dataFile("salvo.atu");
            window->saveCalculationAs();
            QVERIFY(!QFile::exists(dataFile("atualz.back")));
        }
        const QString name = QFileInfo(QString::fromStdString(window->currentFile().string())).fileName();
        QCOMPARE(window->windowTitle(), name + " — " + caption());

        editAndFinish(*window);
        QCOMPARE(window->windowTitle(), name + " — " + caption());
        QVERIFY(!window->hasUnsavedCalculation());
        window->newCurrentCalculation();
        QVERIFY(dialogs_.questions.empty());
        window->currentWizardWindow()->hide();

        const std::filesystem::path current = window->currentFile();
        window->showCalculationReport(current);
        window->session().currentRequest().Emulta = "2,00";
        window->session().currentRequest().Cmultas = true;
        editAndFinish(*window);
        QVERIFY(window->hasUnsavedCalculation());
        QVERIFY(window->windowTitle().endsWith(" * — " + caption()));
    }

    // "Novo" starts where a fresh start does: the catalogue's first table and
    // a fresh grid, not the table and the rows of the calculation before.
    void newStartsAsAFreshStart() {
        writeFile(dataFile("tabela.tab"), "INPC\r\nIPCA\r\n");
        writeFile(dataFile("IPCA.tab"), "percentual\t\r\n11/2013\t0,92\tR$\t\t\r\n12/2013\t0,55\tR$\t\t\r\n");
        const QString file = writeCalculationFile("longo.atu", 58, "IPCA");
        auto window = startWindow();
        QVERIFY(window);
        const auto* chooser = window->currentWizardWindow()->findChild<QComboBox*>("Cindices");
        window->showCalculationReport(file.toStdString());
        QCOMPARE(window->session().currentRequest().SValores.rowCount(), 58);

        window->newCurrentCalculation();
        QVERIFY(dialogs_.questions.empty());
        const CurrentMethodRequest& request = window->session().currentRequest();
        QCOMPARE(request.Cindices, std::string("INPC"));
        QCOMPARE(chooser->currentText(), QStringLiteral("INPC"));
        QCOMPARE(request.Datafinal, std::string("01/12/2013"));
        // The screen's grid shows the rows below the header.
        const int freshRows = CurrentMethodRequest{}.SValores.rowCount();
        QCOMPARE(request.SValores.rowCount(), freshRows);
        QCOMPARE(window->currentWizardWindow()->findChild<QTableWidget*>("SValores")->rowCount(), freshRows - 1);
        QCOMPARE(request.SValores.cell(1, 1), std::string());
    }

    // Work typed in a wizard is not lost without a question: "Fechar", the
    // wizard's close button and leaving the program ask "Salvar as
    // alterações do cálculo?" as for a finished calculation. "Salvar" keeps
    // what was typed in the autosave and saves it to a file (a cancelled
    // file dialog stays in the wizard, the autosave keeping it), "Descartar"
    // puts the fields back, "Cancelar" stays. Esc outside a cell editor does
    // not close the wizard.
    void typedWorkIsAskedAboutOnClosing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("saveName");  // the file "Salvar" is given; empty cancels
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("typedKept");
        const int save = int(SaveChoice::Save), discard = int(SaveChoice::Discard), cancel = int(SaveChoice::Cancel);
        QTest::newRow("Fechar, Salvar") << "Fechar" << save << "digitado.atu" << true << true;
        QTest::newRow("Fechar, Salvar sem nome") << "Fechar" << save << "" << false << true;
        QTest::newRow("Fechar, Descartar") << "Fechar" << discard << "" << true << false;
        QTest::newRow("Fechar, Cancelar") << "Fechar" << cancel << "" << false << true;
        QTest::newRow("janela do assistente, Salvar") << "janela" << save << "digitado.atu" << true << true;
        QTest::newRow("programa, Salvar") << "programa" << save << "digitado.atu" << true << true;
        QTest::newRow("programa, Cancelar") << "programa" << cancel << "" << false << true;
    }

    void typedWorkIsAskedAboutOnClosing() {
        QFETCH(QString, command);
        QFETCH(int, choice);
        QFETCH(QString, saveName);
        QFETCH(bool, closes);
        QFETCH(bool, typedKept);
        namespace driving = revalor::app::testing;
        auto window = startWindow();
        QVERIFY(window);
        window->newCurrentCalculation();
        CurrentWizardWindow* wizard = window->currentWizardWindow();
        driving::waitUntilActive(wizard);
        driving::clickNamedButton(wizard, "SpeedButton2");
        QCOMPARE(wizard->pages()->currentIndex(), 3);
        driving::clickGridCell(wizard->valoresGrid(), 0, 0);
        driving::type(QStringLiteral("10112013"));
        driving::press(Qt::Key_Tab);
        driving::type(QStringLiteral("1.000,00"));
        driving::press(Qt::Key_Tab);
        const CurrentMethodRequest& request = window->session().currentRequest();
        QCOMPARE(request.SValores.cell(1, 1), std::string("1.000,00"));
        // Esc on the grid, no cell being edited: nothing asked, still open.
        QTest::keyClick(wizard->valoresGrid(), Qt::Key_Escape);
        QVERIFY(wizard->isVisible());
        QVERIFY(dialogs_.questions.empty());

        dialogs_.saveChoice = SaveChoice(choice);
        if (!saveName.isEmpty()) files_.answer = dataFile(saveName);
        QSignalSpy ended(window.get(), &MainWindow::programEnded);
        if (command == "Fechar") driving::clickNamedButton(wizard, "SpeedButton4");
        if (command == "janela") wizard->close();
        if (command == "programa") window->close();

        QCOMPARE(dialogs_.questions, std::vector<std::string>{"Salvar as alterações do cálculo?"});
        QCOMPARE(wizard->isVisible(), !closes);
        QCOMPARE(window->session().currentWizard().isShown(), !closes);
        if (command == "programa") QCOMPARE(ended.count(), closes ? 1 : 0);
        QCOMPARE(request.SValores.cell(1, 1), std::string(typedKept ? "1.000,00" : ""));
        // Saved, the file holds what was typed (and the autosave went, as
        // after any save); with the file dialog cancelled the autosave keeps
        // it as the unsaved calculation; otherwise nothing was written.
        const bool saved = choice == int(SaveChoice::Save);
        const QByteArray autosave = readBytes(QString::fromStdString(autosavePath(data_.path().toStdString()).string()));
        QCOMPARE(readBytes(dataFile("digitado.atu")).contains("1.000,00"), !saveName.isEmpty());
        QCOMPARE(autosave.contains("1.000,00"), saved && saveName.isEmpty());
        QCOMPARE(window->hasUnsavedCalculation(), saved && saveName.isEmpty());
    }

    // "Sobre" names the program and its version, not the calculation file
    // the window's caption names; "Novo" drops "Cálculo salvo em …" from the
    // status bar; "Próximo" is off on the wizard's last step only.
    void aboutStatusBarAndLastStep() {
        auto window = startWindow();
        QVERIFY(window);
        window->setWindowTitle(QStringLiteral("calculo.atu — Torvane Revalor 3.0.0.1"));
        window->showAbout();
        QCOMPARE(window->aboutBox()->findChild<QLabel*>("Version")->text(), QStringLiteral("Torvane Revalor 3.0.0.1"));
        window->aboutBox()->hide();
        window->statusBar()->showMessage(QStringLiteral("Cálculo salvo em ") + dataFile("calculo.atu"));
        window->newCurrentCalculation();
        QVERIFY(window->statusBar()->currentMessage().isEmpty());
        CurrentWizardWindow* wizard = window->currentWizardWindow();
        auto* next = wizard->findChild<QPushButton*>("SpeedButton2");
        QVERIFY(next->isEnabled());
        next->click();
        QCOMPARE(wizard->pages()->currentIndex(), 3);
        QVERIFY(next->isEnabled());
        next->click();
        QCOMPARE(wizard->pages()->currentIndex(), 6);
        QVERIFY(!next->isEnabled());
        wizard->findChild<QPushButton*>("SpeedButton1")->click();
        QVERIFY(next->isEnabled());
    }

    // The question as the program's own message box shows it, over the
    // edited report (only with REVALOR_SCREENSHOT_DIR).
    void reportEditQuestionScreenshot() {
        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("REVALOR_SCREENSHOT_DIR not set");
        MainWindow window(program_.path().toStdString(), data_.path().toStdString(),
                          MainWindowServices{nullptr, &files_, nullptr});
        window.resize(1000, 600);
        window.show();
        QVERIFY(window.startUp());
        QVERIFY(showReport(window, dataFile("imp.html")));
        window.reportView()->setDesignMode(true);
        evaluate(window.reportView(), "document.execCommand('selectAll'); ''");
        window.reportView()->execEditingCommand("insertText", "Nota acrescentada à mão");
        QTest::qWait(200);
        QImage box;
        QTimer::singleShot(300, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            QVERIFY(modal != nullptr);
            box = modal->grab().toImage();
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("Cancelar")) button->click();
        });
        window.newCurrentCalculation();
        QVERIFY(!box.isNull());
        QVERIFY(box.save(QString::fromUtf8(folder) + QStringLiteral("/alteracoes-relatorio.png")));
    }

    // The screens of a wizard's closing question, of the page a refusal
    // leads to and of what a Fazenda Pública regime does not offer, as the
    // program's own message boxes show them (only with
    // REVALOR_SCREENSHOT_DIR, under a real display).
    void wizardScreenshots() {
        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("REVALOR_SCREENSHOT_DIR not set");
        const QString dir = QString::fromUtf8(folder);
        namespace driving = revalor::app::testing;
        QVERIFY(QFile::copy(QStringLiteral(REVALOR_SOURCE_DATA_DIR "/IPCA-E.tab"), dataFile("IPCA-E.tab")));
        MainWindow window(program_.path().toStdString(), data_.path().toStdString(),
                          MainWindowServices{nullptr, &files_, nullptr});
        window.resize(1000, 700);
        window.show();
        QVERIFY(window.startUp());
        auto screen = [&](const QString& name) {
            QTest::qWait(300);
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name));
        };
        // Each message box is taken as shown, then answered.
        QString answer = QStringLiteral("Cancelar");
        int boxes = 0;
        QTimer watcher;
        watcher.setInterval(300);
        connect(&watcher, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            watcher.stop();
            QTest::qWait(300);
            box->grab().save(dir + QStringLiteral("/caixa-%1.png").arg(++boxes));
            watcher.start();
            for (QAbstractButton* button : box->buttons())
                if (box->buttons().size() == 1 || button->text().remove(QLatin1Char('&')) == answer) {
                    button->click();
                    return;
                }
        });
        watcher.start();

        window.newCurrentCalculation();
        CurrentWizardWindow* wizard = window.currentWizardWindow();
        driving::waitUntilActive(wizard);
        driving::clickNamedButton(wizard, "SpeedButton2");
        driving::clickGridCell(wizard->valoresGrid(), 0, 0);
        driving::type(QStringLiteral("10112013"));
        driving::press(Qt::Key_Tab);
        driving::type(QStringLiteral("1.000,00"));
        driving::press(Qt::Key_Tab);
        driving::clickNamedButton(wizard, "SpeedButton4");  // the question, answered "Cancelar"
        QVERIFY(wizard->isVisible());

        driving::clickNamedButton(wizard, "SpeedButton1");
        driving::clickNamedButton(wizard, "Cmulta523");
        for (int i = 0; i < 4 && boxes < 2; ++i) driving::clickNamedButton(wizard, "SpeedButton2");
        QCOMPARE(wizard->pages()->currentIndex(), 4);
        screen(QStringLiteral("recusa-prazo-523.png"));

        while (wizard->pages()->currentIndex() != 0) driving::clickNamedButton(wizard, "SpeedButton1");
        auto* regimes = wizard->findChild<QComboBox*>("CRegime");
        regimes->setCurrentIndex(2);
        emit regimes->textActivated(regimes->itemText(2));
        screen(QStringLiteral("fazenda-art-523.png"));
        wizard->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(wizard));
        driving::typeDateInto(wizard, "DCitacao", QStringLiteral("01122013"));
        driving::clickNamedButton(wizard, "SpeedButton2");
        auto* tabs = wizard->findChild<QTabWidget*>("PageControlValores");
        tabs->setCurrentIndex(1);
        screen(QStringLiteral("fazenda-pagamentos.png"));
        answer = QStringLiteral("Descartar");
        driving::clickNamedButton(wizard, "SpeedButton4");
        QVERIFY(!wizard->isVisible());
    }
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    SessionStateTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "session_state_test.moc"
