#pragma once
// Calendar dates and the date texts of the calculations ("dd/mm/yyyy",
// months "mm/yyyy"): normalisation, reading, writing and the whole years,
// months and days between two dates.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace revalor {

// A calendar date as a day number (proleptic Gregorian calendar).
class Date {
public:
    Date() = default;
    static Date fromYmd(int year, int month, int day);

    int year() const;
    int month() const;
    int day() const;
    std::int64_t serial() const { return serial_; }

    friend auto operator<=>(const Date&, const Date&) = default;
    friend std::int64_t operator-(const Date& a, const Date& b) { return a.serial_ - b.serial_; }

private:
    explicit Date(std::int64_t serial) : serial_(serial) {}
    std::int64_t serial_ = 0;
};

bool Bissexto(int year);
int DiasPorMes(int year, int month);

// Adds n months (n may be negative), keeping the day of the month clamped to
// the length of the resulting month: 31/03/2020 minus one month is 29/02/2020.
Date IncMonth(Date date, int months);

// The first days of the months after a date's month, one month per next():
// after k calls, date() is IncMonth of the first of the date's month by k
// months. A month-by-month statement dates one row each.
class MonthStarts {
public:
    explicit MonthStarts(Date date) : year_(date.year()), month_(date.month()) {}
    void next() {
        if (++month_ > 12) {
            month_ = 1;
            ++year_;
        }
    }
    Date date() const { return Date::fromYmd(year_, month_, 1); }
    // "01/mm/yyyy", as DateToStr writes date().
    std::string text() const;

private:
    int year_;
    int month_;
};

// Normalises a typed date to "dd/mm/yyyy" with day and month brought into
// range, or returns the empty text for a date that is not there. Two-digit
// years map to 1931-2030. A day, month or year position that is not a number
// fails with the invalid-integer message.
std::string validadata(std::string_view data);

// The year of a two-digit year as typed dates read it: 31..99 are the
// 1900s, 00..30 the 2000s.
int fullYear(int twoDigitYear);

// The real calendar date named by day, month and year texts as a person
// types them: each all digits, day and month of one or two digits, the year
// of two (as fullYear reads it) or four; nothing for anything else or for a
// day the month does not have (31/02, 32/13).
std::optional<Date> typedCalendarDate(std::string_view day, std::string_view month, std::string_view year);

// The real calendar date of a date text as a person types it, "d/m/yy" up
// to "dd/mm/yyyy": exactly two slashes, blanks around each part ignored,
// the parts read by typedCalendarDate; nothing for any other text.
std::optional<Date> typedDate(std::string_view text);

// Reads "dd/mm/yyyy" (day first; a two-digit year as validadata expands it).
// Fails with the invalid-date message.
Date StrToDate(std::string_view text);
// Writes "dd/mm/yyyy".
std::string DateToStr(Date date);
// The same for a date given by its parts (day and month in range).
std::string DateToStr(int year, int month, int day);
// Writes "mm/yyyy".
std::string MonthToStr(Date date);
// A month as a running number (year × 12 + month − 1), so that month ranges
// are plain integer ranges.
using MonthNumber = int;
MonthNumber monthNumber(int year, int month);
MonthNumber monthNumber(Date date);
int yearOf(MonthNumber m);
int monthOf(MonthNumber m);
// "mm/yyyy", the key of every table row.
std::string monthText(MonthNumber m);

// year * 12 + month - 1 of a month written exactly "mm/yyyy" (as MonthToStr
// writes it, month 01 to 12); nothing for any other text.
std::optional<int> plainMonthNumber(std::string_view text);

// Steps finalDate back by `step` months until it falls before inicial, then
// undoes the last step; returns the whole steps taken. The day clamping of
// each step carries into the next ones.
int ContaPeriodos(Date& finalDate, Date inicial, int step);

// Whole years, whole months and remaining days from inicial to final; all 0
// when final is not later than inicial.
void EntreDatas(Date dataFinal, Date dataInicial, int& anos, int& meses, int& dias);

// Characters numprimeiro..numfim (counted from 1) of a date text: with 4 and
// 10, the month text of a date.
std::string unidata(std::string_view data, int numprimeiro = 4, int numfim = 10);
// "01/" + characters 4 to 10 of a date text.
std::string Concatdata10(std::string_view data);
// "01/" + a month text.
std::string Concatdata8(std::string_view month);

}  // namespace revalor
