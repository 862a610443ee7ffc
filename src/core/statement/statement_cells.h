#pragma once
// The cell writers both calculation methods' statements share: amounts
// written "#,##0.00", bold markup, cells that grow the statement as they are
// written, the month-by-month percentage text and the cut after the last
// amount.
#include <string>
#include <string_view>

#include "core/tables/lookup.h"
#include "core/tables/text_grid.h"
#include "core/text/numbers.h"

namespace revalor {

// Every statement has seven columns; column 6 holds the amounts.
inline constexpr int kStatementColumns = 7;
inline constexpr int kAmountColumn = 6;

// The refusal of an amount that is not finite or is beyond what the report
// writes (kLargestWritableAmount), wherever a statement meets one.
inline constexpr const char* kUnwritableAmountMessage =
    "Valor inválido no demonstrativo: um valor calculado não cabe no relatório";

// An amount as every statement writes it: "#,##0.00", halves away from zero;
// one beyond what the report writes stops with kUnwritableAmountMessage.
std::string money(long double value);

// The value a total adds for an amount the statement printed (money(), bold
// or not): the printed text read back with the method's reader. Totals add
// these values, so they add every amount rounded to the cent exactly as it
// is printed.
long double amountAsPrinted(std::string_view printed, NumberReader reader);

// A text a statement writes and the value amountAsPrinted reads from it.
struct PrintedNumber {
    std::string text;
    long double value;
};

// money() with the value its text reads back as.
PrintedNumber printedMoney(long double value, NumberReader reader);
// A month's percentage in a month-by-month statement, "#,#0.0000" + "%",
// with the value its text reads back as.
PrintedNumber printedPercent(long double percent, NumberReader reader);

// One month row of a month-by-month statement: its percentage, the value
// after it and that value as read back.
struct MonthGrowth {
    std::string percent;  // column 4
    std::string value;    // column 6
    long double number;   // column 6 read back
};

// The value before grown by the percentage as written, then divided by the
// lookup divisor and written as an amount.
MonthGrowth grownByPercent(long double percent, long double before, long double divisor, NumberReader reader);

// "<b>" + text + "</b>".
std::string bold(const std::string& text);

// How a statement's row count follows its writes.
enum class RowGrowth {
    AsWritten,  // a cell below the last row grows the statement to hold it
    Kept,       // the row count is set by the caller once the statement ends
};

// Writes a cell, growing the statement to hold its row.
void put(TextGrid& smes, int column, int row, std::string text);

// Writes a cell; the statement grows only with RowGrowth::AsWritten.
void writeCell(TextGrid& smes, int column, int row, std::string text, RowGrowth growth);

// Empties every row of the statement but row 0, which keeps its cells as
// they are (as read from the calculation file), and cuts it to rows 0 and 1
// of seven columns.
void restartKeepingRowZero(TextGrid& smes);

// Cuts the statement after its last row with an amount.
void cutAfterLastAmount(TextGrid& smes);

// The lookup divisor as a number, parsed again only when its text changes
// (a month-by-month statement reads it once per month row).
class DivisorReader {
public:
    DivisorReader(const LookupDivisor& divisor, NumberReader reader) : divisor_(divisor), reader_(reader) {}
    long double value();

private:
    const LookupDivisor& divisor_;
    NumberReader reader_;
    std::string text_ = "1";
    long double value_ = 1;
};

}  // namespace revalor
