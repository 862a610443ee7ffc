// A large request of each method: 1,000 installments from 1995 to a target
// in 2025 on a percentual table, with both interest kinds, fine, fees and
// court costs. Measures the installment statement, the month-by-month
// statement (about 200,000 rows) and writing the month-by-month report; and
// the month-by-month statement of the current method with a tabled moratory
// mode summed by whole months against the day-by-day sum of the law of 2024;
// and a statement with as many payments as installments, by imputation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/current/calculation.h"
#include "core/current/report.h"
#include "core/previous/calculation.h"
#include "core/previous/report.h"
#include "core/tables/tab_file.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"

namespace {

using namespace revalor;

template <typename Request, typename Calculation>
struct LargeRequest {
    std::filesystem::path folder;
    SharedState shared;
    Request request;
    LookupDivisor divisor;

    explicit LargeRequest(bool monthByMonth) {
        folder = std::filesystem::temp_directory_path() / "revalor-bench-current";
        std::filesystem::create_directories(folder);
        TextGrid table(4, 1);
        table.setCell(0, 0, "percentual");
        Date month = Date::fromYmd(1994, 7, 1);
        int row = 1;
        for (; month <= Date::fromYmd(2025, 12, 1); month = IncMonth(month, 1), ++row) {
            table.setRowCount(row + 1);
            table.setCell(0, row, MonthToStr(month));
            table.setCell(1, row, formatfloatx("0.00", (row % 13 == 0 ? -0.11L : 0.05L * (row % 11))));
            table.setCell(2, row, "R$");
        }
        SaveToFile(folder / "INPC.tab", table);
        shared.dataFolder = folder;
        LoadFromFile(folder / "INPC.tab", shared.indice);

        Request& q = request;
        q.Cindices = "INPC";
        q.Datafinal = "01/06/2025";
        q.Cmesames = monthByMonth;
        q.CAplicajur = q.CAplicajurcomp = q.Cmultas = q.Chonrarios = q.CCustas = q.Cmulta475 = true;
        q.Emulta = "2,00";
        q.Ehonorarios = "10,00";
        for (TextGrid* periods : {&q.STJuros, &q.STJuroscomp}) {
            periods->setCell(0, 1, "01/01/1995");
            periods->setCell(1, 1, "01/06/2025");
            periods->setCell(2, 1, "0,5");
            periods->setCell(3, 1, "Sim");
            periods->setCell(4, 1, "Não");
        }
        q.Dateini1 = q.Dateini1comp = "01/01/1995";
        q.Datefinal1 = q.Datefinal1comp = "01/06/2025";
        q.SValores.setRowCount(1002);
        Date due = Date::fromYmd(1995, 1, 10);
        for (int i = 1; i <= 1000; ++i) {
            const std::string cells[] = {DateToStr(due), formatfloatx("#,##0.00", 100 + i * 3.17L),
                                         "Parcela " + std::to_string(i), "Sim", "Sim", "Sim"};
            for (int c = 0; c < 6; ++c) q.SValores.setCell(c, i, cells[c]);
            if (i % 3 == 0) due = IncMonth(due, 1);
        }
        q.SCustas.setRowCount(4);
        for (int i = 1; i <= 3; ++i) {
            q.SCustas.setCell(0, i, DateToStr(IncMonth(Date::fromYmd(2000, 1, 15), i * 40)));
            q.SCustas.setCell(1, i, "150,00");
            q.SCustas.setCell(2, i, "Custas " + std::to_string(i));
        }
    }

    void compute() {
        Calculation calc{request, shared, divisor};
        if (request.Cmesames)
            page3mesames(calc);
        else
            page3x(calc);
        custax(calc);
    }
};

using CurrentLarge = LargeRequest<CurrentMethodRequest, CurrentMethodCalculation>;
using PreviousLarge = LargeRequest<PreviousMethodRequest, PreviousMethodCalculation>;

template <typename Large>
void BM_InstallmentStatement(benchmark::State& state) {
    Large large(false);
    for (auto _ : state) large.compute();
    state.counters["rows"] = large.request.Smes.rowCount();
}
BENCHMARK(BM_InstallmentStatement<CurrentLarge>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstallmentStatement<PreviousLarge>)->Unit(benchmark::kMillisecond);

template <typename Large>
void BM_MonthByMonthStatement(benchmark::State& state) {
    Large large(true);
    for (auto _ : state) large.compute();
    state.counters["rows"] = large.request.Smes.rowCount();
}
BENCHMARK(BM_MonthByMonthStatement<CurrentLarge>)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonthByMonthStatement<PreviousLarge>)->Unit(benchmark::kMillisecond)->Iterations(3);

