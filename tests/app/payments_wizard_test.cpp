// Payments and the fine of art. 523 on the current method's wizard screen:
// the worked example of the payments rules typed through the widgets to its
// report, saved and opened again; the refusals that keep everything typed;
// the page that the art. 523 choice shows; the payments grid's checks and
// paste; and the payments' descriptions fitted to the file's code page.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <string>
#include <vector>

#include "app/current_wizard_window.h"
#include "app/main_window.h"
#include "app/wizard_widgets/wizard_grid.h"
#include "core/current/wizard.h"
#include "core/io/files.h"
#include "core/text/codec.h"
#include "support/scripted_files.h"
#include "support/wizard_driving.h"

using namespace revalor;
using namespace revalor::app;
using namespace revalor::app::testing;

namespace {

// The worked example of the payments rules: two rents of 10.000,00 due
// 10/01/2022 and 10/02/2022 (INPC, 1% a month pro rata from 01/03/2022),
// payments of 5.000,00 on 15/08/2023 and 12.000,00 on 20/03/2025, art. 523
// deadline 05/03/2025, fees of 10%, target 15/12/2025. Its figures are the
// rules page's (section 5), which tests/reference/payments_reference.py
// recomputes with exact decimals over the official INPC series.
const char* const kWorkedExampleFigures[] = {
    "Pagamento em 15/08/2023: 5.000,00 — imputado aos juros 3.784,68, ao principal 1.215,32",
    "Pagamento em 20/03/2025: 12.000,00 — imputado aos juros 4.212,85, ao principal 7.787,15",
    "base 28.694,45",
    "2.931,66",
    "23.224,21",
};

std::string withoutBold(std::string text) {
    for (const char* tag : {"<b>", "</b>"})
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag)) text.erase(at, std::strlen(tag));
    return text;
}

// Every cell of the statement, one row a line.
std::string statementText(const CalculationRequestCommon& q) {
    std::string text;
    for (int r = 0; r < q.Smes.rowCount(); ++r) {
        for (int c = 0; c < q.Smes.colCount(); ++c) text += q.Smes.cell(c, r) + "\t";
        text += "\n";
    }
    return withoutBold(text);
}

// The grid's cells, blanks trimmed, row by row.
QStringList cellsOf(const TextGrid& grid) {
    QStringList cells;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c) cells << QString::fromStdString(grid.cell(c, r)).trimmed();
    return cells;
}

// The file's lines of the payments' filled rows, the art. 523 keys and the
// statement's payment lines.
QList<QByteArray> paymentEntries(const QByteArray& file) {
    QList<QByteArray> lines;
    for (const QByteArray& line : file.split('\n'))
        for (const char* key : {"SPagamentos@c=", "SPagamentos@0=", "SPagamentos@1=", "SPagamentos@2=",
                                "Cmulta523=", "Dprazo523=", "C523comhonorarios=", "Smes@7=", "Smes@10=", "Smes@18=", "Smes@28="})
            if (line.startsWith(key)) lines << line;
    return lines;
}

}  // namespace

class PaymentsWizardTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;
    QTemporaryDir program_;
    RecordingDialogs dialogs_;
    ScriptedFiles files_;
    std::unique_ptr<MainWindow> window_;

    QString dataFile(const QString& name) const { return data_.path() + "/" + name; }

    // The shipped INPC and Selic tables, with a catalogue of INPC alone.
    void writeDataFolder() {
        for (const char* name : {"INPC.tab", "Selic capitalizada.tab", "IPCA-E.tab"})
            QVERIFY(QFile::copy(QStringLiteral(REVALOR_SOURCE_DATA_DIR "/") + QLatin1String(name),
                                dataFile(QLatin1String(name))));
        writeFile(dataFile("tabela.tab"), "INPC\r\n");
        writeFile(dataFile("font.ini"), "Arial\r\n8\r\n");
    }

    CurrentWizardWindow* wizard() const { return window_->currentWizardWindow(); }
    CurrentMethodWizard& core() const { return window_->session().currentWizard(); }
    CurrentMethodRequest& request() const { return window_->session().currentRequest(); }
    int shownPage() const { return wizard()->pages()->currentIndex(); }
    QTabWidget* valoresTabs() const { return child<QTabWidget>(wizard(), "PageControlValores"); }

    void openNew() {
        window_->findChild<QToolButton*>("SpeedButton1")->click();
        waitUntilActive(wizard());
    }
    void clickButton(const char* name) { clickNamedButton(wizard(), name); }
    void focus(const char* name) { focusNamed(wizard(), name); }
    void typeDate(const char* name, const QString& digits) { typeDateInto(wizard(), name, digits); }
    void typeNumber(const char* name, const QString& digits) {
        focus(name);
        type(digits);
        press(Qt::Key_Tab);
    }
    // Cells typed from the grid's focused cell on, Tab after each.
    void typeCells(const std::vector<QString>& cells) {
        for (const QString& cell : cells) {
            typeText(cell);
            press(Qt::Key_Tab);
        }
    }
    void showPaymentsTab() {
        QTabBar* bar = valoresTabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(valoresTabs()->currentIndex(), 1);
    }
    void chooseMode(const char* name, const QString& mode) {
        auto* chooser = child<QComboBox>(wizard(), name);
        const int index = chooser->findText(mode);
        QVERIFY(index >= 0);
        chooser->setCurrentIndex(index);
        emit chooser->textActivated(mode);
    }

    // The worked example typed page by page through the widgets, up to the
    // last page, where it is computed.
    void typeWorkedExample() {
        openNew();
        typeDate("Datafinal", "15122025");
        for (const char* name : {"CAplicajur", "Chonrarios", "Cmulta523"}) clickButton(name);
        QVERIFY(request().C523comhonorarios);
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 1);
        chooseMode("Cjurmor", QStringLiteral("Juros moratórios simples de 1% ao mês prorata"));
        if (child<QCheckBox>(wizard(), "CJurosVencimento")->isChecked()) clickButton("CJurosVencimento");
        typeDate("Dateini1", "01032022");
        typeDate("Datefinal1", "15122025");

        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        QCOMPARE(valoresTabs()->tabText(1), QStringLiteral("Pagamentos e depósitos levantados"));
        clickGridCell(wizard()->valoresGrid(), 0, 0);
        for (const char* due : {"10012022", "10022022"}) {
            // A new row starts marked for interest and correction.
            typeCells({QLatin1String(due), QStringLiteral("10.000,00"), QStringLiteral("Aluguel")});
            for (int flag = 0; flag < 3; ++flag) press(Qt::Key_Tab);
        }
        showPaymentsTab();
        WizardGrid* payments = wizard()->pagamentosGrid();
        QCOMPARE(payments->horizontalHeaderItem(2)->text(), QStringLiteral("Descrição"));
        clickGridCell(payments, 0, 0);
        typeCells({QStringLiteral("15082023"), QStringLiteral("5.000,00"), QStringLiteral("Depósito levantado")});
        typeCells({QStringLiteral("20032025"), QStringLiteral("12.000,00"), QStringLiteral("Penhora")});
        QCOMPARE(request().SPagamentos.cell(0, 2), std::string("20/03/2025"));
        QCOMPARE(request().SPagamentos.cell(2, 1), std::string("Depósito levantado"));

        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 4);
        QVERIFY(child<QGroupBox>(wizard(), "GroupBox523")->isVisible());
        QVERIFY(!child<QGroupBox>(wizard(), "GroupBox4")->isVisible());
        typeNumber("Ehonorarios", "10");
        typeDate("Dprazo523", "05032025");
        QCOMPARE(request().Dprazo523, std::string("05/03/2025"));
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 6);  // no costs
    }

