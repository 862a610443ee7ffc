/*
 * Calculates with calendar dates and converts them to and from day/month/year text. A Date is a
 * count of days from 1970-01-01; daysFromCivil and civilFromDays translate between that count and
 * year, month and day, and the other functions build on them. Text comes in by three routes:
 * validadata corrects a day or month that is too large, typedDate answers with nothing for a bad
 * date, and StrToDate fails. Month arithmetic shortens the day to fit the target month. Months
 * also have a running number, year * 12 + month - 1, so neighbours differ by 1.
 */
#include "core/text/dates.h"

#include <cstdio>

#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// Days from 1970-01-01 to the civil date y-m-d, and back (H. Hinnant's
// algorithms, valid for every year representable here).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080. 4 * 146097 + 135080
    // is 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

struct Ymd {
    int y, m, d;
};

Ymd civilFromDays(std::int64_t z) {
    // Undoes the steps of daysFromCivil: day 0 becomes 719468, era 4, doe 135080, yoe 369, doy 306
    // and mp 10, which is 1 January. The year goes up by one for January and February, giving
    // 1970.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string fourDigits(int v) {
    std::string s = std::to_string(v < 0 ? -v : v);
    while (s.size() < 4) s.insert(s.begin(), '0');
    return v < 0 ? "-" + s : s;
}

// Characters from 1-based position `from`, at most `count` of them.
std::string_view copyText(std::string_view s, std::size_t from, std::size_t count) {
    if (from < 1 || from > s.size()) return {};
    return s.substr(from - 1, count);
}

}  // namespace

Date Date::fromYmd(int year, int month, int day) { return Date(daysFromCivil(year, month, day)); }
int Date::year() const { return civilFromDays(serial_).y; }
int Date::month() const { return civilFromDays(serial_).m; }
int Date::day() const { return civilFromDays(serial_).d; }

bool Bissexto(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DiasPorMes(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the table index within 0 to 11.
    if (month < 1 || month > 12) failInvalidDate(twoDigits(month) + "/" + fourDigits(year));
    return kDays[month - 1] + (month == 2 && Bissexto(year) ? 1 : 0);
}

Date IncMonth(Date date, int months) {
    const Ymd ymd = civilFromDays(date.serial());
    // Counts months from year 0 with January as 0, so adding months carries into the year by plain
    // division.
    const long total = static_cast<long>(ymd.y) * 12 + (ymd.m - 1) + months;
    long year = total / 12;
    long month0 = total % 12;
    // Division rounds toward zero, so a negative total leaves a negative remainder; borrowing a
    // year brings the month back to 0 to 11.
    if (month0 < 0) {
        month0 += 12;
        --year;
    }
    const int month = static_cast<int>(month0) + 1;
    // 31/01/2013 plus one month gives 28/02/2013, since February has no day 31.
    const int day = std::min(ymd.d, DiasPorMes(static_cast<int>(year), month));
    return Date::fromYmd(static_cast<int>(year), month, day);
}

std::string validadata(std::string_view data) {
    // The fixed positions below expect two-digit day and month, each followed by one separator,
    // then the year. "31/02/13" becomes "31/02/2013" and ends as "28/02/2013".
    std::string s = RemoveChar(data);
    const std::size_t length = s.size();
    if (length < 8) return {};
    int day = StrToInt(copyText(s, 1, 2));
    if (day == 0) return {};
    int month = StrToInt(copyText(s, 4, 2));
    if (month == 0) return {};
    const int year = StrToInt(copyText(s, 7, 4));
    // A year of 0 is refused only in the ten-character form; in the eight-character form "00"
    // means 2000.
    if (year == 0 && length == 10) return {};
    if (length == 8) {
        // Two-digit year: 31..99 are the 1900s, 00..30 the 2000s.
        const int yy = StrToInt(copyText(s, 7, 2));
        s.insert(6, fullYear(yy) < 2000 ? "19" : "20");
    }
    if (day > 31) {
        s.replace(0, 2, "31");
        day = 31;
    }
    // The month is limited before the day is compared with it, so 31/15/2013 becomes 31/12/2013.
    if (month > 12) {
        s.replace(3, 2, "12");
        month = 12;
    }
    if (month == 2 && day >= 29) {
        s.replace(0, 2, Bissexto(StrToInt(copyText(s, 7, 4))) ? "29" : "28");
    } else if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30) {
        s.replace(0, 2, "30");
    }
    return s;
}

int fullYear(int twoDigitYear) { return twoDigitYear + (twoDigitYear > 30 ? 1900 : 2000); }

