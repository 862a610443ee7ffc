/*
 * Checks the correction of amounts by index tables of four kinds: acumulado adds monthly rates,
 * percentual compounds them, moeda divides by one month's index and multiplies by another's, and
 * multiplicador applies the factor of the starting month. The factor functions are tested first on
 * small tables, then correctAmount, which picks the rule from the kind of table. Between them come
 * the checks that refuse a damaged table and the warning for months outside it. Lookups also write
 * to a shared LookupDivisor, so its text is checked after the calls. The last test reloads tables
 * from files, with and without their negative months.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/correction/factors.h"
#include "core/tables/tab_file.h"
#include "core/tables/table_check.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::Row;
using testing::TempFolder;

// An absolute tolerance, meant for factors near 1. Corrected amounts around 1000 are compared with
// 1e-12, as rounding errors grow with the value.
constexpr long double kTolerance = 1e-15L;

IndexTable quarterAcumulado() {
    return makeTable("acumulado", {{"01/2013", "1,10"}, {"02/2013", "1,00"}, {"03/2013", "0,90"}, {"04/2013", "0,80"}});
}

// The rates of the first and last month do not enter, and the day does not matter: 15/01 and 31/01
// give the same 1,029. The point is one percentage point, which a period within one month does not
// get.
TEST(Acumulado, SumsTheMonthsStrictlyBetweenPlusOnePoint) {
    const IndexTable t = quarterAcumulado();
    struct Case {
        const char* date;
        const char* target;
        long double factor;
    };
    const std::vector<Case> cases = {
        {"15/01/2013", "10/04/2013", 1.029L},  // 1 + 1,00 + 0,90
        {"31/01/2013", "01/04/2013", 1.029L},
        {"10/04/2013", "30/04/2013", 1},       // same month
        {"10/03/2013", "01/04/2013", 1.01L},   // month before the target: only the point
        {"10/04/2013", "01/08/2013", 1.01L},   // last month of the table, target later
    };
    for (const auto& c : cases) {
        LookupDivisor divisor;
        // Set to a wrong value beforehand, so that the "1" expected below proves the lookup resets
        // it.
        divisor.text = "1000";
        EXPECT_NEAR(devolveacumulado(t, c.date, c.target, NumberReader::Current, divisor), c.factor, kTolerance)
            << c.date << " -> " << c.target;
        EXPECT_EQ(divisor.text, "1");
    }
}

// The current reader takes the empty February cell as zero, which leaves 1 plus the point, 1,01.
// The previous reader stops with an error.
TEST(Acumulado, EmptyRateCellDependsOnTheReader) {
    const IndexTable t = makeTable("acumulado", {{"01/2013", "1"}, {"02/2013", ""}, {"03/2013", "1"}});
    LookupDivisor divisor;
    EXPECT_NEAR(devolveacumulado(t, "01/01/2013", "01/03/2013", NumberReader::Current, divisor), 1.01L, kTolerance);
    EXPECT_THROW(devolveacumulado(t, "01/01/2013", "01/03/2013", NumberReader::Previous, divisor), UserError);
}

// The fourth field of a row is its divisor. April's can be set by the caller; left empty, nothing
// is divided.
IndexTable quarterPercentual(const std::string& aprilDivisor = "") {
    return makeTable("percentual",
                     {{"02/2013", "0,60"}, {"03/2013", "0,50"}, {"04/2013", "0,40", "R$", aprilDivisor}, {"05/2013", "0,30"}});
}

TEST(Percentual, FactorWithoutProRata) {
    const IndexTable t = quarterPercentual();
    struct Case {
        const char* from;
        const char* to;
        long double factor;
    };
    // Without pro rata the starting month counts whole whatever its day, and the target month not
    // at all. From 15/03 to 20/05 that is March and April: 1,005 × 1,004 = 1,00902.
    const std::vector<Case> cases = {
        {"15/03/2013", "20/05/2013", 1.005L * 1.004L},  // the target month does not enter
        {"01/03/2013", "31/03/2013", 1},                // same month
        {"01/05/2013", "01/03/2013", 1},                // start after the end
        {"15/03/2013", "01/09/2013", 1.005L * 1.004L * 1.003L},  // beyond the table: up to its last month
        {"15/03/2013", "01/06/2013", 1.005L * 1.004L * 1.003L},  // the month after the table's last
        {"15/01/2012", "20/05/2013", 1.006L * 1.005L * 1.004L},  // start before the table: from row 1
        {"15/06/2013", "01/09/2013", 1},                          // start after the table: no index published
        {"15/01/2012", "01/02/2013", 1},                          // the whole period before the table
    };
    for (const auto& c : cases)
        EXPECT_NEAR(percentualFactor(t, c.from, c.to, false), c.factor, kTolerance) << c.from << " -> " << c.to;
}

// April's divisor applies when the period passes from March into April, giving 1,00902 / 1000. A
// period that starts in April is already past the change and is not divided.
TEST(Percentual, DivisorOfTheMonthAfterDividesOnce) {
    const IndexTable t = quarterPercentual("1000");
    EXPECT_NEAR(percentualFactor(t, "15/03/2013", "20/05/2013", false), 1.005L * 1.004L / 1000, kTolerance);
    EXPECT_NEAR(percentualFactor(t, "15/04/2013", "20/05/2013", false), 1.004L, kTolerance);
}

TEST(Percentual, FactorWithProRataCountsBothEndMonthsByTheirDays) {
    const IndexTable t = quarterPercentual();
    // The first month counts from its day to its end, 22 of 31 days. The last month's rate is
    // taken for 15 days over the 30 of the month before, and April between them enters whole.
    const long double first = devolveprorata("10/03/2013", 0.5L);
    const long double last = devolveprorata2("15/05/2013", 0.3L);
    const long double expected = (1 + last / 100) * 1.004L * (1 + first / 100);
    EXPECT_NEAR(percentualFactor(t, "10/03/2013", "15/05/2013", true), expected, kTolerance);
    // Within a single month there is no share at all: the factor is exactly 1.
    EXPECT_EQ(percentualFactor(t, "10/03/2013", "25/03/2013", true), 1);
    // With pro rata a table without months gives 0, not the 1 of a period with nothing to correct.
    EXPECT_EQ(percentualFactor(makeTable("percentual", {}), "10/03/2013", "25/05/2013", true), 0);
}

TEST(Percentual, ProRataTargetAfterTheTableTakesTheLastMonthWhole) {
    const IndexTable t = quarterPercentual();
    const long double first = devolveprorata("10/03/2013", 0.5L);
    // May, the last month of the table, enters whole at 0,30, since the target's day lies in a
    // month that has no rate. A start after the table leaves the factor at 1.
    EXPECT_NEAR(percentualFactor(t, "10/03/2013", "15/08/2013", true), 1.003L * 1.004L * (1 + first / 100), kTolerance);
    EXPECT_EQ(percentualFactor(t, "10/06/2013", "15/08/2013", true), 1);
}

// A table file ending with a blank line reads with an empty last row: the
// months the table does have still correct as they do without it.
TEST(Percentual, ABlankLastRowLeavesTheTablesMonthsAsTheyAre) {
    IndexTable t = quarterPercentual();
    // One more row than the table has months, as the blank line would leave.
    t.modify([](TextGrid& g) { g.setRowCount(g.rowCount() + 1); });
    EXPECT_NEAR(percentualFactor(t, "15/03/2013", "20/05/2013", false), 1.005L * 1.004L, kTolerance);
    EXPECT_NEAR(percentualFactor(t, "15/01/2012", "20/05/2013", false), 1.006L * 1.005L * 1.004L, kTolerance);
    EXPECT_EQ(percentualFactor(t, "01/03/2013", "31/03/2013", false), 1);
    EXPECT_FALSE(needsMonthsOutside(t, "15/03/2013", "20/05/2013"));
}

TEST(TableCoverage, MonthsOutsideTheTableAreNamed) {
    const IndexTable t = quarterPercentual();  // 02/2013 to 05/2013
    struct Case {
        const char* from;
        const char* target;
        bool outside;
    };
    // The target month does not enter, so 30/06 needs months only up to May and is covered, while
    // 01/07 also needs June. On the other side, 31/01 needs January, before the first row. Two
    // dates in the same month need no index, even outside the table.
    const std::vector<Case> cases = {
        {"15/02/2013", "20/05/2013", false}, {"15/03/2013", "30/06/2013", false},  // one month after: all there
        {"15/03/2013", "01/07/2013", true},  {"15/06/2013", "01/06/2013", false},  // nothing to correct
        {"15/06/2013", "01/08/2013", true},  {"31/01/2013", "01/03/2013", true},
        {"15/01/2013", "20/01/2013", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(needsMonthsOutside(t, c.from, c.target), c.outside) << c.from << " -> " << c.target;
    EXPECT_EQ(coverageWarning(t, "INPC"),
              "A tabela INPC tem índices de 02/2013 a 05/2013: os meses fora desse intervalo não foram corrigidos.");
}

// Every value the month 02/2013 may hold, by kind: a value that is not a
// plain number (a word, "INF", "NaN", a blank), is beyond what a report can
// write, or makes no sense for the kind stops with the table, month and
// value named.
TEST(TableCheck, ValuesThatAreNotSaneAreRefusedByKind) {
    struct Case {
        const char* kind;
        const char* value;
        bool refused;
    };
    // A percentual of -100 would make the factor 0, while -99,99 still leaves a positive one; a
    // moeda or multiplicador of zero is refused as well. Points grouping thousands and blanks
    // around a number are accepted. "1O,00" holds a letter O, and "1,2,3" has two commas.
    const std::vector<Case> cases = {
        {"percentual", "-100,00", true},  {"percentual", "-99,99", false},   {"moeda", "0", true},
        {"moeda", "-1,5", true},          {"multiplicador", "0,00", true},   {"multiplicador", "0,01", false},
        {"acumulado", "-200", true},      {"acumulado", "-5000,00", true},   {"acumulado", "-99,5", false},
        {"moeda", "", true},              {"percentual", "1e4000", true},    {"percentual", "1e308", true},
        {"percentual", "999999999999999999", true},                          {"acumulado", "1O,00", true},
        {"moeda", "610.176,811842", false},                                  {"moeda", "1.000.000.000.000.001", true},
        {"percentual", " 82,39 ", false}, {"percentual", "1,2,3", true},     {"multiplicador", "1.23,4", true},
        {"acumulado", "INF", true},       {"percentual", "NaN", true},       {"acumulado", "inf", true},
        {"percentual", "-inf", true},     {"moeda", "  ", true},             {"acumulado", "Selic", true},
        {"multiplicador", "-", true},     {"percentual", ",", true},
    };
    for (const auto& c : cases) {
        // The value under test stands between two sound months, so the message must find the right
        // row and not just the first or last.
        const IndexTable t = makeTable(c.kind, {{"01/2013", "1,00"}, {"02/2013", c.value}, {"03/2013", "1,00"}});
        try {
            checkIndexTable(t, "T");
            EXPECT_FALSE(c.refused) << c.kind << " " << c.value;
        } catch (const UserError& e) {
            EXPECT_TRUE(c.refused) << c.kind << " " << c.value;
            // A value that is empty or only spaces would be invisible in the message, so "em
            // branco" is shown in its place.
            const std::string shown = std::string(c.value).find_first_not_of(' ') == std::string::npos
                                          ? std::string("em branco")
                                          : std::string(c.value);
            EXPECT_EQ(std::string(e.what()), "Valor inválido na tabela T, mês 02/2013: " + shown);
        }
    }
}

// A month missing, doubled or out of place, a table without months and a
// file that is no table at all: each stops with its own message. Blank
// rows at the end (a file ending with empty lines) are no months.
TEST(TableCheck, MonthsMustBeConsecutiveAndUnique) {
    struct Case {
        const char* kind;
        std::vector<Row> rows;
        const char* message;  // empty when the table is sound
    };
    // Each month is checked against the one that must follow the row before: after 02/2013 comes
    // 03/2013, so a step back to 01/2013 is reported as 03/2013 missing. A repeated month has its
    // own message. A blank row between months counts as a gap, unlike one at the end, and "1/2014"
    // without its zero is not taken for 01/2014.
    const std::vector<Case> cases = {
        {"percentual", {{"01/2013", "1"}, {"02/2013", "1"}, {"03/2013", "1"}}, ""},
        {"percentual", {{"12/2012", "1"}, {"01/2013", "1"}, {"", "", "", ""}, {"", "", "", ""}}, ""},
        {"percentual", {{"01/2013", "1"}, {"03/2013", "1"}}, "A tabela T não tem o mês 02/2013"},
        {"acumulado", {{"11/2013", "1"}, {"12/2013", "1"}, {"12/2013", "1"}}, "A tabela T repete o mês 12/2013"},
        {"moeda", {{"02/2013", "1"}, {"01/2013", "1"}}, "A tabela T não tem o mês 03/2013"},
        {"moeda", {{"02/2013", "1"}, {"", "", "", ""}, {"04/2013", "1"}}, "A tabela T não tem o mês 03/2013"},
        {"multiplicador", {{"12/2013", "1"}, {"1/2014", "1"}}, "A tabela T não tem o mês 01/2014"},
        {"percentual", {}, "A tabela T não tem meses"},
        {"acumulado", {{"", "", "", ""}}, "A tabela T não tem meses"},
        {"\xFF\xFEp", {}, "A tabela T não é um arquivo de tabela"},
        {"percentual", {{"janeiro", "1"}, {"02/2013", "1"}}, "A tabela T não é um arquivo de tabela"},
    };
    for (const auto& c : cases) {
        const IndexTable t = makeTable(c.kind, c.rows);
        try {
            checkIndexTable(t, "T");
            // Reached when nothing was thrown, which is right only for the sound tables.
            EXPECT_STREQ(c.message, "") << c.kind << " " << c.rows.size();
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.kind << " " << c.rows.size();
        }
    }
}

// The share is compounded, not proportional: 21 of 30 days at 3% give (1,03^0,7 − 1) × 100, about
// 2,09 and not 2,10. devolveprorata counts from the day to the end of its month, devolveprorata2
// from the start of the month up to the day.
TEST(ProRata, ShareOfTheMonthByDays) {
    // 10/04/2013: e = 21 of n = 30.
    EXPECT_NEAR(devolveprorata("10/04/2013", 3), (std::pow(1.03, 21.0 / 30) - 1) * 100, 1e-12);
    EXPECT_NEAR(devolveprorata("01/04/2013", 3), 3, 1e-12);  // the whole month
    // The day itself counts, so the 30th still has one day of 30.
    EXPECT_NEAR(devolveprorata("30/04/2013", 3), (std::pow(1.03, 1.0 / 30) - 1) * 100, 1e-12);
    // 15/03/2013: 15 days of February's 28.
    EXPECT_NEAR(devolveprorata2("15/03/2013", 3), (std::pow(1.03, 15.0 / 28) - 1) * 100, 1e-12);
    // December and January both have 31 days, so it is the March line above that shows which
    // month's length divides.
    EXPECT_NEAR(devolveprorata2("10/01/2013", 3), (std::pow(1.03, 10.0 / 31) - 1) * 100, 1e-12);
    // A date left blank, as an empty mask or an empty text, returns the rate unchanged.
    EXPECT_EQ(devolveprorata("  /  /    ", 3), 3);
    EXPECT_EQ(devolveprorata2("", 3), 3);
}

TEST(CorrectAmount, ByKind) {
    // One divisor serves all the contexts below: each correction writes to it, and the next one
    // finds what was left there.
    LookupDivisor divisor;
    const auto moeda = makeTable("moeda", {{"01/1988", "596,94", "Cz$"}, {"02/1988", "1.000,00", "Cz$", "1000"},
                                           {"03/1988", "1.193,88", "Cz$"}});
    const CorrectionContext moedaCtx{moeda, "TJSP", "01/03/1988", NumberReader::Current, false, divisor};
    // 1.193,88 is twice 596,94, so 1000 becomes 2000. February's divisor lies between the two
    // months and is not applied here.
    EXPECT_NEAR(*correctAmount(1000, "15/01/1988", moedaCtx), 1000 / 596.94L * 1193.88L, 1e-12L);
    EXPECT_EQ(divisor.text, "1");  // left as the target's lookup set it

    const auto mult = makeTable("multiplicador", {{"01/2000", "2"}, {"02/2000", "1,5", "R$", "1000"}});
    const CorrectionContext multCtx{mult, "M", "01/02/2000", NumberReader::Current, false, divisor};
    // The multiplier is that of the amount's own month: 100 × 2. February's 1,5 is not used, and
    // its divisor of 1000 ends up in the shared text without dividing the 200.
    EXPECT_EQ(*correctAmount(100, "10/01/2000", multCtx), 200);
    EXPECT_EQ(divisor.text, "1000");
    try {  // a month without a multiplier stops instead of multiplying by 0
        correctAmount(100, "10/03/2000", multCtx);
        ADD_FAILURE();
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), "Não há índice na tabela M para o mês 03/2000");
    }

    const auto acum = quarterAcumulado();
    const CorrectionContext acumCtx{acum, "A", "01/04/2013", NumberReader::Current, false, divisor};
    // The acumulado factor 1,029 seen above, applied to 1000; the percentual one below is 1,00902
    // in the same way.
    EXPECT_NEAR(*correctAmount(1000, "15/01/2013", acumCtx), 1029, 1e-12L);

    const auto pct = quarterPercentual();
    const CorrectionContext pctCtx{pct, "P", "20/05/2013", NumberReader::Current, false, divisor};
    EXPECT_NEAR(*correctAmount(1000, "15/03/2013", pctCtx), 1009.02L, 1e-12L);

    const auto other = makeTable("qualquer", {{"01/2000", "2"}});
    const CorrectionContext otherCtx{other, "Q", "01/02/2000", NumberReader::Current, false, divisor};
    // An unknown kind of table yields no value, not an error and not the amount unchanged, so a
    // caller must test the result before using it.
    EXPECT_FALSE(correctAmount(100, "10/01/2000", otherCtx).has_value());
}

TEST(CorrectAmount, MoedaMonthWithoutIndexIsRefused) {
    LookupDivisor divisor;
    const auto moeda = makeTable("moeda", {{"01/1988", "596,94", "Cz$"}, {"03/1988", "1.193,88", "Cz$"}});
    // The first pair lacks the index of the amount's own month, a gap inside the table; the second
    // lacks the target's, after its end. In both the message names the missing month, not the
    // other one.
    for (const auto& [date, target, month] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"15/02/1988", "01/03/1988", "02/1988"}, {"15/01/1988", "01/05/1988", "05/1988"}}) {
        const CorrectionContext ctx{moeda, "TJSP", target, NumberReader::Current, false, divisor};
        try {
            correctAmount(1000, date, ctx);
            FAIL() << date;
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), "Não há índice na tabela TJSP para o mês " + month);
        }
    }
}

TEST(Nnegativo, ReloadsZeroesNegativeMonthsAndGatesTheMonthlyStatement) {
    TempFolder folder;
    // Nnegativo loads a table by name from the folder, so the tables must first exist there as
    // files.
    SaveToFile(folder / "INPC.tab",
               makeTable("percentual", {{"01/2013", "0,50"}, {"02/2013", "-0,20"}, {"03/2013", "0,30"}}).grid());
    SaveToFile(folder / "TJSP.tab", makeTable("moeda", {{"01/2013", "10"}}).grid());

    IndexTable indice;
    NegativeIndexOutcome out = Nnegativo(folder.path(), "INPC", true, indice);
    EXPECT_EQ(out.label, "Índice atualizado de: 01/2013 até: 03/2013");
    EXPECT_TRUE(out.mesamesEnabled);
    // Cells are addressed by column, then row, and row 1 is the first month. February's negative
    // rate has become zero, while January's is untouched.
    EXPECT_EQ(indice.cell(1, 2), "0,00");
    EXPECT_EQ(indice.cell(1, 1), "0,50");
    // January and February enter and March, the target, does not. With February zeroed this leaves
    // 1,005; with its -0,20 back, the check further down expects 1,005 × 0,998.
    EXPECT_NEAR(percentualFactor(indice, "10/01/2013", "10/03/2013", false), 1.005L, kTolerance);

    out = Nnegativo(folder.path(), "INPC", false, indice);  // the file is the reference again
    EXPECT_EQ(indice.cell(1, 2), "-0,20");
    EXPECT_NEAR(percentualFactor(indice, "10/01/2013", "10/03/2013", false), 1.005L * 0.998L, kTolerance);

    out = Nnegativo(folder.path(), "TJSP", false, indice);
    // The monthly statement is on for the percentual table and off for the moeda one.
    EXPECT_FALSE(out.mesamesEnabled);

    // A missing file stops: the loaded table must not stand in for it.
    try {
        Nnegativo(folder.path(), "Ausente", false, indice);
        FAIL();
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), "A tabela Ausente não foi encontrada na pasta de dados");
    }
    // The failed load left the table as it was, still TJSP from the call before. A caller that
    // ignored the error would go on with that one.
    EXPECT_EQ(indice.kind(), IndexKind::Moeda);
    // A name that leads out of the data folder also ends in a UserError, though INPC exists inside
    // it.
    EXPECT_THROW(Nnegativo(folder.path(), "../INPC", false, indice), UserError);
}

}  // namespace
}  // namespace revalor
