#pragma once
// Payments deducted by imputation and the fine and fees of art. 523, §1º, of
// the CPC, in the current method's one-line-per-installment statement.
//
// At each payment date, in date order (grid order on one day), the debt is
// brought to that date: every installment due by then corrected by the
// table, its interest counted by the moratory mode from its start to that
// date. The payment pays the interest (accrued and left unpaid), then the
// principal, then the art. 523 fine, then its fees; an excess becomes the
// debtor's credit (Código Civil, arts. 354 and 355). The principal left is
// one line dated at the payment, corrected and earning interest from there;
// unpaid interest, the art. 523 amounts and a credit are only corrected.
#include <optional>
#include <string>

#include "core/request/current_request.h"
#include "core/tables/index_table.h"

namespace revalor {

struct CurrentMethodCalculation;

// Whether the statement is computed by imputation: a payment row with a
// date, or the art. 523 fine chosen.
bool usesImputation(const CurrentMethodRequest& request);

// What this version cannot compute by imputation, as the message shown; no
// value when the request can be computed.
std::optional<std::string> imputationRefusal(const CurrentMethodRequest& request);

// The refusal of an index table of a kind this version does not impute
// with ("acumulado"); no value for the other kinds.
std::optional<std::string> imputationTableRefusal(const CurrentMethodRequest& request, IndexKind kind);

// Fills request.Smes by imputation. A request either refusal refuses
// fails with its message (UserError), as does a conversion failure.
void imputationStatement(CurrentMethodCalculation& calc);

}  // namespace revalor
