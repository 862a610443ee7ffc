/*
 * Hands the request to the general custax, which rewrites the statement and the costs sheet in
 * place.
 */
#include "core/costs/costs_step.h"

namespace revalor {

void custax(CalculationRequestCommon& rq, const IndexTable& indice, LookupDivisor& divisor,
            const CourtCostsVariant& variant, bool nominalFloor, const CostCorrection& correction) {
    // The values are positional: the four adjacent flags would still compile in a wrong order.
    const CourtCostsRequest costs{rq.SCustas,    rq.Datafinal,  rq.CCustas,     rq.Cmulta475,
                                  rq.C475JSH,    rq.Chonrarios, rq.Ehonorarios, rq.Rhonoporcentagen};
    const CourtCostsTable table{indice, rq.Cindices, rq.Ccalprorata, divisor, nominalFloor, correction};
    custax(costs, variant, table, rq.Smes, rq.PlanilhaCustas);
}

}  // namespace revalor
