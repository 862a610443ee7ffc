#pragma once
// The previous method's interest rules: the percentage that one interest
// period yields, the date from which an installment earns it, the zero line
// of simple interest after a period has ended, and the Selic sum that
// replaces the first moratory period. Both statements of the method (the
// installment statement and the month-by-month one) build their interest
// lines from these.
#include <string>
#include <string_view>

#include "core/request/previous_request.h"
#include "core/session/shared_state.h"
#include "core/tables/lookup.h"
#include "core/tables/text_grid.h"

namespace revalor {

// The four interest periods: rows 1 and 2 of STJuros (moratory) and of
// STJuroscomp (compensatory).
enum class PreviousInterestPeriod { Moratory1, Moratory2, Compensatory1, Compensatory2 };

bool isMoratory(PreviousInterestPeriod period);

// One period's row of its interest period table: initial date, final date,
// rate text, and whether its simple-interest flag (column 3) is "Sim".
struct PreviousPeriodRow {
    const std::string& initialDate;  // column 0
    const std::string& finalDate;    // column 1
    const std::string& rate;         // column 2, monthly percentage as typed
    bool simple;                     // column 3 == "Sim"
};
PreviousPeriodRow periodRow(const PreviousMethodRequest& request, PreviousInterestPeriod period);

// The moratory percentage from dataini to datafim at the monthly rate
// `valor`, written "0.00" (decimal comma, no grouping): simple interest with
// jurossimples, compound otherwise; with Cprorata the remaining days earn a
// thirtieth of the rate each. A final date not after the initial one gives
// "0,00".
std::string devolvejuro(const PreviousMethodRequest& request, std::string_view valor, std::string_view dataini,
                        std::string_view datafim);

// The compensatory percentage: simple with jurossimplescomp, compound
// otherwise; the remaining days follow the moratory Cprorata and count once
// (Cproratacomp only marks the lines).
std::string devolvejurocomp(const PreviousMethodRequest& request, std::string_view valor,
                            std::string_view dataini, std::string_view datafim);

// Applies the start-date rule of `period` to installment row i of SValores.
// `carried` is the single start date of one computation, carried from
// installment to installment and from period to period: it is replaced only
// when both the installment's date and the period's initial date are filled,
// and is returned either way.
//   Moratory1:     initial date when the installment is not later than it, or
//                  when Cdataunicajur is set; else the installment's date;
//                  one month later with CJurosVencimento.
//   Moratory2:     the same choice (the installment's date when it is on or
//                  after the initial date), never shifted.
//   Compensatory1: the installment's date when on or after the initial date,
//                  else the initial date; one month later with
//                  CJurosVencimentocomp.
//   Compensatory2: the same choice, never shifted.
// A shifted date is written "dd/mm/yyyy"; an unshifted one is the text as
// held in its cell.
const std::string& interestStartDate(const PreviousMethodRequest& request, PreviousInterestPeriod period, int i,
                                     std::string& carried);

// The percentage of `period` from `start` to the period's final date at its
// rate (devolvejuro or devolvejurocomp by kind).
std::string periodPercent(const PreviousMethodRequest& request, PreviousInterestPeriod period,
                          std::string_view start);

// True when the period is shown as "(0,00)": simple interest and the
// installment's date later than the period's final date; for the moratory
// periods only while Cdataunicajur is not set.
bool showsZeroLine(const PreviousMethodRequest& request, PreviousInterestPeriod period, int i);

// The text of one interest line (without its amount):
//   "<b>Juros Moratórios Simples <mark> de: </b><rate>% de: <start> a <end> (<pct>%)"
// ("Compostos" for compound, "Compensatórios" for the compensatory
// periods), or the zero line "<b>Juros ... Simples <mark> de: </b><rate>% (0,00)".
std::string interestLineText(const PreviousMethodRequest& request, PreviousInterestPeriod period, int i,
                             std::string_view start, std::string_view percent, std::string_view proRataMark);

// The Selic start of installment row i: its date when on or after
// Mselicini, else Mselicini (neither Cdataunicajur nor the one-month shift
// counts).
std::string selicStartDate(const PreviousMethodRequest& request, int i);

// The plain sum of the monthly Selic rates from `start` to Mselicfim, read
// from "Selic capitalizada.tab" as loaded at start-up (never the
// interest-rate table, which tabled modes of the other method reload).
std::string selicPercent(const PreviousMethodRequest& request, const SharedState& shared, std::string_view start);

// "<b>Juros Selic de: <start> a <Mselicfim>: </b><sum>%".
std::string selicLineText(const PreviousMethodRequest& request, std::string_view start, std::string_view percent);

// An interest amount: percent x base / 100 / lookup divisor, written
// "#,##0.00" (the percent and divisor texts read with the previous reader).
std::string interestAmount(std::string_view percent, long double base, const LookupDivisor& divisor);

// True when the Selic sum replaces the line of `period`: moratory period 1
// with simple interest and CAplcajursatual set.
bool selicReplaces(const PreviousMethodRequest& request, PreviousInterestPeriod period);

}  // namespace revalor