std::optional<Date> typedCalendarDate(std::string_view day, std::string_view month, std::string_view year) {
    auto digits = [](std::string_view text, std::size_t most) {
        // -1 marks text that is empty, too long or not all digits. The length limit also keeps the
        // sum small.
        if (text.empty() || text.size() > most) return -1;
        int n = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    const int d = digits(day, 2);
    const int m = digits(month, 2);
    int y = digits(year, 4);
    // A year has two or four digits; one or three are refused rather than guessed.
    if (d < 0 || m < 0 || y < 0 || (year.size() != 2 && year.size() != 4)) return std::nullopt;
    if (year.size() == 2) y = fullYear(y);
    // The month is tested before DiasPorMes is called, because that function fails on a month
    // outside 1 to 12 and this one must answer with nothing.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DiasPorMes(y, m)) return std::nullopt;
    return Date::fromYmd(y, m, d);
}

std::optional<Date> typedDate(std::string_view text) {
    const std::size_t a = text.find('/');
    const std::size_t b = a == std::string_view::npos ? a : text.find('/', a + 1);
    // Exactly two slashes are needed; blanks around each part are trimmed below.
    if (b == std::string_view::npos || text.find('/', b + 1) != std::string_view::npos) return std::nullopt;
    return typedCalendarDate(trimBlanks(text.substr(0, a)), trimBlanks(text.substr(a + 1, b - a - 1)),
                             trimBlanks(text.substr(b + 1)));
}

Date StrToDate(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    int parts[3] = {0, 0, 0};
    std::size_t yearDigits = 0;
    int part = 0;
    std::size_t digitsInPart = 0;
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            // Four digits at most in each part, which also keeps the numbers far from overflow.
            if (++digitsInPart > 4) failInvalidDate(std::string(text));
            parts[part] = parts[part] * 10 + (c - '0');
        } else if (c == '/' && part < 2 && digitsInPart > 0) {
            ++part;
            digitsInPart = 0;
        } else {
            failInvalidDate(std::string(text));
        }
    }
    yearDigits = digitsInPart;
    if (part != 2 || yearDigits == 0) failInvalidDate(std::string(text));
    const int day = parts[0];
    const int month = parts[1];
    int year = parts[2];
    // The digits typed decide, not the value: "13" means 2013, while "0013" stays year 13.
    if (yearDigits <= 2) year = fullYear(year);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DiasPorMes(year, month))
        failInvalidDate(std::string(text));
    return Date::fromYmd(year, month, day);
}

std::string DateToStr(Date date) {
    const Ymd ymd = civilFromDays(date.serial());
    return DateToStr(ymd.y, ymd.m, ymd.d);
}

std::string DateToStr(int year, int month, int day) {
    // The fixed layout below has room for four year digits and no sign.
    if (year < 0 || year > 9999) return twoDigits(day) + "/" + twoDigits(month) + "/" + fourDigits(year);
    // Years of four digits at most, the only ones dates have in practice:
    // written straight into place.
    char text[10] = {static_cast<char>('0' + day / 10),    static_cast<char>('0' + day % 10), '/',
                     static_cast<char>('0' + month / 10),  static_cast<char>('0' + month % 10), '/',
                     static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                     static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10)};
    // The array has no terminating NUL, so its length is passed along.
    return std::string(text, sizeof text);
}

// 12/2013 is 2013 * 12 + 11 = 24167 and 01/2014 is 24168. yearOf and monthOf undo this for years
// from 0 on.
MonthNumber monthNumber(int year, int month) { return year * 12 + (month - 1); }
MonthNumber monthNumber(Date date) { return monthNumber(date.year(), date.month()); }
int yearOf(MonthNumber m) { return m / 12; }
int monthOf(MonthNumber m) { return m % 12 + 1; }

std::string monthText(MonthNumber m) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%04d", monthOf(m), yearOf(m));
    return text;
}

std::optional<int> plainMonthNumber(std::string_view text) {
    if (text.size() != 7 || text[2] != '/') return std::nullopt;
    // A character below "0" wraps to a huge unsigned value, so the single test against 9 catches
    // both sides of the digit range.
    const auto digit = [&](std::size_t at) { return static_cast<unsigned>(text[at] - '0'); };
    const unsigned d0 = digit(0), d1 = digit(1), d3 = digit(3), d4 = digit(4), d5 = digit(5), d6 = digit(6);
    if (d0 > 9 || d1 > 9 || d3 > 9 || d4 > 9 || d5 > 9 || d6 > 9) return std::nullopt;  // not all digits
    const unsigned month = d0 * 10 + d1;
    if (month < 1 || month > 12) return std::nullopt;
    // The same numbering as monthNumber, so the results can be compared with each other.
    return static_cast<int>((d3 * 1000 + d4 * 100 + d5 * 10 + d6) * 12 + month - 1);
}

std::string MonthStarts::text() const { return DateToStr(year_, month_, 1); }

std::string MonthToStr(Date date) {
    const Ymd ymd = civilFromDays(date.serial());
    return twoDigits(ymd.m) + "/" + fourDigits(ymd.y);
}

int ContaPeriodos(Date& finalDate, Date inicial, int step) {
    // Counts the whole steps of step months that fit between the two dates and leaves finalDate
    // moved back by them. The loop goes one step too far, past inicial, and the lines after it
    // take that step back. step must be positive, or the date would never fall before inicial.
    int count = 0;
    do {
        finalDate = IncMonth(finalDate, -step);
        ++count;
    } while (!(finalDate < inicial));
    finalDate = IncMonth(finalDate, step);
    return count - 1;
}

void EntreDatas(Date dataFinal, Date dataInicial, int& anos, int& meses, int& dias) {
    anos = meses = dias = 0;
    if (!(dataFinal > dataInicial)) return;
    // Years come off first, then months, and the days are what is left. From 10/01/2013 to
    // 15/03/2014, one year leads to 15/03/2013, two months to 15/01/2013, and 5 days remain.
    Date f = dataFinal;
    anos = ContaPeriodos(f, dataInicial, 12);
    meses = ContaPeriodos(f, dataInicial, 1);
    dias = static_cast<int>(f - dataInicial);
}

std::string unidata(std::string_view data, int numprimeiro, int numfim) {
    // Positions count from 1 and both ends are included; a range running past the text gives only
    // what is there.
    if (numprimeiro < 1 || numfim < numprimeiro) return {};
    return std::string(copyText(data, static_cast<std::size_t>(numprimeiro),
                                static_cast<std::size_t>(numfim - numprimeiro + 1)));
}

// Characters 4 to 10 of "15/03/2014" are "03/2014", so the result is the first day of that month,
// "01/03/2014".
std::string Concatdata10(std::string_view data) { return "01/" + unidata(data, 4, 10); }

std::string Concatdata8(std::string_view month) { return "01/" + std::string(month); }

}  // namespace revalor
