// A month of a table a regime reads that holds no number (a blank, "INF",
// "NaN", a word): `revalor calcular` stops naming the table and the month
// instead of counting the month as 0 %, writes no report, and `revalor
// tabelas` shows the table with the same reason.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "core/regime/fazenda_regime.h"
#include "core/regime/labour_regime.h"
#include "support/law_of_2024_figures.h"

namespace revalor::testing {
namespace {

namespace fs = std::filesystem;

// R$ 1.500,00 due 10/01/2018, filing 20/03/2019, target 15/10/2026: IPCA-E
// and TR to 02/2019, the Selic to 08/2024, then IPCA and the taxa legal.
CurrentMethodRequest labourFile() {
    CurrentMethodRequest q;
    q.CRegime = labourRegime().caption;
    q.DAjuizamento = "20/03/2019";
    q.Cindices = "IPCA-E";
    q.Datafinal = "15/10/2026";
    setInstallment(q, 1, "10/01/2018", "1.500,00", "Salários");
    return q;
}

// Public servants, R$ 5.000,00 due 10/05/2001, citation 20/09/2001, target
// 15/06/2026: the interest of JFservidor to 11/2021.
CurrentMethodRequest servantsFile() {
    CurrentMethodRequest q;
    q.CRegime = fazendaRegime(FazendaChain::Servants).caption;
    q.Cindices = fazendaRegime(FazendaChain::Servants).shownTable;
    q.DCitacao = "20/09/2001";
    q.CRequisitorio = "Nenhuma";
    q.CEnte = "Federal";
    q.DDataBase = "  /  /    ";
    q.DApresentacao = "  /  /    ";
    q.Datafinal = "15/06/2026";
    setInstallment(q, 1, "10/05/2001", "5.000,00", "Parcela");
    return q;
}

// Writes `value` into the month's value cell of a table of the data folder,
// the rest of the file byte for byte.
void replaceMonthValue(const fs::path& data, const std::string& table, const std::string& month,
                       const std::string& value) {
    const fs::path file = data / (table + ".tab");
    std::string bytes = readWholeFile(file);
    const std::size_t row = bytes.find("\r\n" + month + "\t");
    ASSERT_NE(row, std::string::npos) << table << " " << month;
    const std::size_t start = row + 2 + month.size() + 1;
    const std::size_t end = bytes.find_first_of("\t\r", start);
    bytes.replace(start, end - start, value);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(RegimeTables, AMonthWithoutANumberStopsTheCalculationNamingTableAndMonth) {
    struct Case {
        CurrentMethodRequest (*file)();
        const char* table;
        const char* month;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {labourFile, "Selic capitalizada", "06/2024", "INF",
         "Valor inválido na tabela Selic capitalizada, mês 06/2024: INF"},
        {labourFile, "IPCA-E", "06/2018", "", "Valor inválido na tabela IPCA-E, mês 06/2018: em branco"},
        {labourFile, "TR", "05/2018", "nan", "Valor inválido na tabela TR, mês 05/2018: nan"},
        {labourFile, "Taxa legal", "01/2025", "  ", "Valor inválido na tabela Taxa legal, mês 01/2025: em branco"},
        {servantsFile, "JFservidor", "06/2010", "NaN", "Valor inválido na tabela JFservidor, mês 06/2010: NaN"},
        {servantsFile, "Selic capitalizada", "03/2023", "-inf",
         "Valor inválido na tabela Selic capitalizada, mês 03/2023: -inf"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const fs::path data = folder / "dados";
        copyShippedData(REVALOR_SOURCE_DATA_DIR, data);
        replaceMonthValue(data, c.table, c.month, c.value);
        const fs::path file = folder / "regime.atu";
        writeCalculationFile(file, "Vers 3.01", c.file(), PreviousMethodRequest{});

        const CliResult run = runCli({"calcular", file.string(), "--dados", data.string(), "--saida",
                                      (folder / "relatorio.html").string(), "--demonstrativo", "-"},
                                     folder.path());
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.out, "") << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("fora desse intervalo"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "relatorio.html")) << c.message;

        const CliResult listed = runCli({"tabelas", "--dados", data.string()}, folder.path());
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_NE(listed.out.find("\n" + std::string(c.table) + "\t" + c.message + "\n"), std::string::npos)
            << listed.out;
    }
}

// The shipped data folder lists every table it holds, each sound: the
// catalogue first, then the rate tables and the regimes' tables by name.
TEST(RegimeTables, TabelasListsTheShippedTablesOutsideTheCatalogueAfterIt) {
    TempFolder folder;
    const CliResult listed = runCli({"tabelas", "--dados", REVALOR_SOURCE_DATA_DIR}, folder.path());
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::vector<std::string> names;
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        names.push_back(line.substr(0, tab));
        EXPECT_NE(line.find("\t", tab + 1), std::string::npos) << line;  // kind, first and last month
    }
    const std::vector<std::string> expected = {
        "INPC", "IPCA-E", "IPCA", "IGP-M", "IGP-DI", "Tabela Prática TJSP", "Selic - tributos federais",
        "INPC e IPCA (Lei 14.905-2024)", "IPCA a partir de 09-2024 (Selic antes)", "JFacaocond1", "JFacaocond2",
        "JFbenprev", "JFddirjcomp", "JFdesapropri", "JFindtrib", "JFservidor", "NCcivil", "Selic capitalizada",
        "TR", "Taxa legal"};
    EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace revalor::testing
