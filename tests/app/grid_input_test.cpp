// The wizard grids filled in bulk and the statement exported, driven through
// the screens: rows pasted from a spreadsheet with Ctrl+V and the context
// menu's "Colar", "Gerar parcelas…", a mark switched from its column header,
// and "Exportar demonstrativo…" to CSV and ODS after "Finalizar".
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/current_wizard_window.h"
#include "app/file_chooser.h"
#include "app/main_window.h"
#include "app/report_view.h"
#include "app/wizard_widgets/wizard_grid.h"
#include "core/io/files.h"
#include "core/export/statement_export.h"
#include "support/scripted_files.h"
#include "support/wizard_driving.h"
#include "../unit/support/grids.h"

using namespace revalor;
using namespace revalor::app;
using namespace revalor::app::testing;
using revalor::testing::rowOf;

namespace {

// Answers the modal dialogs that open one after the other, one step each.
void answerModalDialogs(std::vector<std::function<void(QWidget*)>> steps) {
    // The timer and its state live on the heap because this function returns before the first
    // dialog opens. Pass at least one step, since the first dialog found takes the front of the
    // list without checking for an empty one.
    auto* timer = new QTimer;
    auto remaining = std::make_shared<std::vector<std::function<void(QWidget*)>>>(std::move(steps));
    // Remembers the dialog already answered, so that the next tick does not spend another step on
    // it while it is still open.
    auto shown = std::make_shared<QWidget*>(nullptr);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, remaining, shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == *shown) {
            if (modal == nullptr) *shown = nullptr;
            return;
        }
        *shown = modal;
        // The step leaves the list before it runs, because it may wait or open a dialog, and the
        // timer can tick again meanwhile.
        auto step = remaining->front();
        remaining->erase(remaining->begin());
        // With the last step taken the timer is done. It is deleted later and not at once because
        // its own handler is still running.
        if (remaining->empty()) timer->deleteLater();
        step(modal);
        // A dialog closed by its step may come back (the same widget).
        if (!modal->isVisible()) *shown = nullptr;
    });
    timer->start(20);
}

}  // namespace

