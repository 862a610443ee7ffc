/*
 * Translates requisition kinds and debtor entities to and from their captions, and works out the
 * calendar limits that depend on them. The lookups compare against the caption functions, so each
 * caption is written once. Month numbers are the year times 12 plus a month counted from 0, so 11
 * is December.
 */
#include "core/regime/requisition_calendar.h"

#include "core/text/user_error.h"

namespace revalor {

const char* requisitionCaption(RequisitionKind kind) {
    switch (kind) {
    case RequisitionKind::Precatorio: return "Precatório";
    case RequisitionKind::Rpv: return "RPV";
    case RequisitionKind::None: break;
    }
    return "Nenhuma";
}

const char* debtorEntityCaption(DebtorEntity entity) {
    return entity == DebtorEntity::Federal ? "Federal" : "Estadual, distrital ou municipal";
}

RequisitionKind requisitionKindOf(const std::string& caption) {
    // A new kind must join this list, or its caption will be refused.
    for (RequisitionKind kind : {RequisitionKind::None, RequisitionKind::Precatorio, RequisitionKind::Rpv})
        if (caption == requisitionCaption(kind)) return kind;
    throw UserError("Requisição de pagamento desconhecida: " + caption);
}

DebtorEntity debtorEntityOf(const std::string& caption) {
    for (DebtorEntity entity : {DebtorEntity::Federal, DebtorEntity::Subnational})
        if (caption == debtorEntityCaption(entity)) return entity;
    throw UserError("Ente devedor desconhecido: " + caption);
}

Date budgetCutoff(int year) {
    if (year <= 2021) return Date::fromYmd(year, 7, 1);
    if (year <= 2025) return Date::fromYmd(year, 4, 2);
    return Date::fromYmd(year, 2, 1);
}

MonthNumber graceLastMonth(RequisitionKind kind, Date presented) {
    if (kind == RequisitionKind::Rpv) return monthNumber(presented) + 1;
    // The cut-off day itself is still in time: 2 April 2023 gives 12/2024, 3 April 2023 gives
    // 12/2025.
    const int years = presented <= budgetCutoff(presented.year()) ? 1 : 2;
    return (presented.year() + years) * 12 + 11;
}

MonthNumber ec136FirstMonth(DebtorEntity entity) { return entity == DebtorEntity::Federal ? 2025 * 12 + 8 : 2025 * 12 + 7; }

}  // namespace revalor
