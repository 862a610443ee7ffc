// The report view: a Windows-1252 report shown with its accents, design mode,
// the editing commands changing the document, the save of the edited
// document, remote addresses refused, "font.ini" written by the report font
// choosers, the copy handed to the word processor, and a large report shown
// in parts, printed and saved whole.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <filesystem>
#include <optional>

#include "app/report_view.h"
#include "core/io/files.h"
#include "core/session/shared_state.h"

using namespace revalor;
using namespace revalor::app;

namespace {

// Drives a ReportView with its web engine page through the program's own buttons and methods.
// Before each test a new view is built, given the scripted dialogs and loaded with a fresh
// "imp.html"; after it the view is deleted, while the temporary folder and the SharedState live on
// for the whole run, so files and font settings carry over between tests. Outcomes are read from
// the page by script, from the files on disk and from what the dialogs recorded. The page works
// asynchronously, so a test has to wait for a signal, a callback or a polled condition before it
// checks.
constexpr int kLoadTimeoutMs = 60000;

// Answers the dialogs in place of the user and records what was asked.
class ScriptedReportDialogs final : public ReportDialogs {
public:
    // The four file names are answered as the test set them; a cleared name plays the part of a
    // cancelled dialog.
    QString saveHtmlFileName(QWidget*) override { return saveName; }
    QString openHtmlFileName(QWidget*) override { return openName; }
    QString pictureFileName(QWidget*) override { return pictureName; }
    QString savePdfFileName(QWidget*) override { return pdfName; }
    // An empty optional stands for Cancel, a colour for OK.
    std::optional<QColor> textColor(QWidget*, const QColor&) override { return color; }
    void message(QWidget*, const QString& text) override { messages << text; }
    bool startWordProcessor(const QString& file) override {
        // The file is noted before the answer is given, so `started` counts attempts, including
        // those answered with false.
        started << file;
        return wordProcessorInstalled;
    }
    bool wordProcessorInstalled = true;

    QString saveName, openName, pictureName, pdfName;
    std::optional<QColor> color;
    QStringList messages, started;
};

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here;
// tests that need the difference ask QFile::exists.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test goes on.
// The bytes reach the disk at the latest when `file` is destroyed at the end, so the view can read
// them once this returns.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The report as the generator writes it: Windows-1252, no character set named.
const QByteArray kReport = "<html><head><title>imp</title></head><body>"
                           "<p id=\"t\">Corre\xE7\xE3o monet\xE1ria at\xE9 01/2014</p>"
                           "<script>document.title = 'script ran';</script>"
                           "</body></html>";

// A report of `rows` statement rows laid out as the generator writes it: a
// header, the statement table, the total, the costs and the footer.
QByteArray largeReport(int rows) {
    QByteArray html = "<html><head>\r\n<title>Atualiza\xE7\xE3o</title>\r\n</head>\r\n<body>\r\n"
                      "<span style=\"font-size:10.0pt;font-family:Arial\" align= Justify>\r\n"
                      "<p><b>Processo 0001234-56</b></p>\r\n"
                      "<table border =0 center align=\"center\" style=\"font-size:10.0pt;font-family:Arial\">\r\n";
    // Rows count from 0 without padding, so largeReport(3000) runs from "Linha 0" to "Linha 2999";
    // the parts test looks for both ends.
    for (int r = 0; r < rows; ++r)
        html += "<tr>\r\n<td><div align=Left>Linha " + QByteArray::number(r) +
                "</div></td><td><div align=Left>01/2001</div></td><td><div align=Right>R$1.234,56</div></td>\r\n"
                "</tr>\r\n";
    // The total and the costs come once, after the last row, which lets a test recognise the last
    // part by them. The second body tag and the table row outside the table belong to the layout
    // and are kept on purpose.
    html += "<tr>\r\n<td><div align=Left><b>TOTAL</b></div></td><td>&nbsp;</td><td><div align=Right>"
            "<b>9.999,99</b></div></td>\r\n</tr>\r\n<body>\r\n</table>\r\n"
            "<p>&nbsp;</p>\r\n<tr><td><div align=Justify>Contadoria judicial</div></td></tr>\r\n"
            "</span></body></html>\r\n";
    return html;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init before and cleanup
// after each test.
class ReportViewTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Shared by all the views of the run: a font set in one test is still set in the next.
    SharedState shared_;
    ScriptedReportDialogs dialogs_;
    // Owned by this class: created in init, deleted in cleanup.
    ReportView* view_ = nullptr;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // True only when the signal came in time and its first argument reports success. The spy is
    // attached before showFile so that the signal cannot be missed, and the && keeps first() from
    // being called on an empty spy after a timeout.
    bool load(const QString& file) {
        QSignalSpy spy(view_, &ReportView::documentLoaded);
        view_->showFile(file);
        return spy.wait(kLoadTimeoutMs) && spy.first().first().toBool();
    }

    // Runs a script in the application's world and waits for its answer.
    QVariant evaluate(const QString& script) {
        QVariant answer;
        bool done = false;
        view_->webView()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                                [&](const QVariant& v) {
                                                    answer = v;
                                                    done = true;
                                                });
        // The marker text makes a timeout show up in the failed comparison instead of passing for
        // an empty answer.
        if (!QTest::qWaitFor([&] { return done; }, 20000)) return QVariant("<no answer>");
        return answer;
    }

