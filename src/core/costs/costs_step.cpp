// The current method's court-costs step: the shared algorithm with the
// current method's variant, on the current request.
#include "core/costs/court_costs.h"
#include "core/current/calculation.h"

namespace revalor {

void custax(CurrentMethodCalculation& calc) {
    CurrentMethodRequest& rq = calc.request;
    const CourtCostsRequest costs{rq.SCustas,    rq.Datafinal,  rq.CCustas,     rq.Cmulta475,
                                  rq.C475JSH,    rq.Chonrarios, rq.Ehonorarios, rq.Rhonoporcentagen};
    const CourtCostsTable table{calc.shared.indice, rq.Cindices, rq.Ccalprorata, calc.divisor};
    custax(costs, kCurrentMethodCosts, table, rq.Smes, rq.PlanilhaCustas);
}

}  // namespace revalor
