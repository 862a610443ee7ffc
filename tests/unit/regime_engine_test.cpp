// The regime engine: correction and interest rules over date segments, on
// small tables whose figures are worked out by hand beside each case, and
// the coverage of the tables a regime reads.
#include "core/regime/regime_engine.h"
#include "core/regime/regime_explanation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/correction/factors.h"
#include "core/text/user_error.h"
#include "support/tables.h"

namespace revalor {
namespace {

using testing::makeTable;

// Months are counted in one unbroken line, so neighbours differ by one across a year end: 12/2019
// is 2019 x 12 + 11 = 24239 and 01/2020 is 24240. The numbering has to match the engine's
// monthNumber, because segments built with it are cut against real dates.
constexpr MonthNumber month(int m, int year) {
    return year * 12 + m - 1;
}

// Both edges matter to the coverage test: the tables begin in 01/2020 and end in 04/2020. The
// figures of C sit below A + 1 in January (1,5 against 2) and February (2,05 against 3) but above
// it in March (1 against 0,5), so a capped step takes both of its paths.
RegimeTables smallTables() {
    RegimeTables tables;
    // A: an index with a negative month; R: a flat rate; C: a cap.
    tables.add("A", makeTable("percentual",
                              {{"01/2020", "1,00"}, {"02/2020", "2,00"}, {"03/2020", "-0,50"}, {"04/2020", "1,00"}}));
    tables.add("R", makeTable("percentual",
                              {{"01/2020", "0,50"}, {"02/2020", "0,50"}, {"03/2020", "0,50"}, {"04/2020", "0,50"}}));
    tables.add("C", makeTable("percentual",
                              {{"01/2020", "1,50"}, {"02/2020", "2,05"}, {"03/2020", "1,00"}, {"04/2020", "1,00"}}));
    return tables;
}

// Leaving out the last two arguments gives a segment without interest. Consolidation, suppressed
// months and the note keep their defaults; callers that need them set them on the returned value.
RegimeSegment segment(CorrectionRule correction, std::vector<MonthShare> correctionMonths, InterestRule interest = {},
                      std::vector<MonthShare> interestMonths = {}) {
    RegimeSegment s;
    s.caption = "trecho";
    s.correction = std::move(correction);
    s.correctionMonths = std::move(correctionMonths);
    s.interest = std::move(interest);
    s.interestMonths = std::move(interestMonths);
    return s;
}

const auto jan = month(1, 2020);
const auto feb = month(2, 2020);
const auto mar = month(3, 2020);
const auto apr = month(4, 2020);

// The initialisers are positional: kind of correction, table, label, base, the points added in a
// capped step, and the table of the cap. The label is empty here, which matters only where the
// text of a segment is checked.
const CorrectionRule compoundA{RegimeCorrection::Compound, "A", "", CorrectionBase::Principal, 0, {}};
const CorrectionRule sumA{RegimeCorrection::SimpleSum, "A", "", CorrectionBase::Principal, 0, {}};
const InterestRule sumR{RegimeInterest::Sum, "R", "R"};

// On 1000 this gives a principal of 1030,20 and interest of 0,5 + 0,5 = 1 % of it, 10,302.
// Consolidation turns that percentage into an amount, so a later segment starts from 1030,20 and
// 10,302, or from 1040,502 taken together.
RegimeSegment consolidatedAfterFebruary() {
    RegimeSegment s = segment(compoundA, wholeMonths(jan, feb), sumR, wholeMonths(jan, feb));
    s.consolidateAtEnd = true;
    return s;
}

struct EngineCase {
    const char* what;
    std::function<std::vector<RegimeSegment>()> segments;
    Date due, target;
    // The comparison with the result is exact, so fractional figures need the L suffix: where long
    // double is wider than double, 1025.05 and 1025.05L are different values.
    long double corrected, interest;  // rounded to the cent
};

class RegimeEngineRules : public ::testing::TestWithParam<EngineCase> {};

TEST_P(RegimeEngineRules, ComputeTheSegmentsToTheCent) {
    const EngineCase& c = GetParam();
    RegimeDescription regime;
    // The engine gets its segments by calling the description with the case. The segments here
    // ignore that argument, so the cutting by due date and target date seen in the results is done
    // by computeRegime itself.
    regime.segments = [&](const RegimeCase&) { return c.segments(); };
    RegimeTables tables = smallTables();
    const RegimeResult result = computeRegime(regime, RegimeCase(c.due, c.target, 1000), tables);
    EXPECT_EQ(result.corrected, c.corrected) << c.what;
    EXPECT_EQ(result.interest, c.interest) << c.what;
    // The months these cases reach lie within January to April 2020, which the tables cover, so a
    // coverage warning would mean that the engine asked for a month outside the cut.
    EXPECT_TRUE(result.warnings.empty()) << c.what;
}

// With these dates January counts in full in spite of the due day, and May does not count at all,
// so segments may use January to April.
const Date due = Date::fromYmd(2020, 1, 10);
const Date target = Date::fromYmd(2020, 5, 5);

INSTANTIATE_TEST_SUITE_P(
    Rules, RegimeEngineRules,
    ::testing::Values(
        // 1000 x 1,01 x 1,02 x 0,995 = 1025,049
        EngineCase{"compounded index, a negative month applied",
                   [] { return std::vector{segment(compoundA, wholeMonths(jan, mar))}; }, due, target, 1025.05L, 0},
        // 1000 x (1 + (1 + 2 - 0,5)/100)
        EngineCase{"simple sum applied once", [] { return std::vector{segment(sumA, wholeMonths(jan, mar))}; }, due,
                   target, 1025.00L, 0},
        // 1000 x (1 + (1 + 2 x 1/2)/100)
        EngineCase{"a month taken in part",
                   [] {
                       // A month share is the month with a numerator and a denominator. Half of
                       // February's 2 % is 1 %, which with January's 1 % makes 2 % of 1000.
                       return std::vector{segment(sumA, {{jan, 1, 1}, {feb, 1, 2}})};
                   },
                   due, target, 1020.00L, 0},
        // 1025,049 x 1,5 % = 15,375735: interest falls on the value corrected to the end
        EngineCase{"summed interest on the corrected value",
                   [] { return std::vector{segment(compoundA, wholeMonths(jan, mar), sumR, wholeMonths(jan, mar))}; },
                   due, target, 1025.05L, 15.38L},
        // (1,005^4 - 1) = 2,0150500625 % of 1000
        EngineCase{"compounded interest",
                   [] {
                       // The empty rule and empty month list mean no correction: the principal
                       // stays at 1000 and the four months act on interest alone, 20,1505 rounded
                       // to 20,15.
                       return std::vector{segment({}, {}, {RegimeInterest::Compound, "R", "R"}, wholeMonths(jan, apr))};
                   },
                   due, target, 1000.00L, 20.15L},
        // 1030,20 with 1 % = 10,302 consolidated; then x 0,995 x 1,01 = 1,00495 on both
        EngineCase{"consolidated, then principal and interest corrected alike",
                   [] {
                       // The second segment corrects both amounts by the same factor: 1030,20 x
                       // 1,00495 = 1035,29949 and 10,302 x 1,00495 = 10,352995. Rounding comes at
                       // the end; rounding 10,302 at the consolidation would already have lost a
                       // fraction.
                       return std::vector{
                           consolidatedAfterFebruary(),
                           segment({RegimeCorrection::Compound, "A", "", CorrectionBase::PrincipalAndInterest, 0, {}},
                                   wholeMonths(mar, apr))};
                   },
                   due, target, 1035.30L, 10.35L},
        // V0 = 1030,20 + 10,302 = 1040,502; sum 0,5 % of it = 5,20251 counted as interest
        EngineCase{"simple sum on the consolidated value, counted as interest",
                   [] {
                       // The principal stays at 1030,20 because the increment goes to interest:
                       // 10,302 + 5,20251 = 15,50451, rounded to 15,50.
                       return std::vector{
                           consolidatedAfterFebruary(),
                           segment(
                               {RegimeCorrection::SimpleSum, "A", "", CorrectionBase::ConsolidatedAsInterest, 0, {}},
                               wholeMonths(mar, apr))};
                   },
                   due, target, 1030.20L, 15.50L},
        // 1000 x 1,01 x 1,01: February and March not corrected
        EngineCase{"suppressed months",
                   [] {
                       // Suppressed months stay in the segment's correction months and are skipped
                       // when the factor is built, so January and April remain.
                       RegimeSegment s = segment(compoundA, wholeMonths(jan, apr));
                       s.suppressedMonths = wholeMonths(feb, mar);
                       return std::vector{s};
                   },
                   due, target, 1020.10L, 0},
        // 01: 1 + 1 > 1,5, cap: +15; 02: 2 + 1 > 2,05, cap: +20,5; 03: -0,5 + 1 <= 1:
        // principal 995, interest 35,5 x 0,995 + 9,95 = 45,2725
        EngineCase{"month by month with a cap",
                   [] {
                       // A month over the cap adds the cap to interest, on an uncorrected
                       // principal. A month within it corrects principal and accumulated interest
                       // by the index and then adds the extra point on the new principal, which is
                       // where 9,95 (1 % of 995) comes from.
                       return std::vector{
                           segment({RegimeCorrection::CappedStep, "A", "", CorrectionBase::Principal, 1, "C"},
                                   wholeMonths(jan, mar))};
                   },
                   due, target, 995.00L, 45.27L},
        // due 31/01, target 01/03: January and February only (1,01 x 1,02)
        EngineCase{"due month counts, target month does not",
                   [] { return std::vector{segment(compoundA, wholeMonths(jan, apr))}; }, Date::fromYmd(2020, 1, 31),
                   Date::fromYmd(2020, 3, 1), 1030.20L, 0},
        EngineCase{"target in the due month: nothing",
                   [] { return std::vector{segment(compoundA, wholeMonths(jan, apr), sumR, wholeMonths(jan, apr))}; },
                   Date::fromYmd(2020, 2, 1), Date::fromYmd(2020, 2, 28), 1000.00L, 0}));

// Follows what passes from one segment to the next. Interest that is not consolidated stays
// pending as a percentage: the first segment leaves 1 %, the second adds its own 1 % and
// consolidates, so 2 % of 1030,20 becomes 20,604 and nothing is left pending.
TEST(RegimeEngine, SegmentOutcomesTellTheMonthsFactorsAndAmounts) {
    RegimeDescription regime;
    regime.segments = [](const RegimeCase&) {
        // The segments overlap in January and February. Each runs over its own months in list
        // order, starting from the amounts and the pending percentage left by the one before.
        return std::vector{
            segment({}, {}, sumR, wholeMonths(jan, feb)), consolidatedAfterFebruary(),
            segment({RegimeCorrection::CappedStep, "A", "", CorrectionBase::Principal, 1, "C"}, wholeMonths(jan, mar))};
    };
    RegimeTables tables = smallTables();
    const RegimeResult result = computeRegime(regime, RegimeCase(due, Date::fromYmd(2020, 3, 1), 1000), tables);
    // Stops the test here on a wrong count, since the lines below index the outcomes directly.
    ASSERT_EQ(result.outcomes.size(), 3u);
    // 0,5 + 0,5 is exact in binary and can be compared for equality; the products below are not,
    // and are compared within a tolerance.
    EXPECT_EQ(result.outcomes[0].interest.percent, 1.0L);
    EXPECT_EQ(result.outcomes[0].pendingPercentAfter, 1.0L);
    // 1000 x 1,0302 = 1030,2; pending 2 % consolidated: 20,604
    EXPECT_NEAR(static_cast<double>(result.outcomes[1].correction.factor), 1.0302, 1e-12);
    EXPECT_TRUE(result.outcomes[1].consolidated);
    EXPECT_NEAR(static_cast<double>(result.outcomes[1].interestAfter), 20.604, 1e-9);
    EXPECT_EQ(result.outcomes[1].pendingPercentAfter, 0.0L);
    // The step segment is cut at February: the cap replaced both months.
    ASSERT_EQ(result.outcomes[2].capMonths.size(), 2u);
    EXPECT_EQ(result.outcomes[2].capMonths[1].month, feb);
    EXPECT_EQ(result.outcomes[2].correction.months.size(), 2u);
}

TEST(RegimeEngine, MonthsPastATableWarnAndMonthsBeforeItAreRefused) {
    RegimeDescription regime;
    // Asks for the months from the due month up to the one before the target, whatever the tables
    // hold. The case decides which end of table A is overrun.
    regime.segments = [](const RegimeCase& c) {
        return std::vector{segment(compoundA, wholeMonths(monthNumber(c.due), monthNumber(c.target) - 1))};
    };
    RegimeTables tables = smallTables();
    // Past April the table has nothing: 1000 x 1,01 x 1,02 x 0,995 x 1,01, with the warning.
    const RegimeResult past = computeRegime(regime, RegimeCase(due, Date::fromYmd(2020, 8, 1), 1000), tables);
    // January to July are asked for and May, June and July have no index. They leave the value as
    // April left it, 1035,29949 before rounding.
    EXPECT_EQ(past.corrected, 1035.30L);
    // Three missing months of one table give a single warning.
    EXPECT_EQ(past.warnings, std::vector<std::string>{coverageWarning(tables.table("A"), "A")});

    // FAIL records the failure and returns from the test. An exception of another type is not
    // caught here and fails the test through the framework.
    try {
        // November 2019 is the due month and so the first month needed. A gap before the table
        // stops the calculation, unlike a gap after it, and the message names that month.
        computeRegime(regime, RegimeCase(Date::fromYmd(2019, 11, 30), target, 1000), tables);
        FAIL() << "a month before the table was computed";
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "A tabela A começa em 01/2020: não há índice para 11/2019, de que este cálculo precisa.");
    }
}

TEST(RegimeEngine, AMissingTableIsNamed) {
    // Built on a folder, the tables are looked up there by name. Construction accepts a folder
    // that does not exist; the error comes when a table is asked for, so only that call stands
    // inside the try.
    RegimeTables tables(std::filesystem::path("/nonexistent-folder"));
    try {
        tables.table("TR");
        FAIL() << "a missing table was read";
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), "A tabela TR não foi encontrada na pasta de dados");
    }
}