    QString plainText() {
        QString text;
        bool done = false;
        view_->webView()->page()->toPlainText([&](const QString& t) {
            text = t;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 20000)) return "<no answer>";
        return text;
    }

    // Leaves the view in design mode with everything selected, which the editing commands need to
    // have something to act on. The designMode query also proves that the page has taken the mode
    // before the selection is made.
    void selectWholeDocument() {
        view_->setDesignMode(true);
        QCOMPARE(evaluate("document.designMode").toString(), QString("on"));
        // The trailing '' makes the script's answer a plain string; waiting for it means the
        // selection is in place on return.
        evaluate("document.execCommand('selectAll'); ''");
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The tests expect "font.ini" and "temp001.html" in this folder, beside the reports they
        // write there.
        shared_.dataFolder = std::filesystem::path(dir_.path().toStdString());
    }

    // The dialogs are set before anything is loaded, and the view is shown because later checks
    // ask for visibility and focus. "imp.html" is written anew because some tests replace it with
    // a large report.
    void init() {
        view_ = new ReportView(shared_);
        view_->setDialogs(&dialogs_);
        view_->resize(900, 600);
        view_->show();
        // Assigning a fresh value clears the names, messages and started files but keeps the
        // object's address, so the pointer just handed to the view stays good.
        dialogs_ = ScriptedReportDialogs();
        writeBytes(path("imp.html"), kReport);
        QVERIFY(load(path("imp.html")));
    }

    // Qt Test calls this after a failed test too, so a view never reaches the next test.
    void cleanup() {
        delete view_;
        view_ = nullptr;
    }

    void namedControlsAreThere() {
        for (const char* name : {"SpeedButton9", "SpeedButton10", "SpeedButton11", "SpeedButton12", "btnNumList",
                                 "btnBullet", "btnDecreaseIndent", "btnIncreaseIndent", "btnAlignLeft", "btnCenter",
                                 "btnAlignRight", "SpeedButton13", "SpeedButton14", "SpeedButton15", "SpeedButton16",
                                 "btnCut", "btnCopy", "btnPaste"}) {
            // findChild gives null for a missing name; passing the name as the message tells which
            // one of the list failed.
            QVERIFY2(view_->findChild<QToolButton*>(name), name);
        }
        QCOMPARE(view_->findChild<QToolButton*>("SpeedButton9")->text(), QString("B"));
        QCOMPARE(view_->findChild<QToolButton*>("SpeedButton10")->toolTip(), QString("Itálico"));
        QCOMPARE(view_->findChild<QToolButton*>("SpeedButton16")->toolTip(), QString("Modo Editar Texto"));
        QVERIFY(view_->findChild<QToolButton*>("SpeedButton11")->isCheckable());
        QCOMPARE(view_->webView()->objectName(), QString("WB"));
        auto* sizes = view_->findChild<QComboBox*>("ComboSize");
        QVERIFY(sizes);
        QStringList texts;
        for (int i = 0; i < sizes->count(); ++i) texts << sizes->itemText(i);
        // The whole list is compared, so order and count matter as well as the texts.
        QCOMPARE(texts, QStringList({"Pequena", "Média", "Normal", "Maior", "Grande", "Extra Grande"}));
    }

