/*
 * Reads the dated rows of SPagamentos into payments with normalized dates and amounts in cents,
 * then sorts them. Amounts of zero or less are not filtered here; imputationStatement has
 * paymentRowFault refuse them first.
 */
#include "core/current/payment_schedule.h"

#include <algorithm>

#include "core/current/payment_balance.h"
#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/wizard/typed_dates.h"

namespace revalor {

bool isPaymentRow(const TextGrid& payments, int row) { return checkinteiro(payments.cell(0, row)); }

std::string paymentDateText(const TextGrid& payments, int row) {
    return checkedTypedDateText(payments.cell(0, row), "pagamento da linha " + std::to_string(row));
}

std::vector<Payment> paymentsOf(const CurrentMethodRequest& request) {
    const TextGrid& grid = request.SPagamentos;
    std::vector<Payment> payments;
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (!isPaymentRow(grid, row)) continue;
        payments.push_back({row, paymentDateText(grid, row),
                            centsOf(RemovePonto(grid.cell(1, row), NumberReader::Current)),
                            std::string(trimBlanks(grid.cell(2, row)))});
    }
    // Imputation::run depends on ascending dates: it fixes the art. 523 amounts before the first
    // payment later than the deadline, and its position among the pending installments only moves
    // forward.
    std::stable_sort(payments.begin(), payments.end(),
                     [](const Payment& a, const Payment& b) { return dateBefore(a.date, b.date); });
    return payments;
}

}  // namespace revalor
