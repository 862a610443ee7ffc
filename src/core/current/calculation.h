#pragma once
// The current method's computation: the statement of the installments
// (page3x), the month-by-month statement (page3mesames) and the court costs
// (custax), each working on the request, the shared tables and the method's
// own lookup divisor.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/costs/costs_step.h"
#include "core/request/current_request.h"
#include "core/session/shared_state.h"
#include "core/tables/lookup.h"

namespace revalor {

struct CurrentMethodCalculation {
    CurrentMethodRequest& request;
    SharedState& shared;
    LookupDivisor& divisor;
    // The interest-rate files of the data folder, each read once per
    // computation however many installments take their rates.
    std::map<std::string, IndexTable, std::less<>> rateTables = {};
    // Under a regime, the coverage warnings of the tables it read, shown
    // instead of the chosen table's.
    std::optional<std::vector<std::string>> coverageNotices = {};
};

// Fill request.Smes. A conversion failure throws UserError.
void page3x(CurrentMethodCalculation& calc);
void page3mesames(CurrentMethodCalculation& calc);
// Fills request.PlanilhaCustas from SCustas and shortens Smes, with the
// current method's variant of the court-costs step; under a regime the costs
// are corrected by its segments, without interest.
void custax(CurrentMethodCalculation& calc);

}  // namespace revalor
