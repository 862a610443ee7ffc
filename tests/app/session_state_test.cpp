// What the main window keeps and asks as the user moves between
// calculations: hand edits of the report asked about before they are lost.
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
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
#include "support/scripted_dialogs.h"
#include "support/scripted_files.h"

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
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    SessionStateTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "session_state_test.moc"
