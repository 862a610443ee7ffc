/*
 * Formats the numbers of a statement and writes, clears and trims its cells. Amounts pass a range
 * check before the mask turns them into text, and the printed variants return that text together
 * with the value it reads back as, so that later arithmetic works on what the reader sees.
 */
#include "core/statement/statement_cells.h"

#include <utility>
#include <vector>

#include "core/tables/table_check.h"
#include "core/text/number_format.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

const NumberMask& moneyMask() {
    static const NumberMask mask("#,##0.00");
    return mask;
}

const NumberMask& percentMask() {
    static const NumberMask mask("#,#0.0000");
    return mask;
}

// The written value when the writer knows it, else the text read back.
PrintedNumber printed(WrittenNumber written, NumberReader reader) {
    // The value has to be taken before the next line moves the text away.
    const long double value = written.value ? *written.value : amountAsPrinted(written.text, reader);
    return {std::move(written.text), value};
}

// Every amount of a statement passes here: one that is not finite or is
// beyond what the report writes stops the computation instead of entering
// a total as "INF" or as a figure of hundreds of digits.
long double writableAmount(long double value) {
    if (!isWritableAmount(value))
        throw UserError(kUnwritableAmountMessage);
    return value;
}

}  // namespace

std::string money(long double value) { return moneyMask().write(writableAmount(value)); }

long double amountAsPrinted(std::string_view printed, NumberReader reader) { return RemovePonto(printed, reader); }

PrintedNumber printedMoney(long double value, NumberReader reader) {
    return printed(moneyMask().writeWithValue(writableAmount(value)), reader);
}

MonthGrowth grownByPercent(long double percent, long double before, long double divisor, NumberReader reader) {
    // The growth uses the rounded percentage, not the raw one. With 0.53333 the text is 0,5333%,
    // so 1000 with divisor 1 grows by 5.333 and is written 1.005,33.
    PrintedNumber applied = printedPercent(percent, reader);
    PrintedNumber value = printedMoney((applied.value * before / 100 + before) / divisor, reader);
    return {std::move(applied.text), std::move(value.text), value.value};
}

std::string bold(const std::string& text) { return "<b>" + text + "</b>"; }

PrintedNumber printedPercent(long double percent, NumberReader reader) {
    PrintedNumber p = printed(percentMask().writeWithValue(percent), reader);
    // The sign is added after the value was settled, so the reader never has to parse it.
    p.text += '%';
    return p;
}

void put(TextGrid& smes, int column, int row, std::string text) {
    if (smes.rowCount() < row + 1) smes.setRowCount(row + 1);
    smes.setCell(column, row, std::move(text));
}

void writeCell(TextGrid& smes, int column, int row, std::string text, RowGrowth growth) {
    if (growth == RowGrowth::AsWritten)
        put(smes, column, row, std::move(text));
    else
        smes.setCell(column, row, std::move(text));
}

void restartKeepingRowZero(TextGrid& smes) {
    smes.setColCount(kStatementColumns);
    smes.clearKeepingRowZero(kStatementColumns);
    smes.setRowCount(2);
}

void cutAfterLastAmount(TextGrid& smes) {
    // When no row has an amount, last ends at -1 and the statement is cut to zero rows.
    int last = smes.rowCount() - 1;
    while (last >= 0 && smes.cell(kAmountColumn, last).empty()) --last;
    smes.setRowCount(last + 1);
}

long double DivisorReader::value() {
    // The cache starts as "1" with value 1, so a divisor that still reads "1" is never parsed. The
    // two members must change together.
    if (divisor_.text != text_) {
        text_ = divisor_.text;
        value_ = RemovePonto(text_, reader_);
    }
    return value_;
}

}  // namespace revalor
