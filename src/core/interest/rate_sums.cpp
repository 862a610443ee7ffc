/*
 * Adds up monthly rates from a table between two dates, and for certain interest modes first
 * overwrites the rates of the months in which the law changed. All sums run through one loop that
 * reads the table from the bottom up, so its rows must be in ascending month order. They differ in
 * the starting value and in whether the table is altered beforehand.
 */
#include "core/interest/rate_sums.h"

#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// The first day of the month of a date text (10 characters, read as a date)
// or of a month text (7 characters).
Date firstOfMonth(std::string_view text) {
    // Only the month matters to the sums: 15/03/2020 becomes 01/03/2020.
    if (text.size() == 10) return StrToDate("01/" + MonthToStr(StrToDate(text)));
    if (text.size() == 7) return StrToDate(Concatdata8(text));
    failInvalidDate(std::string(text));  // neither a date nor a month text
}

std::string sumRates(const IndexTable& rates, std::string_view dtaini, std::string_view dtafim,
                     long double initial) {
    if (!checkinteiro(dtaini) || !checkinteiro(dtafim)) return "1";
    const Date start = firstOfMonth(dtaini);
    const Date end = firstOfMonth(dtafim);
    long double sum = initial;
    // From the last row upwards; row 1 is never read.
    for (int r = rates.lastRow(); r >= 2; --r) {
        const std::string& month = rates.cell(0, r);
        // A blank month ends the sum; rows above it are not reached.
        if (isBlankCell(month)) break;
        const Date rowDate = StrToDate(Concatdata8(month));
        // The end month itself is left out. From 01/2020 to 04/2020, the row of 04 is skipped and
        // those of 03, 02 and 01 are added.
        if (end > rowDate) sum += RemovePonto(rates.cell(1, r), NumberReader::TableUtility);
        // Tested after the addition, so that the start month still counts.
        if (start >= rowDate) break;
    }
    // Rounding happens once, on the total, not on each rate.
    return formatfloatx("#,##0.00", sum);
}

int dayOf(std::string_view date) { return StrToInt(date.substr(0, 2)); }

void setRate(IndexTable& rates, std::string_view month, const char* rate) {
    const int first = rates.firstRowOf(month);
    if (first < 0) return;
    const int last = rates.lastRowOf(month);
    // Repeated rows of the month all get the rate; the comparison spares other months lying
    // between them.
    for (int r = first; r <= last; ++r)
        if (rates.cell(0, r) == month) rates.setCell(1, r, rate);
}

}  // namespace

std::string soma(const IndexTable& selicCapitalizada, std::string_view dtaini, std::string_view dtafim) {
    return sumRates(selicCapitalizada, dtaini, dtafim, 0);
}

std::string somaselic(const IndexTable& rates, std::string_view dtaini, std::string_view dtafim) {
    return sumRates(rates, dtaini, dtafim, 1);
}

void writeSpecialMonths(IndexTable& rates, std::string_view cjc, const InterestStartDates& startDates) {
    if (cjc == "Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%") {
        // Day 10 still gives 0,5000 and day 11 gives 1,0000; the month and year of the start date
        // are not looked at.
        setRate(rates, "01/2003", dayOf(startDates.Dateini1) > 10 ? "1,0000" : "0,5000");
    } else if (cjc == "Juros Compensatórios JF - Desapropriações indiretas" ||
               cjc == "Juros Compensatórios JF - Desapropriações diretas") {
        // Day 10 sets 1,0000 and 0,5000 for the two months, day 12 sets 0,5000 for both, and day
        // 14 sets 0,5000 and 1,0000.
        const int day = dayOf(startDates.Dateini1comp);
        setRate(rates, "06/1997", day <= 10 ? "1,0000" : "0,5000");
        setRate(rates, "09/2001", day < 14 ? "0,5000" : "1,0000");
    }
}

std::string soma2(IndexTable& rates, std::string_view dtaini, std::string_view dtafim, std::string_view cjc,
                  const InterestStartDates& startDates) {
    // Must precede the sum, which reads these rows. The new rates stay in the caller's table
    // afterwards.
    writeSpecialMonths(rates, cjc, startDates);
    return sumRates(rates, dtaini, dtafim, 0);
}

}  // namespace revalor
