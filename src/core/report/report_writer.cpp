#include "core/report/report_writer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "core/session/font_settings.h"
#include "core/tables/lookup.h"
#include "core/text/codec.h"
#include "core/text/html_text.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

constexpr int kStatementColumns = 7;
constexpr int kAmountColumn = 2;
constexpr int kDateColumn = 1;

// Collects the fragments, every fragment ended by CR LF, in UTF-8 or
// converted to Windows-1252 as they are appended (each appended text is
// whole, so no character is split). With a sink, a piece of about a
// megabyte is handed over as soon as a fragment ends it.
//
// The text is kept in a buffer of its own size, of which the first used_
// bytes are written, so that an append is a plain copy (the statement
// rows are millions of short appends).
class Fragments {
public:
    explicit Fragments(bool windows1252, const ByteSink* sink = nullptr) : windows1252_(windows1252), sink_(sink) {}
    void reserve(std::size_t bytes) {
        if (bytes > text_.size()) text_.resize(bytes);
    }
    void add(std::string_view fragment) {
        append(fragment);
        close();
    }
    // Pieces of one fragment, ended by close().
    void append(std::string_view piece) {
        if (windows1252_ && !isAscii(piece)) {
            const std::string converted = utf8ToWindows1252(piece);
            appendBytes(converted.data(), converted.size());
        } else {
            appendBytes(piece.data(), piece.size());
        }
    }
    // The markup literals, all ASCII: their length is known where they are
    // appended, so the copy is written out in place.
    template <std::size_t N>
    [[gnu::always_inline]] void append(const char (&literal)[N]) {
        assert(isAscii(std::string_view(literal, N - 1)));
        appendBytes(literal, N - 1);
    }
    void close() {
        append("\r\n");
        if (sink_ != nullptr && used_ >= kPieceBytes) handOver();
    }
    std::string take() {
        text_.resize(used_);
        used_ = 0;
        return std::move(text_);
    }
    void finish() { handOver(); }

    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

private:
    [[gnu::always_inline]] void appendBytes(const char* bytes, std::size_t size) {
        if (size > text_.size() - used_) grow(size);
        std::memcpy(text_.data() + used_, bytes, size);
        used_ += size;
    }
    void grow(std::size_t more) { text_.resize(std::max(text_.size() * 2, used_ + more)); }
    void handOver() {
        (*sink_)(std::string_view(text_.data(), used_));
        used_ = 0;
    }

    bool windows1252_;
    const ByteSink* sink_;
    std::string text_;
    std::size_t used_ = 0;
};

void fillEmptyCells(TextGrid& grid) {
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            if (isBlankCell(grid.cell(col, row))) grid.setCell(col, row, "&nbsp;");
}

// The final row of the month-by-month statement writes its date in bold.
std::string withoutBoldTags(std::string text) {
    for (std::string_view tag : {std::string_view("<b>"), std::string_view("</b>")})
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at))
            text.erase(at, tag.size());
    return text;
}

// The currency name of a statement date. The dates are plain or, on the
// final row, wholly in bold: those are looked up as they are; any other
// text without its bold tags.
class CurrencyOfDate {
public:
    explicit CurrencyOfDate(const IndexTable& indice) : indice_(indice) {}
    const std::string& operator()(const std::string& dateCell) const {
        std::string_view date = dateCell;
        if (date.starts_with("<b>") && date.ends_with("</b>")) date = date.substr(3, date.size() - 7);
        if (date.find('<') == std::string_view::npos) return devolvemoeda(indice_, date);
        return devolvemoeda(indice_, withoutBoldTags(dateCell));
    }

private:
    const IndexTable& indice_;
};

void prefixCurrency(TextGrid& statement, const IndexTable& indice) {
    CurrencyOfDate currencyOf(indice);
    for (int row = 0; row < statement.rowCount(); ++row) {
        const std::string& amount = statement.cell(kAmountColumn, row);
        if (!checkinteiro(amount)) continue;
        statement.setCell(kAmountColumn, row, currencyOf(statement.cell(kDateColumn, row)) + amount);
    }
}

std::string fontStyle(const ReportContent& c) {
    // The font settings come from "font.ini", which anyone may edit: only a
    // plain name and a whole size enter the attribute.
    return "style=\"font-size:" + reportFontSize(c.fontSize) + ".0pt;font-family:" + reportFontName(c.fontName) +
           "\"";
}

// The opening of the statement table and of the costs table; the empty line
// after it comes from its own line end.
std::string tableOpening(const ReportContent& c, const ReportLayout& layout) {
    const std::string border = c.grids ? layout.borderedTable : "border =0 center";
    return "<body>\r\n<table " + border + " align=\"center\" " + fontStyle(c) + ">\r\n";
}

// How the cells of a grid are written: empty ones as "&nbsp;", and, for
// the month-by-month statement, amounts with their month's currency.
struct CellWriting {
    bool fillEmpty = false;
    const CurrencyOfDate* currencies = nullptr;
};

// The cells of one grid row as the table writes them (a cell never stored
// is empty).
class RowCells {
public:
    RowCells(const TextGrid& grid, int row) : cells_(grid.storedRow(row)) {}
    const std::string& operator[](int column) const {
        static const std::string kEmptyCell;
        return static_cast<std::size_t>(column) < cells_.size() ? cells_[static_cast<std::size_t>(column)]
                                                                : kEmptyCell;
    }

private:
    std::span<const std::string> cells_;
};