    void windows1252ReportShowsItsAccentsAndRunsNoPageScript() {
        // The report names no character set, so the accents come out only if the view itself reads
        // the bytes as Windows-1252: E7 E3 must become "çã".
        QVERIFY(plainText().contains(QString("Correção monetária até 01/2014")));
        // The report's own script would set the title to "script ran". The title staying "imp"
        // shows that page scripts are held back, while evaluate still works because it runs in the
        // application's world.
        QCOMPARE(evaluate("document.title").toString(), QString("imp"));
        QCOMPARE(view_->documentFile(), path("imp.html"));
    }

    void designModeOnAndOffAndLeftBeforeDocumentCommands() {
        QVERIFY(!view_->designMode());
        QCOMPARE(evaluate("document.designMode").toString(), QString("off"));
        view_->findChild<QToolButton*>("SpeedButton16")->click();  // "Modo Editar Texto"
        QVERIFY(view_->designMode());
        QCOMPARE(evaluate("document.designMode").toString(), QString("on"));
        view_->setDesignMode(false);
        QCOMPARE(evaluate("document.designMode").toString(), QString("off"));

        // "Selecionar tudo" and "Copiar" first leave editing mode.
        view_->setDesignMode(true);
        // Both sides are checked after the command: the view's own flag and the mode of the page
        // itself.
        view_->selectAll();
        QVERIFY(!view_->designMode());
        QCOMPARE(evaluate("document.designMode").toString(), QString("off"));
        view_->setDesignMode(true);
        view_->copy();
        QCOMPARE(evaluate("document.designMode").toString(), QString("off"));

        // Design mode stays on when another document is shown.
        view_->setDesignMode(true);
        QVERIFY(load(path("imp.html")));
        // Polled, as the mode may reach the new page only after the load has been signalled.
        QTRY_COMPARE(evaluate("document.designMode").toString(), QString("on"));
    }

    void editingCommandsChangeTheDocument() {
        selectWholeDocument();
        view_->findChild<QToolButton*>("SpeedButton9")->click();  // "B"
        // The click returns before the page has carried out the command, so the markup is polled.
        QTRY_VERIFY(evaluate("document.body.innerHTML").toString().contains("<b>"));

        // "Maior" applies size 5: there is no size 4 in the chooser.
        auto* sizes = view_->findChild<QComboBox*>("ComboSize");
        // The signal is emitted by hand because changing a combo box from code does not emit
        // activated. "Maior" sits at index 3, so a plain index + 1 would give 4; the expected size
        // is 5.
        emit sizes->activated(sizes->findText("Maior"));
        QTRY_VERIFY(evaluate("document.body.innerHTML").toString().contains("size=\"5\""));

        // The colour dialog: Cancel changes nothing, OK colours the text.
        const QString before = evaluate("document.body.innerHTML").toString();
        dialogs_.color.reset();
        view_->findChild<QToolButton*>("SpeedButton12")->click();
        // Nothing should change, so there is nothing to poll for; the pause gives a wrongly sent
        // command time to show in the markup.
        QTest::qWait(300);
        QCOMPARE(evaluate("document.body.innerHTML").toString(), before);
        dialogs_.color = QColor(255, 0, 0);
        view_->findChild<QToolButton*>("SpeedButton12")->click();
        QTRY_VERIFY(evaluate("document.body.innerHTML").toString().contains("#ff0000"));

        view_->findChild<QToolButton*>("btnCenter")->click();
        QTRY_VERIFY(evaluate("document.body.innerHTML").toString().contains("center"));
        QVERIFY(dialogs_.messages.isEmpty());
    }

