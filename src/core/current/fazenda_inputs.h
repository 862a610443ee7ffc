#pragma once
// The inputs of the Fazenda Pública regimes in the current method's request:
// the message that stops the first page while one is missing or the
// requisition is one this version does not compute, and the citação and
// requisition they give an installment's computation.
#include <optional>
#include <string>
#include <vector>

#include "core/regime/regime_description.h"
#include "core/request/current_request.h"
#include "core/text/user_error.h"

namespace revalor {

// Whether the request names a payment requisition: any caption but
// "Nenhuma" (a caption the choice does not have is refused by
// fazendaInputProblem, never taken for another).
bool hasRequisition(const CurrentMethodRequest& request);

// The first page's refusal of the Fazenda inputs, the first that applies,
// naming the field to correct: "Preencha a data da citação" or a citação
// that is no date ("Data inválida: <text> (data da citação)") ("DCitacao"),
// a requisition or entity caption the choices do not have ("CRequisitorio",
// "CEnte"), with a requisition "Preencha a data-base da conta" or one that
// does not exist ("DDataBase"), "Preencha a data da apresentação
// (expedição)" or one that does not exist ("DApresentacao"), then a
// requisition this version refuses (data-base before 12/2021, presentation
// before the data-base, final date after the grace period: checkRequisition
// names each one's field); no value when the inputs can be computed.
std::optional<UserError> fazendaInputProblem(const CurrentMethodRequest& request);

// The inputs as the report states them: "Data da citação: dd/mm/aaaa" and
// the requisition's line ("Requisição de pagamento: Nenhuma" without one),
// the request's texts escaped for the report's markup.
std::vector<std::string> fazendaInputLines(const CurrentMethodRequest& request);

// Sets the citação and, with a requisition, its kind, entity and dates.
// Fails with fazendaInputProblem's refusal, naming its field, for a missing
// input, a date that does not exist or an unknown caption.
void addFazendaInputs(const CurrentMethodRequest& request, RegimeCase& installment);

}  // namespace revalor
