#include "core/statement/statement_cells.h"

#include <utility>

#include "core/text/number_format.h"

namespace revalor {

std::string money(long double value) { return formatfloatx("#,##0.00", value); }

long double amountAsPrinted(std::string_view printed, NumberReader reader) { return RemovePonto(printed, reader); }

std::string bold(const std::string& text) { return "<b>" + text + "</b>"; }

std::string percentText(long double percent) { return formatfloatx("#,#0.0000", percent) + "%"; }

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

void cutAfterLastAmount(TextGrid& smes) {
    int last = smes.rowCount() - 1;
    while (last >= 0 && smes.cell(kAmountColumn, last).empty()) --last;
    smes.setRowCount(last + 1);
}

long double DivisorReader::value() {
    if (divisor_.text != text_) {
        text_ = divisor_.text;
        value_ = RemovePonto(text_, reader_);
    }
    return value_;
}

}  // namespace revalor
