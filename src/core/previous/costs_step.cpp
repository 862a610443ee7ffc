// The previous method's court-costs step: the shared algorithm with the
// previous method's variant (row 0 of the sheet left alone, no subtotal row,
// the previous number reader), on the previous request.
#include "core/costs/court_costs.h"
#include "core/previous/calculation.h"

namespace revalor {

void custax(PreviousMethodCalculation& calc) {
    PreviousMethodRequest& rq = calc.request;
    const CourtCostsRequest costs{rq.SCustas,    rq.Datafinal,  rq.CCustas,     rq.Cmulta475,
                                  rq.C475JSH,    rq.Chonrarios, rq.Ehonorarios, rq.Rhonoporcentagen};
    const CourtCostsTable table{calc.shared.indice, rq.Cindices, rq.Ccalprorata, calc.divisor};
    custax(costs, kPreviousMethodCosts, table, rq.Smes, rq.PlanilhaCustas);
}

}  // namespace revalor
