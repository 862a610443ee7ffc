// `revalor calcular` on a labour calculation: the figures of the independent
// computation in the exported statement, and the refusal of a file without
// the filing date.
#include <gtest/gtest.h>

#include <string>

#include "cli_test_support.h"
#include "core/regime/labour_regime.h"
#include "support/law_of_2024_figures.h"

namespace revalor::testing {
namespace {

// Figures from tests/reference/labour_regime.py over the official series:
// R$ 1.500,00 due 10/01/2018, filing 20/03/2019, target 15/10/2026.
CurrentMethodRequest labourFile(const std::string& filing) {
    CurrentMethodRequest q;
    q.CRegime = labourRegime().caption;
    // Kept as given, so the blank mask "  /  /    " stands for a date not filled in.
    q.DAjuizamento = filing;
    q.Cindices = "IPCA-E";
    q.Datafinal = "15/10/2026";
    // Row 1 makes setInstallment grow the grid to at least two rows; row 0 is left untouched.
    setInstallment(q, 1, "10/01/2018", "1.500,00", "Salários");
    return q;
}

// Runs the same calculation twice, with and without the filing date, so the refusal can be put
// down to that one field.
TEST(CalcularLabourRegime, FiguresComeOutToTheCentAndAMissingFilingIsRefused) {
    TempFolder folder;
    const auto data = folder / "dados";
    copyShippedData(REVALOR_SOURCE_DATA_DIR, data);
    const auto file = folder / "trabalhista.atu";
    // The file carries the sections of both methods, so a default request fills the one not used
    // here.
    writeCalculationFile(file, "Vers 3.01", labourFile("20/03/2019"), PreviousMethodRequest{});
    const CliResult run = runCli({"calcular", file.string(), "--dados", data.string(), "--saida",
                                  (folder / "relatorio.html").string(), "--demonstrativo", "-"},
                                 folder.path());
    ASSERT_EQ(run.status, 0) << run.err;
    // The leading tab ties the figure to the start of a cell: "\t440,41" cannot match inside
    // "2440,41".
    EXPECT_NE(run.out.find("\t2471,69"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Juros (TRD + taxa legal) sobre o valor corrigido"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\t440,41"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\t2912,10"), std::string::npos) << run.out;  // 2.471,69 + 440,41

    const auto without = folder / "sem-ajuizamento.atu";
    writeCalculationFile(without, "Vers 3.01", labourFile("  /  /    "), PreviousMethodRequest{});
    const CliResult refused =
        runCli({"calcular", without.string(), "--dados", data.string(), "--saida", (folder / "r.html").string()},
               folder.path());
    // Any non-zero status will do; the message is what tells this refusal from another failure.
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find("Preencha a data do ajuizamento"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace revalor::testing
