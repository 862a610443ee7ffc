// The month-by-month statement of the previous method: every installment
// under a heading row with its description, then its first row at its own
// date, one row per month dated the first of the month with the percentage
// of the month before, and a closing row at the target date; below it the
// interest lines (texts in column 5) and the fine. Then the subtotal, the
// attorney fees, the fine of Art. 475-J and the total.
//
// Every value is written "#,##0.00" and the next row starts from the written
// value read back, and every percentage is used as written with four
// decimals, so each month's value is rounded to the cent.
#include <string>
#include <string_view>
#include <utility>

#include "core/correction/factors.h"
#include "core/interest/primitives.h"
#include "core/previous/calculation.h"
#include "core/previous/interest_rules.h"
#include "core/statement/closing_lines.h"
#include "core/statement/statement_cells.h"
#include "core/tables/lookup.h"
#include "core/text/dates.h"
#include "core/text/html_text.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

// SValores columns.
constexpr int kDateColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kDescriptionColumn = 2;
constexpr int kInterestColumn = 3;
constexpr int kCorrectionColumn = 5;

long double readNumber(std::string_view text) { return RemovePonto(text, NumberReader::Previous); }

// Writes the cells of a first, month or closing row ("X" in column 3). The
// amount column goes first, so that the row's cells are stored at once.
void setMonthRow(TextGrid& smes, int row, std::string date, std::string before, std::string percent,
                 std::string after) {
    smes.setCell(6, row, std::move(after));
    smes.setCell(1, row, std::move(date));
    smes.setCell(2, row, std::move(before));
    smes.setCell(3, row, "X");
    smes.setCell(4, row, std::move(percent));
}

// Where an installment's rows ended.
struct InstallmentRows {
    int lastRow;            // the single row or the closing row
    bool singleRow;         // dated on the target date: no month run
    long double corrected;  // the amount of the last row read back
};

// Writes the first row, the month rows and the closing row of installment i
// of SValores below its heading row.
class MonthRun {
public:
    MonthRun(PreviousMethodCalculation& calc, DivisorReader& divisor) : calc_(calc), divisorNumber_(divisor) {}

    InstallmentRows write(int i, int heading) {
        const PreviousMethodRequest& r = calc_.request;
        TextGrid& smes = calc_.request.Smes;
        const std::string& dueTyped = r.SValores.cell(kDateColumn, i);
        const PrintedNumber nominal =
            printedMoney(readNumber(r.SValores.cell(kValueColumn, i)), NumberReader::Previous);
        const std::string& valueText = nominal.text;
        const Date due = StrToDate(validadata(dueTyped));
        const Date target = StrToDate(validadata(r.Datafinal));
        const int first = heading + 1;

        if (due == target) {
            smes.setCell(6, first, valueText);
            smes.setCell(1, first, dueTyped);
            smes.setCell(2, first, valueText);
            return {first, true, nominal.value};
        }
        setMonthRow(smes, first, dueTyped, valueText, "0%", valueText);

        const bool corrects = r.SValores.cell(kCorrectionColumn, i) == "Sim";
        MonthStarts monthStart(due);
        Date previousDate = due;
        std::string previousDateText = dueTyped;  // column 1 of the row above
        std::string before = valueText;
        long double beforeNumber = nominal.value;
        for (int month = 1;; ++month) {
            const int row = first + month;
            monthStart.next();
            const Date rowDate = monthStart.date();
            // The row dated the first of a month applies the percentage of
            // the month before, whose lookup also sets the divisor.
            long double index = 0;
            if (corrects)
                index = readNumber(devolveindice(calc_.shared.indice, previousDateText, calc_.divisor));
            else
                calc_.divisor.reset();

            if (rowDate > target) {
                MonthGrowth last = closingRow(index, corrects && due < target, before, beforeNumber);
                setMonthRow(smes, row, bold(r.Datafinal), std::move(before), std::move(last.percent),
                            std::move(last.value));
                return {row, false, last.number};
            }

            MonthGrowth next{"0%", before, beforeNumber};
            if (corrects) {
                // Pro rata counts the installment's first month from its day;
                // a month counted from its first day counts whole.
                const long double percent = r.Ccalprorata && previousDate.day() != 1
                                                ? devolveprorata(DateToStr(previousDate), index)
                                                : index;
                next = grownByPercent(percent, beforeNumber, divisorNumber_.value(), NumberReader::Previous);
            }
            std::string dateText = monthStart.text();
            setMonthRow(smes, row, dateText, std::move(before), std::move(next.percent), next.value);
            previousDate = rowDate;
            previousDateText = std::move(dateText);
            before = std::move(next.value);
            beforeNumber = next.number;
        }
    }

private:
    // The row at the target date, starting from the amount of the row above
    // (the start of the target's month, or the installment itself when it
    // falls in that month). Without pro rata it restates that amount in
    // bold. With pro rata it adds the part of the target month's percentage
    // for its days up to the target's day; an installment without
    // correction, or due after the target date, keeps its amount.
    MonthGrowth closingRow(long double targetMonthIndex, bool grows, const std::string& before,
                          long double beforeNumber) {
        const PreviousMethodRequest& r = calc_.request;
        if (!r.Ccalprorata || !grows) return {"0%", bold(before), beforeNumber};
        return grownByPercent(devolveprorata2(validadata(r.Datafinal), targetMonthIndex), beforeNumber,
                              divisorNumber_.value(), NumberReader::Previous);
    }

