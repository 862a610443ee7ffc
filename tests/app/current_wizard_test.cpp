// The current method's wizard screen driven through its widgets: a whole
// calculation typed with the keyboard (two installments, moratory Selic
// interest, a fine, fees and costs) ending in the report, the page skips,
// the missing-date message, the till-style rate entry and the grid keys and
// buttons.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "app/current_wizard_window.h"
#include "app/main_window.h"
#include "app/report_view.h"
#include "app/wizard_widgets/wizard_grid.h"
#include "core/current/wizard.h"
#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/text/codec.h"
#include "support/wizard_driving.h"

using namespace revalor;
using namespace revalor::app;
using namespace revalor::app::testing;

class CurrentWizardTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;
    QTemporaryDir program_;
    RecordingDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;

    QString dataFile(const QString& name) const { return data_.path() + "/" + name; }

    void writeDataFolder() {
        static const char* const index2010[12] = {"0,88", "0,70", "0,71", "0,73", "0,43", "-0,11",
                                                  "0,01", "-0,07", "0,54", "0,92", "1,03", "0,60"};
        static const char* const selic2010[12] = {"0,66", "0,59", "0,76", "0,67", "0,75", "0,79",
                                                  "0,86", "0,89", "0,85", "0,81", "0,81", "0,93"};
        writeFile(dataFile("tabela.tab"), "INPC\r\n");
        writeFile(dataFile("INPC.tab"), "percentual\t\r\n" + yearRows(2010, index2010));
        writeFile(dataFile("Selic capitalizada.tab"), "percentual\t\r\n" + yearRows(2010, selic2010));
        writeFile(dataFile("font.ini"), "Arial\r\n8\r\n");
    }

    CurrentWizardWindow* wizard() const { return window_->currentWizardWindow(); }
    CurrentMethodRequest& request() const { return window_->session().currentRequest(); }
    int shownPage() const { return wizard()->pages()->currentIndex(); }

    // "Novo" on the main window, the wizard shown and active.
    void openNew() {
        window_->findChild<QToolButton*>("SpeedButton1")->click();
        waitUntilActive(wizard());
    }
    void clickButton(const char* name) { clickNamedButton(wizard(), name); }
    void focus(const char* name) { focusNamed(wizard(), name); }
    // A date typed as digits into a date field, then Tab.
    void typeDate(const char* name, const QString& digits) { typeDateInto(wizard(), name, digits); }
    // One grid row typed from its first cell: date, value, description, then
    // Space on the flag cells that do not yet show the wanted mark (a new
    // row starts with "Aplicar Juros" and "Aplicar Correção"); Tab after
    // each cell.
    void typeGridRow(const QString& date, const QString& value, const QString& description,
                     const std::vector<bool>& flags) {
        type(date);
        press(Qt::Key_Tab);
        type(value);
        press(Qt::Key_Tab);
        typeText(description);
        press(Qt::Key_Tab);
        for (bool on : flags) {
            auto* grid = qobject_cast<QTableWidget*>(QApplication::focusWidget());
            QVERIFY(grid != nullptr && grid->currentItem() != nullptr);
            if (on != (grid->currentItem()->text() == QStringLiteral("Sim"))) press(Qt::Key_Space);
            press(Qt::Key_Tab);
        }
    }
    void startGridAt(WizardGrid* grid, int row, int column) {
        grid->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid->hasFocus());
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(grid->currentRow(), row);
        QCOMPARE(grid->currentColumn(), column);
    }

