// The month-by-month statement of the current method: for every installment
// its line, then one row per month from its due date to the target date with
// the month's index percentage and the value after that month, a final row at
// the target date (never below the nominal value when the floor is set), its
// interest lines and its fine; then the subtotal, the
// attorney fees, the fine of Art. 475-J and the total.
//
// Every value is written "#,##0.00" and the next row starts from the written
// value read back, so each month's value is rounded to the cent.
#include <string>
#include <utility>

#include "core/correction/factors.h"
#include "core/correction/nominal_floor.h"
#include "core/current/calculation.h"
#include "core/current/payments.h"
#include "core/current/interest_modes.h"
#include "core/statement/closing_lines.h"
#include "core/statement/statement_cells.h"
#include "core/tables/lookup.h"
#include "core/text/dates.h"
#include "core/text/html_text.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

long double readNumber(std::string_view text) { return RemovePonto(text, NumberReader::Current); }

MonthGrowth unchanged(long double before, const std::string& beforeText) {
    return {"0%", beforeText, before};
}

// Writes the rows of one installment from row `first` on and returns the row
// of its last line (the single line or the final row) and its corrected
// value.
class InstallmentRows {
public:
    InstallmentRows(CurrentMethodCalculation& calc, DivisorReader& divisor) : calc_(calc), divisorNumber_(divisor) {}

    std::pair<int, long double> write(int i, int first) {
        const CurrentMethodRequest& r = calc_.request;
        const TextGrid& values = r.SValores;
        TextGrid& smes = calc_.request.Smes;
        const std::string& dueTyped = values.cell(0, i);
        const PrintedNumber nominal = printedMoney(readNumber(values.cell(1, i)), NumberReader::Current);
        const std::string& valueText = nominal.text;
        const std::string description = bold(escapeHtml(values.cell(2, i)));
        const Date due = StrToDate(validadata(dueTyped));
        const Date target = StrToDate(validadata(r.Datafinal));

        if (due == target) {
            smes.setCell(6, first, valueText);
            smes.setCell(0, first, description);
            smes.setCell(1, first, dueTyped);
            smes.setCell(2, first, valueText);
            return {first, nominal.value};
        }

        smes.setCell(6, first, valueText);
        smes.setCell(0, first, description);
        smes.setCell(1, first, dueTyped);
        smes.setCell(2, first, valueText);
        smes.setCell(3, first, "X");
        smes.setCell(4, first, "0%");

        const bool corrects = values.cell(5, i) == "Sim";
        MonthStarts monthStart(due);
        std::string previousDate = validadata(dueTyped);
        std::string before = valueText;
        long double beforeNumber = nominal.value;
        int row = first;
        for (int month = 1;; ++month) {
            ++row;
            monthStart.next();
            const Date rowDate = monthStart.date();
            const bool followsInstallmentLine = month == 1;
            long double index = 0;
            if (corrects) {
                index = readNumber(devolveindice(calc_.shared.indice, previousDate, calc_.divisor));
            } else {
                calc_.divisor.reset();
            }

            if (rowDate > target) {
                MonthGrowth last = finalRow(index, corrects && !followsInstallmentLine, before, beforeNumber);
                // With the nominal-value floor the closing row carries at
                // least the installment's nominal value.
                if (corrects && nominalFloorLifts(r.CValorNominal, last.number, nominal.value, calc_.shared.indice,
                                                  dueTyped, r.Datafinal)) {
                    last.value = valueText;
                    last.number = nominal.value;
                }
                smes.setCell(6, row, bold(last.value));
                smes.setCell(1, row, bold(r.Datafinal));
                smes.setCell(2, row, before);
                smes.setCell(3, row, "X");
                smes.setCell(4, row, last.percent);
                return {row, last.number};
            }

            MonthGrowth next = unchanged(beforeNumber, before);
            if (corrects) {
                long double percent = index;
                // Pro rata counts the first month from the due date's day; a
                // month that starts on its first day counts whole.
                if (r.Ccalprorata && previousDate.compare(0, 3, "01/") != 0)
                    percent = devolveprorata(previousDate, index);
                next = grownByPercent(percent, beforeNumber, divisorNumber_.value(), NumberReader::Current);
            }
            std::string dateText = monthStart.text();
            smes.setCell(6, row, next.value);
            smes.setCell(1, row, dateText);
            smes.setCell(2, row, std::move(before));
            smes.setCell(3, row, "X");
            smes.setCell(4, row, std::move(next.percent));
            previousDate = std::move(dateText);
            before = std::move(next.value);
            beforeNumber = next.number;
        }
    }

private:
    // The row at the target date. Without pro rata it restates the value at
    // the start of the target's month. With pro rata it adds the days of
    // that month up to the target's day, when the row before it is the
    // month's first day; an installment due in the target's month or later
    // keeps its value, as the percentual factor does within one month.
    MonthGrowth finalRow(long double index, bool growsToTheDay, const std::string& before, long double beforeNumber) {
        const CurrentMethodRequest& r = calc_.request;
        if (!r.Ccalprorata || !growsToTheDay) return unchanged(beforeNumber, before);
        return grownByPercent(devolveprorata2(validadata(r.Datafinal), index), beforeNumber, divisorNumber_.value(),
                              NumberReader::Current);
    }

    CurrentMethodCalculation& calc_;
    DivisorReader& divisorNumber_;
};

}  // namespace

void page3mesames(CurrentMethodCalculation& calc) {
    CurrentMethodRequest& r = calc.request;
    // Payments and the art. 523 fine are refused here, with their message.
    if (usesImputation(r)) {
        imputationStatement(calc);
        return;
    }
    TextGrid& smes = r.Smes;
    smes.clear();
    smes.setColCount(kStatementColumns);

    int cursor = -1;
    long double runningTotal = 0;
    int installments = 0;
    const InterestKind moratory = moratoryKind(r);
    const InterestKind compensatory = compensatoryKind(r);
    DivisorReader divisor(calc.divisor, NumberReader::Current);
    InstallmentRows installmentRows(calc, divisor);

    for (int i = 1; i < r.SValores.rowCount() && checkinteiro(r.SValores.cell(1, i)); ++i) {
        ++installments;

        const auto [lastRow, corrected] = installmentRows.write(i, cursor + 1);
        cursor = lastRow;
        const int installmentRow = lastRow;  // the interest lines take their base from it
        ++cursor;                            // an empty row before the interest lines

        long double installmentTotal = addInterestLines(calc, moratory, compensatory, i, installmentRow, cursor);
        installmentTotal += corrected;
        runningTotal += installmentTotal;

        if (chargesFine(r, i)) {
            const std::string fine = fineAmount(r, installmentTotal, corrected, NumberReader::Current);
            smes.setCell(0, cursor + 1, fineLabel(r));
            smes.setCell(kAmountColumn, cursor + 1, bold(fine));
            runningTotal += amountAsPrinted(fine, NumberReader::Current);
            ++cursor;
        }
        ++cursor;  // an empty row separates installments
    }

    // The total closes the statement, also when the court costs follow.
    const int totalRow = writeClosingLines(smes, r, calc.shared.indice, installments, runningTotal, cursor,
                                           {NumberReader::Current, RowGrowth::Kept, totalLabel(r.Datafinal, true)});
    smes.setRowCount(totalRow + 1);
}

}  // namespace revalor
