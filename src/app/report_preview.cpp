/*
 * Turns a finished PDF into printer pages made of pictures. The PDF is loaded from memory, waiting
 * if the load is still under way, and its page count settles one resolution for the whole run.
 * Each page is then rendered at that resolution and stretched over a full sheet, with the progress
 * window able to stop the run between pages.
 */
#include "app/report_preview.h"

#include <QBuffer>
#include <QByteArray>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace revalor::app {

namespace {

constexpr int kLoadTimeoutMs = 60000;
// Sharp at the preview's usual sizes. A report of more pages than
// kSharpPages gets fewer dots per inch, so that the pictures of all its pages
// take about the memory of kSharpPages pages at kSharpDpi.
constexpr int kSharpDpi = 150;
constexpr int kSharpPages = 20;
constexpr int kLeastDpi = 72;

// Pixels grow with the square of the dpi, hence the square root: 80 pages give 150 * sqrt(20 / 80)
// = 75. From 85 pages on the floor of 72 holds, so memory grows with the page count again.
int previewDpi(int pages) {
    if (pages <= kSharpPages) return kSharpDpi;
    const double scaled = kSharpDpi * std::sqrt(static_cast<double>(kSharpPages) / pages);
    return std::max(kLeastDpi, static_cast<int>(scaled));
}

}  // namespace

PdfPagesDrawn drawPdfPages(const QByteArray& pdf, QPrinter& printer, QWidget* parent) {
    // The document reads through the buffer, so both are declared before it and outlive it.
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() == QPdfDocument::Status::Loading) {
        QEventLoop loop;
        QObject::connect(&document, &QPdfDocument::statusChanged, &loop, &QEventLoop::quit);
        // After a timeout the status is still Loading, which the check below reports as
        // Unreadable.
        QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const int pages = document.pageCount();
    if (document.status() != QPdfDocument::Status::Ready || pages < 1) return PdfPagesDrawn::Unreadable;
    QPainter painter;
    if (!painter.begin(&printer)) return PdfPagesDrawn::Unreadable;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPageLayout layout = printer.pageLayout();
    // The painter's origin is the corner of the printable area; moving the sheet back by the
    // margins makes the picture cover the paper from its edge.
    const QRectF sheet = QRectF(layout.fullRectPixels(printer.resolution()))
                             .translated(-layout.paintRectPixels(printer.resolution()).topLeft());
    const int dpi = previewDpi(pages);
    QProgressDialog progress(QStringLiteral("Preparando a visualização da impressão..."), QStringLiteral("Cancelar"),
                             0, pages, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    for (int page = 0; page < pages; ++page) {
        progress.setValue(page);
        progress.setLabelText(
            QStringLiteral("Preparando a visualização da impressão: página %1 de %2").arg(page + 1).arg(pages));
        if (progress.wasCanceled()) {
            printer.abort();
            return PdfPagesDrawn::Cancelled;
        }
        // Beginning the painter already opened the first page.
        if (page > 0) printer.newPage();
        // Page sizes are in points, 72 to the inch: 595 by 842 points at 150 dpi become 1240 by
        // 1754 pixels.
        const QSize size = (document.pagePointSize(page) * dpi / 72.0).toSize();
        painter.drawImage(sheet, document.render(page, size));
    }
    progress.setValue(pages);
    return painter.end() ? PdfPagesDrawn::All : PdfPagesDrawn::Unreadable;
}

}  // namespace revalor::app
