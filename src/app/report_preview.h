#pragma once
// The print preview's pages of a report shown whole. The web view would lay
// the pages out as pictures at the printer's resolution (1200 dpi: seconds
// of processor for each page); the preview instead takes the report printed
// to a PDF in memory, as "Exportar para PDF" prints it, and draws each of its
// pages as a picture at a screen's resolution, with a progress bar for a long
// report. Qt's PDF renderer is needed only here (a library of its own).
class QByteArray;
class QPrinter;
class QWidget;

namespace revalor::app {

enum class PdfPagesDrawn { All, Cancelled, Unreadable };

// Draws the pages of `pdf` onto `printer`'s pages (sheets whole: the
// printer's margins are inside the PDF's pages). When `pdf` cannot be read
// or the user cancels the progress window shown over `parent`, the printer
// holds no page.
PdfPagesDrawn drawPdfPages(const QByteArray& pdf, QPrinter& printer, QWidget* parent);

}  // namespace revalor::app
