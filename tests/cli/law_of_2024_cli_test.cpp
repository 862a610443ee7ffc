// `revalor calcular` on calculations under the law of 2024: the worked
// figures on the shipped tables come out to the cent in the statement the
// command exports.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "support/law_of_2024_figures.h"

namespace revalor::testing {
namespace {

// The exported statement writes amounts as plain numbers: "13808,30".
std::string plainAmount(std::string amount) {
    std::erase(amount, '.');
    return amount;
}

TEST(CalcularLawOf2024, FiguresComeOutToTheCent) {
    TempFolder folder;
    const auto data = folder / "dados";
    copyShippedData(REVALOR_SOURCE_DATA_DIR, data);
    for (const LawOf2024Figure& f : lawOf2024Figures()) {
        SCOPED_TRACE(f.name);
        const auto file = folder / (std::string(f.name) + ".atu");
        writeCalculationFile(file, "Vers 3.01", figureRequest(f), PreviousMethodRequest{});
        const CliResult run = runCli({"calcular", file.string(), "--dados", data.string(), "--saida",
                                      (folder / "relatorio.html").string(), "--demonstrativo", "-"},
                                     folder.path());
        ASSERT_EQ(run.status, 0) << run.err;
        // The column titles, the installment line, then the interest line.
        std::istringstream rows(run.out);
        std::string titles, installment, interest;
        std::getline(rows, titles);
        EXPECT_EQ(titles.rfind("Descrição\tData\tValor\t", 0), 0u) << titles;
        std::getline(rows, installment);
        std::getline(rows, interest);
        installment = withoutBold(installment);
        interest = withoutBold(interest);
        EXPECT_NE(installment.find("\t" + plainAmount(f.corrected)), std::string::npos) << installment;
        if (std::string(f.percent).empty()) continue;
        EXPECT_NE(interest.find(std::string(": ") + f.percent + "%"), std::string::npos) << interest;
        EXPECT_NE(interest.find("\t" + plainAmount(f.interest)), std::string::npos) << interest;
    }
}

// IGP-M deflation from 04/2023 to 08/2023 (FGV, BCB SGS 189), with and
// without the nominal-value floor, and a new table by name.
TEST(CorrigirLawOf2024, NominalFloorAndTheNewTables) {
    TempFolder folder;
    const auto data = folder / "dados";
    copyShippedData(REVALOR_SOURCE_DATA_DIR, data);
    struct Case {
        std::vector<std::string> extra;
        const char* expected;
    };
    const Case cases[] = {
        {{"--indice", "IGP-M"}, "Valor corrigido em 01/09/2023: R$ 945,32"},
        {{"--indice", "IGP-M", "--valor-nominal"}, "Valor corrigido em 01/09/2023: R$ 1.000,00"},
        {{"--indice", "IPCA a partir de 09-2024 (Selic antes)"}, "Valor corrigido em 01/09/2023: R$ 1.000,00"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"corrigir", "1.000,00", "01/04/2023", "--ate", "01/09/2023", "--dados",
                                      data.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CliResult run = runCli(args, folder.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace revalor::testing
