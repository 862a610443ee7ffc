#pragma once
// The court-costs step as either calculation method runs it on its request:
// the request's costs fields, the current index table and the method's own
// lookup divisor, through the method's variant.
#include "core/costs/court_costs.h"
#include "core/request/common_request.h"
#include "core/tables/index_table.h"
#include "core/tables/lookup.h"

namespace revalor {

// Fills request.PlanilhaCustas from SCustas and shortens request.Smes.
// With nominalFloor a corrected cost line never falls below its nominal value.
// With `correction` set, every cost line is corrected by it instead.
void custax(CalculationRequestCommon& request, const IndexTable& indice, LookupDivisor& divisor,
            const CourtCostsVariant& variant, bool nominalFloor = false, const CostCorrection& correction = {});

}  // namespace revalor
