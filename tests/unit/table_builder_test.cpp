// The table builder: monthly series into index tables and rate tables, with
// the currency in force and its divisor, the Justiça Federal tables composed
// month by month, and the refusal of any table whose series lack a month.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/correction/factors.h"
#include "core/io/files.h"
#include "core/tablebuild/composed_rate_tables.h"
#include "core/tablebuild/table_builder.h"
#include "core/tables/tab_file.h"
#include "core/text/number_format.h"
#include "core/text/user_error.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::TempFolder;

// Brazil's currency changes, in the source file's form.
constexpr const char* kCurrencyChanges =
    "effective_date,month_used_by_tjsp_table,new_currency,new_symbol,old_currency,old_symbol,old_units_per_new_unit\n"
    "1942-11-01,,Cruzeiro,Cr$,Mil-reis,Rs,1\n"
    "1967-02-13,1967-02,Cruzeiro Novo,NCr$,Cruzeiro,Cr$,1000\n"
    "1970-05-15,1970-06,Cruzeiro,Cr$,Cruzeiro Novo,NCr$,1\n"
    "1986-02-28,1986-03,Cruzado,Cz$,Cruzeiro,Cr$,1000\n"
    "1989-01-16,1989-01,Cruzado Novo,NCz$,Cruzado,Cz$,1000\n"
    "1990-03-16,1990-03,Cruzeiro,Cr$,Cruzado Novo,NCz$,1\n"
    "1993-08-01,1993-08,Cruzeiro Real,CR$,Cruzeiro,Cr$,1000\n"
    "1994-07-01,1994-07,Real,R$,Cruzeiro Real,CR$,2750\n";

MonthNumber mon(int year, int month) { return monthNumber(year, month); }

// A series with one value per month from `first` to `last`.
MonthlySeries constantSeries(const std::string& name, MonthNumber first, MonthNumber last, const std::string& value) {
    MonthlySeries s;
    s.name = name;
    // Both ends are included, and a `first` after `last` gives a series without values.
    for (MonthNumber m = first; m <= last; ++m) s.values[m] = value;
    return s;
}

// The pointer leads into `build.tables`, so it is valid only while that build lives. Null means
// the table was not built, which is why the tests assert on it before reading cells.
const BuiltTable* findTable(const TableBuild& build, const std::string& name) {
    for (const BuiltTable& t : build.tables)
        if (t.name == name) return &t;
    return nullptr;
}

// The counterpart of findTable for tables that were turned down: null when `name` is not among the
// refusals, otherwise a pointer into `build.refused` whose `reason` holds the message for the
// user.
const RefusedTable* findRefusal(const TableBuild& build, const std::string& name) {
    for (const RefusedTable& r : build.refused)
        if (r.name == name) return &r;
    return nullptr;
}

// Column `column` of the row of `month` ("mm/yyyy"); fails the test when the
// month is not in the table.
std::string cellOf(const BuiltTable& t, const std::string& month, int column) {
    const int row = t.table.firstRowOf(month);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void. The
    // test therefore goes on, and the marker text returned below makes the caller's comparison
    // fail too instead of reading a cell of a row that was not found.
    EXPECT_GT(row, 0) << t.name << " has no row " << month;
    return row > 0 ? t.table.cell(column, row) : std::string("<sem linha>");
}

