#pragma once
// The payments typed in the grid SPagamentos, read for the computation.
#include <string>
#include <vector>

#include "core/current/payment_balance.h"
#include "core/request/current_request.h"

namespace revalor {

struct Payment {
    int row = 0;              // its row in SPagamentos
    std::string date;         // "dd/mm/yyyy"
    Cents cents;              // the amount
    std::string description;  // as typed
};

// Whether a payments row is filled: its date holds a digit.
bool isPaymentRow(const TextGrid& payments, int row);

// A filled row's date as "dd/mm/yyyy", read as the grids read their dates
// ("1/8/2023" included); one that does not exist fails with "Data inválida:
// <text> (pagamento da linha <row>)".
std::string paymentDateText(const TextGrid& payments, int row);

// The filled rows of SPagamentos in date order, rows of one date in grid
// order. A date that does not exist fails with paymentDateText's message,
// an amount that cannot be read with the conversion message (UserError).
std::vector<Payment> paymentsOf(const CurrentMethodRequest& request);

}  // namespace revalor
