#include "core/current/fazenda_inputs.h"

#include "core/regime/fazenda_regime.h"
#include "core/regime/requisition_calendar.h"
#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

Requisition requisitionOf(const CurrentMethodRequest& request) {
    return Requisition{requisitionKindOf(request.CRequisitorio), debtorEntityOf(request.CEnte),
                       StrToDate(validadata(request.DDataBase)), StrToDate(validadata(request.DApresentacao))};
}

}  // namespace

bool hasRequisition(const CurrentMethodRequest& request) {
    return requisitionKindOf(request.CRequisitorio) != RequisitionKind::None;
}

std::string missingFazendaInput(const CurrentMethodRequest& request) {
    if (!checkinteiro(request.DCitacao)) return "Preencha a data da citação";
    if (!hasRequisition(request)) return {};
    if (!checkinteiro(request.DDataBase)) return "Preencha a data-base da conta";
    if (!checkinteiro(request.DApresentacao)) return "Preencha a data da apresentação (expedição)";
    return {};
}

std::string fazendaInputProblem(const CurrentMethodRequest& request) {
    if (std::string missing = missingFazendaInput(request); !missing.empty()) return missing;
    if (!hasRequisition(request) || !checkinteiro(request.Datafinal)) return {};
    try {
        checkRequisition(requisitionOf(request), StrToDate(validadata(request.Datafinal)));
    } catch (const UserError& refused) {
        return refused.what();
    }
    return {};
}

std::vector<std::string> fazendaInputLines(const CurrentMethodRequest& request) {
    std::vector<std::string> lines{"Data da citação: " + request.DCitacao};
    if (!hasRequisition(request)) {
        lines.push_back("Requisição de pagamento: " + std::string(requisitionCaption(RequisitionKind::None)));
        return lines;
    }
    lines.push_back("Requisição de pagamento: " + request.CRequisitorio + "; ente devedor: " + request.CEnte +
                    "; data-base da conta: " + request.DDataBase + "; data da apresentação (expedição): " +
                    request.DApresentacao);
    return lines;
}

void addFazendaInputs(const CurrentMethodRequest& request, RegimeCase& installment) {
    if (const std::string missing = missingFazendaInput(request); !missing.empty()) throw UserError(missing);
    installment.citation = StrToDate(validadata(request.DCitacao));
    if (hasRequisition(request)) installment.requisition = requisitionOf(request);
}

}  // namespace revalor
