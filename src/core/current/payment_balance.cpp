/*
 * Builds principal lines from the installments grid and brings them, or amounts that are only
 * corrected, to a given date. lineAt() corrects a line through factor(), may replace the result by
 * the nominal amount, and then charges interest on what stands; correctedAt() stops at the
 * correction. Results go through centsOf(), so later sums are made on whole cents. BalanceRules
 * holds a reference to the calculation, which must outlive it, but reads the moratory period once
 * at construction, so a later edit of STJuros is not seen.
 */
#include "core/current/payment_balance.h"

#include <cmath>

#include "core/correction/factors.h"
#include "core/correction/nominal_floor.h"
#include "core/current/interest_modes.h"
#include "core/statement/correction_line.h"
#include "core/statement/statement_cells.h"
#include "core/tables/table_check.h"
#include "core/text/dates.h"
#include "core/text/html_text.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// A period bound without a digit becomes an empty string, which the methods below read as an open
// bound; the text is not passed to validadata then.
std::string filledDate(const std::string& text) { return checkinteiro(text) ? validadata(text) : std::string(); }

}  // namespace

Cents::Cents(long long count) : count_(count) {
    // Both operands of a sum are within the bound, so the sum itself does
    // not overflow before it is checked.
    constexpr auto kLargest = static_cast<long long>(kLargestWritableAmount * 100);
    if (count > kLargest || count < -kLargest) throw UserError(kUnwritableAmountMessage);
}

Cents centsOf(long double value) {
    // The value is printed and read back before it is scaled, so the cents match the written
    // figure. llround absorbs the binary residue of the product: 12.34 gives 1234 even if the
    // multiplication lands a hair below it.
    return std::llround(amountAsPrinted(money(value), NumberReader::Current) * 100);
}

long double valueOf(Cents cents) { return static_cast<long double>(cents.count()) / 100; }

std::string centsText(Cents cents) { return money(valueOf(cents)); }

bool dateBefore(const std::string& a, const std::string& b) { return StrToDate(a) < StrToDate(b); }

BalanceRules::BalanceRules(CurrentMethodCalculation& calc)
    : calc_(calc),
      periodStart_(filledDate(calc.request.STJuros.cell(0, 1))),
      periodEnd_(filledDate(calc.request.STJuros.cell(1, 1))) {}

long double BalanceRules::factor(const std::string& from, const std::string& to) {
    const CurrentMethodRequest& r = calc_.request;
    const IndexTable& indice = calc_.shared.indice;
    if (from == to) return 1;
    const CorrectionContext ctx{indice, r.Cindices, to, NumberReader::Current, r.Ccalprorata, calc_.divisor};
    switch (indice.kind()) {
        case IndexKind::Percentual: {
            const long double f = percentualFactor(indice, from, to, r.Ccalprorata);
            // percentualFactor is not handed the divisor, so the one held by the calculation is
            // cleared here; the other kinds receive it through ctx.
            calc_.divisor.reset();
            return f;
        }
        case IndexKind::Moeda: {
            const long double atFrom = moedaIndex(ctx, from);
            // Ratio of the two index values: 1.2 at `from` and 1.5 at `to` give 1.25.
            return moedaIndex(ctx, to) / atFrom;
        }
        case IndexKind::Multiplicador: {
            // The table's factors bring each month to one date; the target
            // takes them as they are, as every statement line does.
            const long double atFrom = moedaIndex(ctx, from);
            // The division runs the opposite way from Moeda: 1.5 at `from` and 1.2 at `to` give
            // 1.25, but when `to` is the target date the result is the plain 1.5.
            return to == validadata(r.Datafinal) ? atFrom : atFrom / moedaIndex(ctx, to);
        }
        case IndexKind::Acumulado:
        case IndexKind::Other:
            break;
    }
    // This call must not return, since the function has no value to give after it.
    refuseUnknownKind(r.Cindices);
}

LineAt BalanceRules::lineAt(const PrincipalLine& line, const std::string& date) {
    LineAt at;
    at.line = line;
    at.factor = line.corrects ? factor(line.date, date) : 1;
    at.corrected = centsOf(valueOf(line.amount) * at.factor);
    // The floor is applied before the interest, so interest is charged on the lifted amount. The
    // factor goes back to 1 with it, to keep the printed factor and amount in agreement.
    if (line.corrects && nominalFloorLifts(calc_.request.CValorNominal, valueOf(at.corrected), valueOf(line.amount),
                                           calc_.shared.indice, line.date, date)) {
        at.corrected = line.amount;
        at.factor = 1;
    }
    if (line.interestFrom.empty()) return at;
    // Interest stops at the period's end: with an end of 31/12/2020 and a date of 15/03/2021, it
    // runs to 31/12/2020. A start on or after that day leaves earnsInterest false and the interest
    // at zero.
    at.interestTo = !periodEnd_.empty() && dateBefore(periodEnd_, date) ? periodEnd_ : date;
    if (!dateBefore(line.interestFrom, at.interestTo)) return at;
    at.earnsInterest = true;
    CurrentMethodRequest& r = calc_.request;
    at.percent = modePercent(calc_, moratoryKind(r), line.interestFrom, at.interestTo);
    at.interest = centsOf(amountAsPrinted(interestOn(valueOf(at.corrected), at.percent, calc_), NumberReader::Current));
    return at;
}

CorrectedAt BalanceRules::correctedAt(const CorrectedAmount& amount, const std::string& date) {
    CorrectedAt at;
    at.from = amount;
    at.factor = factor(amount.date, date);
    at.value = centsOf(valueOf(amount.amount) * at.factor);
    return at;
}

std::string BalanceRules::interestStartAfterPayment(const std::string& date) const {
    if (!calc_.request.CAplicajur) return {};
    return !periodStart_.empty() && dateBefore(date, periodStart_) ? periodStart_ : date;
}

std::vector<PrincipalLine> BalanceRules::installments() const {
    CurrentMethodRequest& r = calc_.request;
    const TextGrid& values = r.SValores;
    std::vector<PrincipalLine> lines;
    // Reading stops at the first row whose value cell has no digit, so rows below a gap are not
    // taken.
    for (int i = 1; i < values.rowCount() && checkinteiro(values.cell(1, i)); ++i) {
        PrincipalLine line;
        line.date = validadata(values.cell(0, i));
        line.label = "<b>" + escapeHtml(values.cell(2, i)) + "</b> " + line.date;
        line.amount = centsOf(RemovePonto(values.cell(1, i), NumberReader::Current));
        line.corrects = values.cell(5, i) == "Sim";
        if (r.CAplicajur && values.cell(3, i) == "Sim") {
            const std::string start = interestStartDate(r, moratoryKind(r), i);
            // Without a start date of its own, the installment earns interest from its due date.
            line.interestFrom = start.empty() ? line.date : validadata(start);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

Cents BalanceRules::condemnationFees(Cents balance) const {
    const CurrentMethodRequest& r = calc_.request;
    if (!r.Chonrarios || !checkinteiro(r.Ehonorarios)) return 0;
    const long double fees = RemovePonto(r.Ehonorarios, NumberReader::Current);
    if (!r.Rhonoporcentagen) return centsOf(fees);
    // A percentage of 10 on a balance of 1,000.00 gives 100.00, and a balance of zero or less
    // gives 0. The fixed amount above is returned whatever the balance.
    return balance > 0 ? centsOf(fees * valueOf(balance) / 100) : 0;
}

}  // namespace revalor