void appendCell(Fragments& out, const RowCells& cells, int col, const CellWriting& how) {
    const std::string& text = cells[col];
    if (how.fillEmpty && isBlankCell(text)) {
        out.append("&nbsp;");
        return;
    }
    if (how.currencies != nullptr && col == kAmountColumn && checkinteiro(text))
        out.append((*how.currencies)(cells[kDateColumn]));
    out.append(text);
}

void addTableRow(Fragments& out, const TextGrid& grid, int row, int columns, bool allRight,
                 const CellWriting& how) {
    const RowCells cells(grid, row);
    out.append("<tr>\r\n");
    for (int col = 0; col < columns; ++col) {
        if (allRight || col == columns - 1)
            out.append("<td><div align=Right>");
        else
            out.append("<td><div align=Left>");
        appendCell(out, cells, col, how);
        out.append("</div></td>");
    }
    out.close();
}

// A generous estimate of a table's size in the document, so that the
// document's buffer never has to grow: a row's markup, and for each cell
// its markup, its text and room for "&nbsp;" or a currency name.
std::size_t estimatedSize(const TextGrid& grid) {
    std::size_t bytes = 0;
    for (int row = 0; row < grid.rowCount(); ++row) {
        bytes += 16;
        for (int col = 0; col < grid.colCount(); ++col) bytes += 40 + grid.cell(col, row).size();
    }
    return bytes;
}

}  // namespace

std::string textRow(std::string_view text) {
    return "<tr><td><div align=Justify>" + std::string(text) + "</div></td></tr>";
}

void prepareStatements(TextGrid& statement, TextGrid& costsSheet, const ReportLayout& layout,
                       bool monthByMonth, const IndexTable& indice) {
    if (layout.fillEmptyCells) {
        fillEmptyCells(statement);
        fillEmptyCells(costsSheet);
    }
    if (monthByMonth) prefixCurrency(statement, indice);
}

namespace {

void buildReport(const ReportContent& c, const ReportLayout& layout, Fragments& out) {
    std::optional<CurrencyOfDate> currencies;
    if (c.monthByMonth && c.indice != nullptr) currencies.emplace(*c.indice);
    const CellWriting statementCells{layout.fillEmptyCells, currencies ? &*currencies : nullptr};
    const CellWriting costCells{layout.fillEmptyCells, nullptr};
    const std::string span = "<span " + fontStyle(c) + " align= Justify>";

    out.add("<html><head>\r\n<title>Atualização</title>\r\n</head>");
    if (layout.bodyAndSpanApart) {
        out.add("<body>");
        out.add(span);
    } else {
        out.add("<body>" + span);
    }
    for (const std::string& line : c.header) out.add("<p><b>" + escapeHtml(line) + "</b></p>");
    out.add("<p>&nbsp;</p>");
    out.add("<body>" + span);
    out.add("<p><b>INDEXADOR USADO: " + escapeHtml(c.tableName) +
            (c.prorata ? " (pró-rata tempore)" : "") +
            " - Valores atualizados até: " + std::string(c.targetDate) + "</b></p>");

    out.add(tableOpening(c, layout));
    for (int row = 0; row < c.statement.rowCount(); ++row) {
        addTableRow(out, c.statement, row, kStatementColumns, false, statementCells);
        out.add("</tr>");
    }
    out.add("<body>\r\n</table>\r\n");

    if (c.costs) {
        out.add("<p>&nbsp;</p>");
        out.add("<center>");
        out.add("<tr><b>CUSTAS</b></tr>");
        out.add(tableOpening(c, layout));
        for (int row = 0; row < c.costsSheet.rowCount(); ++row) {
            addTableRow(out, c.costsSheet, row, c.costsSheet.colCount(), true, costCells);
            out.add("</tr>");
        }
        out.add("</table>");
    }

    for (const std::vector<std::string>& section : c.notes) {
        out.add("<p>&nbsp;</p>");
        for (const std::string& line : section) out.add(textRow(line));
    }

    out.add("<p>&nbsp;</p>");
    for (const std::string& line : c.footer) out.add(textRow(escapeHtml(line)));
    out.add("</span></body></html>");
}

std::string wholeReport(const ReportContent& c, const ReportLayout& layout, bool windows1252) {
    Fragments out(windows1252);
    out.reserve(estimatedSize(c.statement) + estimatedSize(c.costsSheet) + 4096);
    buildReport(c, layout, out);
    return out.take();
}

}  // namespace

std::string reportHtml(const ReportContent& c, const ReportLayout& layout) { return wholeReport(c, layout, false); }

std::string reportBytes(const ReportContent& c, const ReportLayout& layout) { return wholeReport(c, layout, true); }

void writeReportBytes(const ReportContent& c, const ReportLayout& layout, const ByteSink& sink) {
    Fragments out(true, &sink);
    out.reserve(Fragments::kPieceBytes + (std::size_t{1} << 16));
    buildReport(c, layout, out);
    out.finish();
}

}  // namespace revalor