TEST(RegimeExplanation, MonthsAreWrittenAsRangesWithTheirParts) {
    struct Case {
        std::vector<MonthShare> months;
        const char* text;
    };
    // Consecutive whole months join into one range, and a gap starts a new one. A month taken in
    // part stands alone with its fraction even beside a whole neighbour, so 2/31 of February is
    // kept apart from March to May.
    const Case cases[] = {
        {wholeMonths(jan, apr), "01/2020 a 04/2020"},
        {wholeMonths(mar, mar), "03/2020"},
        {{{jan, 1, 1}, {feb, 1, 1}, {apr, 1, 1}}, "01/2020 a 02/2020 e 04/2020"},
        {{{jan, 1, 1}, {feb, 29, 31}}, "01/2020 e 02/2020 (29/31)"},
        {{{feb, 2, 31}, {mar, 1, 1}, {apr, 1, 1}, {month(5, 2020), 1, 1}}, "02/2020 (2/31) e 03/2020 a 05/2020"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(monthsText(c.months), c.text);
}

TEST(RegimeExplanation, EachSegmentLineTellsItsRuleFiguresAndAmounts) {
    RegimeDescription regime;
    regime.segments = [](const RegimeCase&) {
        RegimeSegment first = consolidatedAfterFebruary();
        first.caption = "Antes";
        // The shared compoundA has an empty label, so one is set for the text; sumR already
        // carries its own.
        first.correction.label = "A";
        first.interest.label = "R";
        RegimeSegment second =
            segment({RegimeCorrection::SimpleSum, "A", "A", CorrectionBase::ConsolidatedAsInterest, 0, {}},
                    {{mar, 1, 1}, {apr, 1, 2}});
        second.caption = "Depois";
        second.note = "Sem juros à parte.";
        return std::vector{first, second};
    };
    RegimeTables tables = smallTables();
    const RegimeResult result = computeRegime(regime, RegimeCase(due, target, 1000), tables);
    // Before: 1000 x 1,01 x 1,02 = 1030,20 and 1 % of it, 10,302, consolidated.
    // After: -0,5 + 1 x 1/2 = 0 % on 1040,502.
    const std::vector<std::string> expected{
        "Antes (01/2020 a 02/2020): A, fator 1,030200; juros: R somada, 1,0000%; principal ao fim: R$\u00A01.030,20; "
        "valor consolidado: R$\u00A01.040,50 (principal corrigido R$\u00A01.030,20 + juros R$\u00A010,30).",
        "Depois (03/2020 e 04/2020 (1/2)): A somada, 0,0000% (fator 1,000000, aplicado uma única vez); principal ao "
        "fim: R$\u00A01.030,20; juros ao fim: R$\u00A010,30.",
        "Sem juros à parte."};
    EXPECT_EQ(segmentLines(result), expected);
    // The consolidated value's increment counts as interest: A is named
    // with R, and the interest is no single percentage of the corrected value.
    EXPECT_EQ(interestLabel(result), "R + A");
    EXPECT_FALSE(interestIsOnePercentage(result));
}

TEST(RegimeEngine, RoundsHalfCentsAwayFromZero) {
    struct Case {
        long double value, expected;
    };
    // Figures such as 10,005 have no exact binary form, yet they must round as the half cents they
    // are written as, while 10,004999 must stay below. The negative value tells rounding away from
    // zero (-2,35) from rounding upwards (-2,34).
    for (const Case& c :
         {Case{10.005L, 10.01L}, Case{10.004999L, 10.00L}, Case{1234.565L, 1234.57L}, Case{-2.345L, -2.35L}})
        EXPECT_EQ(roundToCent(c.value), c.expected) << static_cast<double>(c.value);
}

}  // namespace
}  // namespace revalor
