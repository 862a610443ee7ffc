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

#include "core/regime/regime_description.h"
#include "core/request/current_request.h"
#include "core/tables/index_table.h"
#include "core/text/user_error.h"

namespace revalor {

struct CurrentMethodCalculation;

// Whether the payments grid has a payment row (one with a date).
bool hasPayments(const CurrentMethodRequest& request);

// Why a regime does not take the art. 523 fine and fees, and why it does
// not take payments, as shown beside the disabled choices and in the
// refusal of a request that has them anyway; empty when it takes them.
std::string regimeArt523Limit(const RegimeDescription& regime);
std::string regimePaymentsLimit(const RegimeDescription& regime);

// Whether the statement is computed by imputation: a payment row with a
// date, or the art. 523 fine chosen.
bool usesImputation(const CurrentMethodRequest& request);

// What this version cannot compute by imputation, as the failure shown,
// naming the field to correct (the option, the deadline, the grid row); no
// value when the request can be computed.
std::optional<UserError> imputationRefusal(const CurrentMethodRequest& request);

// The refusal of an index table of a kind this version does not impute
// with ("acumulado"), about "Cindices"; no value for the other kinds.
std::optional<UserError> imputationTableRefusal(const CurrentMethodRequest& request, IndexKind kind);

// Fills request.Smes by imputation. A request either refusal refuses
// fails with its message (UserError), as does a conversion failure.
void imputationStatement(CurrentMethodCalculation& calc);

}  // namespace revalor
