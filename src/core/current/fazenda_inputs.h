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

// Whether the request names a payment requisition ("Precatório" or "RPV").
bool hasRequisition(const CurrentMethodRequest& request);

// "Preencha a data da citação", "Preencha a data-base da conta" or
// "Preencha a data da apresentação (expedição)" for the first input the
// regime needs and the request lacks; empty when none is missing.
std::string missingFazendaInput(const CurrentMethodRequest& request);

// The first page's message for the Fazenda inputs: a missing input, then a
// requisition this version refuses (data-base before 12/2021, presentation
// before the data-base, final date after the grace period); empty when the
// inputs can be computed.
std::string fazendaInputProblem(const CurrentMethodRequest& request);

// The inputs as the report states them: "Data da citação: dd/mm/aaaa" and
// the requisition's line ("Requisição de pagamento: Nenhuma" without one).
std::vector<std::string> fazendaInputLines(const CurrentMethodRequest& request);

// Sets the citação and, with a requisition, its kind, entity and dates.
// A missing input fails with its message, a date that does not read with
// the invalid-date message.
void addFazendaInputs(const CurrentMethodRequest& request, RegimeCase& installment);

}  // namespace revalor
