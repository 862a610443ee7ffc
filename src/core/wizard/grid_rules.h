#pragma once
// The editing rules of the wizards' two user grids, the installments grid
// (`SValores`: date, value, description and three "Sim" flag columns) and
// the court-costs grid (`SCustas`: date, value, description). Both have a
// header in row 0 and data rows from row 1; column 0 holds the date.
// Both calculation methods use the same grids and these same rules.
#include <string>

#include "core/tables/text_grid.h"

namespace revalor {

// Where a grid keeps its flag cells, which column is its last and how its
// dates are read.
struct GridShape {
    int lastColumn;
    int firstFlagColumn;  // flag columns are firstFlagColumn..lastFlagColumn
    int lastFlagColumn;   // (an empty range when the grid has none)
    // Dates read as typed dates (typedDate: "1/8/2023" is written
    // "01/08/2023"); otherwise as the older program read them, where a
    // one-digit day or month fails with the conversion message.
    bool typedDates = false;

    bool isFlagColumn(int column) const { return column >= firstFlagColumn && column <= lastFlagColumn; }
};

// "Data", "Valor", "Descrição", "Aplicar Juros", "Aplicar Multa", "Aplicar Correção".
inline constexpr GridShape kInstallmentsGrid{5, 3, 5};
// "Data", "Valor", "Descrição".
inline constexpr GridShape kCostsGrid{2, 0, -1};
// "Data", "Valor", "Descrição" of the payments, read as typed dates.
inline constexpr GridShape kPaymentsGrid{2, 0, -1, true};

// The installments grid's mark columns.
inline constexpr int kInterestMarkColumn = 3;    // "Aplicar Juros"
inline constexpr int kFineMarkColumn = 4;        // "Aplicar Multa"
inline constexpr int kCorrectionMarkColumn = 5;  // "Aplicar Correção"

// The selected cell of a grid.
struct GridCursor {
    int column = 0;
    int row = 1;
};

// Number of data rows (rows below the header).
inline int dataRowCount(const TextGrid& grid) { return grid.rowCount() - 1; }

// Grows the grid by one row at the bottom and empties that row, so that a
// new row never shows cells the grid kept from earlier rows.
void appendEmptyRow(TextGrid& grid);

// A row made in the wizard (a date typed into an empty row, a line pasted
// without mark cells, a generated installment) starts with "Sim" in
// "Aplicar Juros" and "Aplicar Correção"; "Aplicar Multa" stays empty. A
// grid without those mark columns is left alone; rows read from a file keep
// their marks as written.
void markNewRow(TextGrid& grid, const GridShape& shape, int row);

// A cell typed in the grid: the text goes into the cell, and a date that
// exists typed into a data row without any mark whose date was empty or did
// not exist gives that row the marks of a new row: a row first typed with a
// date that does not exist gets them once its date is corrected, unless the
// user set a mark meanwhile.
void typeCellRule(TextGrid& grid, const GridShape& shape, int column, int row, const std::string& text);

// A click on a flag cell of a data row whose date is filled switches it
// between "Sim" and nothing (any other text becomes nothing). Clicks on
// other cells, on the header or on rows without a date change nothing.
// Returns whether the cell changed.
bool toggleFlagCell(TextGrid& grid, const GridShape& shape, int column, int row);

// Selecting a cell outside the date column: a filled date of that row is
// normalised (a date that does not exist stays as typed); an unfilled one is emptied together with the row's flag cells
// (value and description stay). Selecting in the date column or on the
// header changes nothing. A filled date that cannot be read fails with the
// conversion message.
void selectCellRule(TextGrid& grid, const GridShape& shape, int column, int row);

// The Tab key in the last column of the last row appends an empty row.
// Returns whether a row was appended.
bool tabKeyRule(TextGrid& grid, const GridShape& shape, int column, int row);

// Leaving the grid: every data row whose date is filled gets its date
// normalised (a date that does not exist stays as typed); every other data row is emptied entirely. The normalised
// dates are worked out before any cell changes, so a date that cannot be
// read fails with the grid left as it was. The shape says only how the
// dates are read.
void leaveGridRule(TextGrid& grid, const GridShape& shape = kInstallmentsGrid);

// "Inserir Linha": an empty row directly below the current row.
void insertRowBelow(TextGrid& grid, GridCursor& cursor);

// "Excluir Linha": removes the current row while the grid has more than one
// data row; the cursor stays on a data row. Returns whether a row went.
bool deleteCurrentRow(TextGrid& grid, GridCursor& cursor);

// "Repetir": copies a row one month later into the next row, driven by the
// repeat cursor (the row of the last cell selected in either grid):
// 1. when the current row is 1, one row is appended, row 2 gets row 1's date
//    plus one month (when row 1's date is filled) and row 1's value and
//    description, row 2 becomes current and the repeat cursor becomes 2;
// 2. then, when the repeat cursor k is above 2: if the grid has exactly k
//    rows one is appended; row k gets row k-1's date plus one month (when
//    filled) and row k-1's value and description, and becomes current;
// 3. the repeat cursor increases by one.
// Flag cells are not copied. A filled date that cannot be read fails with
// the conversion message before anything changes.
void repeatRow(TextGrid& grid, GridCursor& cursor, int& repeatCursor);

// The data rows (from row 1) emptied and the grid cut or grown to `rows`
// rows, its header row kept.
void resetDataRows(TextGrid& grid, int rows);

// A new calculation's interest period table: every row below the header
// emptied, "Sim" and "Não" in columns 3 and 4 of rows 1 and 2, and only
// row 1 in use, so row 2 keeps the two texts, hidden, for when a second
// period row is shown.
void resetPeriodTable(TextGrid& table);

}  // namespace revalor