    void saveWritesTheEditedDocument() {
        selectWholeDocument();
        view_->execEditingCommand("Bold");
        QTRY_VERIFY(evaluate("document.body.innerHTML").toString().contains("<b>"));
        evaluate("document.body.insertAdjacentText('beforeend', 'seta \u2192 fim'); ''");

        // Cancel writes nothing.
        dialogs_.saveName.clear();
        view_->findChild<QToolButton*>("SpeedButton14")->click();
        QVERIFY(!QFile::exists(path("salvo.htm")));

        // An existing file is put in place so that the save has to replace it, not just create it.
        writeBytes(path("salvo.htm"), "old content");
        dialogs_.saveName = path("salvo.htm");
        view_->findChild<QToolButton*>("SpeedButton14")->click();
        // Read straight after the click without waiting: the save has to be complete when the
        // button's handler returns.
        const QByteArray saved = readBytes(path("salvo.htm"));
        QVERIFY2(saved.contains("<b>"), saved.constData());
        // Still Windows-1252 like the report, the arrow as a reference.
        QVERIFY(saved.contains("Corre\xE7\xE3o monet\xE1ria"));
        // Windows-1252 has no arrow, so U+2192 has to be written as a numeric reference; 0x2192 is
        // 8594 in decimal.
        QVERIFY(saved.contains("seta &#8594; fim"));
        QVERIFY(!saved.contains("old content"));
        // After a save the view counts the new file as its document.
        QCOMPARE(view_->documentFile(), path("salvo.htm"));
        QVERIFY(dialogs_.messages.isEmpty());
        // No temporary file stays beside it.
        QCOMPARE(QDir(dir_.path()).entryList({"salvo*"}, QDir::Files), QStringList({"salvo.htm"}));

        // The saved file shows again as it was edited.
        QVERIFY(load(path("salvo.htm")));
        QVERIFY(plainText().contains(QString("Correção monetária")));
        // Read back, the reference becomes the arrow again, so nothing is lost over a save and a
        // reload.
        QVERIFY(plainText().contains(QString("seta → fim")));
    }

    void openShowsTheChosenFile() {
        writeBytes(path("outro.htm"), "<html><body>Outro relat\xF3rio</body></html>");
        dialogs_.openName.clear();
        view_->openHtml();
        // A cancelled dialog leaves the shown document in place.
        QCOMPARE(view_->documentFile(), path("imp.html"));
        dialogs_.openName = path("outro.htm");
        QSignalSpy spy(view_, &ReportView::documentLoaded);
        view_->findChild<QToolButton*>("SpeedButton15")->click();
        QVERIFY(spy.wait(kLoadTimeoutMs));
        // The signal alone does not tell which document came up, so the text is checked.
        QVERIFY(plainText().contains(QString("Outro relatório")));
    }

    void remoteAddressesAreNeverLoaded() {
        QTcpServer server;
        // A server on this machine stands for the remote side: any request the view let through
        // would show up as a connection here.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString base = QString("http://127.0.0.1:%1/").arg(server.serverPort());
        // Three ways a page can fetch something by itself: a style sheet, a picture and a frame.
        writeBytes(path("remoto.htm"), ("<html><head><link rel=\"stylesheet\" href=\"" + base +
                                        "estilo.css\"></head><body><p>local</p><img src=\"" + base +
                                        "figura.png\"><iframe src=\"" + base + "quadro\"></iframe></body></html>")
                                           .toUtf8());
        QVERIFY(load(path("remoto.htm")));

        // A navigation to the remote address is refused too.
        view_->webView()->setUrl(QUrl(base + "pagina"));
        // Runs the event loop so that a connection, if one was made, has time to arrive; without
        // it the next check could pass too early.
        QTest::qWait(1500);
        QVERIFY(!server.hasPendingConnections());
        // The refused navigation must leave the local report in place, not an empty or error page.
        QCOMPARE(view_->webView()->page()->url().scheme(), QString("file"));
        QVERIFY(plainText().contains("local"));
    }