private slots:
    void init() {
        QVERIFY(data_.isValid());
        for (const QString& name : QDir(data_.path()).entryList(QDir::Files)) QDir(data_.path()).remove(name);
        writeDataFolder();
        dialogs_.messages.clear();
        window_ = std::make_unique<MainWindow>(program_.path().toStdString(), data_.path().toStdString(),
                                               MainWindowServices{&dialogs_, nullptr, nullptr});
        window_->resize(1000, 700);
        window_->show();
        QVERIFY(window_->startUp());
    }
    void cleanup() { window_.reset(); }

    // "Preservar o valor nominal" sits beside "Não aplicar índices negativos";
    // setting either releases the other.
    void nominalFloorAndNegativeIndicesExcludeEachOther() {
        openNew();
        auto* negative = child<QCheckBox>(wizard(), "CIndiceN");
        auto* floor = child<QCheckBox>(wizard(), "CValorNominal");
        QCOMPARE(floor->text(), QStringLiteral("Preservar o valor nominal"));
        QVERIFY(negative->isEnabled() && floor->isEnabled());
        negative->click();
        QVERIFY(negative->isChecked());
        floor->click();
        QVERIFY(floor->isChecked() && !negative->isChecked());
        QVERIFY(request().CValorNominal && !request().CIndiceN);
        negative->click();
        QVERIFY(negative->isChecked() && !floor->isChecked());
    }

    void windowCaptionButtonsAndChoosers() {
        openNew();
        QCOMPARE(wizard()->objectName(), QStringLiteral("Form2x"));
        QCOMPARE(wizard()->windowTitle(), QStringLiteral("Torvane Revalor — Sistemática atual (versão 3.0)"));
        QCOMPARE(wizard()->parentWidget(), window_.get());  // on top of the main window
        QCOMPARE(wizard()->pages()->count(), 7);
        const char* pages[] = {"Tab01", "Tab02Juros", "Tab022Juros", "Tab03alores", "Tab04honorarios", "Tab07custas",
                               "Tab05cabeca"};
        for (int i = 0; i < 7; ++i) QCOMPARE(wizard()->pages()->widget(i)->objectName(), QLatin1String(pages[i]));
        const std::vector<std::pair<const char*, const char*>> buttons = {
            {"SpeedButton1", "&Anterior"}, {"SpeedButton2", "&Próximo"}, {"SpeedButton3", "&Finalizar"},
            {"SpeedButton4", "Fe&char"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(child<QPushButton>(wizard(), name)->text(), QString::fromUtf8(caption));
        QVERIFY(!child<QPushButton>(wizard(), "SpeedButton3")->isEnabled());
        QCOMPARE(child<QComboBox>(wizard(), "Cjurmor")->count(), 29);
        QCOMPARE(child<QComboBox>(wizard(), "Cjurcomp")->count(), 22);
        QVERIFY(child<QComboBox>(wizard(), "Cjurmor")->isEditable());
        QCOMPARE(child<QComboBox>(wizard(), "Cjurmor")->itemText(18), QStringLiteral("Juros moratórios Selic"));
        QCOMPARE(child<QLabel>(wizard(), "Latualizadoate")->text(),
                 QStringLiteral("Índice atualizado de: 01/2010 até: 12/2010"));
        QCOMPARE(child<QLineEdit>(wizard(), "Datafinal")->displayText(), QStringLiteral("01/12/2010"));
        QCOMPARE(child<QComboBox>(wizard(), "Cindices")->currentText(), QStringLiteral("INPC"));
        // "Fechar" closes without computing.
        clickButton("SpeedButton4");
        QVERIFY(!wizard()->isVisible());
        QVERIFY(!window_->session().currentWizard().isShown());
    }

    // The interest-mode choosers show a long caption whole in a wizard of
    // the usual size, from its start, in their tooltip and in their list.
    void longModeCaptionsAreReadable() {
        openNew();
        wizard()->resize(860, 620);
        for (const char* name : {"CAplicajur", "CAplicajurcomp"}) clickButton(name);
        CurrentMethodRequest& q = request();
        q.Cjurmor = "Juros legais: 0,5% ao mês até 10/01/2003, 1% ao mês até 29/08/2024 e taxa legal a partir de "
                    "30/08/2024";
        q.Cjurcomp = "Juros compensatórios compostos de 0,5% ao mês prorata";
        q.Dateini1 = q.Dateini1comp = "10/01/2010";
        q.Datefinal1 = q.Datefinal1comp = "01/12/2010";
        wizard()->syncFromCore();
        for (const auto& [page, name, field] :
             {std::tuple{1, "Cjurmor", &q.Cjurmor}, std::tuple{2, "Cjurcomp", &q.Cjurcomp}}) {
            clickButton("SpeedButton2");
            QCOMPARE(shownPage(), page);
            QApplication::processEvents();
            auto* chooser = child<QComboBox>(wizard(), name);
            const QString caption = QString::fromStdString(*field);
            QCOMPARE(chooser->currentText(), caption);
            QCOMPARE(chooser->toolTip(), caption);
            QCOMPARE(chooser->lineEdit()->cursorPosition(), 0);
            const QFontMetrics metrics = chooser->lineEdit()->fontMetrics();
            QVERIFY2(chooser->lineEdit()->width() > metrics.horizontalAdvance(caption),
                     qPrintable(QString::number(chooser->lineEdit()->width())));
            for (int i = 0; i < chooser->count(); ++i) {
                QCOMPARE(chooser->itemData(i, Qt::ToolTipRole).toString(), chooser->itemText(i));
                QVERIFY(chooser->view()->minimumWidth() > metrics.horizontalAdvance(chooser->itemText(i)));
            }
        }
    }

    // Two installments, moratory Selic interest, a fine, fees and costs,
    // typed with the keyboard; the report written and shown has the total
    // that the core computes for the same request.
    void currentCalculationTypedThroughTheScreens() {
        openNew();
        for (const char* name : {"CAplicajur", "Chonrarios", "Cmultas", "CCustas"}) clickButton(name);
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 1);

        // The mode chooser by keyboard: from the 0,5% mode (7th) down to Selic (19th).
        auto* Cjurmor = child<QComboBox>(wizard(), "Cjurmor");
        focus("Cjurmor");
        request().CJurosVencimento = false;
        for (int i = 0; i < 12; ++i) press(Qt::Key_Down);
        QCOMPARE(Cjurmor->currentText(), QStringLiteral("Juros moratórios Selic"));
        QCOMPARE(request().Cjurmor, std::string("Juros moratórios Selic"));
        QVERIFY(request().CJurosVencimento);  // Selic sets it
        QVERIFY(child<QCheckBox>(wizard(), "CJurosVencimento")->isChecked());
        QVERIFY(child<QWidget>(wizard(), "Ejurmor")->isHidden());
        typeDate("Dateini1", "15032010");
        typeDate("Datefinal1", "10092010");
        QCOMPARE(request().Dateini1, std::string("15/03/2010"));
        QCOMPARE(request().Datefinal1, std::string("10/09/2010"));

        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);  // no compensatory interest
        auto* SValores = wizard()->valoresGrid();
        QCOMPARE(SValores->horizontalHeaderItem(5)->text(), QStringLiteral("Aplicar Correção"));
        startGridAt(SValores, 0, 0);
        typeGridRow("10012010", "1.000,00", QStringLiteral("Aluguel"), {true, true, true});
        QCOMPARE(SValores->currentRow(), 1);
        QCOMPARE(SValores->currentColumn(), 0);
        typeGridRow("10022010", "500,50", QStringLiteral("Condomínio"), {true, false, true});
        const TextGrid& values = request().SValores;
        QCOMPARE(values.cell(0, 1), std::string("10/01/2010"));
        QCOMPARE(values.cell(1, 1), std::string("1.000,00"));
        QCOMPARE(values.cell(2, 1), std::string("Aluguel"));
        QCOMPARE(values.cell(0, 2), std::string("10/02/2010"));
        QCOMPARE(values.cell(2, 2), std::string("Condomínio"));
        for (int c : {3, 4, 5}) QCOMPARE(values.cell(c, 1), std::string("Sim"));
        QCOMPARE(values.cell(4, 2), std::string());

        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 4);
        QVERIFY(child<QWidget>(wizard(), "GroupBox3")->isVisible());
        QVERIFY(child<QWidget>(wizard(), "GroupBox4")->isVisible());
        focus("Ehonorarios");
        type("10");
        press(Qt::Key_Tab);
        QCOMPARE(child<QLineEdit>(wizard(), "Ehonorarios")->text(), QStringLiteral("10,00"));
        focus("Emulta");
        type("2");
        press(Qt::Key_Tab);
        QCOMPARE(request().Emulta, std::string("2,00"));

        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 5);
        startGridAt(wizard()->custasGrid(), 0, 0);
        type("15022010");
        press(Qt::Key_Tab);
        type("100,00");
        press(Qt::Key_Tab);
        typeText(QStringLiteral("Custas iniciais"));
        press(Qt::Key_Tab);
        QCOMPARE(request().SCustas.cell(1, 1), std::string("100,00"));

        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 6);
        QVERIFY(dialogs_.messages.empty());
        QVERIFY(child<QPushButton>(wizard(), "SpeedButton3")->isEnabled());

        // The same request worked out by the core alone.
        std::string expectedTotal;
        {
            SharedState shared;
            shared.dataFolder = data_.path().toStdString();
            shared.selicAtStartup = window_->shared().selicAtStartup;
            shared.Sselic = window_->shared().Sselic;
            CurrentMethodRequest q;
            q.Cindices = "INPC";
            RecordingDialogs quiet;
            CurrentMethodWizard core(q, shared, quiet);
            core.FormShow();
            core.newCalculation();
            q.CAplicajur = q.Chonrarios = q.Cmultas = q.CCustas = true;
            core.next();
            q.CJurosVencimento = false;
            q.Cjurmor = "Juros moratórios Selic";
            core.CjurmorClick();
            q.Dateini1 = "15/03/2010";
            q.Datefinal1 = "10/09/2010";
            core.next();
            const std::vector<std::vector<std::string>> rows = {
                {"10/01/2010", "1.000,00", "Aluguel", "Sim", "Sim", "Sim"},
                {"10/02/2010", "500,50", "Condomínio", "Sim", "", "Sim"}};
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 6; ++c) q.SValores.setCell(c, r + 1, rows[r][c]);
            core.next();
            q.Ehonorarios = "10,00";
            q.Emulta = "2,00";
            core.next();
            q.SCustas.setCell(0, 1, "15/02/2010");
            q.SCustas.setCell(1, 1, "100,00");
            q.SCustas.setCell(2, 1, "Custas iniciais");
            core.next();
            QCOMPARE(core.page(), 6);
            QVERIFY(core.finishEnabled());
            QVERIFY(quiet.messages.empty());
            expectedTotal = totalOf(q);
        }
        QVERIFY(!expectedTotal.empty());
        QCOMPARE(totalOf(request()), expectedTotal);

        QSignalSpy loaded(window_->reportView(), &ReportView::documentLoaded);
        clickButton("SpeedButton3");
        QVERIFY(!wizard()->isVisible());
        QCOMPARE(window_->pages()->currentIndex(), 0);
        const std::string report = windows1252ToUtf8(readFileBytes(dataFile("imp.html").toStdString()));
        QVERIFY2(report.find(expectedTotal) != std::string::npos, expectedTotal.c_str());
        QVERIFY(fileExists(dataFile("atualz.back").toStdString()));
        QVERIFY(fileExists(dataFile("temp.back").toStdString()));
        QVERIFY(loaded.wait(30000));
        QVERIFY(window_->reportView()->documentFile().endsWith(QStringLiteral("imp.html")));
    }

    // Which page "Próximo" and "Anterior" show with the subjects of page 0.
    void pageSkips_data() {
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<QList<int>>("forward");
        QTest::addColumn<QList<int>>("backward");
        QTest::newRow("nothing but correction") << QStringList{} << QList<int>{3, 6} << QList<int>{3, 0};
        QTest::newRow("moratory only") << QStringList{"CAplicajur"} << QList<int>{1, 3, 6} << QList<int>{3, 1, 0};
        QTest::newRow("compensatory only") << QStringList{"CAplicajurcomp"} << QList<int>{2, 3, 6}
                                           << QList<int>{3, 2, 0};
        QTest::newRow("fees only") << QStringList{"Chonrarios"} << QList<int>{3, 4, 6} << QList<int>{4, 3, 0};
        QTest::newRow("costs only") << QStringList{"CCustas"} << QList<int>{3, 5, 6} << QList<int>{5, 3, 0};
    }
    void pageSkips() {
        QFETCH(QStringList, subjects);
        QFETCH(QList<int>, forward);
        QFETCH(QList<int>, backward);
        openNew();
        for (const QString& name : subjects) clickButton(name.toLatin1().constData());
        request().Dateini1 = request().Dateini1comp = "01/03/2010";
        request().Datefinal1 = request().Datefinal1comp = "01/06/2010";
        for (int page : forward) {
            clickButton("SpeedButton2");
            QCOMPARE(shownPage(), page);
            QCOMPARE(window_->session().currentWizard().page(), page);
        }
        QVERIFY(child<QPushButton>(wizard(), "SpeedButton3")->isEnabled());
        for (int page : backward) {
            clickButton("SpeedButton1");
            QCOMPARE(shownPage(), page);
            QVERIFY(!child<QPushButton>(wizard(), "SpeedButton3")->isEnabled());
        }
    }

    // A missing period date stops "Próximo" with its message on the page
    // that holds the date.
    void missingInitialDateShowsItsPage() {
        openNew();
        clickButton("CAplicajur");
        clickButton("CAplicajurcomp");
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 1);
        clickButton("SpeedButton2");
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"Preencha a Data Inicial"});
        QCOMPARE(shownPage(), 1);
        // "Data Final" starts as "Atualizar até"; emptied, it is asked for.
        QCOMPARE(child<QLineEdit>(wizard(), "Datefinal1")->text(), QStringLiteral("01/12/2010"));
        typeDate("Dateini1", "01032010");
        focus("Datefinal1");
        child<QLineEdit>(wizard(), "Datefinal1")->selectAll();
        press(Qt::Key_Delete);
        press(Qt::Key_Tab);
        clickButton("SpeedButton2");
        QCOMPARE(dialogs_.messages.back(), std::string("Preencha a Data Final"));
        QCOMPARE(shownPage(), 1);
        typeDate("Datefinal1", "01062010");
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 2);
        clickButton("SpeedButton2");
        QCOMPARE(dialogs_.messages.back(), std::string("Preencha a Data Inicial"));
        QCOMPARE(shownPage(), 2);
        QCOMPARE(wizard()->pages()->currentWidget()->objectName(), QStringLiteral("Tab022Juros"));
        // Delete empties the compensatory initial date.
        typeDate("Dateini1comp", "01032010");
        focus("Dateini1comp");
        press(Qt::Key_Delete);
        QCOMPARE(request().Dateini1comp, std::string("  /  /    "));
        QCOMPARE(child<QLineEdit>(wizard(), "Dateini1comp")->displayText(), QStringLiteral("  /  /    "));
    }

    // Beside "Juros a partir do mês seguinte ao vencimento da parcela" the
    // first installment's interest start, while the option is set and both
    // dates are known; the figures: the installment of 10/01/2010 comes
    // before the initial date 15/02/2010, which one month on is 15/03/2010.
    void interestStartIsShownBesideTheOption() {
        openNew();
        clickButton("CAplicajur");
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 1);
        auto* notice = child<QLabel>(wizard(), "LJurosVencimento");
        QVERIFY(child<QCheckBox>(wizard(), "CJurosVencimento")->isChecked());
        QVERIFY(!notice->isVisible());  // no installment yet
        typeDate("Dateini1", "15022010");
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        startGridAt(wizard()->valoresGrid(), 0, 0);
        type("10012010");
        press(Qt::Key_Tab);
        type("100");
        press(Qt::Key_Tab);
        clickButton("SpeedButton1");
        QCOMPARE(shownPage(), 1);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Juros da 1ª parcela a partir de 15/03/2010"));
        if (const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR"); !folder.isEmpty())
            QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) + QStringLiteral("/juros-mes-seguinte.png")));
        // Counted from the first installment for all, the initial date rules.
        clickButton("Cdataunicajur");
        QCOMPARE(notice->text(), QStringLiteral("Juros da 1ª parcela a partir de 15/03/2010"));
        typeDate("Dateini1", "01012010");
        QCOMPARE(notice->text(), QStringLiteral("Juros da 1ª parcela a partir de 01/02/2010"));
        clickButton("CJurosVencimento");
        QVERIFY(!notice->isVisible());
    }

    // A target after the table's end computes with the months the table has
    // and says so once; a table missing from the data folder stops the
    // computation on the last page with the typed calculation kept.
    void tableEndsAndMissingTableOnTheLastPage() {
        openNew();
        typeDate("Datafinal", "01062011");
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        startGridAt(wizard()->valoresGrid(), 0, 0);
        typeGridRow("10012010", "1.000,00", QStringLiteral("Aluguel"), {false, false, true});
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 6);
        QCOMPARE(dialogs_.messages,
                 std::vector<std::string>{"A tabela INPC tem índices de 01/2010 a 12/2010: os meses fora desse "
                                          "intervalo não foram corrigidos."});
        QVERIFY(child<QAbstractButton>(wizard(), "SpeedButton3")->isEnabled());

        QVERIFY(QFile::remove(dataFile("INPC.tab")));
        clickButton("SpeedButton1");
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 6);
        QCOMPARE(dialogs_.messages.back(), std::string("A tabela INPC não foi encontrada na pasta de dados"));
        QVERIFY(!child<QAbstractButton>(wizard(), "SpeedButton3")->isEnabled());
        QCOMPARE(request().SValores.cell(2, 1), std::string("Aluguel"));
    }

    // The free-rate modes show "Juros" and Ejurmor, typed like a till.
    void tillEntryOfTheRate() {
        openNew();
        clickButton("CAplicajur");
        clickButton("SpeedButton2");
        QVERIFY(child<QWidget>(wizard(), "Ejurmor")->isHidden());
        focus("Cjurmor");
        for (int i = 0; i < 6; ++i) press(Qt::Key_Up);  // up to the first mode
        QCOMPARE(request().Cjurmor, std::string("Juros moratórios simples mensal"));
        QVERIFY(child<QWidget>(wizard(), "Ejurmor")->isVisible());
        QVERIFY(child<QWidget>(wizard(), "Ljurmor")->isVisible());
        auto* rate = child<QLineEdit>(wizard(), "Ejurmor");
        focus("Ejurmor");
        QStringList shown;
        for (char digit : {'1', '2', '3', '4'}) {
            QTest::keyClick(rate, digit);
            shown << rate->text();
        }
        QCOMPARE(shown, (QStringList{"0,01", "0,12", "1,23", "12,34"}));
        QTest::keyClick(rate, 'a');  // dropped
        QTest::keyClick(rate, ',');  // dropped
        QCOMPARE(rate->text(), QStringLiteral("12,34"));
        QTest::keyClick(rate, Qt::Key_Delete);  // acts as Backspace
        QCOMPARE(rate->text(), QStringLiteral("1,23"));
        QTest::keyClick(rate, Qt::Key_Backspace);
        QCOMPARE(rate->text(), QStringLiteral("0,12"));
        QCOMPARE(request().Ejurmor, std::string("0,12"));
        QCOMPARE(rate->cursorPosition(), rate->text().size());
    }

    // "Repetir" copies the row one month later; Tab in the last cell
    // appends a row; flags switch only on rows with a date; leaving the grid
    // empties rows without a date; "Inserir Linha" and "Excluir Linha".
    void gridKeysAndButtons() {
        openNew();
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        auto* grid = wizard()->valoresGrid();
        QCOMPARE(grid->rowCount(), 4);
        startGridAt(grid, 0, 0);
        type("31012010");
        press(Qt::Key_Tab);
        type("1.234.567,89");
        press(Qt::Key_Tab);
        type("Parcela");
        press(Qt::Key_Tab);
        clickButton("Button6");  // "Repetir"
        clickButton("Button6");
        const TextGrid& values = request().SValores;
        QCOMPARE(values.cell(0, 2), std::string("28/02/2010"));
        QCOMPARE(values.cell(0, 3), std::string("28/03/2010"));
        QCOMPARE(values.cell(1, 3), std::string("1.234.567,89"));
        QCOMPARE(values.cell(2, 3), std::string("Parcela"));
        QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("1.234.567,89"));
        QCOMPARE(grid->currentRow(), 2);

        // The typed row started with the marks of a new row, shown on the
        // grid: "Aplicar Juros" and "Aplicar Correção".
        for (int c : {3, 4, 5}) {
            const QString mark = c == 4 ? QString() : QStringLiteral("Sim");
            QCOMPARE(QString::fromStdString(values.cell(c, 1)), mark);
            QCOMPARE(grid->item(0, c)->text(), mark);
        }
        // A click on a flag cell switches it on a row with a date only.
        auto clickCell = [&](int row, int column) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(row, column)).center());
        };
        clickCell(0, 3);
        QCOMPARE(values.cell(3, 1), std::string());
        clickCell(0, 3);
        QCOMPARE(values.cell(3, 1), std::string("Sim"));
        clickCell(3, 4);
        QCOMPARE(values.cell(4, 4), std::string());

        // Tab in the last cell of the last row appends a row.
        startGridAt(grid, 3, 5);
        press(Qt::Key_Tab);
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(values.rowCount(), 6);
        QCOMPARE(grid->currentRow(), 4);
        QCOMPARE(grid->currentColumn(), 0);

        // A value without a date goes when the grid is left.
        press(Qt::Key_Tab);
        type("99,00");
        press(Qt::Key_Tab);
        QCOMPARE(values.cell(1, 5), std::string("99,00"));
        child<QWidget>(wizard(), "Button1")->setFocus(Qt::TabFocusReason);  // out of the grid
        QVERIFY(!grid->holds(QApplication::focusWidget()));
        QCOMPARE(values.cell(1, 5), std::string());
        QCOMPARE(grid->item(4, 1)->text(), QString());

        // "Inserir Linha" below the current row, "Excluir Linha" removes it.
        startGridAt(grid, 0, 1);
        clickButton("Button1");
        QCOMPARE(values.cell(0, 2), std::string());
        QCOMPARE(values.cell(0, 3), std::string("28/02/2010"));
        QCOMPARE(grid->rowCount(), 6);
        startGridAt(grid, 1, 1);
        clickButton("Button3");
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(values.cell(0, 2), std::string("28/02/2010"));
    }

    // The step indicator counts the pages the chosen subjects show;
    // "Anterior" is off on the first page; Enter in the page's last field
    // moves on like Alt+Right.
    void stepIndicatorAndButtons() {
        openNew();
        auto* step = child<QLabel>(wizard(), "LPasso");
        QCOMPARE(step->text(), QStringLiteral("Passo 1 de 3 — Escolha o índice"));
        QVERIFY(!child<QPushButton>(wizard(), "SpeedButton1")->isEnabled());
        clickButton("CAplicajur");
        clickButton("Chonrarios");
        QCOMPARE(step->text(), QStringLiteral("Passo 1 de 5 — Escolha o índice"));
        request().Dateini1 = "01/03/2010";
        request().Datefinal1 = "01/06/2010";
        press(Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(shownPage(), 1);
        QCOMPARE(step->text(), QStringLiteral("Passo 2 de 5 — Juros Moratórios"));
        QVERIFY(child<QPushButton>(wizard(), "SpeedButton1")->isEnabled());
        clickButton("SpeedButton2");
        QCOMPARE(step->text(), QStringLiteral("Passo 3 de 5 — Planilha Valores"));
        clickButton("SpeedButton2");
        QCOMPARE(step->text(), QStringLiteral("Passo 4 de 5 — Honorários/Multas"));
        // Enter from the fee field, the page's last, goes on to the next page.
        focus("C475JSH");
        press(Qt::Key_Return);
        QCOMPARE(shownPage(), 6);
        QCOMPARE(step->text(), QStringLiteral("Passo 5 de 5 — Cabeçalho/Rodapé/Notas"));
        QVERIFY(wizard()->grab().save(QStringLiteral("/tmp/revalor_wizard_step.png")));
    }

    // A typed date that does not exist is refused as the field is left: the
    // message names it, the focus stays and "Próximo" does not move on.
    void typedDatesThatDoNotExistAreRefused_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("message");
        QTest::newRow("31 de fevereiro") << "31022020" << "Data inválida: 31/02/2020";
        QTest::newRow("mês 13") << "32132020" << "Data inválida: 32/13/2020";
        QTest::newRow("29 de fevereiro bissexto") << "29022020" << "";
    }

    void typedDatesThatDoNotExistAreRefused() {
        QFETCH(QString, digits);
        QFETCH(QString, message);
        openNew();
        typeDate("Datafinal", digits);
        auto* field = child<QLineEdit>(wizard(), "Datafinal");
        if (message.isEmpty()) {
            QVERIFY(dialogs_.messages.empty());
            QVERIFY(!field->hasFocus());
            return;
        }
        QCOMPARE(dialogs_.messages, std::vector<std::string>{message.toStdString()});
        QVERIFY(field->hasFocus());
        // Leaving it again for "Próximo" tells it again, and stays.
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 0);
        QCOMPARE(dialogs_.messages, (std::vector<std::string>(2, message.toStdString())));
        QVERIFY(field->hasFocus());
    }

    // In the installments grid a date that does not exist is told once and
    // kept as typed, marked; Tab and leaving the grid keep it, "Próximo" to
    // the last page stops on it and comes back to the grid; once corrected,
    // a value cell with letters is marked and "Finalizar" lists it.
    void gridDatesAndValuesAreChecked_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("mês 13") << "32/13/2020";
        QTest::newRow("30 de fevereiro") << "30/02/2021";
        QTest::newRow("29 de fevereiro fora do bissexto") << "29/02/2010";
    }

    void gridDatesAndValuesAreChecked() {
        QFETCH(QString, typed);
        const std::string text = typed.toStdString();
        openNew();
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        WizardGrid* grid = wizard()->valoresGrid();
        startGridAt(grid, 0, 0);
        type(typed);
        press(Qt::Key_Tab);
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"Data inválida: " + text});
        QCOMPARE(grid->currentColumn(), 1);
        QCOMPARE(grid->item(0, 0)->text(), typed);
        QCOMPARE(grid->item(0, 0)->toolTip(), QStringLiteral("Data inválida"));
        QVERIFY(grid->item(0, 0)->background() != QBrush());
        type("100");
        press(Qt::Key_Tab);
        QCOMPARE(request().SValores.cell(0, 1), text);
        if (const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR"); !folder.isEmpty())
            QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) + QStringLiteral("/data-invalida-mantida.png")));
        dialogs_.messages.clear();
        clickButton("SpeedButton2");  // the grid left as it is, the computation stopped
        QCOMPARE(request().SValores.cell(0, 1), text);
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"Data inválida na linha 1: " + text});
        QCOMPARE(shownPage(), 3);
        QVERIFY(!child<QPushButton>(wizard(), "SpeedButton3")->isEnabled());
        QCOMPARE(grid->item(0, 0)->text(), typed);

        grid->item(0, 0)->setText(QStringLiteral("10/02/2010"));
        QVERIFY(grid->item(0, 0)->toolTip().isEmpty());
        QCOMPARE(grid->item(0, 0)->background(), QBrush());
        grid->item(0, 1)->setText(QStringLiteral("1O0,00"));
        QCOMPARE(grid->item(0, 1)->toolTip(), QStringLiteral("Valor inválido"));
        grid->item(0, 1)->setText(QStringLiteral("R$ 100,00"));
        QVERIFY(grid->item(0, 1)->toolTip().isEmpty());
        grid->item(0, 1)->setText(QStringLiteral("1O0,00"));
        dialogs_.messages.clear();
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 6);
        clickButton("SpeedButton3");
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"Valor inválido na linha 1: 1O0,00"});
        QVERIFY(wizard()->isVisible());
    }

    // A look at every page with a few installments, interest and costs.
    void screenshots() {
        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("REVALOR_SCREENSHOT_DIR not set");
        openNew();
        wizard()->resize(860, 620);
        CurrentMethodRequest& q = request();
        q.CAplicajur = q.CAplicajurcomp = q.Chonrarios = q.Cmultas = q.CCustas = true;
        q.Cjurmor = "Juros moratórios simples mensal";
        window_->session().currentWizard().CjurmorClick();
        q.Ejurmor = "1,00";
        q.Dateini1 = "10/01/2010";
        q.Datefinal1 = "01/12/2010";
        q.Dateini1comp = "10/01/2010";
        q.Datefinal1comp = "01/12/2010";
        const std::vector<std::vector<std::string>> rows = {
            {"10/01/2010", "1.234.567,89", "Aluguel de janeiro", "Sim", "Sim", "Sim"},
            {"10/02/2010", "1.234.567,89", "Aluguel de fevereiro", "Sim", "Sim", "Sim"},
            {"31/12/2010", "850,00", "Condomínio", "Sim", "", "Sim"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 6; ++c) q.SValores.setCell(c, r + 1, rows[r][c]);
        q.Ehonorarios = "10,00";
        q.Emulta = "2,00";
        q.SCustas.setCell(0, 1, "15/02/2010");
        q.SCustas.setCell(1, 1, "150,00");
        q.SCustas.setCell(2, 1, "Custas iniciais");
        q.Memo1 = {"Processo nº 0001234-56.2010.8.26.0100", "Autor: Fulano de Tal"};
        q.Memo2 = {"São Paulo, 1º de dezembro de 2010."};
        wizard()->syncFromCore();
        for (int page = 0; page < 7; ++page) {
            QTest::qWait(100);
            QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) +
                                          QStringLiteral("/atual_pagina%1.png").arg(page)));
            if (page < 6) clickButton("SpeedButton2");
        }
    }
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    CurrentWizardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "current_wizard_test.moc"
