// Printing, print preview, page setup and PDF export of the report view. A
// document shown in parts is laid out piece by piece onto the same pages; the
// preview of a document shown whole draws the pages of its PDF
// (report_preview.h).
#include <QAbstractTextDocumentLayout>
#include <QEventLoop>
#include <QFile>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <string>
#include <vector>

#include "app/report_dialogs.h"
#include "app/report_preview.h"
#include "app/report_view.h"
#include "app/qt_text.h"
#include "core/io/files.h"
#include "core/report/report_parts.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"

namespace revalor::app {


namespace {

constexpr std::size_t kPrintPieceBytes = 64 * 1024;
constexpr int kPdfTimeoutMs = 120000;

// The page's document printed to a PDF in memory, as "Exportar para PDF"
// prints it to a file; empty when it could not be printed.
QByteArray pagePdf(QWebEnginePage* page, const QPageLayout& layout) {
    struct Answer {
        QByteArray pdf;
        bool done = false;
        QEventLoop* loop = nullptr;
    };
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->loop = &loop;
    page->printToPdf(
        [answer](const QByteArray& pdf) {
            answer->pdf = pdf;
            answer->done = true;
            if (answer->loop != nullptr) answer->loop->quit();
        },
        layout);
    if (!answer->done) {
        QTimer::singleShot(kPdfTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    answer->loop = nullptr;
    return answer->pdf;
}

}  // namespace

bool ReportView::printParts(QPrinter& printer) {
    // Laid out in pieces far smaller than the parts shown: each takes a
    // fraction of a second, so the windows keep answering between pieces,
    // and a short table lays out faster per row than a long one.
    std::vector<std::string> pieces;
    try {
        pieces = splitReportDocument(readFileBytes(toPath(partsSource_)), kPrintPieceBytes);
    } catch (const UserError& e) {
        dialogs().message(this, QString::fromStdString(e.what()));
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs().message(this, "Não foi possível imprimir o relatório");
        return false;
    }
    const int count = static_cast<int>(pieces.size());
    QProgressDialog progress("Preparando a impressão do relatório...", "Cancelar", 0, count, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    bool firstPage = true;
    double usedOfPage = 0;  // height the pieces before took of the current page
    for (int i = 0; i < count; ++i) {
        progress.setValue(i);
        progress.setLabelText(QString("Imprimindo o relatório: %1%").arg(i * 100 / count));
        if (progress.wasCanceled()) {
            printer.abort();
            return false;
        }
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&printer);
        document.setDocumentMargin(0);
        document.setPageSize(page.size());
        document.setHtml(QString::fromStdString(windows1252ToUtf8(pieces[static_cast<std::size_t>(i)])));
        std::string().swap(pieces[static_cast<std::size_t>(i)]);
        // Each piece goes on where the one before it ended.
        if (usedOfPage > 0) {
            QTextCursor start(&document);
            QTextBlockFormat format = start.blockFormat();
            format.setTopMargin(usedOfPage);
            start.setBlockFormat(format);
        }
        const int pages = document.pageCount();
        for (int p = 0; p < pages; ++p) {
            if (!firstPage && (p > 0 || usedOfPage == 0)) printer.newPage();
            firstPage = false;
            painter.save();
            const QRectF shown(0, p * page.height(), page.width(), page.height());
            painter.translate(0, -shown.top());
            document.drawContents(&painter, shown);
            painter.restore();
        }
        const double end = document.documentLayout()->blockBoundingRect(document.lastBlock()).bottom();
        usedOfPage = end - (pages - 1) * page.height();
        if (usedOfPage <= 0 || usedOfPage > page.height() * 0.95) usedOfPage = 0;
    }
    progress.setValue(count);
    return painter.end();
}

void ReportView::printTo(QPrinter& printer) {
    if (shownInParts()) {
        printParts(printer);
        return;
    }
    // The view prints in the background; the preview needs the pages now.
    QEventLoop loop;
    connect(view_, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
    view_->print(&printer);
    loop.exec();
}

void ReportView::print() {
    leaveEditing();
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    printOnPrinter();
}

void ReportView::printOnPrinter() {
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        writePdf(printer_->outputFileName());
        return;
    }
    printTo(*printer_);
}

void ReportView::printPreview() {
    leaveEditing();
    QPrintPreviewDialog dialog(printer_.get(), this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        // The preview's own pages (drawn on a picture engine) of a document
        // shown whole come from its PDF; printing from the preview's button
        // prints as "Imprimir" does.
        const QPaintEngine* engine = printer->paintEngine();
        if (shownInParts() || engine == nullptr || engine->type() != QPaintEngine::Picture) {
            printTo(*printer);
            return;
        }
        if (drawPdfPages(pagePdf(view_->page(), printer->pageLayout()), *printer, this) == PdfPagesDrawn::Unreadable)
            dialogs().message(this, "Não foi possível preparar a visualização da impressão");
    });
    dialog.exec();
}

void ReportView::pageSetup() {
    leaveEditing();
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

void ReportView::exportPdf() {
    leaveEditing();
    const QString file = dialogs().savePdfFileName(this);
    if (!file.isEmpty()) writePdf(file);
}

void ReportView::writePdf(const QString& file) {
    if (shownInParts()) {
        const QString partial = file + ".parcial";
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageLayout(printer_->pageLayout());
        pdf.setOutputFileName(partial);
        const bool written = printParts(pdf);
        if (written && (!QFile::exists(file) || QFile::remove(file)) && QFile::rename(partial, file)) return;
        QFile::remove(partial);
        if (written) dialogs().message(this, "Não foi possível gravar o arquivo " + file);
        return;
    }
    view_->page()->printToPdf(file, printer_->pageLayout());
}

}  // namespace revalor::app
