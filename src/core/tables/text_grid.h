#pragma once
// A rectangle of text cells addressed (column, row) from (0, 0): the
// in-memory form of index tables, request tables and statements.
// Lowering the row or column count hides cells without erasing them: they
// reappear when the count grows again.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace revalor {

class TextGrid {
public:
    TextGrid(int columns = 1, int rows = 1);

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    void setColCount(int columns);
    void setRowCount(int rows);

    // Cells never written, and cells outside the stored area, are empty.
    const std::string& cell(int column, int row) const;
    // The cells stored for a row, from column 0: fewer than the column count
    // when its last cells were never written (they are empty), possibly
    // more. For writers that read a whole row.
    std::span<const std::string> storedRow(int row) const;
    // Writes a cell; a cell beyond the current counts is kept for when the
    // counts grow.
    void setCell(int column, int row, std::string text);

    // Every stored cell emptied; the counts stay.
    void clear();
    // The same, but for the first `columns` cells of row 0, which stay.
    void clearKeepingRowZero(int columns);
    // The whole row (all stored columns) emptied.
    void clearRow(int row);

    // The row count grows by one; every row from `row` to the old last row
    // moves one row down and `row` becomes empty.
    void insertRow(int row);
    // Every row after `row` moves one row up; the row count shrinks by one
    // when `row` is an existing row.
    void removeRow(int row);

    friend bool operator==(const TextGrid& a, const TextGrid& b);

private:
    void ensureRows(int rows);

    int cols_;
    int rows_;
    std::vector<std::vector<std::string>> cells_;  // [row][column], may exceed the counts
};

// A cell that shows nothing: empty or blanks only (saved files give every
// empty grid cell back as one blank).
bool isBlankCell(std::string_view text);

// The row operations of the wizards' "Inserir Linha" and "Excluir Linha".
void InsereLinha(TextGrid& grid, int linha);
void RemoveLinha(TextGrid& grid, int linha);

}  // namespace revalor
