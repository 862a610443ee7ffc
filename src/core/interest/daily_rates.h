#pragma once
// Simple interest counted day by day: each calendar day earns the monthly
// rate in force that day divided by the number of days of its month, so a
// whole month earns its full monthly rate and a partial month its share of
// calendar days. The rate in force changes on given dates (a law's start),
// which may fall inside a month; the rates are summed, never compounded.
#include <string>
#include <vector>

#include "core/tables/index_table.h"
#include "core/text/dates.h"

namespace revalor {

// From `from` on (until the next stretch), each month's rate is `fixedRate`
// or, when `table` is set, the month's rate in that rate table (month
// "mm/yyyy" in column 0, percent in column 1). `tableFile` names the table
// in the message of a month it lacks.
struct DailyRateStretch {
    Date from;
    long double fixedRate = 0;
    const IndexTable* table = nullptr;
    std::string tableFile;
};

// The percentage earned over the days from `start` (included) to `end`
// (excluded); 0 when end is not later than start. `stretches` are in date
// order; the days before the first stretch earn nothing. A day whose month
// has no rate in its table fails with "A tabela <file> não tem a taxa do mês
// <mm/aaaa>". The sum runs month by month, not day by day.
long double dailyRatePercent(const std::vector<DailyRateStretch>& stretches, Date start, Date end);

}  // namespace revalor
