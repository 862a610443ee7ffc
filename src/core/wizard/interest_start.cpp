/*
 * Builds the hint from the first row below the header whose date is filled; the start date itself
 * comes from periodStartDate.
 */
#include "core/wizard/interest_start.h"

#include "core/interest/line_rules.h"
#include "core/text/numbers.h"
#include "core/wizard/finish_checks.h"

namespace revalor {

std::string firstInstallmentInterestStart(const TextGrid& installments, const std::string& initialDate,
                                          bool firstInstallmentDate, bool oneMonthLater) {
    if (!oneMonthLater || !checkinteiro(initialDate) || !typedDateError(initialDate).empty()) return {};
    for (int row = 1; row < installments.rowCount(); ++row) {
        const std::string& due = installments.cell(0, row);
        if (!checkinteiro(due)) continue;
        // A filled date that does not exist, such as 30/02/2021, ends the search, so a later row
        // is not passed off as the first.
        if (!typedDateError(due).empty()) return {};
        return "Juros da 1ª parcela a partir de " + periodStartDate(due, initialDate, firstInstallmentDate, true);
    }
    return {};
}

}  // namespace revalor
