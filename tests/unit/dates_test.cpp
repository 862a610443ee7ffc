#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text/dates.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

TEST(Validadata, NormalisesTypedDates) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"31/02/2021", "28/02/2021"}, {"31/02/2024", "29/02/2024"}, {"45/13/2010", "31/12/2010"},
        {"31/04/2013", "30/04/2013"}, {"05/07/99", "05/07/1999"},   {"05/07/14", "05/07/2014"},
        {"  /  /    ", ""},           {"00/05/2010", ""},           {"29/02/2023", "28/02/2023"},
        {"30/02/2000", "29/02/2000"}, {"29/02/1900", "28/02/1900"}, {"31/09/2013", "30/09/2013"},
        {"12/13/2013", "12/12/2013"}, {"01/01/0000", ""},           {"01/01/00", "01/01/2000"},
        {"01/01/31", "01/01/1931"},   {"01/01/30", "01/01/2030"},   {"01/00/2010", ""},
        {"15/1/20", ""},  // fewer than 8 characters after filtering
        {"x15/0a1/2010y", "15/01/2010"},  // letters are dropped first
        {"31/13/2010/5", "31/12/2010/5"},  // longer texts keep their length
    };
    for (const auto& [typed, expected] : cases) EXPECT_EQ(validadata(typed), expected) << typed;
}

TEST(Validadata, NonDigitPositionFailsAsInvalidInteger) {
    try {
        validadata("1/1/2000");
        FAIL() << "expected a conversion failure";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "''1/'' is not a valid integer value");
    }
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(Bissexto(2000));
    EXPECT_TRUE(Bissexto(2024));
    EXPECT_FALSE(Bissexto(1900));
    EXPECT_FALSE(Bissexto(2023));
    const int expected2023[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(DiasPorMes(2023, m), expected2023[m - 1]) << m;
    EXPECT_EQ(DiasPorMes(2024, 2), 29);
}

TEST(Calendar, MonthAdditionClampsTheDay) {
    EXPECT_EQ(DateToStr(IncMonth(StrToDate("31/03/2020"), -1)), "29/02/2020");
    EXPECT_EQ(DateToStr(IncMonth(StrToDate("31/01/2021"), 1)), "28/02/2021");
    EXPECT_EQ(DateToStr(IncMonth(StrToDate("15/11/2020"), 3)), "15/02/2021");
    EXPECT_EQ(DateToStr(IncMonth(StrToDate("15/01/2020"), -13)), "15/12/2018");
}

// A month-by-month statement dates its rows by stepping month starts: each
// step must give what adding that many months to the first of the start
// month gives, across year ends, leap Februaries and years of fewer digits.
TEST(Calendar, MonthStartsStepAsMonthAdditionDoes) {
    for (const char* start : {"31/01/2019", "29/02/2020", "15/12/1999", "01/11/0998", "30/06/2024"}) {
        const Date date = StrToDate(start);
        const Date firstOfMonth = Date::fromYmd(date.year(), date.month(), 1);
        MonthStarts steps(date);
        for (int k = 1; k <= 40; ++k) {
            steps.next();
            ASSERT_EQ(steps.date(), IncMonth(firstOfMonth, k)) << start << " + " << k;
            ASSERT_EQ(steps.text(), DateToStr(IncMonth(firstOfMonth, k))) << start << " + " << k;
        }
    }
}

// Index tables find "mm/yyyy" months by number: every month MonthToStr
// writes has its number, in order; any other text has none.
TEST(Calendar, PlainMonthsHaveANumber) {
    Date month = Date::fromYmd(1899, 11, 1);
    for (int k = 0; k < 1500; ++k, month = IncMonth(month, 1))
        ASSERT_EQ(plainMonthNumber(MonthToStr(month)), 1899 * 12 + 10 + k) << MonthToStr(month);
    EXPECT_EQ(plainMonthNumber("01/0000"), 0);
    EXPECT_EQ(plainMonthNumber("12/9999"), 9999 * 12 + 11);
    for (const char* other : {"", "1/2020", "01/20", "00/2020", "13/2020", "01-2020", "0a/2020", "01/2O20", " 01/2020",
                              "01/2020 ", "01/12/2020"})
        EXPECT_FALSE(plainMonthNumber(other).has_value()) << "'" << other << "'";
}

struct SpanCase {
    const char* from;
    const char* to;
    int years, months, days;
};

