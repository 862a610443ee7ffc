// The Central Bank's series answers: JSON read into dated values, monthly
// series checked for gaps, daily series windows and change points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tablebuild/sgs_series.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// Names the series in error messages. The expected texts below spell it out in full, so changing
// it here means changing them too.
const std::string kLabel = "INPC (série 188)";

// Returns the message of the UserError, or "" when the text is accepted, so a case that wrongly
// parses shows up as a mismatch with its expected reason. Other exception types are not caught and
// fail the whole test.
std::string errorOf(const std::string& json) {
    try {
        parseSgsJson(json, kLabel);
    } catch (const UserError& e) {
        return e.what();
    }
    return "";
}

// Values stay text, so they are compared character by character with no rounding. The items also
// vary the layout: a line break between items, "valor" ahead of "data", and a bare JSON number 12
// that comes back as "12".
TEST(SgsSeriesJson, ReadsDatesAndValuesAsPrinted) {
    const auto points = parseSgsJson(
        "[{\"data\":\"01/12/2019\",\"valor\":\"1.22\"},\r\n"
        " {\"data\": \"01/01/2020\", \"valor\": \"0.19\"},{\"valor\":\"-0.05\",\"data\":\"01/02/2020\"},"
        "{\"data\":\"15/03/2020\",\"valor\":12}]",
        kLabel);
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].date, Date::fromYmd(2019, 12, 1));
    EXPECT_EQ(points[0].value, "1.22");
    EXPECT_EQ(points[1].value, "0.19");
    EXPECT_EQ(points[2].date, Date::fromYmd(2020, 2, 1));
    EXPECT_EQ(points[2].value, "-0.05");
    EXPECT_EQ(points[3].date, Date::fromYmd(2020, 3, 15));
    EXPECT_EQ(points[3].value, "12");
}

// Kept at namespace scope because the case table stores only a pointer to its characters, which
// must stay valid while the cases run. The first item is valid, so the date 01/02/2020 in the
// expected reason proves that the message names the offending item and not the first one.
const std::string kHugeValue =
    "[{\"data\":\"01/01/2020\",\"valor\":\"0.21\"},{\"data\":\"01/02/2020\",\"valor\":\"" + std::string(5000, '7') + "\"}]";

TEST(SgsSeriesJson, RejectsWhatIsNotAListOfNumbers) {
    struct Case {
        const char* json;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"", "a resposta não é uma lista de valores"},
        {"<html><body>Erro</body></html>", "a resposta não é uma lista de valores"},
        {"{\"erro\":\"Servidor indisponível\"}", "a resposta não é uma lista de valores"},
        {"[{\"data\":\"01/01/2020\",\"valor\":\"0.19\"}", "lista de valores malformada"},
        {"[{\"data\":\"01/01/2020\",\"valor\":\"0.19\"}] x", "texto após o fim da lista"},
        {"[{\"data\":\"01/01/2020\",\"valor\":\"0,19\"}]", "valor não numérico em 01/01/2020"},
        {"[{\"data\":\"01/01/2020\",\"valor\":\"\"}]", "valor não numérico em 01/01/2020"},
        {"[{\"data\":\"01/01/2020\",\"valor\":null}]", "valor não numérico em 01/01/2020"},
        {"[{\"data\":\"01/01/2020\"}]", "valor não numérico em 01/01/2020"},
        // Thousands of digits: beyond any number a table may hold.
        {kHugeValue.c_str(), "valor fora do alcance em 01/02/2020"},
        {"[{\"data\":\"31/02/2020\",\"valor\":\"1\"}]", "data inválida \"31/02/2020\""},
        {"[{\"data\":\"2020-01-01\",\"valor\":\"1\"}]", "data inválida \"2020-01-01\""},
        {"[{\"valor\":\"1\"}]", "item sem data"},
        {"[{\"data\":\"01/01/2020\",\"valor\":\"1\",}]", "texto esperado"},
        {"[{\"data\":\"01/01/2020\",\"valor\":[1]}]", "valor malformado"},
        {"[\"01/01/2020\"]", "item da lista não é um objeto"},
        {"[{\"data\":\"01/01/2020\",\"valor\":\"1", "texto sem fim"},
    };
    for (const Case& c : cases) {
        // The whole message is compared, prefix and label included, so rewording either breaks
        // each case here and the repeated-month test below.
        EXPECT_EQ(errorOf(c.json), std::string("Resposta inválida do Banco Central para INPC (série 188): ") + c.reason)
            << c.json;
    }
}

