#pragma once
// Rules that the interest lines of both calculation methods share: the
// amount an interest percentage yields, and the start date of an
// installment's (first) moratory period.
#include <string>
#include <string_view>

namespace revalor {

// An interest amount: percent x base / 100 / divisor, written "#,##0.00".
std::string interestAmount(long double percent, long double base, long double divisor);

// The date one calendar month after a date text (31/01 gives the last day
// of February), written "dd/mm/yyyy".
std::string oneMonthAfter(std::string_view date);

// The start date of an installment due on `due` for a period beginning on
// `initial`, both filled: the due date when it is later than the initial
// date, unless every installment counts from the first one
// (`firstInstallmentDate`), else the initial date, each as the text given;
// one month later when `oneMonthLater`.
std::string periodStartDate(const std::string& due, const std::string& initial, bool firstInstallmentDate,
                            bool oneMonthLater);

}  // namespace revalor