TEST(EntreDatas, WholeYearsMonthsAndDays) {
    const std::vector<SpanCase> cases = {
        {"10/01/2020", "15/03/2021", 1, 2, 5},
        {"31/01/2021", "01/03/2021", 0, 1, 1},
        {"31/01/2020", "31/03/2020", 0, 1, 29},  // clamping carried across steps
        {"29/02/2020", "28/02/2021", 0, 11, 28},
        {"01/01/2020", "01/01/2020", 0, 0, 0},   // equal dates
        {"01/02/2020", "01/01/2020", 0, 0, 0},   // final before initial
        {"15/06/1995", "01/01/2025", 29, 6, 16},  // days counted at the start: 15/06 to 01/07,
    };
    for (const auto& c : cases) {
        int y = -1, m = -1, d = -1;
        EntreDatas(StrToDate(c.to), StrToDate(c.from), y, m, d);
        EXPECT_EQ(y, c.years) << c.from << " -> " << c.to;
        EXPECT_EQ(m, c.months) << c.from << " -> " << c.to;
        EXPECT_EQ(d, c.days) << c.from << " -> " << c.to;
    }
}

TEST(DateText, ReadsAndWritesDayFirst) {
    const Date d = StrToDate("05/07/2013");
    EXPECT_EQ(d.day(), 5);
    EXPECT_EQ(d.month(), 7);
    EXPECT_EQ(d.year(), 2013);
    EXPECT_EQ(DateToStr(d), "05/07/2013");
    EXPECT_EQ(MonthToStr(d), "07/2013");
    EXPECT_EQ(StrToDate("5/7/13"), d);
    EXPECT_LT(StrToDate("31/12/1999"), StrToDate("01/01/2000"));
    EXPECT_EQ(StrToDate("01/03/2020") - StrToDate("01/02/2020"), 29);
}

TEST(DateText, UnreadableDatesFailWithTheDateMessage) {
    for (const char* text : {"", "01/", "  /  /    ", "31/02/2021", "01/13/2020", "aa/bb/cccc", "01/01/2020x"}) {
        try {
            StrToDate(text);
            FAIL() << "expected a failure for " << text;
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), "''" + std::string(text) + "'' is not a valid date");
        }
    }
}

// Day, month and year texts as typed: real calendar days only, two-digit
// years 00..30 in the 2000s and 31..99 in the 1900s.
TEST(DateText, TypedCalendarDates) {
    struct Case {
        const char *day, *month, *year;
        const char* expected;  // "" when there is no such date
    };
    const Case cases[] = {
        {"5", "3", "20", "05/03/2020"},   {"29", "02", "2024", "29/02/2024"}, {"31", "12", "30", "31/12/2030"},
        {"01", "01", "31", "01/01/1931"}, {"29", "02", "2023", ""},           {"31", "02", "2020", ""},
        {"32", "13", "2020", ""},         {"1", "1", "202", ""},              {"01", "01", "0000", ""},
        {"", "1", "2020", ""},            {"1a", "1", "2020", ""},            {"001", "1", "2020", ""},
    };
    for (const Case& c : cases) {
        const std::optional<Date> date = typedCalendarDate(c.day, c.month, c.year);
        EXPECT_EQ(date ? DateToStr(*date) : std::string(), c.expected) << c.day << "/" << c.month << "/" << c.year;
    }
}

TEST(DateText, MonthPartsAndFirstOfMonth) {
    EXPECT_EQ(unidata("15/03/2013", 4, 10), "03/2013");
    EXPECT_EQ(unidata("", 4, 10), "");
    EXPECT_EQ(Concatdata10("15/03/2013"), "01/03/2013");
    EXPECT_EQ(Concatdata8("03/2013"), "01/03/2013");
}

}  // namespace
}  // namespace revalor

namespace revalor {
namespace {

// Every day of years 1 to 2200 and of the last four-digit years is written
// "dd/mm/aaaa" and reads back as the same day; years outside four digits
// keep their sign and digits.
TEST(DateToStr, WritesEveryDayOfFourDigitYearsAndReadsBack) {
    for (int year = 1; year <= 9999; year = year == 2200 ? 9990 : year + 1)
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= DiasPorMes(year, month); ++day) {
                const Date d = Date::fromYmd(year, month, day);
                const std::string text = DateToStr(d);
                ASSERT_EQ(text.size(), 10u) << text;
                ASSERT_EQ(StrToDate(text), d) << text;
            }
    EXPECT_EQ(DateToStr(Date::fromYmd(7, 3, 9)), "09/03/0007");
    EXPECT_EQ(DateToStr(Date::fromYmd(10000, 1, 2)), "02/01/10000");
    EXPECT_EQ(DateToStr(Date::fromYmd(-5, 12, 31)), "31/12/-0005");
}

}  // namespace
}  // namespace revalor
