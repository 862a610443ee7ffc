#pragma once
// The previous method's computation: the statement of the installments
// (page3x), the month-by-month statement (page3mesames) and the court costs
// (custax), each working on the request, the shared tables and the method's
// own lookup divisor.
#include "core/costs/costs_step.h"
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
// Fills request.PlanilhaCustas from SCustas and shortens Smes, with the
// previous method's variant of the court-costs step.
inline void custax(PreviousMethodCalculation& calc) {
    custax(calc.request, calc.shared.indice, calc.divisor, kPreviousMethodCosts);
}

}  // namespace revalor
