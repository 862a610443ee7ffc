/*
 * Turns a table row into one line of comma-separated text and back. Both writers share one quoting
 * test, which catches the characters that would end or split an unquoted item on reading, so the
 * splitter gets back the cells that were written. Storing into a grid splits the whole text first
 * and then fills the row, where an empty item becomes one blank; an empty cell therefore does not
 * stay empty through a write and a read.
 */
#include "core/files/row_text.h"

#include <utility>

namespace revalor {
namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

// Blanks and control characters: every byte up to the blank. Bytes of
// multi-byte UTF-8 characters are above it.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool needsQuotes(std::string_view cell) {
    for (const char c : cell)
        if (isBlankOrControl(c) || c == kQuote || c == kDelimiter) return true;
    return false;
}

void appendQuoted(std::string& out, std::string_view cell) {
    out += kQuote;
    for (const char c : cell) {
        if (c == kQuote) out += kQuote;
        out += c;
    }
    out += kQuote;
}

}  // namespace

namespace {

void appendCell(std::string& out, std::string_view cell) {
    if (needsQuotes(cell))
        appendQuoted(out, cell);
    else
        out += cell;
}

}  // namespace

std::string rowText(const std::vector<std::string>& cells) {
    // An empty text splits into no items at all, while two quotes split into one empty item, so
    // this keeps the single cell.
    if (cells.size() == 1 && cells.front().empty()) return std::string(2, kQuote);
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += kDelimiter;
        appendCell(out, cells[i]);
    }
    return out;
}

std::string rowText(const TextGrid& grid, int row) {
    const int columns = grid.colCount();
    if (columns == 1 && grid.cell(0, row).empty()) return std::string(2, kQuote);
    // Room for the commas plus two quotes per cell: "a" and "b,c" reserve 2 + 3 + 5 = 10 for the 7
    // characters written. Doubled inner quotes are not counted; the string then grows by itself.
    std::size_t size = static_cast<std::size_t>(columns);
    for (int c = 0; c < columns; ++c) size += grid.cell(c, row).size() + 2;
    std::string out;
    out.reserve(size);
    for (int c = 0; c < columns; ++c) {
        if (c > 0) out += kDelimiter;
        appendCell(out, grid.cell(c, row));
    }
    return out;
}

std::vector<std::string> splitRowText(std::string_view text) {
    std::vector<std::string> items;
    items.reserve(8);
    std::size_t p = 0;
    const std::size_t n = text.size();
    while (p < n && isBlankOrControl(text[p])) ++p;
    while (p < n) {
        std::string item;
        if (text[p] == kQuote) {
            ++p;
            while (p < n) {
                if (text[p] == kQuote) {
                    // Must be tested before the closing quote: in "a""b" the pair adds one quote
                    // and the item goes on, giving a"b.
                    if (p + 1 < n && text[p + 1] == kQuote) {
                        item += kQuote;
                        p += 2;
                        continue;
                    }
                    ++p;  // the closing quote
                    break;
                }
                item += text[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < n && !isBlankOrControl(text[p]) && text[p] != kDelimiter) ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        while (p < n && isBlankOrControl(text[p])) ++p;
        // The comma is optional between items, so a b gives two items just as a,b does.
        if (p < n && text[p] == kDelimiter) {
            // The loop ends with the text, so the item after a final comma is added here: "a,"
            // gives "a" and an empty item.
            if (p + 1 == n) items.emplace_back();
            ++p;
            while (p < n && isBlankOrControl(text[p])) ++p;
        }
    }
    return items;
}

void setRowText(TextGrid& grid, int row, std::string_view text) {
    // The items are copies, so the text may even point into the row being replaced.
    std::vector<std::string> items = splitRowText(text);
    // From the last column back, so that a new row is sized once.
    for (int c = grid.colCount() - 1; c >= 0; --c) {
        const auto i = static_cast<std::size_t>(c);
        // Cells past the last item are really emptied: with three columns, "a" leaves two empty
        // cells, but "a,," leaves two cells of one blank.
        if (i >= items.size())
            grid.setCell(c, row, std::string());
        else if (items[i].empty())
            grid.setCell(c, row, std::string(" "));
        else
            grid.setCell(c, row, std::move(items[i]));
    }
}

}  // namespace revalor
