#include "core/interest/line_rules.h"

#include "core/text/dates.h"
#include "core/text/number_format.h"

namespace revalor {
namespace {

Date dateOf(std::string_view text) { return StrToDate(validadata(text)); }

}  // namespace

std::string interestAmount(long double percent, long double base, long double divisor) {
    return formatfloatx("#,##0.00", percent * base / 100 / divisor);
}

std::string oneMonthAfter(std::string_view date) { return DateToStr(IncMonth(dateOf(date), 1)); }

std::string periodStartDate(const std::string& due, const std::string& initial, bool firstInstallmentDate,
                            bool oneMonthLater) {
    // The initial date is read first: of two dates that cannot be read, its
    // failure is the one reported.
    const Date initialDate = dateOf(initial);
    const Date dueDate = dateOf(due);
    std::string start = dueDate > initialDate && !firstInstallmentDate ? due : initial;
    if (oneMonthLater) start = oneMonthAfter(start);
    return start;
}

}  // namespace revalor