TEST(TableBuilderCurrency, EveryCurrencyChangeGivesItsSymbolAndOnlyCutsGiveADivisor) {
    SeriesSet set;
    set.currencies = readCurrencyChanges(kCurrencyChanges, "currency_changes.csv");
    // The range starts before the cut of 02/1967 and ends after that of 07/1994, so the cases can
    // look at both sides of these changes.
    set.monthly[series_files::kIgpdi] = constantSeries("igpdi", mon(1966, 12), mon(1994, 9), "1.5");
    const TableBuild build = buildTables(set);
    const BuiltTable* igpdi = findTable(build, "IGP-DI");
    ASSERT_NE(igpdi, nullptr);
    EXPECT_EQ(igpdi->table.kindText(), "percentual");

    struct Case {
        const char* month;
        const char* currency;
        const char* divisor;
    };
    // The symbol changes in the month of the column month_used_by_tjsp_table, not in that of the
    // effective date: the change of 15/05/1970 leaves 05/1970 in NCr$ and shows from 06/1970. The
    // divisor stands in the first month of the new currency and is gone the month after (1000 in
    // 02/1967, empty in 03/1967). A change of one old unit for one new, as in 06/1970 and 03/1990,
    // brings a new symbol with an empty divisor.
    const Case cases[] = {
        {"12/1966", "Cr$", ""},   {"01/1967", "Cr$", ""},   {"02/1967", "NCr$", "1000"}, {"03/1967", "NCr$", ""},
        {"05/1970", "NCr$", ""},  {"06/1970", "Cr$", ""},   {"02/1986", "Cr$", ""},      {"03/1986", "Cz$", "1000"},
        {"12/1988", "Cz$", ""},   {"01/1989", "NCz$", "1000"}, {"02/1990", "NCz$", ""},  {"03/1990", "Cr$", ""},
        {"07/1993", "Cr$", ""},   {"08/1993", "CR$", "1000"}, {"06/1994", "CR$", ""},    {"07/1994", "R$", "2750"},
        {"08/1994", "R$", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(cellOf(*igpdi, c.month, 1), "1,5");
        EXPECT_EQ(cellOf(*igpdi, c.month, 2), c.currency);
        EXPECT_EQ(cellOf(*igpdi, c.month, 3), c.divisor);
    }
}

TEST(TableBuilderCurrency, APercentualFactorAcrossTheRealDividesByTwoThousandSevenHundredFifty) {
    SeriesSet set;
    set.currencies = readCurrencyChanges(kCurrencyChanges, "currency_changes.csv");
    MonthlySeries inpc;
    // A different rate in each month shows which months enter the factor. From 06/1994 to 08/1994
    // only the 10 % of June and the 5 % of July count; taking in the 40 % of May or the 2 % of
    // August, the month of the target date, would change the result.
    inpc.values = {{mon(1994, 5), "40.00"}, {mon(1994, 6), "10.00"}, {mon(1994, 7), "5.00"}, {mon(1994, 8), "2.00"}};
    set.monthly[series_files::kInpc] = inpc;
    set.monthly[series_files::kIgpm] = constantSeries("igpm", mon(2000, 1), mon(2000, 3), "0.7");
    const TableBuild build = buildTables(set);
    const BuiltTable* table = findTable(build, "INPC");
    ASSERT_NE(table, nullptr);
    // The decimal point becomes a comma and the trailing zeros stay as the series prints them.
    EXPECT_EQ(cellOf(*table, "06/1994", 1), "10,00");
    // CR$ 2.750.000,00 of 06/1994 carried to 08/1994: × 1,10, into the real
    // (÷ 2750), × 1,05.
    EXPECT_EQ(formatfloatx("#,##0.00", 2750000 * percentualFactor(table->table, "01/06/1994", "01/08/1994", false)),
              "1.155,00");
    // The value does not change currency inside one month.
    EXPECT_EQ(formatfloatx("#,##0.00", 1000 * percentualFactor(table->table, "01/07/1994", "01/08/1994", false)),
              "1.050,00");
}

// Series enough for every composed table, from 11/2002 to 07/2012: Selic
// 1,0x per month, the Copom target above 8,5 % until 30/05/2012 and 8,5 %
// from 31/05/2012, the new-rule savings for 06/2012 and 07/2012 with a zero
// TR, and a short IGP-DI of 1990 that starts the fixed-rate months.
SeriesSet composedFixture() {
    SeriesSet set;
    MonthlySeries selic;
    // The last digit follows the month number, so neighbouring months have different rates and a
    // table that takes the Selic of the month before or after fails its comparison.
    for (MonthNumber m = mon(2002, 11); m <= mon(2012, 7); ++m)
        selic.values[m] = "1.0" + std::to_string(m % 10);
    set.monthly[series_files::kSelic] = selic;
    // The 9,00 % of 19/04/2012 is still in force on 01/05/2012, and the 8,50 % of 31/05/2012 is
    // first in force on the first day of a month in June. This puts 05/2012 and 06/2012 on
    // different sides of the savings rule.
    set.selicTarget = readTargetHistory("date,value\n2011-08-01,12.00\n2012-04-19,9.00\n2012-05-31,8.50\n",
                                        "selic_meta_copom.csv");
    // With the TR at zero the whole savings rate is interest, so 0.4828 has to agree with what the
    // 8,5 % target gives: 0,7 × 8,5 % = 5,95 % a year, and 1,0595^(1/12) − 1 = 0,4828 %. Changing
    // this value or the target alone makes the savings tables be refused.
    set.monthly[series_files::kSavingsNewRule] = constantSeries("nova", mon(2012, 6), mon(2012, 7), "0.4828");
    set.monthly[series_files::kTr] = constantSeries("tr", mon(2012, 6), mon(2012, 7), "0.0000");
    // An older series, so that the fixed rates reach back before 1997.
    set.monthly[series_files::kIgpdi] = constantSeries("igpdi", mon(1990, 1), mon(1990, 2), "1.0");
    return set;
}

// The fixture's Selic as a table cell writes it, with a comma. It repeats the formula of
// composedFixture, so the two must change together.
std::string selicText(int year, int month) { return "1,0" + std::to_string(mon(year, month) % 10); }

TEST(TableBuilderComposed, JusticaFederalTableFollowsItsRulesMonthByMonth) {
    const TableBuild build = buildTables(composedFixture());
    const BuiltTable* jf = findTable(build, "JFacaocond1");
    ASSERT_NE(jf, nullptr);
    struct Case {
        const char* month;
        std::string rate;
    };
    // The number of decimals tells which rule wrote a cell: a fixed rate is "0,5", while the same
    // rate worked out from the Copom target is "0,5000". That is how 04/2012 and 05/2012 differ
    // here although both are half a percent.
    const Case cases[] = {
        {"12/2002", "0,5"},               // fixed 0,5 % until dez/2002
        {"01/2003", selicText(2003, 1)},  // Selic from jan/2003
        {"06/2009", selicText(2009, 6)},
        {"07/2009", "0,5"},               // 0,5 % from jul/2009 to abr/2012
        {"04/2012", "0,5"},
        {"05/2012", "0,5000"},            // savings interest: target 9,00 % on 01/05 is above 8,5 %
        {"06/2012", "0,4828"},            // target 8,5 %: (1 + 0,7 × 8,5 %)^(1/12) − 1
        {"07/2012", "0,4828"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(cellOf(*jf, c.month, 1), c.rate);
    }
    // Runs to the last month of the savings check, without holes.
    EXPECT_EQ(jf->table.lastMonth(), "07/2012");
    // Starts at row 2 because each row is compared with the one above it, and row 0 is the header.
    // ASSERT stops at the first hole; going on would only repeat the failure.
    for (int r = 2; r <= jf->table.lastRow(); ++r) {
        ASSERT_EQ(StrToDate(Concatdata8(jf->table.cell(0, r))),
                  IncMonth(StrToDate(Concatdata8(jf->table.cell(0, r - 1))), 1));
    }

    const BuiltTable* fazenda = findTable(build, "JFacaocond2");
    ASSERT_NE(fazenda, nullptr);
    EXPECT_EQ(cellOf(*fazenda, "12/2002", 1), "0,5");
    // In 05/2012 this table still gives the Selic, where JFacaocond1 has left it for the 0,5 % and
    // the savings interest.
    EXPECT_EQ(cellOf(*fazenda, "05/2012", 1), selicText(2012, 5));
    EXPECT_EQ(fazenda->table.lastMonth(), "07/2012");  // the Selic's last month

    const BuiltTable* civil = findTable(build, "NCcivil");
    ASSERT_NE(civil, nullptr);
    EXPECT_EQ(cellOf(*civil, "12/2002", 1), "0,5");
    EXPECT_EQ(cellOf(*civil, "01/2003", 1), "0,5000");  // present for its start-day rule
    EXPECT_EQ(cellOf(*civil, "02/2003", 1), "1,0");

    const BuiltTable* compensatory = findTable(build, "JFddirjcomp");
    ASSERT_NE(compensatory, nullptr);
    // The cells checked on either side of a change have one decimal, while the months of the
    // change themselves, 06/1997 and 09/2001, have four. A comparison as numbers would miss this
    // difference.
    EXPECT_EQ(cellOf(*compensatory, "05/1997", 1), "1,0");
    EXPECT_EQ(cellOf(*compensatory, "06/1997", 1), "1,0000");
    EXPECT_EQ(cellOf(*compensatory, "07/1997", 1), "0,5");
    EXPECT_EQ(cellOf(*compensatory, "09/2001", 1), "0,5000");
    EXPECT_EQ(cellOf(*compensatory, "10/2001", 1), "1,0");
    EXPECT_TRUE(build.refused.size() > 0);  // the price-index tables have no series here
    // A table that was built must not be listed among the refusals as well.
    EXPECT_EQ(findRefusal(build, "JFacaocond1"), nullptr);
}

TEST(TableBuilderComposed, SavingsInterestFromTheTarget) {
    const auto targets = readTargetHistory("date,value\n2012-04-19,9.00\n2012-05-31,8.50\n2012-10-11,7.25\n",
                                           "selic_meta_copom.csv");
    struct Case {
        MonthNumber month;
        const char* text;
    };
    // The target in force on the first day decides for the whole month, so a change dated later in
    // a month first counts in the next one.
    const Case cases[] = {
        {mon(2012, 5), "0,5000"},  // 9,00 on 01/05 (8,50 starts on 31/05)
        {mon(2012, 6), "0,4828"},
        {mon(2012, 10), "0,4828"}, // 7,25 starts on 11/10: 8,50 on the 1st
        {mon(2012, 11), "0,4134"}, // (1 + 0,7 × 7,25 %)^(1/12) − 1 = 0,41339 %
    };
    for (const Case& c : cases) {
        const auto rate = savingsInterestPercent(targets, c.month);
        // Reading an empty result below would be undefined, so the test has to stop here.
        ASSERT_TRUE(rate.has_value());
        // The text is rounded, not cut, to four decimals: 0,41339 becomes "0,4134".
        EXPECT_EQ(savingsInterestText(*rate), c.text) << monthText(c.month);
    }
    // The history starts on 19/04/2012, after the first day of that month. The answer is then
    // empty and not zero, which would pass for a real rate.
    EXPECT_FALSE(savingsInterestPercent(targets, mon(2012, 4)).has_value());  // no target in force yet
}

// The public servants' table: 1 % to 07/2001, 0,5 % from 08/2001, and from
// 07/2009 on the very rates of the benefits table (0,5 % to 04/2012, then
// the savings interest).
TEST(TableBuilderComposed, PublicServantsTableChangesAtEachLawAndThenFollowsTheSavings) {
    const TableBuild build = buildTables(composedFixture());
    const BuiltTable* servants = findTable(build, "JFservidor");
    ASSERT_NE(servants, nullptr);
    struct Case {
        const char* month;
        const char* rate;
    };
    const Case cases[] = {
        {"12/1989", "1,0"},     // the table's first month: one before the oldest series
        {"07/2001", "1,0"},     // last month of 1 %
        {"08/2001", "0,5"},     // 0,5 % from ago/2001
        {"06/2009", "0,5"},
        {"07/2009", "0,5"},     // savings rule, 0,5 % until abr/2012
        {"04/2012", "0,5"},
        {"05/2012", "0,5000"},  // target 9,00 % on 01/05: above 8,5 %
        {"06/2012", "0,4828"},  // target 8,5 %: (1 + 0,7 × 8,5 %)^(1/12) − 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(cellOf(*servants, c.month, 1), c.rate);
    }
    EXPECT_EQ(servants->table.lastMonth(), "07/2012");
    EXPECT_EQ(servants->table.kindText(), "acumulado");
    // The table stays out of the list of tables offered in the catalogue, and `usedBy` has to name
    // what reads it instead.
    EXPECT_FALSE(servants->inCatalogue);
    EXPECT_FALSE(servants->usedBy.empty());

    const BuiltTable* benefits = findTable(build, "JFbenprev");
    ASSERT_NE(benefits, nullptr);
    // Compared as text, so the number of decimals must agree too: a month with "0,5" in one table
    // and "0,5000" in the other would fail.
    for (MonthNumber m = mon(2009, 7); m <= mon(2012, 7); ++m) {
        SCOPED_TRACE(monthText(m));
        EXPECT_EQ(cellOf(*servants, monthText(m), 1), cellOf(*benefits, monthText(m), 1));
    }
}

// The TR table: the monthly TR as printed, four decimals, no currency; a
// gap refuses it and names the months.
TEST(TableBuilderSeries, TrTableHoldsTheRatesAsPrintedAndRefusesAGap) {
    SeriesSet set;
    MonthlySeries tr;
    tr.values = {{mon(1991, 2), "7.0000"}, {mon(1991, 3), "8.5000"}, {mon(1991, 4), "8.9300"},
                 {mon(2017, 1), "0.1700"}, {mon(2017, 2), "0.0302"}, {mon(2017, 3), "0.0000"}};
    // Fills 05/1991 to 12/2016 so that the series has no hole. The end is excluded, which keeps
    // the 0.1700 set above for 01/2017.
    for (MonthNumber m = mon(1991, 5); m < mon(2017, 1); ++m) tr.values[m] = "0.1000";
    set.monthly[series_files::kTr] = tr;
    const TableBuild build = buildTables(set);
    const BuiltTable* table = findTable(build, "TR");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->table.kindText(), "acumulado");
    EXPECT_EQ(table->table.firstMonth(), "02/1991");
    EXPECT_EQ(table->table.lastMonth(), "03/2017");
    EXPECT_FALSE(table->inCatalogue);
    EXPECT_FALSE(table->usedBy.empty());
    struct Case {
        const char* month;
        const char* rate;
    };
    // The zero of 03/2017 is a published rate and keeps its row as "0,0000"; it does not count as
    // a missing month.
    const Case cases[] = {{"02/1991", "7,0000"}, {"04/1991", "8,9300"}, {"01/2017", "0,1700"},
                          {"02/2017", "0,0302"}, {"03/2017", "0,0000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(cellOf(*table, c.month, 1), c.rate);
        EXPECT_EQ(cellOf(*table, c.month, 2), "");
    }

    // The notes list it among the tables the regimes read, with its range.
    const std::string notes = dataFolderNotes(build);
    const auto regimes = notes.find("## Tabelas lidas pelos regimes trabalhista e da Fazenda Pública");
    const auto row = notes.find("| TR | TR.tab | ");
    // These two checks must come before the comparison of positions: npos is the largest value of
    // its type, so a row that was not found would otherwise count as standing after the heading.
    ASSERT_NE(regimes, std::string::npos);
    ASSERT_NE(row, std::string::npos);
    EXPECT_GT(row, regimes);
    // The search begins at the TR row, so the same text further up in the notes cannot satisfy it.
    EXPECT_NE(notes.find(table->usedBy + " | 02/1991 | 03/2017 |\n", row), std::string::npos);

    // Two months next to each other are taken out, and the reason below has to join them into one
    // range, "06/2000 a 07/2000". The earlier build is a separate object and keeps its table.
    set.monthly[series_files::kTr].values.erase(mon(2000, 6));
    set.monthly[series_files::kTr].values.erase(mon(2000, 7));
    const TableBuild gap = buildTables(set);
    EXPECT_EQ(findTable(gap, "TR"), nullptr);
    const RefusedTable* refused = findRefusal(gap, "TR");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->reason, "faltam meses da série tr_pct_month.csv: 06/2000 a 07/2000");
}

TEST(TableBuilderRefusal, SavingsThatDoNotMatchTheTargetRefuseTheSavingsTables) {
    SeriesSet set = composedFixture();
    // Only 07/2012 is made to disagree with the 0,4828 % of the target. As 06/2012 still agrees,
    // the reason must go straight from "em:" to 07/2012.
    set.monthly[series_files::kSavingsNewRule].values[mon(2012, 7)] = "0.4900";
    const TableBuild build = buildTables(set);
    // One month that disagrees refuses the whole table, not just its row, and does so in the four
    // tables that take the savings interest.
    for (const char* name : {"JFacaocond1", "JFbenprev", "JFdesapropri", "JFservidor"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(findTable(build, name), nullptr);
        const RefusedTable* refused = findRefusal(build, name);
        ASSERT_NE(refused, nullptr);
        EXPECT_NE(refused->reason.find("não conferem com a poupança (regra nova) em: 07/2012"), std::string::npos)
            << refused->reason;
    }
    EXPECT_NE(findTable(build, "JFacaocond2"), nullptr);  // Selic only
}

TEST(TableBuilderRefusal, AGapRefusesEveryTableThatNeedsTheMonthAndNamesTheMonths) {
    SeriesSet set = composedFixture();
    set.currencies = readCurrencyChanges(kCurrencyChanges, "currency_changes.csv");
    auto& selic = set.monthly[series_files::kSelic].values;
    // Two neighbouring months and one apart, so that the reason shows both forms: a run is written
    // "03/2005 a 04/2005" and the next run follows after a comma.
    selic.erase(mon(2005, 3));
    selic.erase(mon(2005, 4));
    selic.erase(mon(2006, 1));
    MonthlySeries inpc = constantSeries("inpc", mon(2000, 1), mon(2001, 12), "0.5");
    // The hole lies inside the series, between months that are present, so the table cannot simply
    // start later or end earlier.
    inpc.values.erase(mon(2001, 2));
    set.monthly[series_files::kInpc] = inpc;
    set.monthly[series_files::kIgpm] = constantSeries("igpm", mon(2000, 1), mon(2000, 3), "0.7");
    const TableBuild build = buildTables(set);

    struct Case {
        const char* table;
        const char* reason;
    };
    // The reasons are compared whole. A series that is there but has holes gives "faltam meses da
    // série" with the months, while one that is absent altogether, as the IPCA here, gives "falta
    // a série" without months.
    const Case cases[] = {
        {"INPC", "faltam meses da série inpc_pct_month.csv: 02/2001"},
        {"Selic - tributos federais", "faltam meses da série selic_sgs4390_pct_month.csv: 03/2005 a 04/2005, 01/2006"},
        {"Selic capitalizada", "faltam meses da série selic_sgs4390_pct_month.csv: 03/2005 a 04/2005, 01/2006"},
        {"JFacaocond1", "faltam meses da série selic_sgs4390_pct_month.csv: 03/2005 a 04/2005, 01/2006"},
        {"JFacaocond2", "faltam meses da série selic_sgs4390_pct_month.csv: 03/2005 a 04/2005, 01/2006"},
        // Its Selic starts in 01/1996, long before the fixture's Selic.
        {"JFindtrib",
         "faltam meses da série selic_sgs4390_pct_month.csv: 01/1996 a 10/2002, 03/2005 a 04/2005, 01/2006"},
        {"IPCA", "falta a série ipca_pct_month.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(findTable(build, c.table), nullptr);
        const RefusedTable* refused = findRefusal(build, c.table);
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->reason, c.reason);
    }
    // Tables that do not read the Selic are still built.
    EXPECT_NE(findTable(build, "JFbenprev"), nullptr);
    EXPECT_NE(findTable(build, "NCcivil"), nullptr);

    // Only built tables are written, and only they enter the catalogue.
    TempFolder folder;
    // Writes the tables, the catalogue tabela.tab and the notes LEIAME.md in one call; the checks
    // below read each of them back from disk.
    writeDataFolder(build, folder.path());
    EXPECT_FALSE(fileExists(folder / "INPC.tab"));
    EXPECT_FALSE(fileExists(folder / "JFindtrib.tab"));
    // The whole list is compared, order included. JFbenprev is written as well, as the reload
    // below shows, yet it must not appear here: being built is not enough to enter the catalogue.
    EXPECT_EQ(readTextLines(folder / "tabela.tab"), (std::vector<std::string>{"IGP-M", "IGP-DI"}));
    IndexTable reloaded;
    LoadFromFile(folder / "JFbenprev.tab", reloaded);
    // Loading the file must give back the same grid that was built, so nothing is lost or
    // reformatted on the way through the disk.
    EXPECT_EQ(reloaded.grid(), findTable(build, "JFbenprev")->table.grid());
    const std::string notes = folder.read("LEIAME.md");
    EXPECT_NE(notes.find("- INPC: faltam meses da série inpc_pct_month.csv: 02/2001"), std::string::npos);
}

TEST(SeriesCsv, MalformedRowsAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"month,value\n2020-01,0.5\n2020-13,0.4\n", "Arquivo x.csv, linha 3: mês inválido \"2020-13\""},
        {"month,value\n2020-01,0,5\n", "Arquivo x.csv, linha 2: número de colunas diferente do cabeçalho"},
        {"month,value\n2020-01,abc\n", "Arquivo x.csv, linha 2: valor inválido \"abc\""},
        {"month,value\n2020-02,0.5\n2020-01,0.4\n", "Arquivo x.csv, linha 3: mês repetido ou fora de ordem 01/2020"},
        {"month,valor\n2020-01,0.5\n", "Arquivo x.csv: falta a coluna \"value\""},
    };
    for (const Case& c : cases) {
        try {
            readMonthlySeries(c.text, "x.csv");
            // Reached only when the reader accepted the text. An exception other than UserError is
            // not caught here and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const UserError& e) {
            // Both sides are C strings, which EXPECT_EQ would compare by address.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // CR LF lines and negative values read as printed.
    const MonthlySeries s = readMonthlySeries("month,value\r\n2020-01,-0.12\r\n2020-02,1.5\r\n", "x.csv");
    ASSERT_EQ(s.values.size(), 2u);
    // The series keeps the text of the file, with its point and without the CR of the line end;
    // the comma comes in only through withDecimalComma.
    EXPECT_EQ(*s.find(mon(2020, 1)), "-0.12");
    EXPECT_EQ(withDecimalComma(*s.find(mon(2020, 1))), "-0,12");
}

// A value of thousands of digits, or one beyond what a table may hold, in
// any series file: refused with the file, the line and the value cut short,
// never an exception of another kind.
TEST(SeriesCsv, AValueBeyondATablesNumbersIsRefusedNamingTheSeries) {
    const std::string digits(5000, '9');
    // A long value is quoted by its first 40 characters, followed by its full length. A minus sign
    // counts among them: "-", 5000 digits and ".5" are 5003 characters, shown as the sign and 39
    // nines. The 19 characters of 1000000000000000.01 are quoted whole.
    const std::string cut = std::string(40, '9') + "...\" (5000 caracteres)";
    const std::string currencyHeader =
        "effective_date,month_used_by_tjsp_table,new_symbol,old_symbol,old_units_per_new_unit\n";
    struct Case {
        // Lets one list hold calls to three different readers. The lambdas capture `digits` and
        // `currencyHeader` by reference, so both must be declared before the list and outlive it.
        std::function<void()> read;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[&] { readMonthlySeries("month,value\n2020-01," + digits + "\n", "ipca.csv"); },
         "Arquivo ipca.csv, linha 2: valor inválido \"" + cut},
        {[&] { readMonthlySeries("month,value\n2020-01,0.5\n2020-02,-" + digits + ".5\n", "ipca.csv"); },
         "Arquivo ipca.csv, linha 3: valor inválido \"-" + std::string(39, '9') + "...\" (5003 caracteres)"},
        {[&] { readMonthlySeries("month,value\n2020-01,1000000000000000.01\n", "tr.csv"); },
         "Arquivo tr.csv, linha 2: valor inválido \"1000000000000000.01\""},
        {[&] { readTargetHistory("date,value\n2020-01-02," + digits + "\n", "selic_meta.csv"); },
         "Arquivo selic_meta.csv, linha 2: valor inválido \"" + cut},
        {[&] { readCurrencyChanges(currencyHeader + "1994-07-01,1994-07,R$,CR$," + digits + "\n", "moedas.csv"); },
         "Arquivo moedas.csv, linha 2: divisor inválido \"" + cut},
        {[&] { readMonthlySeries("month,value\n" + digits + ",1\n", "ipca.csv"); },
         "Arquivo ipca.csv, linha 2: mês inválido \"" + cut},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const UserError& e) {
            // The message is a std::string, so this compares the text and not the address.
            EXPECT_EQ(e.what(), c.message);
        }
    }
    EXPECT_FALSE(readSourceNumber(digits));
    // This number is tiny, not large, and is refused too: keeping under the upper limit does not
    // make a text of thousands of digits acceptable.
    EXPECT_FALSE(readSourceNumber("0." + std::string(5000, '0') + "1"));
    // Accepted just below 10^15, while 1000000000000000.01 is refused above. The L suffix matters
    // where long double is wider than double: as a double this literal would round to 10^15
    // itself, and −0.12 would differ in its last digits.
    EXPECT_EQ(readSourceNumber("999999999999999.99"), 999999999999999.99L);
    EXPECT_EQ(readSourceNumber("-0.12"), -0.12L);
}

}  // namespace
}  // namespace revalor
