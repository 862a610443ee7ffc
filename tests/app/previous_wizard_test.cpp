// The previous method's wizard screen driven through its widgets: a whole
// calculation with two interest periods and the month-by-month statement
// ending in the report, the second-period toggle's messages, the Selic
// toggle's enabling and the page skips.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/previous_wizard_window.h"
#include "app/report_view.h"
#include "app/wizard_widgets/wizard_grid.h"
#include "core/io/files.h"
#include "core/previous/wizard.h"
#include "support/wizard_driving.h"
#include "core/text/codec.h"

using namespace revalor;
using namespace revalor::app;
using namespace revalor::app::testing;

// Drives the main window and its wizard through widgets found by object name, using simulated
// clicks and keys, then checks page indexes, widget states, recorded messages and the session's
// request. init() rewrites the index tables and builds a new window before each test, and
// cleanup() destroys it, so wizard state does not pass from one test to the next. The two
// temporary folders last for the whole run. Tests start with openNew() or toMoratoryPage(),
// because the other helpers act on the wizard those open. The full-calculation test also runs the
// core wizard without widgets on equal input and takes its total as the expected value.
class PreviousWizardTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;
    QTemporaryDir program_;
    RecordingDialogs dialogs_;
    // Declared last because members are destroyed in reverse order: the window is given a pointer
    // to dialogs_ and the paths of both folders, so it has to go before them.
    std::unique_ptr<MainWindow> window_;

    QString dataFile(const QString& name) const { return data_.path() + "/" + name; }

    // Writes three years of INPC and one of Selic. Other tests depend on this range: the first and
    // last INPC months give the "01/2002 até: 12/2004" label and the final date 01/12/2004.
    void writeDataFolder() {
        static const char* const y2002[12] = {"1,07", "0,31", "0,62", "0,68", "0,09", "0,61",
                                              "1,15", "0,86", "0,83", "1,57", "3,39", "2,70"};
        // June is negative, so the data includes a month of deflation.
        static const char* const y2003[12] = {"2,47", "1,46", "1,37", "1,38", "0,99", "-0,06",
                                              "0,04", "0,18", "0,82", "0,39", "0,37", "0,54"};
        static const char* const y2004[12] = {"0,83", "0,39", "0,57", "0,41", "0,40", "0,50",
                                              "0,73", "0,50", "0,17", "0,17", "0,44", "0,86"};
        writeFile(dataFile("tabela.tab"), "INPC\r\n");
        writeFile(dataFile("INPC.tab"),
                  "percentual\t\r\n" + yearRows(2002, y2002) + yearRows(2003, y2003) + yearRows(2004, y2004));
        // The Selic table reuses the 2004 INPC figures and has no earlier years; it is test data,
        // not real Selic rates.
        writeFile(dataFile("Selic capitalizada.tab"), "percentual\t\r\n" + yearRows(2004, y2004));
        writeFile(dataFile("font.ini"), "Arial\r\n8\r\n");
    }

    PreviousWizardWindow* wizard() const { return window_->previousWizardWindow(); }
    // Reads the session's request, so a test can check what a click or typed text stored as well
    // as what the widget shows.
    const PreviousMethodRequest& request() const { return window_->session().previousRequest(); }
    int shownPage() const { return wizard()->pages()->currentIndex(); }

    // "Novo Cálculo" > "Sistemática anterior (versão 2.0)", the wizard active.
    void openNew() {
        window_->findChild<QAction*>("NovoAnterior1")->trigger();
        // Simulated keys and focus checks need an active window, so nothing is typed before this
        // returns.
        waitUntilActive(wizard());
    }
    void clickButton(const char* name) { clickNamedButton(wizard(), name); }
    void focus(const char* name) { focusNamed(wizard(), name); }
    void typeDate(const char* name, const QString& digits) { typeDateInto(wizard(), name, digits); }
    bool enabled(const char* name) { return child<QWidget>(wizard(), name)->isEnabled(); }
    bool checked(const char* name) { return child<QAbstractButton>(wizard(), name)->isChecked(); }
    QString shown(const char* name) { return child<QLineEdit>(wizard(), name)->displayText(); }
    // Page 1 reached with moratory interest on.
    void toMoratoryPage() {
        openNew();
        // Ticked before moving on, because without interest "Próximo" goes from page 0 straight to
        // page 3.
        clickButton("CAplicajur");
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 1);
    }

