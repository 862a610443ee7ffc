// Speed of the primitives the statements call most: the one-month lookup,
// the percentual factor and money formatting.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/correction/factors.h"
#include "core/tables/lookup.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"

namespace {

using namespace revalor;

// A "percentual" table of `months` consecutive months from 01/1975.
IndexTable percentualTable(int months) {
    // Row 0 holds the headings and the data starts at row 1, hence one row more than the months
    // asked for.
    TextGrid grid(4, months + 1);
    grid.setCell(0, 0, "percentual");
    Date month = Date::fromYmd(1975, 1, 1);
    for (int r = 1; r <= months; ++r) {
        grid.setCell(0, r, MonthToStr(month));
        // The rates repeat every 17 rows, between 0.10 and 1.22: row 1 gets 0.17, row 16 gets 1.22
        // and row 17 is back at 0.10.
        grid.setCell(1, r, formatfloatx("0.00", 0.1L + (r % 17) * 0.07L));
        grid.setCell(2, r, "R$");
        month = IncMonth(month, 1);
    }
    return IndexTable(std::move(grid));
}

void BM_OneMonthLookup600Rows(benchmark::State& state) {
    const IndexTable table = percentualTable(600);
    std::vector<std::string> dates;
    // Taking every seventh row gives 86 dates, from 15/01/1975 on, spread over the whole table so
    // that the timing does not depend on where a single month lies.
    for (int r = 1; r <= 600; r += 7) dates.push_back("15/" + table.cell(0, r));
    LookupDivisor divisor;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(devolveindice(table, dates[i], divisor));
        // Wraps to the first date after the last, since the library may run more passes than there
        // are dates.
        i = (i + 1) % dates.size();
    }
}
BENCHMARK(BM_OneMonthLookup600Rows);

void BM_PercentualFactor30Years(benchmark::State& state) {
    const IndexTable table = percentualTable(600);
    // The benchmark's argument picks the mode: 0 without prorata, 1 with it.
    const bool prorata = state.range(0) != 0;
    for (auto _ : state) benchmark::DoNotOptimize(percentualFactor(table, "15/03/1995", "10/03/2025", prorata));
}
BENCHMARK(BM_PercentualFactor30Years)->Arg(0)->Arg(1);

void BM_FormatMoney(benchmark::State& state) {
    long double v = 1234567.125L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatfloatx("#,##0.00", v));
        // The cents move on each pass, so the same text is not formatted over and over.
        v += 0.01L;
    }
}
BENCHMARK(BM_FormatMoney);

}  // namespace
