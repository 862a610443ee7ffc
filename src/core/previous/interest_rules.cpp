/*
 * Turns one interest period of a request into a start date, a percentage, a line of text and an
 * amount. The start from interestStartDate goes to periodPercent, and the percentage text it
 * yields feeds both interestLineText and interestAmount; where selicReplaces holds, the three
 * Selic functions supply start, percentage and text instead. Nothing is kept here between calls:
 * the carried start date and the lookup divisor belong to the caller. Dates and percentages pass
 * between the steps as text, so an amount rests on the percentage as written, not on its unrounded
 * value.
 */
#include "core/previous/interest_rules.h"

#include "core/interest/line_rules.h"
#include "core/interest/primitives.h"
#include "core/interest/rate_sums.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

long double readNumber(std::string_view text) { return RemovePonto(text, NumberReader::Previous); }

Date dateOf(std::string_view text) { return StrToDate(validadata(text)); }

const TextGrid& tableOf(const PreviousMethodRequest& request, PreviousInterestPeriod period) {
    return isMoratory(period) ? request.STJuros : request.STJuroscomp;
}

int rowOf(PreviousInterestPeriod period) {
    return period == PreviousInterestPeriod::Moratory1 || period == PreviousInterestPeriod::Compensatory1 ? 1 : 2;
}

// Both kinds compute their percentage the same way; only the choice between
// simple and compound interest is read from each kind's own page. The day
// fraction always follows the moratory "Juros Pró-rata".
std::string periodPercentage(bool simple, bool cprorata, std::string_view valor, std::string_view dataini,
                             std::string_view datafim) {
    const std::string from = validadata(dataini);
    const std::string to = validadata(datafim);
    // Simple interest comes back as text and is read into a number, while compound interest is a
    // number already, so both can share the formatting below.
    const long double percent =
        simple ? readNumber(juros(valor, from, to, cprorata)) : JuroComposto(valor, from, to, cprorata);
    // Rounding here carries into the amount: 12.346 becomes "12,35", which on a base of 1000 with
    // divisor 1 gives 123,50, not 123,46.
    return formatfloatx("0.00", percent);
}

}  // namespace

bool isMoratory(PreviousInterestPeriod period) {
    return period == PreviousInterestPeriod::Moratory1 || period == PreviousInterestPeriod::Moratory2;
}

// The texts are references, not copies, so use the row only while the request's tables stay
// unchanged. The flag needs exactly "Sim"; an empty cell means compound. It steers the wording,
// the zero line and the Selic choice, while the calculation follows jurossimples or
// jurossimplescomp.
PreviousPeriodRow periodRow(const PreviousMethodRequest& request, PreviousInterestPeriod period) {
    const TextGrid& table = tableOf(request, period);
    const int row = rowOf(period);
    return {table.cell(0, row), table.cell(1, row), table.cell(2, row), table.cell(3, row) == "Sim"};
}

std::string devolvejuro(const PreviousMethodRequest& request, std::string_view valor, std::string_view dataini,
                        std::string_view datafim) {
    return periodPercentage(request.jurossimples, request.Cprorata, valor, dataini, datafim);
}

std::string devolvejurocomp(const PreviousMethodRequest& request, std::string_view valor,
                            std::string_view dataini, std::string_view datafim) {
    return periodPercentage(request.jurossimplescomp, request.Cprorata, valor, dataini, datafim);
}

