#include "core/wizard/grid_rules.h"

#include <optional>
#include <string>
#include <vector>

#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/wizard/finish_checks.h"

namespace revalor {
namespace {

const char* const kYes = "Sim";

bool isDataRow(const TextGrid& grid, int row) { return row >= 1 && row < grid.rowCount(); }

// A filled date as the grid keeps it: a two-digit year written out; a date
// that does not exist (32/13/2020, 30/02/2021) stays as typed, for the user
// to correct, and never becomes another date. A grid of typed dates also
// writes out a one-digit day or month.
std::string normalisedDate(const std::string& date, const GridShape& shape) {
    const std::optional<Date> typed = typedDate(date);
    if (!typed) return date;
    return shape.typedDates ? DateToStr(*typed) : validadata(date);
}

// Row `from`'s date one month later, or nothing when that date is not filled.
std::optional<std::string> dateOneMonthLater(const TextGrid& grid, int from) {
    const std::string& date = grid.cell(0, from);
    if (!checkinteiro(date)) return std::nullopt;
    return DateToStr(IncMonth(StrToDate(date), 1));
}

// Row `to` gets the shifted date (when there is one) and row `from`'s value
// and description.
void copyRowOneMonthLater(TextGrid& grid, int from, int to, const std::optional<std::string>& date) {
    if (date) grid.setCell(0, to, *date);
    grid.setCell(1, to, grid.cell(1, from));
    grid.setCell(2, to, grid.cell(2, from));
}

}  // namespace

void appendEmptyRow(TextGrid& grid) {
    grid.setRowCount(grid.rowCount() + 1);
    grid.clearRow(grid.rowCount() - 1);
}

void markNewRow(TextGrid& grid, const GridShape& shape, int row) {
    if (!isDataRow(grid, row)) return;
    for (int column : {kInterestMarkColumn, kCorrectionMarkColumn})
        if (shape.isFlagColumn(column)) grid.setCell(column, row, kYes);
}

void typeCellRule(TextGrid& grid, const GridShape& shape, int column, int row, const std::string& text) {
    if (!isDataRow(grid, row) || column < 0 || column > shape.lastColumn) return;
    // A row becomes a new row when its date first exists: typed into an
    // empty date, or correcting one that does not exist.
    auto exists = [](const std::string& date) { return checkinteiro(date) && typedDateError(date).empty(); };
    bool fresh = column == 0 && !exists(grid.cell(0, row)) && exists(text);
    for (int c = shape.firstFlagColumn; c <= shape.lastFlagColumn; ++c) fresh = fresh && grid.cell(c, row).empty();
    grid.setCell(column, row, text);
    if (fresh) markNewRow(grid, shape, row);
}

bool toggleFlagCell(TextGrid& grid, const GridShape& shape, int column, int row) {
    if (!shape.isFlagColumn(column) || !isDataRow(grid, row)) return false;
    if (!checkinteiro(grid.cell(0, row))) return false;
    grid.setCell(column, row, grid.cell(column, row).empty() ? kYes : "");
    return true;
}

void selectCellRule(TextGrid& grid, const GridShape& shape, int column, int row) {
    if (column == 0 || !isDataRow(grid, row)) return;
    const std::string& date = grid.cell(0, row);
    if (checkinteiro(date)) {
        grid.setCell(0, row, normalisedDate(date, shape));
        return;
    }
    grid.setCell(0, row, "");
    for (int c = shape.firstFlagColumn; c <= shape.lastFlagColumn; ++c) grid.setCell(c, row, "");
}

bool tabKeyRule(TextGrid& grid, const GridShape& shape, int column, int row) {
    if (column != shape.lastColumn || row != grid.rowCount() - 1) return false;
    appendEmptyRow(grid);
    return true;
}

void leaveGridRule(TextGrid& grid, const GridShape& shape) {
    std::vector<std::optional<std::string>> dates;
    for (int r = 1; r < grid.rowCount(); ++r) {
        const std::string& date = grid.cell(0, r);
        dates.push_back(checkinteiro(date) ? std::optional<std::string>(normalisedDate(date, shape)) : std::nullopt);
    }
    for (int r = 1; r < grid.rowCount(); ++r) {
        const auto& date = dates[static_cast<std::size_t>(r - 1)];
        if (date)
            grid.setCell(0, r, *date);
        else
            grid.clearRow(r);
    }
}

void insertRowBelow(TextGrid& grid, GridCursor& cursor) {
    const int below = (cursor.row < 1 ? 1 : cursor.row) + 1;
    InsereLinha(grid, below < grid.rowCount() ? below : grid.rowCount());
}

bool deleteCurrentRow(TextGrid& grid, GridCursor& cursor) {
    if (dataRowCount(grid) <= 1 || !isDataRow(grid, cursor.row)) return false;
    RemoveLinha(grid, cursor.row);
    if (cursor.row > grid.rowCount() - 1) cursor.row = grid.rowCount() - 1;
    return true;
}

void repeatRow(TextGrid& grid, GridCursor& cursor, int& repeatCursor) {
    if (cursor.row == 1) {
        const auto date = dateOneMonthLater(grid, 1);
        appendEmptyRow(grid);
        copyRowOneMonthLater(grid, 1, 2, date);
        cursor.row = 2;
        repeatCursor = 2;
    }
    const int k = repeatCursor;
    if (k > 2) {
        // Row k - 1 must be a row of the grid; a cursor left on a row the
        // installments grid does not have (selected in the other grid)
        // repeats nothing.
        if (k > grid.rowCount()) return;
        const auto date = dateOneMonthLater(grid, k - 1);
        if (grid.rowCount() == k) appendEmptyRow(grid);
        copyRowOneMonthLater(grid, k - 1, k, date);
        cursor.row = k;
        repeatCursor = k;
    }
    ++repeatCursor;
}

void resetDataRows(TextGrid& grid, int rows) {
    // Rows a grown grid shows again are emptied too.
    if (rows > grid.rowCount()) grid.setRowCount(rows);
    for (int r = 1; r < grid.rowCount(); ++r) grid.clearRow(r);
    grid.setRowCount(rows);
}

void resetPeriodTable(TextGrid& table) {
    const int rows = table.rowCount() > 3 ? table.rowCount() : 3;
    for (int r = 1; r < rows; ++r) table.clearRow(r);
    table.setRowCount(3);
    for (int r = 1; r <= 2; ++r) {
        table.setCell(3, r, "Sim");
        table.setCell(4, r, "Não");
    }
    table.setRowCount(2);
}

}  // namespace revalor
