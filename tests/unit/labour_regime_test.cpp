// The labour regime on the shipped tables: published examples, cases across
// each of its boundaries, and its refusals.
#include "core/regime/labour_regime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/regime/regime_catalogue.h"
#include "core/regime/regime_engine.h"
#include "core/text/dates.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// Reads the data directory of the source tree, so a change to a shipped table can change the
// figures expected below.
RegimeTables shippedTables() { return RegimeTables{std::filesystem::path(REVALOR_SOURCE_DATA_DIR)}; }

// The arguments run due, filing, target, but RegimeCase takes due, target and principal, with the
// filing date set afterwards. All three dates are plain text, so swapping them still compiles.
RegimeResult labour(const char* due, const char* filing, const char* target, long double principal) {
    RegimeTables tables = shippedTables();
    RegimeCase c(StrToDate(due), StrToDate(target), principal);
    c.filing = StrToDate(filing);
    return computeRegime(labourRegime(), c, tables);
}

// Published figures, each computed by a one-segment regime on the shipped
// table.
TEST(PublishedExamples, IndexCompoundingMatchesThePublishedFigures) {
    struct Case {
        const char* what;
        const char* table;
        const char* due;
        const char* target;
        long double principal, corrected;
    };
    const Case cases[] = {
        // gilbertomelo.com.br/?p=17588: INPC, R$ 1.000 of 01/2024 to 02/2024 and to 03/2024.
        {"INPC one month", "INPC", "15/01/2024", "15/02/2024", 1000, 1005.70L},
        {"INPC two months", "INPC", "15/01/2024", "15/03/2024", 1000, 1013.85L},
        // BCB Calculadora do Cidadão: IPCA-E 10/2016 to 06/2018 (factor 1,06031) on 29.468,58.
        {"IPCA-E 10/2016 to 06/2018", "IPCA-E", "01/10/2016", "01/07/2018", 29468.58L, 31245.83L},
    };
    for (const Case& c : cases) {
        RegimeDescription regime;
        // The lambda captures c by reference, which holds because computeRegime runs within the
        // same loop turn.
        regime.segments = [&](const RegimeCase& k) {
            RegimeSegment s;
            s.correction = {RegimeCorrection::Compound, c.table, "", CorrectionBase::Principal, 0, {}};
            // The range runs from the due month to the month before the target: 15/01/2024 to
            // 15/02/2024 applies January alone, and 15/03/2024 adds February.
            s.correctionMonths = wholeMonths(monthNumber(k.due), monthNumber(k.target) - 1);
            return std::vector{s};
        };
        RegimeTables tables = shippedTables();
        const RegimeResult r =
            computeRegime(regime, RegimeCase(StrToDate(c.due), StrToDate(c.target), c.principal), tables);
        // Exact equality works because the corrected amount comes back rounded to the cent. The
        // expected literals need their L suffix, since a plain double such as 1005.70 can differ
        // from the long double value.
        EXPECT_EQ(r.corrected, c.corrected) << c.what;
    }
}

TEST(PublishedExamples, TheTrtTrCoefficientIsTheCompoundedTrd) {
    // TRT-2 Tabela Única, 12/2014 table: the coefficient of 05/2008 is
    // 1,053208593 (the TR of 05/2008 to 11/2014 compounded). A debt of
    // 05/2008 filed after the target carries that TRD as interest.
    const RegimeResult r = labour("10/05/2008", "10/03/2015", "10/12/2014", 12000);
    // With the target before the filing, only the pre-judicial segment exists, so the whole TRD
    // sits in outcome 0.
    ASSERT_EQ(r.outcomes.size(), 1u);
    // The percentage is turned back into a factor before comparing. The tolerance is half a unit
    // of the ninth decimal, the last one published.
    EXPECT_NEAR(static_cast<double>(1 + r.outcomes[0].interest.percent / 100), 1.053208593, 5e-10);
    // 05/2008 to 11/2014 is 8 + 5 x 12 + 11 = 79 months; the target month, 12/2014, is not
    // counted.
    EXPECT_EQ(r.outcomes[0].interest.months.size(), 79u);
}

// Figures from tests/reference/labour_regime.py (exact fractions over the
// official series CSV files, rounded half-up once at the end).
struct LabourCase {
    const char* what;
    const char* due;
    const char* filing;
    const char* target;
    // corrected already includes the principal, while interest is kept apart: the row whose target
    // falls in the due month expects 300,00 corrected and 0 interest.
    long double principal, corrected, interest;
};

class LabourRegimeCases : public ::testing::TestWithParam<LabourCase> {};

// Correction and interest are checked separately, so an error in one cannot be hidden by an
// opposite error in the other. These cases must also raise no warning.
TEST_P(LabourRegimeCases, MatchTheIndependentComputation) {
    const LabourCase& c = GetParam();
    const RegimeResult r = labour(c.due, c.filing, c.target, c.principal);
    EXPECT_EQ(r.corrected, c.corrected);
    EXPECT_EQ(r.interest, c.interest);
    EXPECT_TRUE(r.warnings.empty());
}

