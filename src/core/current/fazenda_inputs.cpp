#include "core/current/fazenda_inputs.h"

#include <optional>
#include <utility>

#include "core/regime/fazenda_regime.h"
#include "core/regime/requisition_calendar.h"
#include "core/text/dates.h"
#include "core/text/html_text.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/wizard/typed_dates.h"

namespace revalor {
namespace {

// What `read` gives; its failure is about the request's field `field`.
template <class Read>
auto readingField(const char* field, Read&& read) {
    try {
        return std::forward<Read>(read)();
    } catch (const UserError& refused) {
        throw UserError(refused.what(), field);
    }
}

// The date of the filled date field `field` (its member `text`); one that
// does not exist fails naming the field.
Date dateOf(const CurrentMethodRequest& request, const std::string& text, const char* field) {
    return readingField(field, [&] { return checkedTypedDate(text, typedDateCaption(request, text)); });
}

// The requisition as the computation reads it, nothing without one. A
// caption the choices do not have, a missing input or a date that does not
// exist fails with its message, naming its field.
std::optional<Requisition> requisitionOf(const CurrentMethodRequest& request) {
    const RequisitionKind kind =
        readingField("CRequisitorio", [&] { return requisitionKindOf(request.CRequisitorio); });
    if (kind == RequisitionKind::None) return std::nullopt;
    const DebtorEntity entity = readingField("CEnte", [&] { return debtorEntityOf(request.CEnte); });
    if (!checkinteiro(request.DDataBase)) throw UserError("Preencha a data-base da conta", "DDataBase");
    if (!checkinteiro(request.DApresentacao))
        throw UserError("Preencha a data da apresentação (expedição)", "DApresentacao");
    return Requisition{kind, entity, dateOf(request, request.DDataBase, "DDataBase"),
                       dateOf(request, request.DApresentacao, "DApresentacao")};
}

Date citationOf(const CurrentMethodRequest& request) {
    if (!checkinteiro(request.DCitacao)) throw UserError("Preencha a data da citação", "DCitacao");
    return dateOf(request, request.DCitacao, "DCitacao");
}

}  // namespace

bool hasRequisition(const CurrentMethodRequest& request) {
    return request.CRequisitorio != requisitionCaption(RequisitionKind::None);
}

std::optional<UserError> fazendaInputProblem(const CurrentMethodRequest& request) {
    try {
        citationOf(request);
        const std::optional<Requisition> requisition = requisitionOf(request);
        if (requisition && checkinteiro(request.Datafinal))
            checkRequisition(*requisition, StrToDate(validadata(request.Datafinal)));
    } catch (const UserError& refused) {
        return refused;
    }
    return std::nullopt;
}

std::vector<std::string> fazendaInputLines(const CurrentMethodRequest& request) {
    std::vector<std::string> lines{"Data da citação: " + escapeHtml(request.DCitacao)};
    if (!hasRequisition(request)) {
        lines.push_back("Requisição de pagamento: " + std::string(requisitionCaption(RequisitionKind::None)));
        return lines;
    }
    lines.push_back("Requisição de pagamento: " + escapeHtml(request.CRequisitorio) +
                    "; ente devedor: " + escapeHtml(request.CEnte) + "; data-base da conta: " +
                    escapeHtml(request.DDataBase) + "; data da apresentação (expedição): " +
                    escapeHtml(request.DApresentacao));
    return lines;
}

void addFazendaInputs(const CurrentMethodRequest& request, RegimeCase& installment) {
    installment.citation = citationOf(request);
    installment.requisition = requisitionOf(request);
}

}  // namespace revalor