// Keeps the rows in the order given, duplicates included; the tests for repeated and misplaced
// months depend on that.
std::vector<SgsPoint> monthly(const std::vector<std::pair<Date, std::string>>& rows) {
    std::vector<SgsPoint> points;
    for (const auto& [date, value] : rows) points.push_back({date, value});
    return points;
}

// A list without items is a valid answer with no points, unlike empty text, which is rejected
// above as not being a list.
TEST(SgsSeriesJson, AnEmptyWindowIsNoFailure) { EXPECT_TRUE(parseSgsJson(" [ ] ", kLabel).empty()); }

TEST(SgsSeriesMonthly, OneValuePerMonthAcrossAYearEnd) {
    const auto series = toMonthlySeries(
        monthly({{Date::fromYmd(2019, 11, 1), "0.54"}, {Date::fromYmd(2019, 12, 1), "1.22"},
                 {Date::fromYmd(2020, 1, 1), "0.19"}}),
        "inpc_pct_month", kLabel);
    EXPECT_EQ(series.name, "inpc_pct_month");
    ASSERT_EQ(series.values.size(), 3u);
    EXPECT_EQ(series.first(), monthNumber(2019, 11));
    EXPECT_EQ(series.last(), monthNumber(2020, 1));
    // Stops the test before the next line dereferences the pointer, since find gives null for a
    // month without a value.
    ASSERT_NE(series.find(monthNumber(2019, 12)), nullptr);
    EXPECT_EQ(*series.find(monthNumber(2019, 12)), "1.22");
}

// December and January are neither filled in nor reported as an error here, so whoever uses the
// series has to check find for null within its range.
TEST(SgsSeriesMonthly, AMissingMonthIsLeftOutForTheBuilderToName) {
    const auto series = toMonthlySeries(
        monthly({{Date::fromYmd(2019, 11, 1), "1"}, {Date::fromYmd(2020, 2, 1), "1"}}), "inpc_pct_month", kLabel);
    EXPECT_EQ(series.values.size(), 2u);
    EXPECT_EQ(series.find(monthNumber(2019, 12)), nullptr);
}

TEST(SgsSeriesMonthly, ARepeatedOrMisplacedMonthIsAMalformedAnswer) {
    struct Case {
        std::vector<std::pair<Date, std::string>> rows;
        const char* reason;
    };
    // Order is judged row by row: January 2020 followed by December 2019 blames December, the row
    // that steps back.
    const std::vector<Case> cases = {
        {{{Date::fromYmd(2019, 12, 1), "1"}, {Date::fromYmd(2019, 12, 1), "2"}}, "mês 12/2019 repetido"},
        {{{Date::fromYmd(2020, 1, 1), "1"}, {Date::fromYmd(2019, 12, 1), "2"}}, "mês 12/2019 fora de ordem"},
    };
    for (const Case& c : cases) {
        try {
            toMonthlySeries(monthly(c.rows), "inpc_pct_month", kLabel);
            // Reached only when nothing was thrown; without it an accepted bad series would pass
            // unnoticed.
            ADD_FAILURE() << c.reason;
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Resposta inválida do Banco Central para INPC (série 188): ") + c.reason);
        }
    }
}

// Only a value dated the first counts. May 2012 starts on the 4th and gets no entry, and the value
// of 2 June does not replace that of 1 June.
TEST(SgsSeriesMonthly, FirstDayValuesOfADailySeries) {
    const auto series = firstDayOfMonthSeries(
        monthly({{Date::fromYmd(2012, 5, 4), "0.40"}, {Date::fromYmd(2012, 6, 1), "0.4828"},
                 {Date::fromYmd(2012, 6, 2), "0.48"}, {Date::fromYmd(2012, 7, 1), "0.4973"}}),
        "poupanca_nova_sgs195_pct_month", "poupança");
    ASSERT_EQ(series.values.size(), 2u);
    EXPECT_EQ(*series.find(monthNumber(2012, 6)), "0.4828");
    EXPECT_EQ(*series.find(monthNumber(2012, 7)), "0.4973");
}

