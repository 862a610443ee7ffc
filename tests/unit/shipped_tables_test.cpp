// The tables shipped in the data folder: complete, in the catalogue's order,
// and reproducing published results to the cent with the program's own
// correction.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/correction/factors.h"
#include "core/interest/rate_sums.h"
#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/tables/table_check.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

namespace fs = std::filesystem;

const fs::path kData = REVALOR_SOURCE_DATA_DIR;

IndexTable load(const std::string& name) {
    IndexTable table;
    LoadFromFile(tableFilePath(kData, name), table);
    return table;
}

// The message a table check gives; empty when the table passes.
std::string checkMessage(const IndexTable& table, const std::string& name) {
    try {
        checkIndexTable(table, name);
    } catch (const UserError& e) {
        return e.what();
    }
    return {};
}

// Every table file shipped passes the check the computations run on load.
TEST(ShippedTables, EveryTablePassesTheLoadCheck) {
    for (const auto& entry : fs::directory_iterator(kData)) {
        if (entry.path().extension() != ".tab" || entry.path().stem() == "tabela") continue;
        IndexTable table;
        LoadFromFile(entry.path(), table);
        EXPECT_EQ(checkMessage(table, entry.path().stem().string()), "") << entry.path();
    }
}

// INPC with 03/2004 deleted or doubled would silently move every factor
// across it: the check names the month instead.
TEST(ShippedTables, InpcWithAMonthLostOrDoubledIsRefused) {
    const IndexTable intact = load("INPC");
    const int march2004 = intact.firstRowOf("03/2004");
    ASSERT_GT(march2004, 0);
    IndexTable missing = intact;
    missing.modify([&](TextGrid& grid) { grid.removeRow(march2004); });
    IndexTable doubled = intact;
    doubled.modify([&](TextGrid& grid) {
        grid.insertRow(march2004);
        for (int c = 0; c < grid.colCount(); ++c) grid.setCell(c, march2004, grid.cell(c, march2004 + 1));
    });
    EXPECT_EQ(checkMessage(intact, "INPC"), "");
    EXPECT_EQ(checkMessage(missing, "INPC"), "A tabela INPC não tem o mês 03/2004");
    EXPECT_EQ(checkMessage(doubled, "INPC"), "A tabela INPC repete o mês 03/2004");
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
        "IPCA a partir de 09-2024 (Selic antes)", "TR", "JFservidor"};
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

// Months of the regimes' rate tables checked by hand: the TR as the Central
// Bank prints it (tr_pct_month.csv), the public servants' rates from their
// laws and, from 05/2012, from the Copom target in force on the 1st
// (selic_meta_copom.csv): (1 + 0,7 × target)^(1/12) − 1 at four decimals.
TEST(ShippedTables, RegimeRateTablesHoldTheSeriesMonths) {
    struct Case {
        const char* table;
        const char* month;
        const char* rate;
        const char* why;
    };
    const Case cases[] = {
        {"TR", "02/1991", "7,0000", "first TR month"},
        {"TR", "05/2008", "0,0736", "SGS 7811"},
        {"TR", "01/2017", "0,1700", "a half-way month, as printed"},
        {"TR", "11/2026", "0,1196", "SGS 226 of 01/11/2026"},
        {"JFservidor", "07/2001", "1,0", "1 % to 07/2001"},
        {"JFservidor", "08/2001", "0,5", "0,5 % from 08/2001"},
        {"JFservidor", "06/2009", "0,5", "0,5 % to 06/2009"},
        {"JFservidor", "05/2012", "0,5000", "target 9,00 % on 01/05/2012"},
        {"JFservidor", "07/2020", "0,1303", "target 2,25 %: 0,130312 %"},
        {"JFservidor", "12/2021", "0,4412", "target 7,75 % (from 28/10/2021): 0,441217 %"},
        {"JFservidor", "11/2026", "0,5000", "target 13,75 %"},
        {"Selic capitalizada", "02/2016", "1", "SGS 4390 of 02/2016 is 1,00, no tax 1 % anywhere"},
        {"Selic capitalizada", "10/2026", "1,07", "SGS 4390"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.month + ": " + c.why);
        const IndexTable table = load(c.table);
        const int row = table.firstRowOf(c.month);
        ASSERT_GT(row, 0);
        EXPECT_EQ(table.cell(1, row), c.rate);
    }
}

// The monthly rate of each month from `from` to `to` ("mm/yyyy"), both
// included.
std::vector<long double> ratesOf(const IndexTable& table, const std::string& from, const std::string& to) {
    std::vector<long double> rates;
    const int first = table.firstRowOf(from);
    const int last = table.firstRowOf(to);
    EXPECT_GT(first, 0) << from;
    EXPECT_GE(last, first) << to;
    for (int r = first; r > 0 && r <= last; ++r) rates.push_back(table.plainValue(r));
    return rates;
}

long double compounded(const std::vector<long double>& rates) {
    long double factor = 1;
    for (long double rate : rates) factor *= 1 + rate / 100;
    return factor;
}

// Published figures the regimes' rate tables give back: the TR compounded
// month by month (the labour TRD), and the Selic summed simply, or
// compounded, from the plain monthly Selic.
TEST(ShippedTables, RegimeRateTablesReproducePublishedFigures) {
    // TRT-2 "Tabela Única" of 12/2014: coefficient 1,053208593 for 05/2008,
    // the TR of 05/2008 to 11/2014 compounded.
    EXPECT_NEAR(compounded(ratesOf(load("TR"), "05/2008", "11/2014")), 1.053208593L, 5e-10L);

    const IndexTable selic = load("Selic capitalizada");
    // Receita Federal, IRPF 2024 residual lots of 31/10 and 29/11/2024: the
    // Selic from 06/2024 to the month before, plus 1 % of the payment month,
    // 4,41 % and 5,34 %; the table holds the Selic without that 1 %.
    EXPECT_EQ(soma(selic, "01/06/2024", "31/10/2024"), "3,41");
    EXPECT_EQ(soma(selic, "01/06/2024", "29/11/2024"), "4,34");
    // R$ 1.000,00 with the Selic of 01/2010 to 05/2021: 2.650,65 compounded
    // (published), 1.978,80 summed simply.
    const auto months = ratesOf(selic, "01/2010", "05/2021");
    EXPECT_EQ(formatfloatx("#,##0.00", 1000 * compounded(months)), "2.650,65");
    long double sum = 0;
    for (long double rate : months) sum += rate;
    EXPECT_EQ(formatfloatx("#,##0.00", 1000 * (1 + sum / 100)), "1.978,80");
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