private slots:
    // Qt Test runs this before each test function and again for each data row.
    void init() {
        QVERIFY(data_.isValid());
        // The folder outlives the tests. An imp.html or atualz.back left by an earlier test could
        // otherwise satisfy the file checks of a later one.
        for (const QString& name : QDir(data_.path()).entryList(QDir::Files)) QDir(data_.path()).remove(name);
        writeDataFolder();
        dialogs_.messages.clear();
        window_ = std::make_unique<MainWindow>(program_.path().toStdString(), data_.path().toStdString(),
                                               MainWindowServices{&dialogs_, nullptr, nullptr});
        window_->resize(1000, 700);
        window_->show();
        // Called after writeDataFolder(), so the tables are in place when the window starts up.
        QVERIFY(window_->startUp());
    }
    void cleanup() { window_.reset(); }

    void windowAndFirstPage() {
        openNew();
        QVERIFY(window_->reportView()->designMode());  // this "Novo" switches the report into editing
        QCOMPARE(wizard()->objectName(), QStringLiteral("Form2"));
        QCOMPARE(wizard()->windowTitle(), QStringLiteral("Torvane Revalor — Sistemática anterior (versão 2.0)"));
        QCOMPARE(wizard()->pages()->count(), 7);
        QCOMPARE(child<QCheckBox>(wizard(), "CAplicajur")->text(), QStringLiteral("Aplicar Juros Moratórios (ou Selic)"));
        QCOMPARE(child<QLabel>(wizard(), "Latualizadoate")->text(),
                 QStringLiteral("Índice atualizado de: 01/2002 até: 12/2004"));
        QCOMPARE(shown("Datafinal"), QStringLiteral("01/12/2004"));
        // isHidden() reports an explicit hide, whereas !isVisible() would also hold for a widget
        // whose page is not the current one.
        QVERIFY(child<QWidget>(wizard(), "RadioGroup1")->isHidden());  // "Tipo de Cálculo "
        QVERIFY(child<QWidget>(wizard(), "juros1")->isHidden());
        // The finish button stays disabled on the first page; the full calculation finds it
        // enabled on page 6.
        QVERIFY(!enabled("SpeedButton3"));
    }

    // Two interest periods and the month-by-month statement; the report
    // written and shown has the total the core computes for the same request.
    void previousCalculationTypedThroughTheScreens() {
        openNew();
        clickButton("CAplicajur");
        clickButton("Cmesames");
        // Shows that the click reached the request and did not just change the check box.
        QVERIFY(request().Cmesames);
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 1);
        clickButton("CPeriodo");
        QVERIFY(request().CPeriodo);
        // The split is prefilled: the first period ends on 10/01/2003 and the second starts the
        // next day, so only the outer dates are typed below.
        QCOMPARE(shown("Datefinal1"), QStringLiteral("10/01/2003"));
        QCOMPARE(shown("Dateini2"), QStringLiteral("11/01/2003"));
        QCOMPARE(child<QLineEdit>(wizard(), "Edit1")->text(), QStringLiteral("0,5%"));
        QCOMPARE(child<QLineEdit>(wizard(), "Edit2")->text(), QStringLiteral("1,0%"));
        typeDate("Dateini1", "10062002");
        typeDate("Datefinal2", "01122004");
        clickButton("SpeedButton2");
        QVERIFY(dialogs_.messages.empty());
        // Page 2 is skipped here, where only moratory interest and the monthly statement are
        // switched on.
        QCOMPARE(shownPage(), 3);
        QCOMPARE(request().STJuros.rowCount(), 3);

        auto* grid = wizard()->valoresGrid();
        grid->setFocus(Qt::TabFocusReason);
        // Item views receive mouse events on their viewport. The click makes the first cell
        // current; model row 0 is the first installment here, while the core table below is filled
        // from row 1.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
        const std::vector<std::vector<QString>> rows = {{"10062002", "1.000,00", "Parcela 1"},
                                                        {"10072002", "2.000,00", "Parcela 2"}};
        // Each row takes six Tabs for its six columns: three after the typed cells and three
        // across the marks, the last one leading to the first cell of the next row.
        for (const auto& row : rows) {
            for (const QString& cell : row) {
                type(cell);
                press(Qt::Key_Tab);
            }
            // A typed row starts with "Aplicar Juros" and "Aplicar Correção"
            // and no fine: the marks wanted here.
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
        }
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 6);
        // The description argument may be evaluated even when the check passes, so front() is
        // guarded against an empty list.
        QVERIFY2(dialogs_.messages.empty(), dialogs_.messages.empty() ? "" : dialogs_.messages.front().c_str());
        QVERIFY(enabled("SpeedButton3"));

        std::string expectedTotal;
        {
            // A second run without widgets. It reads the same data folder and copies the window's
            // Selic values, so both runs start from the same figures.
            SharedState shared;
            shared.dataFolder = data_.path().toStdString();
            shared.selicAtStartup = window_->shared().selicAtStartup;
            shared.Sselic = window_->shared().Sselic;
            PreviousMethodRequest seed;
            seed.Cindices = "INPC";
            RecordingDialogs quiet;
            PreviousMethodWizard core(seed, shared, quiet);
            // A reference to the core's own fields, so the assignments below change the request
            // that core.next() works on.
            PreviousMethodRequest& q = core.fields();
            core.FormShow();
            core.newCalculation();
            q.CAplicajur = true;
            q.Cmesames = true;
            core.next();
            // Goes through the setter instead of assigning the field, because the second period
            // brings other values with it. Datefinal1 and Dateini2 are not set here, just as they
            // were not typed on screen.
            core.setCPeriodo(true);
            q.Dateini1 = "10/06/2002";
            q.Datefinal2 = "01/12/2004";
            core.next();
            // The marks match the defaults of a typed row: "Sim" for interest and correction, with
            // the fine left blank between them.
            const std::vector<std::vector<std::string>> cells = {
                {"10/06/2002", "1.000,00", "Parcela 1", "Sim", "", "Sim"},
                {"10/07/2002", "2.000,00", "Parcela 2", "Sim", "", "Sim"}};
            // Row 0 is left alone; the installments go into rows 1 and 2.
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 6; ++c) q.SValores.setCell(c, r + 1, cells[r][c]);
            core.next();
            QCOMPARE(core.page(), 6);
            QVERIFY(core.finishEnabled());
            QVERIFY(quiet.messages.empty());
            expectedTotal = totalOf(q);
        }
        // Without this, two empty totals would compare equal and the test would prove nothing.
        QVERIFY(!expectedTotal.empty());
        QCOMPARE(totalOf(request()), expectedTotal);

        QSignalSpy loaded(window_->reportView(), &ReportView::documentLoaded);
        clickButton("SpeedButton3");
        QVERIFY(!wizard()->isVisible());
        QVERIFY(!window_->session().previousWizard().isShown());
        // The report is written in Windows-1252, so it is converted to UTF-8 before the search.
        const std::string report = windows1252ToUtf8(readFileBytes(dataFile("imp.html").toStdString()));
        QVERIFY2(report.find(expectedTotal) != std::string::npos, expectedTotal.c_str());
        QVERIFY(fileExists(dataFile("atualz.back").toStdString()));
        // The page loads asynchronously; wait() runs the event loop until documentLoaded arrives,
        // for at most 30 seconds.
        QVERIFY(loaded.wait(30000));
        QVERIFY(window_->reportView()->documentFile().endsWith(QStringLiteral("imp.html")));
    }

    // The second period refuses compound interest, in both directions.
    void secondPeriodToggleMessages() {
        toMoratoryPage();
        const std::string refusal = "Esta opção não está disponivel para cálculo de juros compostos";
        // With no second period, compound interest is accepted without a message.
        clickButton("juroscompostos");
        QVERIFY(checked("juroscompostos"));
        QVERIFY(!checked("jurossimples"));
        clickButton("CPeriodo");  // compound is switched back to simple
        QCOMPARE(dialogs_.messages, std::vector<std::string>{refusal});
        QVERIFY(checked("CPeriodo"));
        QVERIFY(checked("jurossimples"));
        QVERIFY(!checked("juroscompostos"));
        for (const char* name : {"Dateini2", "Datefinal2", "Edit2"}) QVERIFY2(enabled(name), name);
        QCOMPARE(shown("Datefinal1"), QStringLiteral("10/01/2003"));

        clickButton("juroscompostos");  // clears the second period, which refuses compound again
        QCOMPARE(dialogs_.messages, (std::vector<std::string>{refusal, refusal}));
        QVERIFY(!checked("CPeriodo"));
        QVERIFY(checked("jurossimples"));
        for (const char* name : {"Dateini2", "Datefinal2", "Edit2"}) QVERIFY2(!enabled(name), name);

        clickButton("juroscompostos");  // now it stays
        // The count stays at two: the previous click already cleared CPeriodo, so there is nothing
        // left to refuse.
        QCOMPARE(dialogs_.messages.size(), std::size_t(2));
        QVERIFY(checked("juroscompostos"));
        QVERIFY(!checked("jurossimples"));
    }

    // Selic interest switches the period controls off and its own dates on;
    // switching it off sets the second period again.
    void selicToggleEnabling() {
        toMoratoryPage();
        clickButton("Cprorata");
        QVERIFY(!enabled("Mselicini"));
        QVERIFY(!enabled("Mselicfim"));
        clickButton("CAplcajursatual");
        QVERIFY(enabled("Mselicini"));
        QVERIFY(enabled("Mselicfim"));
        for (const char* name : {"CPeriodo", "jurossimples", "juroscompostos", "Dateini1", "Datefinal1", "Dateini2",
                                 "Datefinal2", "Cprorata", "CJurosVencimento"})
            QVERIFY2(!enabled(name), name);
        QVERIFY(!checked("CPeriodo"));
        QVERIFY(!checked("Cprorata"));
        QVERIFY(!checked("CJurosVencimento"));
        // The first rate remains editable under Selic, unlike the dates and period controls.
        QVERIFY(enabled("Edit1"));

        clickButton("CAplcajursatual");
        QVERIFY(!enabled("Mselicini"));
        QVERIFY(!enabled("Mselicfim"));
        // This test never ticked CPeriodo itself, so the tick comes from switching Selic off and
        // is not an earlier choice restored.
        QVERIFY(checked("CPeriodo"));
        for (const char* name : {"CPeriodo", "jurossimples", "juroscompostos", "Dateini1", "Datefinal1", "Dateini2",
                                 "Datefinal2", "Edit2", "Cprorata", "CJurosVencimento"})
            QVERIFY2(enabled(name), name);
        QCOMPARE(shown("Dateini2"), QStringLiteral("11/01/2003"));
        QCOMPARE(child<QLineEdit>(wizard(), "Edit2")->text(), QStringLiteral("1,0%"));
        QVERIFY(dialogs_.messages.empty());

        // The Selic dates are asked for before page 1 can be left.
        clickButton("CAplcajursatual");
        clickButton("SpeedButton2");
        // One press gives one message, naming only the initial date, and the page does not change.
        QCOMPARE(dialogs_.messages,
                 std::vector<std::string>{"Digite a data inicial para o cálculo de juros com a Selic"});
        QCOMPARE(shownPage(), 1);
    }

    // With only the fine ticked, pages 1, 2 and 5 are left out in both directions: 0, 3, 4, 6
    // going forward and 6, 4, 3, 0 going back.
    void pageSkipsWithoutInterest() {
        openNew();
        clickButton("Cmultas");
        const QList<int> forward{3, 4, 6};
        for (int page : forward) {
            clickButton("SpeedButton2");
            QCOMPARE(shownPage(), page);
            if (page == 4) {  // the fine group only
                QVERIFY(child<QWidget>(wizard(), "GroupBox4")->isVisible());
                QVERIFY(child<QWidget>(wizard(), "GroupBox3")->isHidden());
            }
        }
        const QList<int> backward{4, 3, 0};
        for (int page : backward) {
            clickButton("SpeedButton1");
            QCOMPARE(shownPage(), page);
        }
    }

    // A typed rate with a letter for a digit is refused as the field is
    // left: the message names the field, the text stays, marked, with the
    // focus, and "Próximo" does not move on; once corrected it is written as
    // a rate again.
    void typedRatesThatAreNotNumbersAreRefused_data() {
        // An empty message column marks a rate that must be accepted.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letra O") << "1O,00" << "Valor inválido em Percentual% (1º período): 1O,00";
        // The decimal separator is a comma, so a point is refused even though 0.5 looks like a
        // number.
        QTest::newRow("ponto decimal") << "0.5" << "Valor inválido em Percentual% (1º período): 0.5";
        QTest::newRow("com %") << "0,5%" << "";
    }

    void typedRatesThatAreNotNumbersAreRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        toMoratoryPage();
        focus("Edit1");
        type(typed);
        // Leaving the field is what triggers the check.
        press(Qt::Key_Tab);
        auto* field = child<QLineEdit>(wizard(), "Edit1");
        if (message.isEmpty()) {
            QVERIFY(dialogs_.messages.empty());
            // An accepted rate is stored without the percent sign and with two decimals: "0,5%"
            // becomes "0,50".
            QCOMPARE(request().Edit1, std::string("0,50"));
            QVERIFY(field->toolTip().isEmpty());
            return;
        }
        QCOMPARE(dialogs_.messages, std::vector<std::string>{message.toStdString()});
        QVERIFY(field->hasFocus());
        QCOMPARE(field->text(), typed);
        // The refused text is stored as typed, neither dropped nor replaced by the previous rate.
        QCOMPARE(request().Edit1, typed.toStdString());
        QCOMPARE(field->toolTip(), QStringLiteral("Valor inválido"));
        // currentDataTag() returns a C string, so QByteArray is used to compare contents instead
        // of pointers. The picture is saved for this row only, and /tmp must be writable or the
        // test fails.
        if (QTest::currentDataTag() == QByteArray("letra O"))
            QVERIFY(wizard()->grab().save(QStringLiteral("/tmp/revalor_wizard_bad_rate.png")));
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 1);
        // "Próximo" repeats the same message once, making two in all.
        QCOMPARE(dialogs_.messages, (std::vector<std::string>(2, message.toStdString())));
        QVERIFY(field->hasFocus());

        // Selecting everything makes the typed text replace the refused one instead of being added
        // to it.
        field->selectAll();
        type(QStringLiteral("10"));
        press(Qt::Key_Tab);
        QCOMPARE(dialogs_.messages.size(), std::size_t{2});
        QCOMPARE(request().Edit1, std::string("10,00"));
        QVERIFY(field->toolTip().isEmpty());
    }

    // A look at every page with two periods and a few installments.
    void screenshots() {
        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        // Runs only on request, since it produces pictures to look at and compares nothing.
        if (folder.isEmpty()) QSKIP("REVALOR_SCREENSHOT_DIR not set");
        openNew();
        wizard()->resize(860, 620);
        PreviousMethodWizard& core = window_->session().previousWizard();
        PreviousMethodRequest& q = core.fields();
        // Every optional section is switched on so that no page is skipped and the loop below
        // meets all seven.
        q.CAplicajur = q.CAplicajurcomp = q.Chonrarios = q.Cmultas = q.CCustas = true;
        core.setCPeriodo(true);
        q.Dateini1 = "10/06/2002";
        q.Datefinal2 = "01/12/2004";
        core.setCPeriodocomp(true);
        q.Dateini1comp = "10/06/2002";
        q.Datefinal2comp = "01/12/2004";
        const std::vector<std::vector<std::string>> rows = {
            {"10/06/2002", "1.234.567,89", "Parcela de junho", "Sim", "Sim", "Sim"},
            {"10/07/2002", "1.234.567,89", "Parcela de julho", "Sim", "Sim", "Sim"},
            {"31/12/2002", "850,00", "Diferença", "Sim", "", "Sim"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c) q.SValores.setCell(c, r + 1, rows[r][c]);
        q.Ehonorarios = "10,00";
        q.Emulta = "2,00";
        q.SCustas.setCell(0, 1, "15/02/2003");
        q.SCustas.setCell(1, 1, "150,00");
        q.SCustas.setCell(2, 1, "Custas iniciais");
        q.Memo1 = {"Processo nº 0001234-56.2002.8.26.0100"};
        q.Memo2 = {"São Paulo, 1º de dezembro de 2004."};
        // The values above were written straight into the core, so the widgets show them only
        // after this call.
        wizard()->syncFromCore();
        for (int page = 0; page < 7; ++page) {
            // Gives pending layout and paint events time to run before the picture is taken.
            QTest::qWait(100);
            QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) +
                                          QStringLiteral("/anterior_pagina%1.png").arg(page)));
            // Seven pages need six moves; the last page has no next one.
            if (page < 6) clickButton("SpeedButton2");
        }
    }
};

int main(int argc, char** argv) {
    // Has to be set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Created after the application, so it is destroyed first and its widgets never outlive the
    // QApplication.
    PreviousWizardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "previous_wizard_test.moc"
