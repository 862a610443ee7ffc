#pragma once
// The inputs of the Fazenda Pública regimes in the current method's request:
// the message that stops the first page while one is missing or the
// requisition is one this version does not compute, and the citação and
// requisition they give an installment's computation.
#include <string>
#include <vector>

#include "core/regime/regime_description.h"
#include "core/request/current_request.h"

namespace revalor {

// Whether the request names a payment requisition: any caption but
// "Nenhuma" (a caption the choice does not have is refused by
// fazendaInputProblem, never taken for another).
bool hasRequisition(const CurrentMethodRequest& request);

// The first page's message for the Fazenda inputs, the first that applies:
// "Preencha a data da citação", a citação that is no date ("Data inválida:
// <text> (data da citação)"), a requisition or entity caption the choices do
// not have, "Preencha a data-base da conta" or "Preencha a data da
// apresentação (expedição)" with a requisition, one of their dates that does
// not exist, then a requisition this version refuses (data-base before
// 12/2021, presentation before the data-base, final date after the grace
// period); empty when the inputs can be computed.
std::string fazendaInputProblem(const CurrentMethodRequest& request);

// The inputs as the report states them: "Data da citação: dd/mm/aaaa" and
// the requisition's line ("Requisição de pagamento: Nenhuma" without one),
// the request's texts escaped for the report's markup.
std::vector<std::string> fazendaInputLines(const CurrentMethodRequest& request);

// Sets the citação and, with a requisition, its kind, entity and dates.
// Fails with fazendaInputProblem's message for a missing input, a date that
// does not exist or an unknown caption.
void addFazendaInputs(const CurrentMethodRequest& request, RegimeCase& installment);

}  // namespace revalor
