// The tables shipped in the data folder: complete, in the catalogue's order,
// and reproducing published results to the cent with the program's own
// correction.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/correction/factors.h"
#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

namespace fs = std::filesystem;

const fs::path kData = REVALOR_SOURCE_DATA_DIR;

IndexTable load(const std::string& name) {
    IndexTable table;
    LoadFromFile(tableFilePath(kData, name), table);
    return table;
}

// An amount corrected as the current method corrects it: the table's kind
// decides the factor, written with "#,##0.00".
std::string corrected(const std::string& tableName, const std::string& amount, const std::string& from,
                      const std::string& to) {
    const IndexTable table = load(tableName);
    LookupDivisor divisor;
    const CorrectionContext ctx{table, tableName, validadata(to), NumberReader::Current, false, divisor};
    const auto value = correctAmount(RemovePonto(amount, NumberReader::Current), validadata(from), ctx);
    return value ? formatfloatx("#,##0.00", *value) : std::string("<sem fator>");
}

TEST(ShippedTables, ReproducePublishedResults) {
    struct Case {
        const char* table;
        const char* amount;
        const char* from;
        const char* to;
        const char* expected;
        const char* published;
    };
    const Case cases[] = {
        {"IPCA", "1.500,00", "01/01/2019", "01/01/2020", "1.564,59", "calculadora do IBGE, IPCA de 2019"},
        {"Tabela Prática TJSP", "1.000,00", "01/01/1988", "01/01/2002", "41,07",
         "TJSP: 1000 / 596,94 × 24,517690"},
        {"IPCA", "1.000,00", "01/01/2022", "01/01/2023", "1.057,85",
         "IBGE, número-índice do IPCA: 1000 × 6474,09 / 6120,04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.published);
        EXPECT_EQ(corrected(c.table, c.amount, c.from, c.to), c.expected);
    }
}

TEST(ShippedTables, CatalogueListsTheTablesInOrderAndEveryTableIsThere) {
    const std::vector<std::string> catalogue = readTextLines(kData / "tabela.tab");
    EXPECT_EQ(catalogue, (std::vector<std::string>{"INPC", "IPCA-E", "IPCA", "IGP-M", "IGP-DI",
                                                   "Tabela Prática TJSP", "Selic - tributos federais",
                                                   "INPC e IPCA (Lei 14.905-2024)",
                                                   "IPCA a partir de 09-2024 (Selic antes)"}));
    EXPECT_TRUE(fileExists(kData / "images" / "index.htm"));
    EXPECT_TRUE(fileExists(kData / "LEIAME.md"));
}

// Every table and rate table: months one after another with no hole, every
// value a number of its kind.
TEST(ShippedTables, EveryTableRunsMonthAfterMonthWithNumbers) {
    const std::vector<std::string> tables = {
        "INPC", "IPCA-E", "IPCA", "IGP-M", "IGP-DI", "Tabela Prática TJSP", "Selic - tributos federais",
        "Selic capitalizada", "NCcivil", "JFacaocond1", "JFacaocond2", "JFbenprev", "JFindtrib",
        "JFdesapropri", "JFddirjcomp", "Taxa legal", "INPC e IPCA (Lei 14.905-2024)",
        "IPCA a partir de 09-2024 (Selic antes)"};
    for (const std::string& name : tables) {
        SCOPED_TRACE(name);
        const IndexTable table = load(name);
        ASSERT_GT(table.lastRow(), 12);
        for (int r = 1; r <= table.lastRow(); ++r) {
            const Date month = StrToDate(Concatdata8(table.cell(0, r)));
            if (r > 1) {
                ASSERT_EQ(month, IncMonth(StrToDate(Concatdata8(table.cell(0, r - 1))), 1)) << "row " << r;
            }
            ASSERT_NO_THROW(table.plainValue(r)) << "row " << r;
        }
    }
}

TEST(ShippedTables, PriceIndexTablesCarryTheRealAndItsDivisor) {
    for (const char* name : {"INPC", "IPCA", "IPCA-E", "IGP-M", "IGP-DI"}) {
        SCOPED_TRACE(name);
        const IndexTable table = load(name);
        EXPECT_EQ(table.kindText(), "percentual");
        const int june = table.firstRowOf("06/1994");
        const int july = table.firstRowOf("07/1994");
        ASSERT_GT(june, 0);
        ASSERT_EQ(july, june + 1);
        EXPECT_EQ(table.cell(2, june), "CR$");
        EXPECT_EQ(table.cell(3, june), "");
        EXPECT_EQ(table.cell(2, july), "R$");
        EXPECT_EQ(table.cell(3, july), "2750");
    }
}

}  // namespace
}  // namespace revalor
