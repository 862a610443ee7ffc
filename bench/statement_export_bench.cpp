// Speed of the statement export on a month-by-month statement the size of
// 1,000 installments over 30 years (about 120,000 rows of seven cells):
// cleaning the report's cells, then writing them as ODS and as CSV.
#include <benchmark/benchmark.h>

#include <string>

#include "core/export/statement_export.h"
#include "core/text/dates.h"

namespace {

using namespace revalor;

// Each block of 120 rows stands for one installment: its first row carries the label and its last
// row a bold amount. With 120,000 rows that makes 1,000 installments, row 120 opening "Parcela 2".
CalculationRequestCommon monthByMonthStatement(int rows) {
    CalculationRequestCommon request;
    request.Smes = TextGrid(7, rows);
    Date month = Date::fromYmd(1995, 1, 1);
    for (int r = 0; r < rows; ++r) {
        const bool first = r % 120 == 0;
        request.Smes.setCell(0, r, first ? "<b>Parcela " + std::to_string(r / 120 + 1) + "</b>" : "&nbsp;");
        request.Smes.setCell(1, r, DateToStr(month));
        request.Smes.setCell(2, r, "R$1.234,56");
        request.Smes.setCell(3, r, "X");
        request.Smes.setCell(4, r, "0,5900%");
        request.Smes.setCell(5, r, "&nbsp;");
        request.Smes.setCell(6, r, r % 120 == 119 ? "<b>1.241,84</b>" : "1.241,84");
        month = IncMonth(month, 1);
        // The months start again after 360 rows, or 30 years: row 359 is dated 12/2024 and row 360
        // is 01/1995 again. Three blocks of 120 rows therefore share one run of dates.
        if (r % 360 == 359) month = Date::fromYmd(1995, 1, 1);
    }
    return request;
}

void BM_StatementSheets120kRows(benchmark::State& state) {
    // Built before the loop, so that filling the grid is not timed.
    const CalculationRequestCommon request = monthByMonthStatement(120000);
    for (auto _ : state) benchmark::DoNotOptimize(statementSheets(request));
}
BENCHMARK(BM_StatementSheets120kRows)->Unit(benchmark::kMillisecond);

void BM_StatementOds120kRows(benchmark::State& state) {
    // The cells are cleaned here, once, so that the loop times only the writing of the ODS.
    const auto sheets = statementSheets(monthByMonthStatement(120000));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string ods = statementOds(sheets);
        // The sheets do not change between passes, so the size of the last output serves for the
        // counter.
        bytes = ods.size();
        benchmark::DoNotOptimize(ods.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StatementOds120kRows)->Unit(benchmark::kMillisecond);

void BM_StatementCsv120kRows(benchmark::State& state) {
    // As for the ODS, the cleaning stays outside the timed loop.
    const auto sheets = statementSheets(monthByMonthStatement(120000));
    for (auto _ : state) benchmark::DoNotOptimize(statementDelimited(sheets, StatementFormat::Csv));
}
BENCHMARK(BM_StatementCsv120kRows)->Unit(benchmark::kMillisecond);

}  // namespace
