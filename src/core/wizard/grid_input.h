#pragma once
// Filling the wizards' grids in bulk: rows pasted from a spreadsheet, a
// generated series of monthly installments, and a mark set or cleared on
// every filled row at once. UI-free: the screens pass the clipboard text and
// the typed fields, and show the messages these rules return or throw.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/text_grid.h"
#include "core/wizard/grid_rules.h"

namespace revalor {

// --- Cells in the forms spreadsheets give ---

// A date "dd/mm/aaaa", "d/m/aa" (two-digit years as typed dates read them),
// with "/", "-" or "." between the parts, or "aaaa-mm-dd"; it must be a real
// calendar date. Returns "dd/mm/aaaa", or nothing when the text is not one.
std::optional<std::string> readSpreadsheetDate(std::string_view text);

// An amount "1234,5", "1.234,56", "R$ 1.234,56", "-1.234,56" or, from an
// English spreadsheet, "1234.56" / "1,234.56". A lone "." followed by exactly
// three digits is a thousands separator ("1.234" is one thousand two hundred
// and thirty-four); otherwise a lone "." or "," is the decimal point. Returns
// the amount written the program's way ("1.234,56", at least two decimals,
// every typed decimal kept), or nothing when the text is not an amount.
std::optional<std::string> readSpreadsheetValue(std::string_view text);

// A mark: "Sim", "S", "X" mean marked ("Sim"); "Não", "Nao", "N" and an
// empty cell mean not marked (""); case is ignored. Nothing for other texts.
std::optional<std::string> readSpreadsheetMark(std::string_view text);

// --- Pasting ---

struct PasteOutcome {
    int pastedRows = 0;
    // The lines (counted from 1) that could not be read, each with why.
    std::vector<std::pair<int, std::string>> refusedLines;
    // One message listing the refused lines; empty when every line was read.
    std::string message() const;
};

// Pastes TAB-separated rows (date, value, description, then the grid's mark
// columns) into `grid` from data row `fromRow` on, overwriting the rows it
// reaches and growing the grid as needed. Lines that do not read are not
// pasted and leave no gap; blank lines are skipped. Cells past the grid's
// last column are ignored; missing cells are left empty, except that a line
// without any mark cell gets the marks of a new row (markNewRow).
PasteOutcome pasteRows(TextGrid& grid, const GridShape& shape, int fromRow, std::string_view text);

// What Ctrl+V does at the grid's cursor: one cell of text (one line, no
// TAB) goes into the selected cell, read as a date, an amount or a mark in
// those columns (and refused, with the grid untouched, when it does not
// read as one); anything else is pasted as rows from the cursor's row on.
PasteOutcome pasteAtCursor(TextGrid& grid, const GridShape& shape, const GridCursor& cursor, std::string_view text);

// --- Generating installments ---

// The fields of "Gerar parcelas…", as typed.
struct InstallmentSeries {
    std::string firstDue;     // first due date
    std::string lastDue;      // last due date, or
    std::string count;        // number of installments (one of the two)
    std::string value;        // value of each installment
    std::string dayOfMonth;   // empty: the first due date's day
    std::string description;  // description of each installment
    bool numbered = false;    // description followed by "1", "2", ...
    // The marks, at first those of a new row (markNewRow).
    bool interest = true;     // "Aplicar Juros"
    bool fine = false;        // "Aplicar Multa"
    bool correction = true;   // "Aplicar Correção"
};

// The most installments one series may hold (a century of months).
inline constexpr int kMaxGeneratedInstallments = 1200;

// The due dates of the series: one a month on the chosen day clamped to
// each month's length, from the first due date on (a day earlier in that
// month than the first due date starts the series a month later), up to
// the last due date or for `count` installments. Fails with a Portuguese UserError naming the field
// that does not read.
std::vector<std::string> seriesDueDates(const InstallmentSeries& series);

// Appends the series below the grid's last row with a date (reusing empty
// rows there, growing the grid as needed). Returns the number of rows
// written. Fails, with the grid untouched, as seriesDueDates does or when
// the value does not read.
int appendSeries(TextGrid& grid, const GridShape& shape, const InstallmentSeries& series);

// --- Marks ---

// A click on the header of a mark column: when every data row with a date
// has the mark, it is cleared on all of them; otherwise every such row gets
// it. Returns whether any cell changed.
bool toggleMarkColumn(TextGrid& grid, const GridShape& shape, int column);

}  // namespace revalor
