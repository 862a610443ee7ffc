#pragma once
// The figures of a computed calculation as its statement prints them: the
// total at the target date split into its parts (corrected principal,
// interest, fines, fees, costs, ...), the payments deducted and each
// installment's updated total. Every figure is an amount the statement
// printed, read as whole cents; nothing is computed again.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/request/common_request.h"

namespace revalor {

using Cents = long long;

// The parts of a total, in the order the comparison lists them.
enum class TotalPart {
    Principal,      // corrected principal (after payments, where payments were imputed)
    Moratory,       // moratory interest (with a regime: its interest line)
    Compensatory,   // compensatory interest
    Fine,           // the installments' fine ("Multa de")
    Fees,           // attorney fees
    Art523Fine,     // the fine of art. 523, §1º (art. 475-J of the former code)
    Art523Fees,     // the fees of art. 523, §1º
    Costs,          // court costs corrected
    Credit,         // the debtor's credit from payments beyond the debt (negative)
    Other,          // what the parts above leave of the printed total: none in a statement read whole
};
inline constexpr int kTotalParts = 10;

// The part's caption in the comparison.
std::string_view partCaption(TotalPart part);

struct AccountFigures {
    std::array<Cents, kTotalParts> parts{};
    std::array<bool, kTotalParts> present{};  // the statement has a line of the part
    Cents total = 0;                          // the printed total at the target date
    // The payments deducted as printed (their sum), when the calculation has
    // any: they are already taken from the principal and interest above.
    std::optional<Cents> payments;
    // Per installment row of "Planilha Valores", in order: the updated total
    // (corrected value, interest and fine as printed); empty when the
    // statement holds balances instead of installments (payments imputed).
    std::vector<std::optional<Cents>> installmentTotals;

    Cents part(TotalPart p) const { return parts[static_cast<int>(p)]; }
    bool has(TotalPart p) const { return present[static_cast<int>(p)]; }
};

// An amount as a statement prints it ("1.234,56", "<b>R$1.234,56</b>",
// "=R$690,54", "-3,00"), in cents; nothing for a cell without one.
std::optional<Cents> printedCents(std::string_view cell);

// The figures of a computed statement (Smes and PlanilhaCustas as the
// computation left them). `imputation`: the current method's statement of
// balances with payments or the art. 523 fine.
AccountFigures readFigures(const CalculationRequestCommon& request, bool imputation);

// The installment rows the statement computes: "Planilha Valores" from row 1
// while the amount is filled.
int installmentCount(const CalculationRequestCommon& request);

}  // namespace revalor