template <typename Large>
void BM_MonthByMonthReport(benchmark::State& state) {
    Large large(true);
    large.compute();
    for (auto _ : state) {
        state.PauseTiming();  // writing readies the statement, so each run starts from a fresh copy
        auto copy = large.request;
        state.ResumeTiming();
        benchmark::DoNotOptimize(reportDocument(copy, large.shared));
    }
}
BENCHMARK(BM_MonthByMonthReport<CurrentLarge>)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonthByMonthReport<PreviousLarge>)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rate files of the two moratory modes compared: the civil-code table
// (0,5 % a month to 2002, 1 % after) and the taxa legal from 08/2024.
void writeRateTables(const std::filesystem::path& folder) {
    TextGrid civil(2, 1);
    civil.setCell(0, 0, "acumulado");
    TextGrid legal(2, 1);
    legal.setCell(0, 0, "acumulado");
    for (Date month = Date::fromYmd(1994, 7, 1); month <= Date::fromYmd(2025, 12, 1); month = IncMonth(month, 1)) {
        civil.setRowCount(civil.rowCount() + 1);
        civil.setCell(0, civil.rowCount() - 1, MonthToStr(month));
        civil.setCell(1, civil.rowCount() - 1, month.year() < 2003 ? "0,5" : "1,0");
        if (month < Date::fromYmd(2024, 8, 1)) continue;
        legal.setRowCount(legal.rowCount() + 1);
        legal.setCell(0, legal.rowCount() - 1, MonthToStr(month));
        legal.setCell(1, legal.rowCount() - 1, "0,612345");
    }
    SaveToFile(folder / "NCcivil.tab", civil);
    SaveToFile(folder / "Taxa legal.tab", legal);
}

// Argument 0: the civil-code mode, summed by whole months of its table;
// argument 1: the law-of-2024 mode with the same rates, summed day by day.
void BM_MonthByMonthTabledInterest(benchmark::State& state) {
    CurrentLarge large(true);
    writeRateTables(large.folder);
    large.request.Cjurmor = state.range(0) == 0
                                ? "Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%"
                                : "Juros legais: 0,5% ao mês até 10/01/2003, 1% ao mês até 29/08/2024 e taxa legal "
                                  "a partir de 30/08/2024";
    large.request.CJurosVencimento = false;
    for (auto _ : state) large.compute();
    state.counters["rows"] = large.request.Smes.rowCount();
}
BENCHMARK(BM_MonthByMonthTabledInterest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Payments deducted by imputation: argument installments, each followed on
// its due date by a payment smaller than what is due, so every payment
// finds earlier installments merged and later ones still ahead.
void BM_PaymentsStatement(benchmark::State& state) {
    CurrentLarge large(false);
    CurrentMethodRequest& q = large.request;
    q.CAplicajurcomp = q.Cmultas = q.CCustas = q.Cmulta475 = false;
    q.Cjurmor = "Juros moratórios simples de 1% ao mês prorata";
    q.CJurosVencimento = false;
    const int count = static_cast<int>(state.range(0));
    q.SValores.clear();
    q.SValores.setRowCount(count + 1);
    q.SPagamentos.setRowCount(count + 1);
    for (int i = 1; i <= count; ++i) {
        // Spread over 345 months from 01/1996, days 1 to 28 of each.
        const long long at = static_cast<long long>(i - 1) * 345 * 28 / count;
        const std::string due = DateToStr(1996 + static_cast<int>(at / 28 / 12), static_cast<int>(at / 28 % 12) + 1,
                                          static_cast<int>(at % 28) + 1);
        const std::string cells[] = {due, formatfloatx("#,##0.00", 100 + i % 7), "Parcela " + std::to_string(i),
                                     "Sim", "", "Sim"};
        for (int c = 0; c < 6; ++c) q.SValores.setCell(c, i, cells[c]);
        q.SPagamentos.setCell(0, i, due);
        q.SPagamentos.setCell(1, i, "60,00");
        q.SPagamentos.setCell(2, i, "Pagamento " + std::to_string(i));
    }
    for (auto _ : state) large.compute();
    state.counters["rows"] = q.Smes.rowCount();
}
BENCHMARK(BM_PaymentsStatement)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