// The result refers to `carried` itself, so copy it before the next call overwrites it. Calls must
// keep the installment and period order, because a row with a missing date inherits whatever the
// previous call left.
const std::string& interestStartDate(const PreviousMethodRequest& request, PreviousInterestPeriod period, int i,
                                     std::string& carried) {
    const std::string& due = request.SValores.cell(0, i);
    const PreviousPeriodRow row = periodRow(request, period);
    if (!checkinteiro(due) || !checkinteiro(row.initialDate)) return carried;

    const Date dueDate = dateOf(due);
    const Date initial = dateOf(row.initialDate);
    switch (period) {
        case PreviousInterestPeriod::Moratory1:
            carried = periodStartDate(due, row.initialDate, request.Cdataunicajur, request.CJurosVencimento);
            break;
        case PreviousInterestPeriod::Moratory2:
            // With an initial date of 10/01/2020, an installment of 15/03/2020 starts on
            // 15/03/2020, or on 10/01/2020 when Cdataunicajur is set.
            carried = dueDate >= initial && !request.Cdataunicajur ? due : row.initialDate;
            break;
        case PreviousInterestPeriod::Compensatory1:
            carried = dueDate >= initial ? due : row.initialDate;
            // The shift comes after the choice, so it moves either date: 15/03/2020 becomes
            // 15/04/2020.
            if (request.CJurosVencimentocomp) carried = oneMonthAfter(carried);
            break;
        case PreviousInterestPeriod::Compensatory2:
            carried = dueDate >= initial ? due : row.initialDate;
            break;
    }
    return carried;
}

std::string periodPercent(const PreviousMethodRequest& request, PreviousInterestPeriod period,
                          std::string_view start) {
    const PreviousPeriodRow row = periodRow(request, period);
    return isMoratory(period) ? devolvejuro(request, row.rate, start, row.finalDate)
                              : devolvejurocomp(request, row.rate, start, row.finalDate);
}

bool showsZeroLine(const PreviousMethodRequest& request, PreviousInterestPeriod period, int i) {
    const PreviousPeriodRow row = periodRow(request, period);
    if (!row.simple) return false;
    if (isMoratory(period) && request.Cdataunicajur) return false;
    const std::string& due = request.SValores.cell(0, i);
    if (!checkinteiro(due) || !checkinteiro(row.finalDate)) return false;
    // Strictly later: with a final date of 31/12/2020, an installment due that day keeps its
    // normal line and one due 01/01/2021 gets the zero line.
    return dateOf(due) > dateOf(row.finalDate);
}

std::string interestLineText(const PreviousMethodRequest& request, PreviousInterestPeriod period, int i,
                             std::string_view start, std::string_view percent, std::string_view proRataMark) {
    const PreviousPeriodRow row = periodRow(request, period);
    const std::string kind = isMoratory(period) ? "Moratórios" : "Compensatórios";
    const std::string head = "<b>Juros " + kind + (row.simple ? " Simples " : " Compostos ") +
                             std::string(proRataMark) + " de: </b>" + row.rate;
    // Only the text leaves out `start` and `percent`; the amount is worked out separately by the
    // caller.
    if (showsZeroLine(request, period, i)) return head + "% (0,00)";
    return head + "% de: " + std::string(start) + " a " + row.finalDate + " (" + std::string(percent) + "%)";
}

std::string selicStartDate(const PreviousMethodRequest& request, int i) {
    const std::string& due = request.SValores.cell(0, i);
    // With one date empty the other is used; with both empty the result is empty.
    if (!checkinteiro(request.Mselicini)) return due;
    if (!checkinteiro(due)) return request.Mselicini;
    return dateOf(due) >= dateOf(request.Mselicini) ? due : request.Mselicini;
}

std::string selicPercent(const PreviousMethodRequest& request, const SharedState& shared, std::string_view start) {
    return soma(shared.selicAtStartup, start, request.Mselicfim);
}

std::string selicLineText(const PreviousMethodRequest& request, std::string_view start, std::string_view percent) {
    return "<b>Juros Selic de: " + std::string(start) + " a " + request.Mselicfim + ": </b>" + std::string(percent) +
           "%";
}

std::string interestAmount(std::string_view percent, long double base, const LookupDivisor& divisor) {
    const long double rate = readNumber(percent);
    // The numeric arguments select the shared overload, not this function again. The divisor is
    // read at the time of the call, so an index lookup made in between can change the amount.
    return interestAmount(rate, base, readNumber(divisor.text));
}

bool selicReplaces(const PreviousMethodRequest& request, PreviousInterestPeriod period) {
    return period == PreviousInterestPeriod::Moratory1 && periodRow(request, period).simple &&
           request.CAplcajursatual;
}

}  // namespace revalor
