// The installment statement of the previous method: for every installment a
// correction line, its interest lines (two moratory periods or the Selic
// sum, two compensatory periods) and its fine, then the subtotal, the
// attorney fees, the fine of Art. 475-J and the total. Texts go to column 0
// (correction and interest lines) or column 5 (labels), every amount to
// column 6. Every amount is written "#,##0.00" and read back from its cell
// before it is added, so every total adds amounts rounded to the cent.
//
// Every installment has the same shape: correction line R, moratory period 1
// at R + 1 (empty when not charged), one further row per block that applies
// (moratory period 2, compensatory period 1, compensatory period 2, fine),
// then one empty row before the next installment.
#include <string>
#include <vector>

#include "core/interest/primitives.h"
#include "core/previous/calculation.h"
#include "core/previous/interest_rules.h"
#include "core/statement/closing_lines.h"
#include "core/statement/correction_line.h"
#include "core/statement/statement_cells.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {


// The correction line: corrected when "Aplicar Correção" is "Sim", else at
// face value. Only a "percentual" table resets the lookup divisor after a
// face-value line.
CorrectionLine installmentLine(PreviousMethodCalculation& calc, int i) {
    const PreviousMethodRequest& r = calc.request;
    const CorrectionLineContext ctx{calc.shared.indice, r.SValores,    r.Cindices,
                                    r.Datafinal,        r.Ccalprorata, NumberReader::Previous,
                                    FaceValueReset::PercentualOnly,    calc.divisor};
    return correctionLine(ctx, i, r.SValores.cell(5, i) == "Sim");
}

class StatementBuilder {
public:
    explicit StatementBuilder(PreviousMethodCalculation& calc)
        : calc_(calc), r_(calc.request), smes_(calc.request.Smes) {}

    void build() {
        restartKeepingRowZero(smes_);  // row 0 is never written
        int installments = 0;
        for (int i = 1; i < r_.SValores.rowCount() && checkinteiro(r_.SValores.cell(1, i)); ++i) {
            ++installments;
            installment(i);
        }
        totals(installments);
        // The statement ends with its last amount.
        cutAfterLastAmount(smes_);
    }

private:
    void installment(int i) {
        long double installmentTotal = 0;

        const CorrectionLine line = installmentLine(calc_, i);
        ++cursor_;
        put(smes_, 0, cursor_, line.text);
        put(smes_, kAmountColumn, cursor_, bold(money(line.corrected)));
        const long double corrected = amountAsPrinted(smes_.cell(kAmountColumn, cursor_), NumberReader::Previous);

        const bool interest = r_.SValores.cell(3, i) == "Sim";
        const std::string moratoryMark = seprorata(r_.Cprorata);
        const std::string compensatoryMark = seprorata(r_.Cproratacomp);

        // Moratory period 1 (or the Selic sum) always at R + 1.
        interestStartDate(r_, PreviousInterestPeriod::Moratory1, i, start_);
        if (interest && r_.CAplicajur && checkinteiro(r_.STJuros.cell(2, 1))) {
            installmentTotal += interestLine(PreviousInterestPeriod::Moratory1, i, corrected, moratoryMark);
        }

        interestStartDate(r_, PreviousInterestPeriod::Moratory2, i, start_);
        if (interest && r_.CPeriodo && r_.CAplicajur) {
            ++cursor_;
            if (checkinteiro(r_.STJuros.cell(2, 2)))
                installmentTotal += interestLine(PreviousInterestPeriod::Moratory2, i, corrected, moratoryMark);
        }

        if (interest && r_.CAplicajurcomp) {
            ++cursor_;
            interestStartDate(r_, PreviousInterestPeriod::Compensatory1, i, start_);
            if (checkinteiro(r_.STJuroscomp.cell(2, 1)))
                installmentTotal +=
                    interestLine(PreviousInterestPeriod::Compensatory1, i, corrected, compensatoryMark);
            interestStartDate(r_, PreviousInterestPeriod::Compensatory2, i, start_);
            if (r_.CPeriodocomp) {
                ++cursor_;
                if (checkinteiro(r_.STJuroscomp.cell(2, 2)))
                    installmentTotal +=
                        interestLine(PreviousInterestPeriod::Compensatory2, i, corrected, compensatoryMark);
            }
        }

        installmentTotal += corrected;
        runningTotal_ += installmentTotal;

        // The fine counts in the running total only, never in the
        // installment's own total.
        if (chargesFine(r_, i)) {
            ++cursor_;
            put(smes_, 5, cursor_ + 1, fineLabel(r_));
            put(smes_, kAmountColumn, cursor_ + 1,
                bold(fineAmount(r_, installmentTotal, corrected, NumberReader::Previous)));
            runningTotal_ += amountAsPrinted(smes_.cell(kAmountColumn, cursor_ + 1), NumberReader::Previous);
        }
        cursor_ += 2;
    }

    // Writes one period's line at the row after the cursor and returns its
    // amount as read back from its cell. The Selic sum replaces moratory
    // period 1 when simple interest applies.
    long double interestLine(PreviousInterestPeriod period, int i, long double base, const std::string& mark) {
        const int row = cursor_ + 1;
        const std::string percent = periodPercent(r_, period, start_);
        put(smes_, 0, row, interestLineText(r_, period, i, start_, percent, mark));
        put(smes_, kAmountColumn, row, interestAmount(percent, base, calc_.divisor));
        if (selicReplaces(r_, period)) {
            const std::string selicStart = selicStartDate(r_, i);
            const std::string sum = selicPercent(r_, calc_.shared, selicStart);
            put(smes_, 0, row, selicLineText(r_, selicStart, sum));
            put(smes_, kAmountColumn, row, interestAmount(sum, base, calc_.divisor));
        }
        return amountAsPrinted(smes_.cell(kAmountColumn, row), NumberReader::Previous);
    }

    void totals(int installments) {
        // "TOTAL(" without the space when nothing but the correction is
        // charged.
        const bool anyCharge = r_.CAplicajur || r_.CAplicajurcomp || r_.Chonrarios || r_.Cmultas;
        writeClosingLines(smes_, r_, calc_.shared.indice, installments, runningTotal_, cursor_,
                          {NumberReader::Previous, RowGrowth::AsWritten, totalLabel(r_.Datafinal, anyCharge)});
    }

    PreviousMethodCalculation& calc_;
    PreviousMethodRequest& r_;
    TextGrid& smes_;
    int cursor_ = 1;
    long double runningTotal_ = 0;
    std::string start_;  // the interest start date carried through the computation
};

}  // namespace

void page3x(PreviousMethodCalculation& calc) { StatementBuilder(calc).build(); }

}  // namespace revalor
