/*
 * Times formatting one fixed amount as money, with the same value every pass.
 */
#include <benchmark/benchmark.h>

#include "core/text/number_format.h"

static void BM_FormatMoney(benchmark::State& state) {
    long double v = 1234567.125L;
    for (auto _ : state) benchmark::DoNotOptimize(revalor::formatfloatx("#,##0.00", v));
}
BENCHMARK(BM_FormatMoney);