// Each test drives a real main window through clicks, keys and the clipboard, then compares the
// wizard's widgets with the request behind them. The two count differently: a TextGrid is read as
// cell(column, row) and keeps row 0 for the headings, so widget row 0 is grid row 1, while widget
// items are read as item(row, column).
class GridInputTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;
    QTemporaryDir program_;
    // Keeps the messages in a list in place of showing them, so a test can count them and read
    // their text.
    RecordingDialogs dialogs_;
    // Stands in for the file dialogs: it notes each call and gives back the path set in its
    // answer.
    ScriptedFiles files_;
    // Declared last so that it is destroyed first, as the window is given pointers to dialogs_ and
    // files_.
    std::unique_ptr<MainWindow> window_;

    QString dataFile(const QString& name) const { return data_.path() + "/" + name; }
    CurrentWizardWindow* wizard() const { return window_->currentWizardWindow(); }
    CurrentMethodRequest& request() const { return window_->session().currentRequest(); }
    int shownPage() const { return wizard()->pages()->currentIndex(); }

    // The wait matters because keys typed afterwards go to whichever window is active.
    void openNew() {
        window_->findChild<QToolButton*>("SpeedButton1")->click();
        waitUntilActive(wizard());
    }
    void clickButton(const char* name) { clickNamedButton(wizard(), name); }
    void startGridAt(WizardGrid* grid, int row, int column) { clickGridCell(grid, row, column); }
    // Clicks the middle of the heading: a section starting at 200 and 80 wide is hit at x = 240.
    // The event goes to the header's viewport, the widget that receives the mouse.
    void clickHeader(WizardGrid* grid, int column) {
        QHeaderView* header = grid->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

private slots:
    // Runs before each test. The folders, messages and recorded calls outlive a single test, so
    // they are emptied here and no test sees what another left behind.
    void init() {
        QVERIFY(data_.isValid());
        for (const QString& name : QDir(data_.path()).entryList(QDir::Files)) QDir(data_.path()).remove(name);
        static const char* const index2010[12] = {"0,88", "0,70", "0,71", "0,73", "0,43", "-0,11",
                                                  "0,01", "-0,07", "0,54", "0,92", "1,03", "0,60"};
        // The list names the index whose rates are in the INPC.tab file written next; the two
        // names have to agree.
        writeFile(dataFile("tabela.tab"), "INPC\r\n");
        writeFile(dataFile("INPC.tab"), "percentual\t\r\n" + yearRows(2010, index2010));
        writeFile(dataFile("font.ini"), "Arial\r\n8\r\n");
        dialogs_.messages.clear();
        files_.calls.clear();
        // Built after the data files are in place, so that start-up finds them.
        window_ = std::make_unique<MainWindow>(program_.path().toStdString(), data_.path().toStdString(),
                                               MainWindowServices{&dialogs_, &files_, nullptr});
        window_->resize(1000, 700);
        window_->show();
        QVERIFY(window_->startUp());
    }
    void cleanup() { window_.reset(); }

    // Ctrl+V into "Planilha Valores" and "Colar" of the costs grid's context
    // menu, then "Finalizar" and the statement exported to CSV and ODS.
    void pasteFinishAndExport() {
        auto* exportButton = window_->findChild<QToolButton*>("ExportarDemonstrativo");
        QVERIFY(exportButton != nullptr);
        QCOMPARE(exportButton->text(), QStringLiteral("Exportar demonstrativo…"));
        exportButton->click();  // nothing computed yet
        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
        QVERIFY(dialogs_.messages[0].find("Não há demonstrativo para exportar") != std::string::npos);
        // The refusal comes before a file name is asked for, so the chooser must not have been
        // called.
        QVERIFY(files_.calls.isEmpty());
        dialogs_.messages.clear();

        openNew();
        // Asks for costs, which is why the wizard later stops at page 5, where the costs grid is
        // filled.
        clickButton("CCustas");
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        auto* values = wizard()->valoresGrid();
        // Starts on the second widget row, so the first pasted row must land in row 2 of the
        // request's grid and leave row 1 alone.
        startGridAt(values, 1, 0);
        // The second line has an impossible date and must be dropped without leaving a gap. The
        // others show what is normalised: "10/2/10" becomes 10/02/2010, "500.5" becomes 500,50,
        // "Sim" and "X" both become "Sim", and "Não" or nothing becomes an empty mark.
        QApplication::clipboard()->setText(QStringLiteral("10/01/2010\tR$ 1.000,00\tAluguel\tSim\tNão\tX\r\n"
                                                          "31/02/2010\t5\tdata errada\r\n"
                                                          "10/2/10\t500.5\tCondomínio\tX\t\tX\r\n"));
        QTest::keyClick(values, Qt::Key_V, Qt::ControlModifier);
        const TextGrid& q = request().SValores;
        QCOMPARE(rowOf(q, 2), (std::vector<std::string>{"10/01/2010", "1.000,00", "Aluguel", "Sim", "", "Sim"}));
        QCOMPARE(rowOf(q, 3), (std::vector<std::string>{"10/02/2010", "500,50", "Condomínio", "Sim", "", "Sim"}));
        // The widget has to follow the request: item row 2 is grid row 3.
        QCOMPARE(values->item(2, 2)->text(), QStringLiteral("Condomínio"));
        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
        // The number in the message counts lines of the pasted text, not rows of the grid.
        QVERIFY2(dialogs_.messages[0].find("Linha 2: data \"31/02/2010\"") != std::string::npos,
                 dialogs_.messages[0].c_str());
        dialogs_.messages.clear();

        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 5);
        auto* costs = wizard()->custasGrid();
        startGridAt(costs, 0, 0);
        // Unlike the first paste, these lines end in a bare line feed and carry no marks; "100.00"
        // and "20,5" must both come out with a comma and two decimals.
        QApplication::clipboard()->setText(QStringLiteral("15/02/2010\t100.00\tCustas iniciais\n"
                                                          "16/02/2010\t20,5\tPorte\n"
                                                          "17/02/2010\t30,00\tDiligência\n"
                                                          "18/02/2010\t40,00\tPerícia\n"));
        // Queued before the event is sent, because the menu holds up sendEvent while it is open
        // and the checks right after it need the paste done.
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            auto* paste = menu->findChild<QAction*>("Colar");
            QVERIFY(paste != nullptr);
            QCOMPARE(paste->text(), QStringLiteral("&Colar"));
            paste->trigger();
            menu->close();
        });
        // The event carries the cell's centre twice, in viewport coordinates to find the cell and
        // in screen coordinates to place the menu.
        const QPoint at = costs->visualRect(costs->model()->index(0, 1)).center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, costs->viewport()->mapToGlobal(at));
        QApplication::sendEvent(costs->viewport(), &menuEvent);
        const TextGrid& c = request().SCustas;
        QVERIFY(c.rowCount() >= 5);  // grown to hold the four rows
        QCOMPARE(c.cell(0, 1), std::string("15/02/2010"));
        QCOMPARE(c.cell(1, 1), std::string("100,00"));
        QCOMPARE(c.cell(1, 2), std::string("20,50"));
        QCOMPARE(c.cell(2, 4), std::string("Perícia"));
        // The request's grid has one row more than the widget, the headings.
        QCOMPARE(costs->rowCount(), c.rowCount() - 1);
        QVERIFY(dialogs_.messages.empty());

        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 6);
        // The spy is connected before the click, so that a document loaded signal coming early is
        // not missed.
        QSignalSpy loaded(window_->reportView(), &ReportView::documentLoaded);
        clickButton("SpeedButton3");  // "Finalizar"
        QVERIFY(dialogs_.messages.empty());
        QVERIFY(loaded.wait(30000));

        // CSV from the toolbar.
        const QString csvPath = dataFile("demonstrativo.csv");
        // Set before the click, since the export asks for its path during it.
        files_.answer = csvPath;
        exportButton->click();
        QCOMPARE(files_.calls.size(), 1);
        QVERIFY(files_.calls[0].startsWith(QStringLiteral("save|Exportar demonstrativo|")));
        const std::string csv = readFileBytes(csvPath.toStdString());
        // The same core function builds the expected bytes from the request, so the file must hold
        // exactly that, with nothing added or lost by the screens.
        QCOMPARE(csv, statementDelimited(statementSheets(request()), StatementFormat::Csv));
        // rfind with position 0 tests only the start of the text: the file has to begin with the
        // UTF-8 byte order mark.
        QVERIFY(csv.rfind("\xEF\xBB\xBF", 0) == 0);
        QVERIFY(csv.find("<b>") == std::string::npos);
        QVERIFY(csv.find("&nbsp;") == std::string::npos);
        QVERIFY(csv.find("R$") == std::string::npos);
        // The grand total of the costs sheet, as a plain number.
        std::string total = totalOf(request());
        QVERIFY(total.rfind("R$", 0) == 0);
        total.erase(0, 2);
        total.erase(std::remove(total.begin(), total.end(), '.'), total.end());
        // The semicolon before and the line end after make this match a whole last cell, not part
        // of a longer number.
        QVERIFY2(csv.find(";" + total + "\n") != std::string::npos, total.c_str());
        QVERIFY(csv.find("\n\n") != std::string::npos);  // the costs sheet follows

        // ODS from the menu.
        const QString odsPath = dataFile("demonstrativo.ods");
        files_.answer = odsPath;
        auto* menuAction = window_->findChild<QAction*>("ExportarDemonstrativo1");
        QVERIFY(menuAction != nullptr);
        QCOMPARE(menuAction->text(), QStringLiteral("Exportar &demonstrativo…"));
        menuAction->trigger();
        const std::string ods = readFileBytes(odsPath.toStdString());
        QCOMPARE(ods, statementOds(statementSheets(request())));
        // A ZIP entry's local header is 30 bytes long and its name follows, so this shows that
        // "mimetype" is the first entry, as OpenDocument packages require.
        QCOMPARE(ods.substr(30, 8), std::string("mimetype"));
        QVERIFY(dialogs_.messages.empty());

        // A wizard shown again may compute anew: no export until it finishes.
        openNew();
        clickButton("SpeedButton4");
        exportButton->click();
        // The earlier result no longer counts, so the click brings one message again.
        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    }

    // "Gerar parcelas…" refuses a series without a value and comes back with
    // what was typed; then a click on a mark column's header switches that
    // mark on every filled row.
    void generateAndSwitchMarksFromTheHeader() {
        openNew();
        clickButton("SpeedButton2");
        QCOMPARE(shownPage(), 3);
        auto fill = [](QWidget* dialog, const char* name, const QString& text) {
            auto* edit = dialog->findChild<QLineEdit*>(QLatin1String(name));
            QVERIFY(edit != nullptr);
            edit->setText(text);
        };
        // The steps are set up before the button is clicked, because the click does not return
        // until the dialog is done. That also keeps the locals captured by reference alive. The
        // first step leaves the value out on purpose and the second supplies only that, so the
        // other fields must have been kept.
        answerModalDialogs({
            [&](QWidget* dialog) {
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Gerar parcelas"));
                fill(dialog, "PrimeiroVencimento", QStringLiteral("31/01/2010"));
                fill(dialog, "NumeroParcelas", QStringLiteral("3"));
                fill(dialog, "DescricaoParcela", QStringLiteral("Aluguel"));
                dialog->findChild<QCheckBox*>("NumerarParcelas")->setChecked(true);
                // Left unmarked so that the fine column starts empty and its header click below
                // has something to switch on.
                dialog->findChild<QCheckBox*>("GerarAplicarMulta")->setChecked(false);
                dialog->findChild<QPushButton*>("Gerar")->click();
            },
            [&](QWidget* dialog) {
                QCOMPARE(dialog->findChild<QLineEdit*>("PrimeiroVencimento")->text(), QStringLiteral("31/01/2010"));
                fill(dialog, "ValorParcela", QStringLiteral("1.500,00"));
                dialog->findChild<QPushButton*>("Gerar")->click();
            },
        });
        clickButton("GerarParcelas");
        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
        QVERIFY(dialogs_.messages[0].find("valor da parcela") != std::string::npos);
        const TextGrid& q = request().SValores;
        // Each due date is counted from the first one, not from the one before: 31/01 gives 28/02
        // in the short month, yet March goes back to 31/03.
        QCOMPARE(rowOf(q, 1), (std::vector<std::string>{"31/01/2010", "1.500,00", "Aluguel 1", "Sim", "", "Sim"}));
        QCOMPARE(rowOf(q, 2), (std::vector<std::string>{"28/02/2010", "1.500,00", "Aluguel 2", "Sim", "", "Sim"}));
        QCOMPARE(rowOf(q, 3), (std::vector<std::string>{"31/03/2010", "1.500,00", "Aluguel 3", "Sim", "", "Sim"}));
        auto* grid = wizard()->valoresGrid();
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("28/02/2010"));

        clickHeader(grid, 4);  // "Aplicar Multa": none marked, all get it
        // Checks the three generated rows in the request; the widget is checked on one of them
        // afterwards.
        for (int r = 1; r <= 3; ++r) QCOMPARE(q.cell(4, r), std::string("Sim"));
        QCOMPARE(grid->item(2, 4)->text(), QStringLiteral("Sim"));
        clickHeader(grid, 3);  // "Aplicar Juros": all marked, all cleared
        for (int r = 1; r <= 3; ++r) QCOMPARE(q.cell(3, r), std::string());
        // A heading over ordinary values must change nothing, so the amount stays as generated.
        clickHeader(grid, 1);  // not a mark column
        QCOMPARE(q.cell(1, 1), std::string("1.500,00"));
    }

    // The README's picture: installments generated and pasted, with the
    // "Gerar parcelas…" dialog beside them (only with REVALOR_SCREENSHOT_DIR).
    void screenshot() {
        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("REVALOR_SCREENSHOT_DIR not set");
        openNew();
        clickButton("SpeedButton2");
        auto* grid = wizard()->valoresGrid();
        startGridAt(grid, 0, 0);
        QApplication::clipboard()->setText(QStringLiteral("10/01/2020\t1.234,56\tAluguel janeiro\tSim\tNão\tSim\n"
                                                          "10/02/2020\t1.234,56\tAluguel fevereiro\tX\t\tX\n"));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        // Declared outside the step because it is painted while the dialog is open and saved after
        // it has closed.
        QImage picture;
        answerModalDialogs({[&](QWidget* dialog) {
            auto set = [&](const char* name, const QString& text) {
                dialog->findChild<QLineEdit*>(QLatin1String(name))->setText(text);
            };
            set("PrimeiroVencimento", QStringLiteral("31/03/2020"));
            set("NumeroParcelas", QStringLiteral("6"));
            set("ValorParcela", QStringLiteral("1.234,56"));
            set("DescricaoParcela", QStringLiteral("Aluguel"));
            dialog->findChild<QCheckBox*>("NumerarParcelas")->setChecked(true);
            // Gives the dialog time to be laid out and painted before the two windows are
            // captured.
            QTest::qWait(100);
            const QImage page = wizard()->grab().toImage();
            const QImage box = dialog->grab().toImage();
            // Wide enough for both pictures and a 16-pixel gap, and as tall as the taller one: 800
            // and 400 wide give 1216. The white fill covers the gap and the space under the
            // shorter picture.
            picture = QImage(page.width() + box.width() + 16, std::max(page.height(), box.height()),
                             QImage::Format_RGB32);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.drawImage(0, 0, page);
            painter.drawImage(page.width() + 16, 0, box);
            // Painting must end before the image is used elsewhere.
            painter.end();
            dialog->findChild<QPushButton*>("Gerar")->click();
        }});
        clickButton("GerarParcelas");
        // The picture is still null if the dialog never opened, so this catches a step that did
        // not run.
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QString::fromUtf8(folder) + QStringLiteral("/gerar-parcelas-dialogo.png")));
        QTest::qWait(100);
        QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) + QStringLiteral("/gerar-parcelas-depois.png")));
    }

    // New rows' marks as the user sees them (a date typed, a row pasted
    // without marks, a generated series, one mark cleared) and the question
    // "Finalizar" asks about the row not marked for correction, in the
    // program's own message box (only with REVALOR_SCREENSHOT_DIR).
    void newRowMarksScreenshot() {
        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("REVALOR_SCREENSHOT_DIR not set");
        // Replaces the window made by init with one given no dialog service, so that the program's
        // own message box opens and can be captured. The scripted file chooser stays.
        window_ = std::make_unique<MainWindow>(program_.path().toStdString(), data_.path().toStdString(),
                                               MainWindowServices{nullptr, &files_, nullptr});
        window_->resize(1000, 700);
        window_->show();
        QVERIFY(window_->startUp());
        openNew();
        clickButton("SpeedButton2");
        auto* grid = wizard()->valoresGrid();
        startGridAt(grid, 0, 0);
        // Only the digits are typed, without the slashes; Tab then moves on to the amount.
        type(QStringLiteral("10012010"));
        press(Qt::Key_Tab);
        type(QStringLiteral("1000"));
        press(Qt::Key_Tab);
        startGridAt(grid, 1, 0);
        // Three columns only, so the marks of this row come from the program and not from the
        // clipboard.
        QApplication::clipboard()->setText(QStringLiteral("10/02/2010\t500,00\tColado sem marcas\n"));
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        answerModalDialogs({[&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("PrimeiroVencimento")->setText(QStringLiteral("31/03/2010"));
            dialog->findChild<QLineEdit*>("NumeroParcelas")->setText(QStringLiteral("2"));
            dialog->findChild<QLineEdit*>("ValorParcela")->setText(QStringLiteral("250,00"));
            dialog->findChild<QLineEdit*>("DescricaoParcela")->setText(QStringLiteral("Gerada"));
            dialog->findChild<QPushButton*>("Gerar")->click();
        }});
        clickButton("GerarParcelas");
        // The closed dialog had taken the focus, so the wizard has to be active again before its
        // grid is clicked.
        waitUntilActive(wizard());
        // Clears the correction mark of the pasted row, which is what makes "Finalizar" ask its
        // question later.
        startGridAt(grid, 1, 5);
        QTest::qWait(100);
        QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) + QStringLiteral("/marcas-novas-linhas.png")));
        clickButton("SpeedButton2");
        clickButton("SpeedButton2");
        QImage question;
        // Captures the box first and then answers "Não", because the click on "Finalizar" returns
        // only once the box is closed.
        answerModalDialogs({[&](QWidget* box) {
            QTest::qWait(100);
            question = box->grab().toImage();
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
                if (button->text() == QStringLiteral("Não")) button->click();
        }});
        clickButton("SpeedButton3");
        QVERIFY(!question.isNull());
        QVERIFY(question.save(QString::fromUtf8(folder) + QStringLiteral("/parcelas-sem-correcao.png")));
    }
};

int main(int argc, char** argv) {
    // Qt takes this attribute into account only when it is set before the application object
    // exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application, so its window and other members are destroyed while the
    // application still exists.
    GridInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "grid_input_test.moc"
