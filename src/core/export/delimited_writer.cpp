/*
 * Turns the rows of each sheet into separated text and hands it to a byte sink. The writer appends
 * cell after cell to one shared buffer, which is passed on and emptied between rows once it is
 * large enough. The whole-string variant runs the same path with a sink that concatenates. Sheet
 * names are not written.
 */
#include "core/export/delimited_writer.h"

#include <algorithm>
#include <string_view>

namespace revalor {
namespace {

std::string withDecimalComma(const std::string& value) {
    std::string out = value;
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

void appendCell(std::string& out, const SheetCell& cell, char separator) {
    switch (cell.kind) {
        case SheetCellKind::Empty: return;
        case SheetCellKind::Number: out += withDecimalComma(cell.value); return;
        case SheetCellKind::Percent: out += withDecimalComma(cell.value) + "%"; return;
        case SheetCellKind::Date: out += dateText(cell); return;
        case SheetCellKind::Text: break;
    }
    // Only text cells get this far, so a negative number such as "-5" keeps its bare minus sign
    // while a text "-5" becomes "'-5".
    std::string text = plainText(cell);
    // A text that a spreadsheet would take for a formula ("=", "+", "-",
    // "@") is written as text: descriptions come from calculation files,
    // which travel between machines.
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos)
        text.insert(text.begin(), '\'');
    // Cells hold no control character (see cleanStatementCell), so no TAB
    // or line break.
    if (separator == '\t' || text.find_first_of(std::string("\"\n\r") + separator) == std::string::npos) {
        out += text;
        return;
    }
    // Quotes inside a quoted cell are doubled so that a reader can tell them from the closing one:
    // a;"b" is written as "a;""b""".
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void writeDelimited(const std::vector<SheetSource>& sheets, StatementFormat format, const ByteSink& sink) {
    const char separator = format == StatementFormat::Tsv ? '\t' : ';';
    std::string piece = format == StatementFormat::Csv ? "\xEF\xBB\xBF" : "";
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (s > 0) piece += '\n';
        sheets[s].rows([&](const SheetRow& row) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c > 0) piece += separator;
                appendCell(piece, row[c], separator);
            }
            piece += '\n';
            // The size is checked after a complete row, so a piece always ends at a line break and
            // may exceed the limit by one row.
            if (piece.size() >= kExportPiece) {
                sink(piece);
                piece.clear();
            }
        });
    }
    if (!piece.empty()) sink(piece);
}

std::string statementDelimited(const std::vector<Sheet>& sheets, StatementFormat format) {
    std::string out;
    writeDelimited(sourcesOf(sheets), format, [&out](std::string_view piece) { out += piece; });
    return out;
}

}  // namespace revalor
