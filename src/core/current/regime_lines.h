#pragma once
// The statement lines of the installments and court costs of a calculation
// under a regime (the "Regime" choice other than the civil one): each
// installment corrected by the regime's segments, one line per segment with
// its months, factor or sum and amounts, and the regime's interest on the
// corrected value; a court cost corrected by the same segments, without
// interest.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/costs/court_costs.h"
#include "core/current/calculation.h"
#include "core/regime/regime_engine.h"

namespace revalor {

// The amounts of one installment as printed.
struct RegimeInstallment {
    long double corrected = 0;
    long double total = 0;  // corrected + interest
};

// The captions of the regime's segments that reach a month of an
// installment marked for correction or, with court costs, of a cost: the
// phases the statement describes and the report explains.
std::set<std::string> reachedSegmentCaptions(const CurrentMethodRequest& request, const RegimeDescription& regime);

class RegimeLines {
public:
    RegimeLines(const CurrentMethodRequest& request, const SharedState& shared, const RegimeDescription& regime);

    // Writes installment row i of SValores into Smes from row cursor + 1 and
    // leaves cursor on its last row. With "Aplicar Correção" other than
    // "Sim" the amount stays as entered, without interest; the interest line
    // needs "Aplicar Juros" "Sim".
    RegimeInstallment write(TextGrid& smes, int i, int& cursor);

    // A court cost of `date` corrected by the regime, without interest of
    // mora (no citação interest under the Fazenda regimes, whose Selic from
    // 12/2021 still updates it).
    CorrectedCost cost(long double amount, const std::string& date);

    // One coverage warning per table that lacked months.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    enum class Item { Installment, Cost };
    RegimeResult compute(long double amount, const std::string& date, Item item);

    const CurrentMethodRequest& request_;
    const SharedState& shared_;
    const RegimeDescription& regime_;
    RegimeTables tables_;
    std::vector<std::string> warnings_;
};

}  // namespace revalor
