#pragma once
// The row text: the one-line comma form of a table row, as calculation files
// and the older text-layout files store it.
//
// Writing joins the row's cells with ",". A cell holding a blank, a control
// character, a comma or a double quote is enclosed in double quotes with
// every inner double quote doubled; any other cell, the empty one included,
// is written as it is. A row of exactly one empty cell is written as two
// double quotes.
//
// Reading splits the text back into items (see splitRowText) and stores them
// from the first cell on; an empty item is stored as one blank, so that the
// cell counts as used, and items beyond the last column are dropped.
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/text_grid.h"

namespace revalor {

std::string rowText(const std::vector<std::string>& cells);
// The cells 0 .. colCount - 1 of one row of the grid.
std::string rowText(const TextGrid& grid, int row);

// The items of a row text. Blanks and control characters before an item are
// skipped; a quoted item runs to its closing quote (a doubled quote inside
// gives one quote; without a closing quote it runs to the end); an unquoted
// item runs up to the next comma, blank or control character; a comma that
// ends the text adds one empty item.
std::vector<std::string> splitRowText(std::string_view text);

// Replaces the row's cells 0 .. colCount - 1 with the items of the text.
void setRowText(TextGrid& grid, int row, std::string_view text);

}  // namespace revalor