    void fontChoosersWriteFontIni() {
        ReportFontChoosers* choosers = view_->fontChoosers();
        QComboBox* name = choosers->nameChooser();
        QComboBox* size = choosers->sizeChooser();
        QCOMPARE(name->objectName(), QString("Cnomefont"));
        QCOMPARE(size->objectName(), QString("Cfont"));
        // The starting values have to be checked first: the steps below change the SharedState,
        // which outlives this test.
        QCOMPARE(name->currentText(), QString("Arial"));
        QCOMPARE(size->currentText(), QString("8"));
        QStringList sizes;
        for (int i = 0; i < size->count(); ++i) sizes << size->itemText(i);
        QCOMPARE(sizes, QStringList({"12", "11", "10", "9", "8", "7"}));

        const QString ini = path("font.ini");
        QFile::remove(ini);
        // Choosing a size: the report generator reads it at once, the file holds both lines.
        size->setCurrentText("12");
        // Emitted by hand, as setCurrentText does not emit activated.
        emit size->activated(0);
        QCOMPARE(shared_.fontSize, std::string("12"));
        QCOMPARE(readBytes(ini), QByteArray("Arial\r\n12\r\n"));

        // A size without a digit: the chooser keeps it, the file says "8".
        name->setCurrentText("Média Sans");
        size->setCurrentText("x");
        // "Média Sans" is typed and not chosen, yet index 0 is passed; the file must hold the text
        // in the box, not the entry at that index.
        emit name->activated(0);
        QCOMPARE(size->currentText(), QString("x"));
        QCOMPARE(shared_.fontName, std::string("Média Sans"));
        // The literal is split after E9 because the "d" of "dia" is a hexadecimal digit and would
        // be taken into the escape. The file holds the name in Windows-1252.
        QCOMPARE(readBytes(ini), QByteArray("M\xE9"
                                            "dia Sans\r\n8\r\n"));

        // Leaving a chooser rewrites the file too.
        choosers->setParent(view_);
        // setParent hides a widget, so it has to be shown again; the choosers must sit in an
        // active window to gain and lose focus.
        choosers->show();
        view_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view_));
        size->setFocus();
        QTRY_VERIFY(size->hasFocus());
        size->setCurrentText("10");
        // Changing the text alone writes nothing: the file still ends in 8 until the focus leaves
        // the chooser.
        QVERIFY(readBytes(ini).endsWith("\r\n8\r\n"));
        view_->webView()->setFocus();
        QTRY_COMPARE(readBytes(ini), QByteArray("M\xE9"
                                                "dia Sans\r\n10\r\n"));

        // The start-up values shown by refresh.
        shared_.fontName = "Verdana";
        shared_.fontSize = "9";
        // The choosers do not follow the shared values by themselves; refresh brings them over.
        choosers->refresh();
        QCOMPARE(name->currentText(), QString("Verdana"));
        QCOMPARE(size->currentText(), QString("9"));
    }

    void wordExportCopiesTheReport() {
        const QString copy = path("temp001.html");
        QFile::remove(copy);

        // No report yet: nothing happens, nothing is said.
        QFile::rename(path("imp.html"), path("imp.keep"));
        view_->openInWordProcessor();
        QVERIFY(dialogs_.started.isEmpty());
        QVERIFY(dialogs_.messages.isEmpty());
        QVERIFY(!QFile::exists(copy));
        QFile::rename(path("imp.keep"), path("imp.html"));

        // An older copy is in place so that the export has to overwrite it.
        writeBytes(copy, "older copy");
        view_->openInWordProcessor();
        // The copy matches the report byte for byte, so it is taken from the file and not from the
        // page's markup.
        QCOMPARE(readBytes(copy), kReport);
        QCOMPARE(dialogs_.started, QStringList({copy}));
        QVERIFY(dialogs_.messages.isEmpty());

        // A copy that cannot be replaced: the message, and no word processor.
        QFile::remove(copy);
        // A folder with the copy's name, holding another folder, can be neither overwritten nor
        // removed as a file. This forces the failure on any platform without another program
        // locking the copy.
        QVERIFY(QDir(dir_.path()).mkdir("temp001.html"));
        QVERIFY(QDir(copy).mkdir("aberto"));
        view_->openInWordProcessor();
        QCOMPARE(dialogs_.messages, QStringList({"Não é possível exportar, o arquivo está sendo usado pelo Word"}));
        // Still the one start from the successful export above.
        QCOMPARE(dialogs_.started.size(), 1);
        QDir(copy).removeRecursively();

        // No word processor to start: said so, with the way out.
        dialogs_.messages.clear();
        dialogs_.wordProcessorInstalled = false;
        view_->openInWordProcessor();
        QCOMPARE(dialogs_.messages,
                 QStringList({"Nenhum editor de textos foi encontrado para abrir o relatório. Use \"Exportar para "
                              "PDF\" ou instale o LibreOffice."}));
    }

    // Printing to a PDF file (the print dialog's "Imprimir para arquivo")
    // writes the report as text, as "Exportar para PDF" does, not as page
    // pictures.
    void printingToAPdfFileKeepsTheText() {
        const QString pdf = path("impresso.pdf");
        QFile::remove(pdf);
        QPrinter* printer = view_->printer();
        // Format and file name are set directly on the view's printer, as the print dialog would
        // do.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        QSignalSpy written(view_->webView()->page(), &QWebEnginePage::pdfPrintingFinished);
        view_->printOnPrinter();
        // The signal may come during printOnPrinter or after it, and wait() only sees signals
        // emitted while it runs, so the count is looked at first.
        QVERIFY(written.count() == 1 || written.wait(kLoadTimeoutMs));
        // The second argument of pdfPrintingFinished tells whether the file was written.
        QVERIFY(written.at(0).at(1).toBool());
        const QByteArray bytes = readBytes(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        // Text is drawn with fonts; page pictures would be images only.
        QVERIFY(bytes.contains("/Font"));
        // The space between key and value is optional in a PDF, so both spellings are looked for.
        QVERIFY(!bytes.contains("/Subtype /Image") && !bytes.contains("/Subtype/Image"));
        QVERIFY2(bytes.size() < 200000, QByteArray::number(bytes.size()).constData());
    }

    // "Visualizar Impressão" of a report shown whole shows the pages of the
    // report's PDF ("Exportar para PDF"), text drawn, in seconds: the web
    // view's own printing took 5 s of processor for each page.
    void printPreviewShowsThePagesOfThePdf() {
        writeBytes(path("imp.html"), largeReport(400));
        QVERIFY(load(path("imp.html")));
        // The comparison needs a report shown whole: 400 rows must stay below the view's own part
        // size.
        QCOMPARE(view_->partCount(), 1);
        dialogs_.pdfName = path("previa.pdf");
        QSignalSpy written(view_->webView()->page(), &QWebEnginePage::pdfPrintingFinished);
        view_->exportPdf();
        QVERIFY(written.count() == 1 || written.wait(kLoadTimeoutMs));
        const QByteArray pdf = readBytes(path("previa.pdf"));
        // "/Type /Page" also matches the page tree's "/Type /Pages", which is taken off again: 8
        // matches with 1 tree node give 7 pages.
        const qsizetype pdfPages = pdf.count("/Type /Page") - pdf.count("/Type /Pages");
        // With at most 80 rows to a page, 400 rows need at least 5 pages.
        QVERIFY2(pdfPages >= 5, QByteArray::number(pdfPages).constData());

        // Stays -1 if no preview was ever found, so the comparison below fails instead of passing
        // by chance.
        int pages = -1;
        QImage shown;
        QTimer poll;
        // printPreview does not return while its modal dialog is open, so the dialog is examined
        // from a timer that runs inside the dialog's event loop. It has to be started before the
        // call.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            // Stopped before the work begins, so that the handler does not run again while the
            // preview is being drawn.
            poll.stop();
            auto* preview = dialog->findChild<QPrintPreviewWidget*>();
            if (preview != nullptr) {
                pages = preview->pageCount();
                preview->setZoomFactor(1.0);
                shown = preview->grab().toImage();
            }
            // Closes the dialog and so lets printPreview return; without it the test would hang.
            dialog->reject();
        });
        poll.start(20);
        QElapsedTimer clock;
        clock.start();
        view_->printPreview();
        const qint64 elapsed = clock.elapsed();
        QCOMPARE(pages, int(pdfPages));
        QVERIFY(dialogs_.messages.isEmpty());
        // The first page's text is drawn: dark pixels on the white sheet.
        int dark = 0;
        // Every second pixel in both directions is enough, a quarter of the image. Without a
        // preview the image is null, the loops do not run and the count of 0 fails the check.
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = 0; x < shown.width(); x += 2)
                if (qGray(shown.pixel(x, y)) < 80) ++dark;
        QVERIFY2(dark > 200, QByteArray::number(dark).constData());
        QVERIFY2(elapsed < 30000, QByteArray::number(elapsed).constData());
        shown.save(QStringLiteral("/tmp/revalor_print_preview.png"));
    }

    void largeReportIsShownInPartsPrintedAndSavedWhole() {
        constexpr int kRows = 3000;
        const QByteArray report = largeReport(kRows);
        writeBytes(path("imp.html"), report);
        // Set before the load, so that the split uses it. A row takes about 136 bytes, so 3000
        // rows make roughly 400 KB.
        view_->setPartSize(20000);
        QVERIFY(load(path("imp.html")));
        const int parts = view_->partCount();
        QVERIFY2(parts > 5, QByteArray::number(parts).constData());
        QVERIFY(view_->findChild<QWidget*>("PainelPartes")->isVisible());
        QCOMPARE(view_->findChild<QLabel*>("LParte")->text(), QString("Parte 1 de %1").arg(parts));
        QString text = plainText();
        QVERIFY(text.contains("Processo 0001234-56"));
        QVERIFY(text.contains("Linha 0"));
        // The last row is "Linha 2999"; its absence shows that only the first part was given to
        // the page.
        QVERIFY(!text.contains(QString("Linha %1").arg(kRows - 1)));
        QVERIFY(!text.contains("TOTAL"));
        QVERIFY(!view_->findChild<QToolButton*>("btnParteAnterior")->isEnabled());

        // "Ir ao total": the last part, scrolled to its end.
        QSignalSpy loaded(view_, &ReportView::documentLoaded);
        view_->findChild<QToolButton*>("btnTotal")->click();
        QVERIFY(loaded.wait(kLoadTimeoutMs));
        // currentPart counts from 0 and the label from 1: with 20 parts the last is index 19,
        // labelled "Parte 20 de 20", and one step back reads "Parte 19 de 20".
        QCOMPARE(view_->currentPart(), parts - 1);
        text = plainText();
        QVERIFY(text.contains("TOTAL"));
        QVERIFY(text.contains("Contadoria judicial"));
        QVERIFY(text.contains(QString("Linha %1").arg(kRows - 1)));
        QVERIFY(!text.contains("Processo 0001234-56"));
        // Polled, since the scrolling may follow the load signal.
        QTRY_VERIFY(evaluate("window.scrollY").toDouble() > 0);
        QVERIFY(!view_->findChild<QToolButton*>("btnProximaParte")->isEnabled());
        view_->findChild<QToolButton*>("btnParteAnterior")->click();
        QVERIFY(loaded.wait(kLoadTimeoutMs));
        QCOMPARE(view_->findChild<QLabel*>("LParte")->text(), QString("Parte %1 de %2").arg(parts - 1).arg(parts));

        // Editing in place is refused with the way to edit it.
        view_->findChild<QToolButton*>("SpeedButton16")->click();
        QCOMPARE(dialogs_.messages.size(), 1);
        QVERIFY(dialogs_.messages.first().contains("Exportar para o Word"));
        QCOMPARE(evaluate("document.designMode").toString(), QString("off"));
        // Cleared so that the check for no messages after the save and the export speaks of those
        // alone.
        dialogs_.messages.clear();

        // Saving and the PDF give the whole report; the report file is untouched.
        dialogs_.saveName = path("grande.htm");
        view_->findChild<QToolButton*>("SpeedButton14")->click();
        // The result equals the report byte for byte, so in parts the save gives the file's
        // content and not the markup of the part on screen.
        QCOMPARE(readBytes(path("grande.htm")), report);
        dialogs_.pdfName = path("grande.pdf");
        view_->exportPdf();
        // Read without waiting, unlike the export of a report shown whole: in parts, exportPdf
        // must have finished the file when it returns.
        const QByteArray pdf = readBytes(path("grande.pdf"));
        QVERIFY(pdf.startsWith("%PDF"));
        // Far more pages than one part fills: at most 80 rows fit on a page.
        const qsizetype pages = pdf.count("/Type /Page") - pdf.count("/Type /Pages");
        // Integer division: 3000 / 80 gives 37 pages at the least.
        QVERIFY2(pages >= kRows / 80, QByteArray::number(pages).constData());
        // The unfinished file must be gone once the export is done.
        QVERIFY(!QFile::exists(path("grande.pdf.parcial")));
        QVERIFY(dialogs_.messages.isEmpty());
        QCOMPARE(readBytes(path("imp.html")), report);
        // Printing to a PDF file from the print dialog gives the whole report too.
        QPrinter* printer = view_->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path("impresso grande.pdf"));
        view_->printOnPrinter();
        const QByteArray printed = readBytes(path("impresso grande.pdf"));
        // Printing and exporting have to agree on the page count, which shows that printing does
        // not stop at the current part.
        QCOMPARE(printed.count("/Type /Page") - printed.count("/Type /Pages"), pages);
        printer->setOutputFileName(QString());
        printer->setOutputFormat(QPrinter::NativeFormat);

        // A small document is shown whole again, without the bar.
        writeBytes(path("imp.html"), kReport);
        QVERIFY(load(path("imp.html")));
        // The small part size is still set, so it is the short document that brings back the whole
        // view, not a changed limit.
        QCOMPARE(view_->partCount(), 1);
        QVERIFY(!view_->findChild<QWidget*>("PainelPartes")->isVisible());
    }
};

int main(int argc, char** argv) {
    // Qt WebEngine needs shared OpenGL contexts, and the attribute only takes effect if set before
    // the QApplication is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ReportViewTest test;
    // qExec returns the number of failed tests, so the exit status is 0 only when all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "report_view_test.moc"