    PreviousMethodCalculation& calc_;
    DivisorReader& divisorNumber_;
};

// The interest lines of one installment, each block taking the row below
// the cursor after advancing it; the texts go to column 5, the amounts to
// column 6, every amount charged on the installment's corrected amount.
class InterestLines {
public:
    explicit InterestLines(PreviousMethodCalculation& calc) : calc_(calc) {}

    // Returns the sum of the interest amounts written; moves the cursor.
    long double write(int i, long double corrected, int& cursor) {
        const PreviousMethodRequest& r = calc_.request;
        const bool charged = r.SValores.cell(kInterestColumn, i) == "Sim";
        long double total = 0;

        const std::string moratoryStart1 = interestStartDate(r, PreviousInterestPeriod::Moratory1, i, carried_);
        if (charged && r.CAplicajur && checkinteiro(periodRow(r, PreviousInterestPeriod::Moratory1).rate)) {
            ++cursor;
            total += line(PreviousInterestPeriod::Moratory1, i, moratoryStart1, corrected, cursor + 1);
        }

        const std::string moratoryStart2 = interestStartDate(r, PreviousInterestPeriod::Moratory2, i, carried_);
        if (charged && r.CPeriodo && r.CAplicajur) {
            ++cursor;
            if (checkinteiro(periodRow(r, PreviousInterestPeriod::Moratory2).rate))
                total += line(PreviousInterestPeriod::Moratory2, i, moratoryStart2, corrected, cursor + 1);
        }

        if (charged && r.CAplicajurcomp) {
            ++cursor;
            const std::string start1 = interestStartDate(r, PreviousInterestPeriod::Compensatory1, i, carried_);
            if (checkinteiro(periodRow(r, PreviousInterestPeriod::Compensatory1).rate))
                total += line(PreviousInterestPeriod::Compensatory1, i, start1, corrected, cursor + 1);
            const std::string start2 = interestStartDate(r, PreviousInterestPeriod::Compensatory2, i, carried_);
            if (r.CPeriodocomp) {
                ++cursor;
                if (checkinteiro(periodRow(r, PreviousInterestPeriod::Compensatory2).rate))
                    total += line(PreviousInterestPeriod::Compensatory2, i, start2, corrected, cursor + 1);
            }
        }
        return total;
    }

private:
    // One period's line at `row`; returns its amount read back. Every line,
    // compensatory ones too, carries the moratory "(pro-rata)" mark; the
    // Selic sum replaces the first moratory period of simple interest.
    long double line(PreviousInterestPeriod period, int i, const std::string& start, long double base, int row) {
        const PreviousMethodRequest& r = calc_.request;
        const std::string percent = periodPercent(r, period, start);
        std::string text = interestLineText(r, period, i, start, percent, seprorata(r.Cprorata));
        std::string amount = interestAmount(percent, base, calc_.divisor);
        if (selicReplaces(r, period)) {
            const std::string selicStart = selicStartDate(r, i);
            const std::string sum = selicPercent(r, calc_.shared, selicStart);
            text = selicLineText(r, selicStart, sum);
            amount = interestAmount(sum, base, calc_.divisor);
        }
        TextGrid& smes = calc_.request.Smes;
        smes.setCell(5, row, std::move(text));
        smes.setCell(kAmountColumn, row, amount);
        return amountAsPrinted(amount, NumberReader::Previous);
    }

    PreviousMethodCalculation& calc_;
    // The single interest start date of the computation, carried from
    // installment to installment and from period to period.
    std::string carried_;
};

}  // namespace

void page3mesames(PreviousMethodCalculation& calc) {
    PreviousMethodRequest& r = calc.request;
    TextGrid& smes = r.Smes;
    restartKeepingRowZero(smes);  // row 0 stays as read

    int cursor = 1;
    long double runningTotal = 0;
    int installments = 0;
    DivisorReader divisor(calc.divisor, NumberReader::Previous);
    MonthRun monthRun(calc, divisor);
    InterestLines interestLines(calc);

    for (int i = 1; i < r.SValores.rowCount() && checkinteiro(r.SValores.cell(kValueColumn, i)); ++i) {
        ++installments;
        smes.setCell(0, cursor, bold(escapeHtml(r.SValores.cell(kDescriptionColumn, i))));
        const InstallmentRows rows = monthRun.write(i, cursor);
        // A month run leaves the cursor above its closing row, so that the
        // first interest line follows the closing row directly; a single row
        // at the target date is followed by an empty row.
        cursor = rows.singleRow ? rows.lastRow : rows.lastRow - 1;

        long double installmentTotal = interestLines.write(i, rows.corrected, cursor);
        installmentTotal += rows.corrected;
        runningTotal += installmentTotal;

        if (chargesFine(r, i)) {
            ++cursor;
            const std::string fine = fineAmount(r, installmentTotal, rows.corrected, NumberReader::Previous);
            smes.setCell(5, cursor + 1, fineLabel(r));
            smes.setCell(kAmountColumn, cursor + 1, bold(fine));
            runningTotal += amountAsPrinted(fine, NumberReader::Previous);
        }
        cursor += 2;  // the next heading row
    }

    // The total's label keeps its space in every case.
    const int totalRow = writeClosingLines(smes, r, calc.shared.indice, installments, runningTotal, cursor,
                                           {NumberReader::Previous, RowGrowth::Kept, totalLabel(r.Datafinal, true)});
    smes.setRowCount(totalRow + 1);
}

}  // namespace revalor
