#pragma once
// What the interest page says beside "Juros a partir do mês seguinte ao
// vencimento da parcela": the date the first installment's interest starts
// from, so that the month the option adds is seen before anything is
// computed.
#include <string>

#include "core/tables/text_grid.h"

namespace revalor {

// "Juros da 1ª parcela a partir de dd/mm/aaaa": the start the period rule
// (periodStartDate) gives the first dated row of `installments` for a period
// beginning on `initialDate`, counted from the first installment for every
// one when `firstInstallmentDate`, one month later as the option says.
// Empty while the option (`oneMonthLater`) is off, or while the initial date
// or the first installment's date is not a date that exists.
std::string firstInstallmentInterestStart(const TextGrid& installments, const std::string& initialDate,
                                          bool firstInstallmentDate, bool oneMonthLater);

}  // namespace revalor
