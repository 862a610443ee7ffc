/*
 * Checks how previous-method interest is worked out from a request: percentage between two dates,
 * start date of a period, text of the statement line, Selic sum and amount in money. Most tests
 * fill a PreviousMethodRequest through setPeriod and setDue, call one rule and compare its text
 * result. The start date is the link between the rules: it is found first, then the percentage and
 * the line text are built from it. That date also travels through a string the caller keeps, so
 * calls that share the string depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/previous/interest_rules.h"
#include "core/tables/tab_file.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::TempFolder;
using P = PreviousInterestPeriod;

// Fills one period row the way the wizard does when an interest page is
// left: initial date, final date, rate, "Sim"/"Não" for simple and compound.
void setPeriod(TextGrid& table, int row, const std::string& from, const std::string& to, const std::string& rate,
               bool simple = true) {
    // The table only grows, so filling row 1 after row 2 would not cut off row 2. Rows count from
    // zero, hence row + 1; the tests put the first period in row 1 and leave row 0 alone.
    if (table.rowCount() < row + 1) table.setRowCount(row + 1);
    table.setCell(0, row, from);
    table.setCell(1, row, to);
    table.setCell(2, row, rate);
    // Columns 3 and 4 are written as opposites, so a row made here is marked either simple or
    // compound, never both or neither.
    table.setCell(3, row, simple ? "Sim" : "Não");
    table.setCell(4, row, simple ? "Não" : "Sim");
}

// Gives an installment row its due date and a fixed amount. The tests compare dates, percentages
// and texts, so the amount has no effect on an expected value; interestAmount is tested with its
// own figures.
void setDue(PreviousMethodRequest& request, int row, const std::string& due) {
    if (request.SValores.rowCount() < row + 1) request.SValores.setRowCount(row + 1);
    request.SValores.setCell(0, row, due);
    request.SValores.setCell(1, row, "1.000,00");
}

// Whole months are counted first, and leftover days are added as a straight 1/30 of the monthly
// rate, in compound interest too. From 15/03 to 20/05/2010 there are 2 months and 5 days: 2,00 + 5
// x 1/30 = 2,1667, shown as 2,17. A start on or after the end gives 0,00, not a negative
// percentage.
TEST(PreviousInterestRules, PercentagesBySimpleCompoundAndProRata) {
    struct Case {
        const char* name;
        bool moratory;
        bool simple;       // the kind's own "Juros Simples"
        bool cprorata;     // moratory "Juros Pró-rata"
        bool cproratacomp; // compensatory "Juros Pró-rata"
        const char* rate;
        const char* from;
        const char* to;
        const char* expected;
    };
    // Each percentage is a text with a decimal comma and two places. The rate may carry its own
    // percent sign: "0,5%" over the 6 months from 01/01 to 01/07/2010 gives 3,00.
    const std::vector<Case> cases{
        // 2 whole months and 5 days; the days count only with pro rata.
        {"simple", true, true, false, false, "1", "15/03/2010", "20/05/2010", "2,00"},
        {"simple pro rata", true, true, true, false, "1", "15/03/2010", "20/05/2010", "2,17"},
        // (1,01^12 - 1) x 100 = 12,6825...
        {"compound", true, false, false, false, "1", "01/01/2010", "01/01/2011", "12,68"},
        // 1 month and 15 days: 1,00 + 15 x 1/30.
        {"compound pro rata", true, false, true, false, "1", "01/01/2010", "16/02/2010", "1,50"},
        {"start on the end", true, true, true, false, "1", "01/06/2010", "01/06/2010", "0,00"},
        {"start after the end", true, false, true, false, "1", "01/07/2010", "01/06/2010", "0,00"},
        {"rate with percent sign", true, true, false, false, "0,5%", "01/01/2010", "01/07/2010", "3,00"},
        // The compensatory day fraction follows the moratory flag, once.
        {"compensatory, own flag alone", false, true, false, true, "1", "15/03/2010", "20/05/2010", "2,00"},
        {"compensatory, moratory flag", false, true, true, false, "1", "15/03/2010", "20/05/2010", "2,17"},
        {"compensatory compound", false, false, false, false, "1", "01/01/2010", "01/01/2011", "12,68"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new request for each case keeps the flags of one case from leaking into the next.
        PreviousMethodRequest request;
        request.Cprorata = c.cprorata;
        request.Cproratacomp = c.cproratacomp;
        // The other kind's choice is the opposite, to show each reads its own.
        request.jurossimples = c.moratory ? c.simple : !c.simple;
        request.jurossimplescomp = c.moratory ? !c.simple : c.simple;
        const std::string got = c.moratory ? devolvejuro(request, c.rate, c.from, c.to)
                                           : devolvejurocomp(request, c.rate, c.from, c.to);
        EXPECT_EQ(got, c.expected);
    }
}

// The start is the later of the due date and the period's initial date. The single-date flag makes
// moratory periods use the initial date whatever the due date is; compensatory periods ignore it.
// The one-month shift comes last and touches first periods only: due 01/12/2009 against 01/01/2010
// picks 01/01/2010, then moves to 01/02/2010.
TEST(PreviousInterestRules, StartDateOfEachPeriodKind) {
    struct Case {
        const char* name;
        P period;
        const char* due;
        bool unica;        // Cdataunicajur
        bool vencimento;   // CJurosVencimento
        bool vencComp;     // CJurosVencimentocomp
        const char* expected;
    };
    // Periods: moratory 1 and compensatory 1 from 01/01/2010, moratory 2 and
    // compensatory 2 from 11/01/2003.
    const std::vector<Case> cases{
        {"mor 1 later", P::Moratory1, "01/06/2010", false, false, false, "01/06/2010"},
        {"mor 1 later, vencimento", P::Moratory1, "01/06/2010", false, true, false, "01/07/2010"},
        {"mor 1 later, single date", P::Moratory1, "01/06/2010", true, false, false, "01/01/2010"},
        {"mor 1 later, both", P::Moratory1, "01/06/2010", true, true, false, "01/02/2010"},
        {"mor 1 earlier", P::Moratory1, "01/12/2009", false, false, false, "01/01/2010"},
        {"mor 1 earlier, vencimento", P::Moratory1, "01/12/2009", false, true, false, "01/02/2010"},
        {"mor 1 shift keeps month end", P::Moratory1, "31/01/2010", false, true, false, "28/02/2010"},
        {"mor 2 later, never shifted", P::Moratory2, "01/06/2010", false, true, true, "01/06/2010"},
        {"mor 2 later, single date", P::Moratory2, "01/06/2010", true, true, false, "11/01/2003"},
        {"mor 2 earlier", P::Moratory2, "01/06/2002", false, true, false, "11/01/2003"},
        {"comp 1 later", P::Compensatory1, "01/06/2010", true, true, false, "01/06/2010"},
        {"comp 1 later, vencimento", P::Compensatory1, "01/06/2010", true, false, true, "01/07/2010"},
        {"comp 1 on the initial date", P::Compensatory1, "01/01/2010", false, false, true, "01/02/2010"},
        {"comp 1 earlier, vencimento", P::Compensatory1, "01/12/2009", false, false, true, "01/02/2010"},
        {"comp 2 ignores the single date", P::Compensatory2, "01/06/2010", true, false, true, "01/06/2010"},
        {"comp 2 earlier", P::Compensatory2, "01/06/2002", true, false, true, "11/01/2003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviousMethodRequest request;
        setPeriod(request.STJuros, 1, "01/01/2010", "31/12/2010", "1");
        setPeriod(request.STJuros, 2, "11/01/2003", "31/12/2010", "1,0");
        setPeriod(request.STJuroscomp, 1, "01/01/2010", "31/12/2010", "1");
        setPeriod(request.STJuroscomp, 2, "11/01/2003", "31/12/2010", "1,0");
        request.Cdataunicajur = c.unica;
        // The two shift flags are separate: this one moves the first moratory period, the next one
        // the first compensatory period.
        request.CJurosVencimento = c.vencimento;
        request.CJurosVencimentocomp = c.vencComp;
        setDue(request, 1, c.due);
        // This date matches no expected value, so a rule that wrongly kept the carried date would
        // show up. Both the returned text and the carried string must end up as the new start.
        std::string carried = "05/05/2005";
        EXPECT_EQ(interestStartDate(request, c.period, 1, carried), c.expected);
        EXPECT_EQ(carried, c.expected);
    }
}

// When the due date or the initial date is blank there is nothing to compare, and the start found
// by the call before is used again.
TEST(PreviousInterestRules, StartDateIsCarriedWhenADateIsNotFilled) {
    PreviousMethodRequest request;
    request.CJurosVencimentocomp = false;
    setPeriod(request.STJuros, 1, "01/01/2010", "31/12/2010", "1");
    setPeriod(request.STJuroscomp, 1, kBlankDate, "31/12/2010", "1");
    setDue(request, 1, "01/06/2010");
    setDue(request, 2, kBlankDate);

    // The calls below share this string and must stay in this order, as the first one fills it
    // from two real dates. The final 6,00 is 1 % for the 6 whole months from 01/06 to 01/12/2010;
    // the 30 days up to 31/12 add nothing.
    std::string carried;
    EXPECT_EQ(interestStartDate(request, P::Moratory1, 1, carried), "01/06/2010");
    // From period to period: the compensatory initial date is not filled.
    EXPECT_EQ(interestStartDate(request, P::Compensatory1, 1, carried), "01/06/2010");
    // From installment to installment: the second one has no date.
    EXPECT_EQ(interestStartDate(request, P::Moratory1, 2, carried), "01/06/2010");
    // Its percentage then runs from the carried date.
    EXPECT_EQ(periodPercent(request, P::Moratory1, carried), "6,00");
}

// The zero line needs a simple period and a due date strictly after its end, so 31/12/2010 itself
// does not qualify. The single-date flag turns it off for moratory periods, whose interest then
// does not start at the due date.
TEST(PreviousInterestRules, ZeroLineAfterTheEndOfASimplePeriod) {
    struct Case {
        const char* name;
        P period;
        bool simple;
        bool unica;
        const char* due;
        bool zero;
    };
    const std::vector<Case> cases{
        {"moratory after the end", P::Moratory1, true, false, "01/02/2011", true},
        {"moratory on the end", P::Moratory1, true, false, "31/12/2010", false},
        {"moratory, single date", P::Moratory1, true, true, "01/02/2011", false},
        {"moratory 2, single date", P::Moratory2, true, true, "01/02/2011", false},
        {"compound never", P::Moratory1, false, false, "01/02/2011", false},
        {"compensatory ignores the single date", P::Compensatory1, true, true, "01/02/2011", true},
        {"compensatory 2 after the end", P::Compensatory2, true, false, "01/02/2011", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviousMethodRequest request;
        // Both tables get the same rows, so a different answer between moratory and compensatory
        // cases comes from the rule and not from the data.
        for (TextGrid* table : {&request.STJuros, &request.STJuroscomp}) {
            setPeriod(*table, 1, "01/01/2010", "31/12/2010", "1", c.simple);
            setPeriod(*table, 2, "01/01/2010", "31/12/2010", "1", c.simple);
        }
        request.Cdataunicajur = c.unica;
        setDue(request, 1, c.due);
        EXPECT_EQ(showsZeroLine(request, c.period, 1), c.zero);
    }
}

// The percentage and the mark are printed as passed in, not worked out here. The mark sits between
// two fixed spaces, so an empty mark leaves a double space before "de:", which the expected texts
// keep.
TEST(PreviousInterestRules, LineTexts) {
    PreviousMethodRequest request;
    setPeriod(request.STJuros, 1, "01/01/2010", "31/12/2010", "1");
    setPeriod(request.STJuroscomp, 1, "01/01/2010", "31/12/2010", "0,5%", false);
    setDue(request, 1, "01/02/2011");

    // Due on 01/02/2011, after the simple period's end, the line drops its dates and the percent
    // sign inside the parentheses.
    EXPECT_EQ(interestLineText(request, P::Moratory1, 1, "01/02/2011", "0,00", "(pro-rata)"),
              "<b>Juros Moratórios Simples (pro-rata) de: </b>1% (0,00)");
    // Compound interest shows its dates even after the end; a rate typed with
    // its own percent sign shows it twice.
    EXPECT_EQ(interestLineText(request, P::Compensatory1, 1, "01/03/2010", "4,59", ""),
              "<b>Juros Compensatórios Compostos  de: </b>0,5%% de: 01/03/2010 a 31/12/2010 (4,59%)");
    // Moving the due date back inside the same period is enough to bring the dates and the percent
    // sign back.
    setDue(request, 1, "01/03/2010");
    EXPECT_EQ(interestLineText(request, P::Moratory1, 1, "01/03/2010", "10,00", ""),
              "<b>Juros Moratórios Simples  de: </b>1% de: 01/03/2010 a 31/12/2010 (10,00%)");
}

// The Selic sum reads the rates loaded at start-up even when the
// interest-rate table holds another table.
TEST(PreviousInterestRules, SelicSumReadsTheStartUpRates) {
    TempFolder folder;
    SharedState shared;
    SaveToFile(tableFilePath(folder.path(), "Selic capitalizada"),
               makeTable("percentual", {{"12/2009", "0,90"},
                                        {"01/2010", "1,00"},
                                        {"02/2010", "0,80"},
                                        {"03/2010", "0,70"},
                                        {"04/2010", "0,60"}})
                   .grid());
    LoadFromFile(tableFilePath(folder.path(), "Selic capitalizada"), shared.selicAtStartup);
    // These rates differ from the start-up ones on purpose: three months at 5,00 would add up to
    // 15,00 instead of 2,50.
    shared.Sselic = makeTable("percentual", {{"12/2009", "5,00"},
                                             {"01/2010", "5,00"},
                                             {"02/2010", "5,00"},
                                             {"03/2010", "5,00"},
                                             {"04/2010", "5,00"}});

    PreviousMethodRequest request;
    request.CAplcajursatual = true;
    request.Mselicini = "01/01/2010";
    request.Mselicfim = "01/04/2010";
    request.Cdataunicajur = true;     // plays no part in the Selic start
    request.CJurosVencimento = true;  // neither does the shift
    setDue(request, 1, "15/12/2009");
    setDue(request, 2, "10/02/2010");

    // Before the Selic start: from 01/2010 to 03/2010, 1,00 + 0,80 + 0,70.
    EXPECT_EQ(selicStartDate(request, 1), "01/01/2010");
    // The rates are added, not compounded, which would give 2,52. The month of Mselicfim is left
    // out, so the 0,60 of 04/2010 does not count.
    EXPECT_EQ(selicPercent(request, shared, selicStartDate(request, 1)), "2,50");
    // After it: from its own month, 0,80 + 0,70.
    EXPECT_EQ(selicStartDate(request, 2), "10/02/2010");
    // A start on the 10th still takes the full 0,80 of 02/2010, since rates are picked by month
    // and not by day.
    EXPECT_EQ(selicPercent(request, shared, selicStartDate(request, 2)), "1,50");
    EXPECT_EQ(selicLineText(request, "10/02/2010", "1,50"), "<b>Juros Selic de: 10/02/2010 a 01/04/2010: </b>1,50%");
}

TEST(PreviousInterestRules, AmountIsDividedByTheLookupDivisor) {
    LookupDivisor divisor;
    // A divisor left as constructed changes nothing: 3 % of 1000 is 30,00.
    EXPECT_EQ(interestAmount("3,00", 1000, divisor), "30,00");
    EXPECT_EQ(interestAmount("12,68", 1234.57L, divisor), "156,54");  // 156,5435
    // The divisor is held as text and applies after the percentage: 30,00 / 1000 = 0,03.
    divisor.text = "1000";
    EXPECT_EQ(interestAmount("3,00", 1000, divisor), "0,03");
}

}  // namespace
}  // namespace revalor
