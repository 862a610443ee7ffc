#pragma once
// The regimes of the Fazenda Pública's non-tax debts (Union, States, DF,
// Municipalities, their autarquias and fundações): the STJ's Tema 905
// chains up to 11/2021; from 12/2021 the Selic of EC 113/2021, summed
// simply and applied once to the value consolidated at 11/2021; and, for a
// requisition (precatório or RPV), the EC 136/2025 rule in the
// requisition's months and the grace period of art. 100 §5 of the
// Constitution, correction only.
#include "core/regime/regime_description.h"

namespace revalor {

// The three Tema 905 chains: condemnations in general (thesis 3.1), public
// servants and employees (3.1.1), social security benefits (3.2).
enum class FazendaChain { General, Servants, SocialSecurity };

const RegimeDescription& fazendaRegime(FazendaChain chain);

// Fails with a UserError for an installment this version does not compute:
// a due date before the series the chain needs, a requisition with its
// data-base before 12/2021 or presented before it, a target after the grace
// period.
void checkFazendaCase(FazendaChain chain, const RegimeCase& installment);

// The requisition's part of checkFazendaCase: a data-base before 12/2021, a
// presentation before the data-base or a target after the grace period fail
// with a UserError naming this version's limit.
void checkRequisition(const Requisition& requisition, Date target);

}  // namespace revalor