// The rows vary the order of due date, filing and target around 30/08/2024, because that order
// decides which segments exist. A filing after that day skips Selic, a due date after the filing
// skips the pre-judicial phase, and a target before the filing leaves only that phase. A new
// boundary belongs here as one more row, with figures from the reference script.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, LabourRegimeCases,
    ::testing::Values(LabourCase{"due before a filing before 30/08/2024, target after", "15/03/2015", "10/06/2019",
                                 "20/09/2026", 10000.00L, 19520.65L, 4035.64L},
                      LabourCase{"filing after 30/08/2024: no Selic", "05/01/2022", "12/11/2024", "31/07/2026",
                                 2500.50L, 3127.56L, 536.29L},
                      LabourCase{"due after the filing: judicial from the due month", "20/05/2021", "03/02/2020",
                                 "10/03/2025", 1234.56L, 1717.77L, 59.59L},
                      LabourCase{"filing in 08/2024: Selic 29/31 and taxa legal 2/31 of August", "10/10/2023",
                                 "15/08/2024", "01/12/2025", 5000.00L, 5541.59L, 597.72L},
                      LabourCase{"target in 08/2024: August counts nothing", "31/01/2012", "28/02/2018", "20/08/2024",
                                 800.00L, 1727.57L, 101.39L},
                      LabourCase{"TRD of years when the TR was not zero", "28/02/2003", "15/07/2009", "30/06/2026",
                                 15000.00L, 55735.81L, 16346.80L},
                      LabourCase{"target before the filing: pre-judicial only", "10/01/2010", "10/01/2016",
                                 "10/01/2014", 1000.00L, 1262.12L, 30.23L},
                      LabourCase{"target in the due month: the amount as it is", "05/09/2025", "01/01/2025",
                                 "25/09/2025", 300.00L, 300.00L, 0}));

TEST(LabourRegime, SegmentsSplitAugust2024ByCalendarDays) {
    // The filing falls in August 2024, the month in which Selic gives way to the legal rate, so
    // all three segments appear and two of them share that month.
    const RegimeResult r = labour("10/10/2023", "15/08/2024", "01/12/2025", 5000);
    ASSERT_EQ(r.outcomes.size(), 3u);
    const auto& selic = r.outcomes[1].correction.months;
    ASSERT_FALSE(selic.empty());
    // Months are numbered as year x 12 plus a month counted from zero, so the 7 is August.
    EXPECT_EQ(selic.back().month, 2024 * 12 + 7);
    // Cross-multiplying compares the fraction with 29/31 without fixing how it is stored; 58/62
    // would pass too.
    EXPECT_EQ(selic.back().numerator * 31, selic.back().denominator * 29);
    const auto& legal = r.outcomes[2].interest.months;
    ASSERT_FALSE(legal.empty());
    EXPECT_EQ(legal.front().month, 2024 * 12 + 7);
    // The last two days of August, 30 and 31, make 2/31, which with the 29/31 of Selic fills the
    // month exactly once.
    EXPECT_EQ(legal.front().numerator * 31, legal.front().denominator * 2);
    // The pre-judicial months 10/2023 ... 07/2024 come first.
    EXPECT_EQ(r.outcomes[0].correction.months.size(), 10u);
}

TEST(LabourRegime, RefusesWhatItCannotCompute) {
    RegimeTables tables = shippedTables();
    struct Case {
        RegimeCase installment;
        const char* message;
    };
    // This due date is well after 07/1994, so the missing filing date is the one thing left to
    // refuse.
    RegimeCase withoutFiling(StrToDate("10/01/2015"), StrToDate("10/01/2020"), 100);
    RegimeCase beforeTheReal(StrToDate("30/06/1994"), StrToDate("10/01/2020"), 100);
    // The filing date is filled in so that the refusal comes from the due date, one day before the
    // first accepted one.
    beforeTheReal.filing = StrToDate("10/01/1995");
    const Case cases[] = {
        {withoutFiling, "Preencha a data do ajuizamento"},
        {beforeTheReal,
         "O regime trabalhista calcula valores em reais, devidos a partir de 01/07/1994; a parcela de 30/06/1994 é "
         "anterior."},
    };
    for (const Case& c : cases) {
        try {
            computeRegime(labourRegime(), c.installment, tables);
            // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
            // so that the message itself can be compared; any other exception type escapes and
            // fails the test.
            ADD_FAILURE() << "computed: " << c.message;
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(RegimeCatalogue, CaptionsFindTheirRegimes) {
    const auto captions = regimeCaptions();
    ASSERT_GE(captions.size(), 2u);
    EXPECT_EQ(captions[0], "Cível: tabela e juros escolhidos");
    // The first caption is a valid choice without a regime of its own, so it gives a null pointer,
    // as the empty text does. Callers must tell that apart from an unknown caption, which throws.
    EXPECT_EQ(findRegime(captions[0]), nullptr);
    EXPECT_EQ(findRegime(""), nullptr);
    EXPECT_EQ(findRegime("Trabalhista: IPCA-E e TRD até o ajuizamento, Selic até 29/08/2024, IPCA e taxa legal "
                         "(ADC 58; Lei 14.905/2024)"),
              &labourRegime());
    // The whole caption has to match; its first word alone is refused rather than completed.
    EXPECT_THROW(findRegime("Trabalhista"), UserError);
}

}  // namespace
}  // namespace revalor