private slots:
    void init() {
        QVERIFY(data_.isValid());
        for (const QString& name : QDir(data_.path()).entryList(QDir::Files)) QDir(data_.path()).remove(name);
        writeDataFolder();
        dialogs_.messages.clear();
        files_.answer.reset();
        files_.calls.clear();
        window_ = std::make_unique<MainWindow>(program_.path().toStdString(), data_.path().toStdString(),
                                               MainWindowServices{&dialogs_, &files_, nullptr});
        window_->resize(1000, 700);
        window_->show();
        QVERIFY(window_->startUp());
    }
    void cleanup() { window_.reset(); }

    // The worked example comes out to the cent in the statement and the
    // report; saved and opened again it shows the same payments and fields,
    // computes the same report byte for byte and saves the same entries.
    void workedExampleThroughTheScreens() {
        typeWorkedExample();
        QVERIFY2(dialogs_.messages.empty(), dialogs_.messages.empty() ? "" : dialogs_.messages.front().c_str());
        QVERIFY(child<QPushButton>(wizard(), "SpeedButton3")->isEnabled());
        const std::string statement = statementText(request());
        for (const char* figure : kWorkedExampleFigures) QVERIFY2(statement.find(figure) != std::string::npos, figure);
        QVERIFY2(statement.find("TOTAL (15/12/2025) = \t\t\t\t\t\tR$23.224,21") != std::string::npos,
                 statement.c_str());

        clickButton("SpeedButton3");
        QVERIFY(!wizard()->isVisible());
        const std::string report =
            withoutBold(windows1252ToUtf8(readFileBytes(dataFile("imp.html").toStdString())));
        for (const char* text : {"TOTAL (15/12/2025)", "Multa do art. 523, §1º, do CPC (10%)",
                                 "Honorários do art. 523, §1º, do CPC (10%)", "Depósito levantado"})
            QVERIFY2(report.find(text) != std::string::npos, text);
        for (const char* figure : kWorkedExampleFigures) QVERIFY2(report.find(figure) != std::string::npos, figure);

        const QString saved = dataFile("pagamentos.atu");
        files_.answer = saved;
        window_->findChild<QAction*>("SalvarCalculo1")->trigger();
        QVERIFY(QFile::exists(saved));
        const CurrentMethodRequest before = request();

        window_->findChild<QToolButton*>("SpeedButton1")->click();  // "Novo" empties the payments
        waitUntilActive(wizard());
        QCOMPARE(request().SPagamentos, CurrentMethodRequest().SPagamentos);
        QVERIFY(!request().Cmulta523);
        wizard()->hide();
        const QByteArray firstReport = [&] {
            QFile file(dataFile("imp.html"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QFile::remove(dataFile("imp.html"));
        // "Abrir" computes the calculation and shows its report at once.
        window_->findChild<QToolButton*>("SpeedButton18")->click();
        QVERIFY(dialogs_.messages.empty());
        QFile again(dataFile("imp.html"));
        QVERIFY(again.open(QIODevice::ReadOnly));
        QCOMPARE(again.readAll(), firstReport);
        // A blank cell is stored as a space, as in every grid of the file.
        QCOMPARE(cellsOf(request().SPagamentos), cellsOf(before.SPagamentos));
        QCOMPARE(request().Cmulta523, true);
        QCOMPARE(request().Dprazo523, before.Dprazo523);
        QCOMPARE(request().C523comhonorarios, true);
        window_->findChild<QToolButton*>("SpeedButton4")->click();  // "Editar"
        QVERIFY(wizard()->isVisible());
        QVERIFY(child<QCheckBox>(wizard(), "Cmulta523")->isChecked());
        QVERIFY(!child<QCheckBox>(wizard(), "Cmulta475")->isChecked());
        QCOMPARE(wizard()->pagamentosGrid()->rowCount(), before.SPagamentos.rowCount() - 1);
        QCOMPARE(wizard()->pagamentosGrid()->item(1, 1)->text(), QStringLiteral("12.000,00"));
        wizard()->hide();
        const QString resaved = dataFile("de novo.atu");
        files_.answer = resaved;
        window_->findChild<QAction*>("SalvarComo1")->trigger();
        // The payments, the art. 523 entries and the statement come back
        // unchanged (a blank cell of any grid reads back as a space, as
        // older calculations always have).
        QFile first(saved), second(resaved);
        QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
        const QList<QByteArray> entries = paymentEntries(first.readAll());
        QCOMPARE(entries.size(), 11);
        QCOMPARE(paymentEntries(second.readAll()), entries);
    }

    // A request this version does not compute by imputation stops with its
    // message and "Finalizar" disabled, on the page of the field the message
    // names with the focus there (the payments tab and the payment's row for
    // a payment); every field and row typed stays, and going back shows them.
    void refusalsKeepEverything_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("row");  // the grid row shown, -1 for a field
        QTest::newRow("after the target")
            << "late" << "O pagamento de 20/12/2025 é posterior à data de atualização" << 3 << "SPagamentos" << 1;
        QTest::newRow("no deadline") << "nodeadline" << "Preencha o último dia do prazo do art. 523" << 4 << "Dprazo523"
                                     << -1;
        QTest::newRow("zero payment") << "zero" << "O pagamento de 15/08/2023 não tem valor positivo" << 3
                                      << "SPagamentos" << 0;
        QTest::newRow("month by month")
            << "mesames" << "Esta versão ainda não calcula pagamentos e a multa do art. 523 na demonstração mês a mês"
            << 0 << "Cmesames" << -1;
        QTest::newRow("before the first installment")
            << "early" << "O pagamento de 05/01/2022 é anterior à primeira parcela (10/01/2022)" << 3 << "SPagamentos"
            << 1;
    }
    void refusalsKeepEverything() {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(int, row);
        typeWorkedExample();
        QVERIFY(dialogs_.messages.empty());
        clickButton("SpeedButton1");
        QCOMPARE(shownPage(), 4);
        if (change == "nodeadline") {
            focus("Dprazo523");
            child<QLineEdit>(wizard(), "Dprazo523")->clear();
            press(Qt::Key_Tab);
        }
        clickButton("SpeedButton1");
        QCOMPARE(shownPage(), 3);
        showPaymentsTab();
        WizardGrid* payments = wizard()->pagamentosGrid();
        if (change == "late" || change == "early") {
            clickGridCell(payments, 1, 0);
            press(Qt::Key_F2);
            press(Qt::Key_Home);
            type(change == "late" ? "20122025" : "05012022");
            press(Qt::Key_Return);
        } else if (change == "zero") {
            clickGridCell(payments, 0, 1);
            type("0,00");
            press(Qt::Key_Return);
        }
        if (change == "mesames") request().Cmesames = true;
        const CurrentMethodRequest typed = request();
        for (int press = 0; press < 6 && dialogs_.messages.empty(); ++press) clickButton("SpeedButton2");

        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
        QVERIFY2(dialogs_.messages.front().find(message.toStdString()) == 0, dialogs_.messages.front().c_str());
        QVERIFY(wizard()->isVisible());
        QVERIFY(!child<QPushButton>(wizard(), "SpeedButton3")->isEnabled());
        QCOMPARE(shownPage(), page);
        QWidget* named = child<QWidget>(wizard(), field.toLatin1().constData());
        QTRY_VERIFY(named->hasFocus() || named->isAncestorOf(QApplication::focusWidget()));
        if (row >= 0) {
            QCOMPARE(valoresTabs()->currentIndex(), 1);
            QCOMPARE(qobject_cast<WizardGrid*>(named)->currentRow(), row);
        }
        QCOMPARE(request().SPagamentos, typed.SPagamentos);
        QCOMPARE(request().SValores, typed.SValores);
        QCOMPARE(request().Dprazo523, typed.Dprazo523);
        QCOMPARE(request().Cmulta523, typed.Cmulta523);
        while (shownPage() > 3) clickButton("SpeedButton1");
        while (shownPage() < 3) clickButton("SpeedButton2");
        QCOMPARE(payments->item(1, 0)->text(), QString::fromStdString(typed.SPagamentos.cell(0, 2)));
        QCOMPARE(payments->item(0, 1)->text(), QString::fromStdString(typed.SPagamentos.cell(1, 1)));
    }

    // What this version does not compute under a regime is unavailable on
    // its page, with the reason beside it: the art. 523 choice (which does not
    // apply against the Fazenda Pública) and the payments grid with its
    // buttons; back on the civil regime both are offered again.
    void regimesShowWhatTheyDoNotTake_data() {
        QTest::addColumn<int>("regime");  // its place in the "Regime" choice
        QTest::addColumn<QString>("art523");
        QTest::addColumn<QString>("payments");
        QTest::newRow("labour") << 1
                                << "Nesta versão a multa e os honorários do art. 523 não são calculados no regime trabalhista."
                                << "Nesta versão os pagamentos não são calculados no regime trabalhista.";
        QTest::newRow("Fazenda")
            << 2 << "A multa e os honorários do art. 523 não se aplicam contra a Fazenda Pública (CPC, art. 534, §2º)."
            << "Nesta versão os pagamentos não são calculados no regime da Fazenda Pública.";
    }
    void regimesShowWhatTheyDoNotTake() {
        QFETCH(int, regime);
        QFETCH(QString, art523);
        QFETCH(QString, payments);
        openNew();
        clickButton("Cmulta523");
        QVERIFY(request().Cmulta523);
        auto* regimes = child<QComboBox>(wizard(), "CRegime");
        auto choose = [&](int index) {
            regimes->setCurrentIndex(index);
            emit regimes->textActivated(regimes->itemText(index));
        };
        choose(regime);
        auto* box = child<QCheckBox>(wizard(), "Cmulta523");
        QVERIFY(!box->isEnabled());
        QVERIFY(!box->isChecked());
        QVERIFY(!request().Cmulta523);
        auto* art523Note = child<QLabel>(wizard(), "LMulta523Indisponivel");
        QVERIFY(art523Note->isVisible());
        QCOMPARE(art523Note->text(), art523);
        auto* paymentsNote = child<QLabel>(wizard(), "LPagamentosIndisponivel");
        QCOMPARE(paymentsNote->text(), payments);
        for (const char* name : {"SPagamentos", "BInserirPagamento", "BExcluirPagamento"})
            QVERIFY2(!child<QWidget>(wizard(), name)->isEnabled(), name);

        choose(0);
        QVERIFY(box->isEnabled());
        QVERIFY(!art523Note->isVisible());
        QVERIFY(paymentsNote->text().isEmpty());
        for (const char* name : {"SPagamentos", "BInserirPagamento", "BExcluirPagamento"})
            QVERIFY2(child<QWidget>(wizard(), name)->isEnabled(), name);
    }

    // The art. 523 fine shows page 4 with its deadline even without fees or
    // fines; it and the Art. 475-J fine release each other.
    void art523ChoiceShowsItsPage() {
        openNew();
        clickButton("Cmulta475");
        QVERIFY(request().Cmulta475);
        clickButton("Cmulta523");
        QVERIFY(request().Cmulta523);
        QVERIFY(!request().Cmulta475);
        QVERIFY(!child<QCheckBox>(wizard(), "Cmulta475")->isChecked());
        QCOMPARE(wizard()->stepText(), QStringLiteral("Passo 1 de 4 — Escolha o índice"));
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 4);
        QVERIFY(child<QGroupBox>(wizard(), "GroupBox523")->isVisible());
        QVERIFY(!child<QGroupBox>(wizard(), "GroupBox3")->isVisible());
        QVERIFY(child<QCheckBox>(wizard(), "C523comhonorarios")->isChecked());
        clickButton("C523comhonorarios");
        QVERIFY(!request().C523comhonorarios);
        clickButton("SpeedButton1");
        clickButton("SpeedButton1");
        QCOMPARE(shownPage(), 0);
        clickButton("Cmulta475");
        QVERIFY(!request().Cmulta523);
        QVERIFY(!child<QCheckBox>(wizard(), "Cmulta523")->isChecked());
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 6);  // no fees, fines or art. 523: page 4 skipped
    }

    // The payments grid checks a value as the installments grid does, and
    // rows pasted from a spreadsheet go in from the cursor's row, the lines
    // that do not read named in one message.
    void paymentsGridChecksAndPaste() {
        openNew();
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        showPaymentsTab();
        WizardGrid* payments = wizard()->pagamentosGrid();
        QCOMPARE(child<QLabel>(wizard(), "LPagamentosAjuda")->text(), QString::fromUtf8(kPaymentsHelp));
        clickGridCell(payments, 0, 0);
        QApplication::clipboard()->setText(QStringLiteral("15/08/2023\t5.000,00\tDepósito\n"
                                                          "20/03/2025\t1O,00\tPenhora\n"
                                                          "21/03/2025\t300,00\tAcordo\n"));
        press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
        QVERIFY2(dialogs_.messages.front().find("1O,00") != std::string::npos, dialogs_.messages.front().c_str());
        QCOMPARE(request().SPagamentos.cell(1, 1), std::string("5.000,00"));
        QCOMPARE(request().SPagamentos.cell(2, 2), std::string("Acordo"));
        QCOMPARE(payments->item(1, 2)->text(), QStringLiteral("Acordo"));

        // A value typed that is not an amount is marked, and the computation
        // names its line and comes back to it.
        dialogs_.messages.clear();
        clickGridCell(payments, 1, 1);
        type("12a");
        press(Qt::Key_Return);
        QCOMPARE(payments->item(1, 1)->toolTip(), QStringLiteral("Valor inválido"));
        clickButton("SpeedButton2");
        QCOMPARE(dialogs_.messages,
                 std::vector<std::string>{"Pagamentos e depósitos levantados:\nValor inválido na linha 2: 12a"});
        QCOMPARE(shownPage(), 3);
        QCOMPARE(valoresTabs()->currentIndex(), 1);
        QTRY_VERIFY(payments->hasFocus());
        QCOMPARE(payments->currentRow(), 1);
        QCOMPARE(request().SPagamentos.cell(1, 2), std::string("12a"));

        // "Excluir Linha" removes the row of the cursor.
        clickGridCell(payments, 1, 0);
        clickButton("BExcluirPagamento");
        QCOMPARE(request().SPagamentos.rowCount(), 2);
        QCOMPARE(request().SPagamentos.cell(2, 1), std::string("Depósito"));
        QCOMPARE(payments->rowCount(), 1);
    }

    // Characters the file's code page cannot hold are replaced in the
    // payments' descriptions as in the other grids, and the user is told.
    void paymentDescriptionsFitTheFileCodePage() {
        typeWorkedExample();
        dialogs_.messages.clear();
        clickButton("SpeedButton1");
        clickButton("SpeedButton1");
        QCOMPARE(shownPage(), 3);
        request().SPagamentos.setCell(2, 2, "Penhora ≥ 50% → levantada");
        wizard()->syncFromCore();
        while (shownPage() != 6) clickButton("SpeedButton2");
        QCOMPARE(request().SPagamentos.cell(2, 2), std::string("Penhora >= 50% -> levantada"));
        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
        QVERIFY2(dialogs_.messages.front().find("≥ por >=") != std::string::npos, dialogs_.messages.front().c_str());
        QVERIFY(child<QPushButton>(wizard(), "SpeedButton3")->isEnabled());
    }

    // The payments tab with rows, the fees page with the art. 523 fields and
    // the first page, and the calculation saved for a look at its report.
    void screenshots() {
        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("REVALOR_SCREENSHOT_DIR not set");
        typeWorkedExample();
        wizard()->resize(860, 620);
        clickButton("SpeedButton1");
        QTest::qWait(100);
        QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) + QStringLiteral("/pagamentos_honorarios.png")));
        clickButton("SpeedButton1");
        showPaymentsTab();
        QTest::qWait(100);
        QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) + QStringLiteral("/pagamentos_grade.png")));
        clickButton("SpeedButton1");
        clickButton("SpeedButton1");
        QTest::qWait(100);
        QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) + QStringLiteral("/pagamentos_pagina0.png")));
        // The calculation, for a look at its report in the program.
        while (shownPage() != 6) clickButton("SpeedButton2");
        clickButton("SpeedButton3");
        files_.answer = QString::fromUtf8(folder) + QStringLiteral("/pagamentos.atu");
        QFile::remove(*files_.answer);
        window_->findChild<QAction*>("SalvarCalculo1")->trigger();
        QVERIFY(QFile::exists(*files_.answer));
    }
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    PaymentsWizardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "payments_wizard_test.moc"
