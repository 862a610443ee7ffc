#include "core/statement/statement_cells.h"

#include <utility>
#include <vector>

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

void restartKeepingRowZero(TextGrid& smes) {
    smes.setColCount(kStatementColumns);
    std::vector<std::string> rowZero(kStatementColumns);
    for (int c = 0; c < kStatementColumns; ++c) rowZero[static_cast<std::size_t>(c)] = smes.cell(c, 0);
    smes.clear();
    for (int c = 0; c < kStatementColumns; ++c) smes.setCell(c, 0, std::move(rowZero[static_cast<std::size_t>(c)]));
    smes.setRowCount(2);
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
