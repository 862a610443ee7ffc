// Feeds arbitrary text to the row-text reader. The first byte picks a column
// count; the rest is the row text. Writing the items read and splitting
// that again gives the same items, and a grid row read from the text writes
// a row text that reads back to the same cells.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/row_text.h"
#include "core/tables/text_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    if (size == 0) return 0;
    const int columns = 1 + data[0] % 16;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::vector<std::string> items = splitRowText(text);
    if (items.size() > text.size() + 1) __builtin_trap();
    if (splitRowText(rowText(items)) != items) __builtin_trap();

    TextGrid grid(columns, 3);
    grid.setCell(0, 1, "antes");
    setRowText(grid, 1, text);
    const std::vector<std::string> cells = splitRowText(rowText(grid, 1));
    if (static_cast<int>(cells.size()) != columns) __builtin_trap();
    for (int c = 0; c < columns; ++c) {
        const std::string& cell = grid.cell(c, 1);
        if (cells[static_cast<std::size_t>(c)] != cell) __builtin_trap();
        // Every cell within the items holds text; the rest is emptied.
        if ((static_cast<std::size_t>(c) < items.size()) == cell.empty()) __builtin_trap();
    }
    return 0;
}