// Each full window ends the day before the tenth anniversary of its start, and the next one begins
// the day after: 05/03/1999 to 04/03/2009, then from 05/03/2009. The last window is cut at the
// requested end, 15/12/2026, instead of running to 04/03/2029.
TEST(SgsSeriesDaily, TenYearWindowsCoverTheRangeWithoutOverlap) {
    const auto windows = dateWindows(Date::fromYmd(1999, 3, 5), Date::fromYmd(2026, 12, 15));
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(DateToStr(windows[0].start), "05/03/1999");
    EXPECT_EQ(DateToStr(windows[0].end), "04/03/2009");
    EXPECT_EQ(DateToStr(windows[1].start), "05/03/2009");
    EXPECT_EQ(DateToStr(windows[1].end), "04/03/2019");
    EXPECT_EQ(DateToStr(windows[2].start), "05/03/2019");
    EXPECT_EQ(DateToStr(windows[2].end), "15/12/2026");
    // A window starting on the first of January ends on the last of December.
    const auto fromJanuary = dateWindows(Date::fromYmd(2000, 1, 1), Date::fromYmd(2009, 12, 31));
    // The range is exactly ten years long, so a second, empty window must not follow.
    ASSERT_EQ(fromJanuary.size(), 1u);
    EXPECT_EQ(DateToStr(fromJanuary[0].end), "31/12/2009");
}

TEST(SgsSeriesDaily, JoinsWindowsAndKeepsOnlyTheDaysOfChange) {
    const std::string label = "Meta Selic (série 432)";
    // Both windows contain 1 May 2012 with the same value, so five points join into four.
    const std::vector<std::vector<SgsPoint>> windows = {
        {{Date::fromYmd(2012, 4, 30), "9.00"}, {Date::fromYmd(2012, 5, 1), "9.00"}},
        {{Date::fromYmd(2012, 5, 1), "9.00"}, {Date::fromYmd(2012, 5, 31), "8.50"}, {Date::fromYmd(2012, 6, 1), "8.50"}},
    };
    const auto joined = joinWindows(windows, label);
    ASSERT_EQ(joined.size(), 4u);
    const auto changes = changePoints(joined);
    // The first point is kept as the starting value, then only days whose value differs from the
    // day before: 31 May drops from 9.00 to 8.50, and 1 June repeats 8.50 and is left out.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].date, Date::fromYmd(2012, 4, 30));
    EXPECT_EQ(changes[1].date, Date::fromYmd(2012, 5, 31));
    EXPECT_EQ(changes[1].value, "8.50");
    const auto history = targetHistory(joined);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].from, Date::fromYmd(2012, 5, 31));
    // Exact comparison works because 8.5 has an exact binary form; a value such as 8.1 could need
    // a tolerance.
    EXPECT_EQ(history[1].percentPerYear, 8.5L);

    // The same day with two different values is refused, as neither window can be preferred over
    // the other.
    const std::vector<std::vector<SgsPoint>> conflicting = {{{Date::fromYmd(2012, 5, 1), "9.00"}},
                                                            {{Date::fromYmd(2012, 5, 1), "8.50"}}};
    EXPECT_THROW(joinWindows(conflicting, label), UserError);
}

// The date range is optional and written day first. A base address ending in a slash must not
// produce a double slash before the path.
TEST(SgsSeriesUrl, BuildsTheSeriesAddress) {
    EXPECT_EQ(sgsSeriesUrl("https://api.bcb.gov.br", 188),
              "https://api.bcb.gov.br/dados/serie/bcdata.sgs.188/dados?formato=json");
    EXPECT_EQ(sgsSeriesUrl("http://127.0.0.1:8080/", 432, {Date::fromYmd(2009, 3, 5), Date::fromYmd(2019, 3, 4)}),
              "http://127.0.0.1:8080/dados/serie/bcdata.sgs.432/dados?formato=json"
              "&dataInicial=05/03/2009&dataFinal=04/03/2019");
}

}  // namespace
}  // namespace revalor
