#pragma once
// The previous method's computation: the statement of the installments
// (page3x), the month-by-month statement (page3mesames) and the court costs
// (custax), each working on the request, the shared tables and the method's
// own lookup divisor.
#include "core/request/previous_request.h"
#include "core/session/shared_state.h"
#include "core/tables/lookup.h"

namespace revalor {

struct PreviousMethodCalculation {
    PreviousMethodRequest& request;
    SharedState& shared;
    LookupDivisor& divisor;
};

// Fill request.Smes. A conversion failure throws UserError.
void page3x(PreviousMethodCalculation& calc);
void page3mesames(PreviousMethodCalculation& calc);
// Fills request.PlanilhaCustas from SCustas and shortens Smes.
void custax(PreviousMethodCalculation& calc);

}  // namespace revalor
