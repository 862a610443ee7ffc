/*
 * Stores text cells in rows of uneven length, apart from the column and row counts that say how
 * much of them is visible. Reading never allocates: a cell without storage reads as empty. Writing
 * grows the storage on demand, while the count setters leave it alone, so hidden text survives
 * until a row is cleared or overwritten. Row insertion and removal first bring the storage up to
 * the row count, then copy rows inside it.
 */
#include "core/tables/text_grid.h"

#include <algorithm>

namespace revalor {
namespace {
// cell returns a reference, so the empty answer needs a string that outlives the call.
const std::string kEmpty;
}

TextGrid::TextGrid(int columns, int rows) : cols_(std::max(columns, 1)), rows_(std::max(rows, 1)) {}

void TextGrid::setColCount(int columns) { cols_ = std::max(columns, 1); }
void TextGrid::setRowCount(int rows) { rows_ = std::max(rows, 1); }

const std::string& TextGrid::cell(int column, int row) const {
    if (row < 0 || column < 0 || row >= static_cast<int>(cells_.size())) return kEmpty;
    const auto& r = cells_[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(r.size())) return kEmpty;
    return r[static_cast<std::size_t>(column)];
}

std::span<const std::string> TextGrid::storedRow(int row) const {
    if (row < 0 || row >= static_cast<int>(cells_.size())) return {};
    return cells_[static_cast<std::size_t>(row)];
}

void TextGrid::setCell(int column, int row, std::string text) {
    if (row < 0 || column < 0) return;
    if (row >= static_cast<int>(cells_.size())) {
        // An empty cell without storage already reads as empty, so nothing is allocated for it.
        if (text.empty()) return;
        cells_.resize(static_cast<std::size_t>(row) + 1);
    }
    auto& r = cells_[static_cast<std::size_t>(row)];
    if (column >= static_cast<int>(r.size())) {
        if (text.empty()) return;
        // A row is written left to right: room for all its columns at once.
        r.resize(static_cast<std::size_t>(std::max(column + 1, cols_)));
    }
    r[static_cast<std::size_t>(column)] = std::move(text);
}

void TextGrid::clear() { cells_.clear(); }

void TextGrid::clearKeepingRowZero(int columns) {
    std::vector<std::string> rowZero;
    // Row 0 is moved out before the clear destroys it; the resize below then cuts it to the wanted
    // columns or pads it with empty cells.
    if (!cells_.empty()) rowZero = std::move(cells_.front());
    cells_.clear();
    if (columns <= 0 || rowZero.empty()) return;
    rowZero.resize(static_cast<std::size_t>(columns));
    cells_.push_back(std::move(rowZero));
}

bool isBlankCell(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

void TextGrid::clearRow(int row) {
    if (row >= 0 && row < static_cast<int>(cells_.size())) cells_[static_cast<std::size_t>(row)].clear();
}

void TextGrid::ensureRows(int rows) {
    if (rows > static_cast<int>(cells_.size())) cells_.resize(static_cast<std::size_t>(rows));
}

// Only the rows within the row count move; hidden rows beyond it stay where
// they are, as the grids of the wizards expect.
void TextGrid::insertRow(int row) {
    if (row < 0) return;
    ++rows_;
    ensureRows(rows_);
    // Copies from the bottom up, so each row is read before it is overwritten. Inserting at 1 in a
    // grid of 3 rows copies 2 to 3, then 1 to 2, and empties 1.
    for (int i = rows_ - 1; i > row; --i)
        cells_[static_cast<std::size_t>(i)] = cells_[static_cast<std::size_t>(i - 1)];
    if (row < rows_) cells_[static_cast<std::size_t>(row)].clear();
}

void TextGrid::removeRow(int row) {
    if (row < 0) return;
    ensureRows(rows_);
    for (int i = row; i + 1 < rows_; ++i)
        cells_[static_cast<std::size_t>(i)] = cells_[static_cast<std::size_t>(i + 1)];
    // The old last row keeps its text in storage, now just beyond the count. A single row keeps
    // the count at 1.
    if (row < rows_) rows_ = std::max(rows_ - 1, 1);
}

bool operator==(const TextGrid& a, const TextGrid& b) {
    // Equality covers the visible rectangle only: hidden text is ignored, and a cell never written
    // equals one written as empty.
    if (a.cols_ != b.cols_ || a.rows_ != b.rows_) return false;
    for (int r = 0; r < a.rows_; ++r)
        for (int c = 0; c < a.cols_; ++c)
            if (a.cell(c, r) != b.cell(c, r)) return false;
    return true;
}

void InsereLinha(TextGrid& grid, int linha) { grid.insertRow(linha); }
void RemoveLinha(TextGrid& grid, int linha) { grid.removeRow(linha); }

}  // namespace revalor
