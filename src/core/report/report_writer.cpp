#include "core/report/report_writer.h"

#include <optional>
#include <unordered_map>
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

// Collects the fragments in UTF-8, every fragment ended by CR LF. The
// Windows-1252 document is converted in place once it is complete, or, with
// a sink, piece by piece: a piece of about a megabyte is converted and
// handed over as soon as a fragment ends it (a fragment ends with its line
// end, so no character is ever split between pieces).
class Fragments {
public:
    explicit Fragments(bool windows1252, const ByteSink* sink = nullptr) : windows1252_(windows1252), sink_(sink) {}
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    void add(std::string_view fragment) {
        append(fragment);
        close();
    }
    // Pieces of one fragment, ended by close().
    void append(std::string_view piece) { text_ += piece; }
    void close() {
        text_ += "\r\n";
        if (sink_ != nullptr && text_.size() >= kPieceBytes) handOver();
    }
    std::string take() {
        if (windows1252_) convertUtf8ToWindows1252(text_);
        return std::move(text_);
    }
    void finish() { handOver(); }

    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

private:
    void handOver() {
        if (windows1252_) convertUtf8ToWindows1252(text_);
        (*sink_)(text_);
        text_.clear();
    }

    bool windows1252_;
    const ByteSink* sink_;
    std::string text_;
};

bool blankAfterTrim(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

void fillEmptyCells(TextGrid& grid) {
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int col = 0; col < grid.colCount(); ++col)
            if (blankAfterTrim(grid.cell(col, row))) grid.setCell(col, row, "&nbsp;");
}

// The final row of the month-by-month statement writes its date in bold.
std::string withoutBoldTags(std::string text) {
    for (std::string_view tag : {std::string_view("<b>"), std::string_view("</b>")})
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at))
            text.erase(at, tag.size());
    return text;
}

// The currency name of a statement date, looked up once per date text: a
// month-by-month statement repeats the same few hundred months in every
// installment.
class CurrencyOfDate {
public:
    explicit CurrencyOfDate(const IndexTable& indice) : indice_(indice) {}
    const std::string& operator()(const std::string& dateCell) {
        auto found = known_.find(dateCell);
        if (found == known_.end())
            found = known_.emplace(dateCell, devolvemoeda(indice_, withoutBoldTags(dateCell))).first;
        return found->second;
    }

private:
    const IndexTable& indice_;
    std::unordered_map<std::string, std::string> known_;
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
    CurrencyOfDate* currencies = nullptr;
};

void appendCell(Fragments& out, const TextGrid& grid, int col, int row, const CellWriting& how) {
    const std::string& text = grid.cell(col, row);
    if (how.fillEmpty && blankAfterTrim(text)) {
        out.append("&nbsp;");
        return;
    }
    if (how.currencies != nullptr && col == kAmountColumn && checkinteiro(text))
        out.append((*how.currencies)(grid.cell(kDateColumn, row)));
    out.append(text);
}

void addTableRow(Fragments& out, const TextGrid& grid, int row, int columns, bool allRight,
                 const CellWriting& how) {
    out.append("<tr>\r\n");
    for (int col = 0; col < columns; ++col) {
        const bool right = allRight || col == columns - 1;
        out.append(right ? "<td><div align=Right>" : "<td><div align=Left>");
        appendCell(out, grid, col, row, how);
        out.append("</div></td>");
    }
    out.close();
}

// A generous estimate of the document's size, so that it grows once.
std::size_t estimatedSize(const TextGrid& grid) {
    std::size_t bytes = 0;
    for (int row = 0; row < grid.rowCount(); ++row) {
        bytes += 200;
        for (int col = 0; col < grid.colCount(); ++col) bytes += grid.cell(col, row).size();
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
