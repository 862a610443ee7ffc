// `revalor calcular` on a calculation file with payments and the fine of
// art. 523: the worked example of the payments rules comes out to the cent
// in the exported statement, and a payment this version cannot deduct stops
// the run with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "payments_worked_example.h"
#include "support/law_of_2024_figures.h"

namespace revalor::testing {
namespace {

TEST(CalcularPayments, WorkedExampleInTheExportedStatement) {
    TempFolder folder;
    const auto data = folder / "dados";
    copyShippedData(REVALOR_SOURCE_DATA_DIR, data);
    const auto file = folder / "pagamentos.atu";
    writeCalculationFile(file, "Vers 3.01", workedExample(), PreviousMethodRequest{});
    const CliResult run = runCli({"calcular", file.string(), "--dados", data.string(), "--saida",
                                  (folder / "relatorio.html").string(), "--demonstrativo", "-"},
                                 folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string statement = withoutBold(run.out);
    // The figures of the rules page's worked example.
    for (const char* expected :
         {"Pagamento: imputado aos juros 3.784,68, ao principal 1.215,32\t15/08/2023\t-5000,00\t"
          "\t-5000,00\t\t\n",
          "Pagamento: imputado aos juros 4.212,85, ao principal 7.787,15\t20/03/2025\t-12000,00\t\t-12000,00\t\t\n",
          "base 28.694,45;", "\t\t\t\t\tMulta do art. 523, §1º, do CPC (10%):\t2931,66\n",
          "\t\t\t\t\tHonorários do art. 523, §1º, do CPC (10%):\t2931,66\n",
          "\t\t\t\t\tTOTAL (15/12/2025) =\t23224,21"})
        EXPECT_NE(statement.find(expected), std::string::npos) << expected << "\n" << statement;
    // The last column, but for the subtotal and the total, adds up to the
    // total: the balances at the payments, the payments and the art. 523
    // base are in "Valor na data".
    long long sum = 0;
    std::istringstream lines(statement);
    std::string titles;
    std::getline(lines, titles);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        if (cells.size() < 7 || cells[6].empty() || cells[5] == "Subtotal:" || cells[5].rfind("TOTAL (", 0) == 0)
            continue;
        std::replace(cells[6].begin(), cells[6].end(), ',', '.');
        sum += std::llround(std::stold(cells[6]) * 100);
    }
    EXPECT_EQ(sum, 2322421);
}

TEST(CalcularPayments, PaymentAfterTheTargetStopsWithItsMessage) {
    TempFolder folder;
    const auto data = folder / "dados";
    copyShippedData(REVALOR_SOURCE_DATA_DIR, data);
    CurrentMethodRequest request = workedExample();
    request.SPagamentos.setCell(0, 2, "20/12/2025");
    const auto file = folder / "pagamentos.atu";
    writeCalculationFile(file, "Vers 3.01", request, PreviousMethodRequest{});
    const auto report = folder / "relatorio.html";
    const CliResult run =
        runCli({"calcular", file.string(), "--dados", data.string(), "--saida", report.string()}, folder.path());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("O pagamento de 20/12/2025 é posterior à data de atualização"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(report));
}

}  // namespace
}  // namespace revalor::testing
