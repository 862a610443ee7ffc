/*
 * Checks interest arithmetic at two levels: percentages computed from a rate and two dates, and
 * percentages summed from monthly table rows. Many results are compared as Brazilian-format text,
 * so the decimal comma and the number of decimals are part of what is tested. The tables are built
 * in memory by makeTable. soma and somaselic read one shared const table, whereas soma2 rewrites
 * cells, so its cases each need a fresh copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/interest/primitives.h"
#include "core/interest/rate_sums.h"
#include "core/text/number_format.h"
#include "core/text/user_error.h"
#include "support/tables.h"

namespace revalor {
namespace {

using testing::makeTable;

// The rate is text with a decimal comma and an optional percent sign; expected is a percentage
// with twelve decimals, not an amount.
struct SimpleCase {
    const char* rate;
    const char* from;
    const char* to;
    bool prorata;
    const char* expected;
};

TEST(SimpleInterest, WholeMonthsAndProRataDays) {
    // With prorata, days beyond the whole months count as thirtieths: 10/01 to 25/04 is 3 months
    // and 15 days, so 1 % gives 3 + 15/30 = 3,5. Without it those days are dropped.
    const std::vector<SimpleCase> cases = {
        {"1", "10/01/2013", "25/04/2013", false, "3,000000000000"},
        {"1", "10/01/2013", "25/04/2013", true, "3,500000000000"},
        {"0,5", "01/01/2013", "21/01/2013", true, "0,333333333333"},  // 20 days at 0,5 %
        {"0,5", "01/01/2013", "01/01/2013", true, "0,000000000000"},
        {"1", "01/05/2013", "01/01/2013", true, "0,000000000000"},    // start after end
        {"2", "10/01/2013", "25/04/2013", false, "6,000000000000"},   // no fixed point for the days
        {"0,5%", "15/03/2010", "15/03/2020", false, "60,000000000000"},
    };
    // Both functions must agree on these rows; the empty rate, where they differ, is tested in
    // ReadersAndFailures.
    for (const auto& c : cases) {
        EXPECT_EQ(jurosN(c.rate, c.from, c.to, c.prorata), c.expected) << c.rate << " " << c.from << " " << c.to;
        EXPECT_EQ(juros(c.rate, c.from, c.to, c.prorata), c.expected) << c.rate << " " << c.from << " " << c.to;
    }
}

TEST(CompoundInterest, PowersWholeMonthsAndAddsTheDayShare) {
    const auto twelveDecimals = [](long double v) { return formatfloatx("0.000000000000", v); };
    // (1,01^12 - 1) x 100 gives 12,6825...; the next line asks for pro rata but gets the same
    // figure, as no days are left over.
    EXPECT_EQ(twelveDecimals(JuroCompostoN("1", "01/01/2013", "01/01/2014", false)), "12,682503013197");
    EXPECT_EQ(twelveDecimals(JuroComposto("1", "01/01/2013", "01/01/2014", true)), "12,682503013197");
    // The day share is added, not compounded: 1 month and 15 days at 1 %.
    EXPECT_EQ(twelveDecimals(JuroCompostoN("1", "01/01/2013", "16/02/2013", true)), "1,500000000000");
    // Without pro rata the 15 days vanish. Compounding them above would have given 1,01 x 1,005,
    // or 1,505 instead of 1,5.
    EXPECT_EQ(twelveDecimals(JuroCompostoN("1", "01/01/2013", "16/02/2013", false)), "1,000000000000");
    EXPECT_EQ(JuroCompostoN("1", "01/01/2013", "01/01/2013", true), 0);
}

TEST(InterestPrimitives, ReadersAndFailures) {
    // An empty rate counts as zero in the N variants, while juros and JuroComposto refuse it.
    // jurosN still throws on a blank date or a malformed rate.
    EXPECT_EQ(jurosN("", "01/01/2013", "01/03/2013", false), "0,000000000000");
    EXPECT_EQ(JuroCompostoN("", "01/01/2013", "01/03/2013", false), 0);
    EXPECT_THROW(juros("", "01/01/2013", "01/03/2013", false), UserError);
    EXPECT_THROW(JuroComposto("", "01/01/2013", "01/03/2013", false), UserError);
    EXPECT_THROW(jurosN("1", "  /  /    ", "01/03/2013", false), UserError);
    EXPECT_THROW(jurosN("abc1,2,3", "01/01/2013", "01/03/2013", false), UserError);
    EXPECT_EQ(seprorata(true), "(pro-rata)");
    EXPECT_EQ(seprorata(false), "");
}

IndexTable selicQuarter() {
    return makeTable("Selic", {{"12/2012", "0,80"}, {"01/2013", "1,10"}, {"02/2013", "1,00"}, {"03/2013", "0,90"}});
}

struct SumCase {
    const char* from;
    const char* to;
    const char* soma;
    const char* somaselic;
};

TEST(TabledSums, FromTheStartMonthToTheMonthBeforeTheEnd) {
    // For 01/2013 to 03/2013 the sum is 1,10 + 1,00 = 2,10, and somaselic adds 1 to it. An empty
    // date makes both return the bare text 1, without decimals.
    const IndexTable t = selicQuarter();
    const std::vector<SumCase> cases = {
        {"15/01/2013", "10/03/2013", "2,10", "3,10"},
        {"01/2013", "03/2013", "2,10", "3,10"},           // month texts
        {"15/12/2012", "10/03/2013", "2,10", "3,10"},     // row 1 is never read
        {"15/01/2013", "10/05/2013", "3,00", "4,00"},     // end beyond the table
        {"15/05/2013", "10/08/2013", "0,90", "1,90"},     // table ends before the start: last row only
        {"15/03/2013", "10/03/2013", "0,00", "1,00"},     // start month is the end month
        {"  /  /    ", "10/03/2013", "1", "1"},           // empty date
        {"15/01/2013", "", "1", "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(soma(t, c.from, c.to), c.soma) << c.from << " -> " << c.to;
        EXPECT_EQ(somaselic(t, c.from, c.to), c.somaselic) << c.from << " -> " << c.to;
    }
    EXPECT_THROW(soma(t, "15/1/2013", "10/03/2013"), UserError);  // neither a date nor a month text
}

TEST(TabledSums, StopsAtABlankMonthAndReadsAtMostEightDecimals) {
    const IndexTable t = makeTable("x", {{"12/2012", "9"}, {"01/2013", "5"}, {"  ", "7"}, {"02/2013", "0,123456789"},
                                         {"03/2013", "1,1%"}});
    // The 5 of 01/2013 is inside the dates but above the blank row, so it is left out: only
    // 0,12345678 + 1,1 remain, printed as 1,22.
    EXPECT_EQ(soma(t, "01/01/2013", "01/04/2013"), "1,22");
}

TEST(TabledSums, Soma2WritesTheSpecialMonthsFirst) {
    // The 9s are markers: a cell still holding 9 after the call was not rewritten.
    const auto table = [] {
        return makeTable("x", {{"12/1996", "1"}, {"06/1997", "9"}, {"09/2001", "9"}, {"01/2003", "9"}, {"02/2003", "1"}});
    };
    struct Case {
        const char* mode;
        const char* dateini1;
        const char* dateini1comp;
        const char* jun1997;
        const char* sep2001;
        const char* jan2003;
    };
    // Neighbouring rows pin the day limits: day 10 against 11 moves 01/2003 from 0,5 to 1, and day
    // 13 against 14 does the same for 09/2001 in the direct expropriation mode.
    const std::vector<Case> cases = {
        {"Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%", "11/05/1999", "", "9", "9", "1,0000"},
        {"Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%", "10/05/1999", "", "9", "9", "0,5000"},
        {"Juros Compensatórios JF - Desapropriações indiretas", "", "10/02/1990", "1,0000", "0,5000", "9"},
        {"Juros Compensatórios JF - Desapropriações diretas", "", "13/02/1990", "0,5000", "0,5000", "9"},
        {"Juros Compensatórios JF - Desapropriações diretas", "", "14/02/1990", "0,5000", "1,0000", "9"},
        {"Juros Compensatórios de 0,5% ao mês até 10/01/2003 e após esta data 1%", "11/05/1999", "", "9", "9", "9"},
    };
    for (const auto& c : cases) {
        IndexTable t = table();
        // Blank dates leave nothing to sum, so the result is ignored and only the rewritten cells
        // are checked.
        soma2(t, "  /  /    ", "", c.mode, {c.dateini1, c.dateini1comp});  // written whatever the dates
        EXPECT_EQ(t.cell(1, 2), c.jun1997) << c.mode << " " << c.dateini1 << c.dateini1comp;
        EXPECT_EQ(t.cell(1, 3), c.sep2001) << c.mode << " " << c.dateini1 << c.dateini1comp;
        EXPECT_EQ(t.cell(1, 4), c.jan2003) << c.mode << " " << c.dateini1 << c.dateini1comp;
    }
    IndexTable t = table();
    // The sum sees the rewritten cell: the original 9 would have given 9,00.
    EXPECT_EQ(soma2(t, "15/01/2003", "15/02/2003", "Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%",
                    {"11/01/2003", ""}),
              "1,00");  // 01/2003 only, rewritten to 1,0000
    // A day that is not a number is refused even when both period dates are empty.
    EXPECT_THROW(soma2(t, "", "", "Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%", {"ab/01/2003", ""}),
                 UserError);
}

}  // namespace
}  // namespace revalor
