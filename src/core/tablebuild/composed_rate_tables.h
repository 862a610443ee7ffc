#pragma once
// The rate tables composed month by month from fixed rates, the monthly
// Selic and the savings-account interest: the civil-code table "NCcivil",
// the six Justiça Federal tables, each following the rates its report
// explanation states, and the public servants' table "JFservidor" that the
// Fazenda Pública regime reads.
#include <optional>
#include <string>
#include <vector>

#include "core/tablebuild/series_csv.h"

namespace revalor {

enum class RateSource { Fixed, Selic, SavingsInterest };

// One stretch of a composed table: the months from `from` (nullopt: the
// table's first month) to `to` (nullopt: the table's last month).
struct RateSegment {
    std::optional<MonthNumber> from;
    std::optional<MonthNumber> to;
    RateSource source = RateSource::Fixed;
    std::string fixedRate;  // for RateSource::Fixed
};

struct ComposedRateTable {
    std::string name;
    std::string composition;  // the rule in words, for the data folder's notes
    std::vector<RateSegment> segments;
    std::string usedBy;       // the regime that reads it; empty: the interest modes
};

// "NCcivil", "JFacaocond1", "JFacaocond2", "JFbenprev", "JFindtrib",
// "JFdesapropri", "JFddirjcomp", "JFservidor".
const std::vector<ComposedRateTable>& composedRateTables();

// The savings-account interest of a month (deposits from 04/05/2012):
// 0,5 % while the Copom Selic target in force on the month's first day is
// above 8,5 % a year, otherwise 70 % of the target as a monthly rate,
// (1 + 0,7 × target)^(1/12) − 1. nullopt when no target was in force yet.
std::optional<long double> savingsInterestPercent(const std::vector<TargetChange>& targets, MonthNumber month);
// The same written with four decimals ("0,5000").
std::string savingsInterestText(long double percent);

// The months in [first, last] where the new-rule savings return does not
// equal (1 + TR) × (1 + interest) − 1 within the source's rounding, and the
// months where the savings return, the TR or the target is missing.
struct SavingsCheck {
    std::vector<MonthNumber> missing;
    std::vector<MonthNumber> mismatched;
};
SavingsCheck checkSavingsInterest(const std::vector<TargetChange>& targets, const MonthlySeries& savingsNewRule,
                                  const MonthlySeries& tr, MonthNumber first, MonthNumber last);

}  // namespace revalor
