#include "core/interest/daily_rates.h"

#include <algorithm>

#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

Date firstDayOf(Date date) { return Date::fromYmd(date.year(), date.month(), 1); }

// The monthly rate of a stretch for the month of `day`.
long double monthlyRate(const DailyRateStretch& stretch, Date day) {
    if (stretch.table == nullptr) return stretch.fixedRate;
    const std::string month = MonthToStr(day);
    const int row = stretch.table->firstRowOf(month);
    const std::string* value = row < 0 ? nullptr : &stretch.table->cell(1, row);
    // A month without a rate is never counted as zero (a published zero is
    // written in the table).
    if (value == nullptr || !checkinteiro(*value))
        throw UserError("A tabela " + stretch.tableFile + " não tem a taxa do mês " + month);
    return RemovePonto(*value, NumberReader::TableUtility);
}

}  // namespace

long double dailyRatePercent(const std::vector<DailyRateStretch>& stretches, Date start, Date end) {
    long double percent = 0;
    if (!(start < end) || stretches.empty()) return percent;
    Date day = std::max(start, stretches.front().from);
    while (day < end) {
        const Date nextMonth = IncMonth(firstDayOf(day), 1);
        // The stretch in force on `day` and the date it gives way to the next.
        std::size_t s = 0;
        while (s + 1 < stretches.size() && !(day < stretches[s + 1].from)) ++s;
        Date pieceEnd = std::min(end, nextMonth);
        if (s + 1 < stretches.size()) pieceEnd = std::min(pieceEnd, stretches[s + 1].from);
        const long double days = static_cast<long double>(pieceEnd - day);
        percent += monthlyRate(stretches[s], day) * days / DiasPorMes(day.year(), day.month());
        day = pieceEnd;
    }
    return percent;
}

}  // namespace revalor
