#pragma once
// The dates of a payment requisition against the Fazenda Pública
// (precatório or RPV): the budget cut-off of art. 100 §5 of the
// Constitution, the end of the grace period in which the debt is paid
// without interest, and the month from which EC 136/2025 replaced the Selic
// in the requisition's own months (federal debts from 09/2025, States, DF
// and Municipalities from 08/2025, ADCT art. 97 §16-A).
#include <string>

#include "core/text/dates.h"

namespace revalor {

enum class RequisitionKind { None, Precatorio, Rpv };
enum class DebtorEntity { Federal, Subnational };

// "Nenhuma", "Precatório", "RPV"; the entity's "Federal",
// "Estadual, distrital ou municipal".
const char* requisitionCaption(RequisitionKind kind);
const char* debtorEntityCaption(DebtorEntity entity);
// The kind or entity of a caption, as the choices write it. Any other text
// (another case, no accent, a caption of an older choice) is never taken
// for one of them: it fails with "Requisição de pagamento desconhecida:
// <text>" or "Ente devedor desconhecido: <text>", as an unknown regime does.
RequisitionKind requisitionKindOf(const std::string& caption);
DebtorEntity debtorEntityOf(const std::string& caption);

// The budget cut-off of a presentation year: 1 July up to 2021, 2 April from
// 2022 (EC 114/2021), 1 February from 2026 (EC 136/2025).
Date budgetCutoff(int year);

// The last month of the grace period. A precatório presented on or before
// its year's cut-off is paid by the end of the next year (12/(Y+1)), one
// presented after it by the end of the year after (12/(Y+2)). An RPV is
// paid within 60 days: the presentation month and the next.
MonthNumber graceLastMonth(RequisitionKind kind, Date presented);

// A requisition as the calculation gives it: the data-base is the date the
// requisition's account is positioned at, the presentation the date it was
// issued to the court.
struct Requisition {
    RequisitionKind kind = RequisitionKind::Precatorio;
    DebtorEntity entity = DebtorEntity::Federal;
    Date database;
    Date presented;
};

// The first month of the EC 136 rule for the requisition's months.
MonthNumber ec136FirstMonth(DebtorEntity entity);

// The first month of the Selic of EC 113/2021 (12/2021).
inline constexpr MonthNumber kEc113FirstMonth = 2021 * 12 + 11;

}  // namespace revalor
