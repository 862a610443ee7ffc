#pragma once
// Two accounts of one debt compared at one date: account A (usually the
// other party's) and account B (the one the user deems correct), or a
// total A claims at a date against B computed to that date. Each side's
// figures are its statement's printed amounts; every difference is the
// difference of printed amounts, in whole cents.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/compare/account.h"

namespace revalor {

inline constexpr const char* kDefaultNameA = "Cálculo A";
inline constexpr const char* kDefaultNameB = "Cálculo B";

// A total the other party states without an account: "R$ 123.456,78 em
// 10/03/2025".
struct ClaimedTotal {
    Cents amount = 0;
    std::string date;  // "dd/mm/aaaa"
};

// Reads the claimed amount ("123.456,78", "R$ 123.456,78", "123456.78"),
// at most two decimals. Fails with "O valor alegado não é um número: <text>".
Cents readClaimedAmount(const std::string& text);

// A typed date "dd/mm/aaaa" normalised; fails with the date's message
// naming `what` ("a data do valor alegado").
std::string readComparisonDate(const std::string& text, const std::string& what);

// One criterion and its text on each side.
struct CriterionRow {
    std::string caption;
    std::string a;
    std::string b;
};

// One line of the per-installment table: the same installment on both
// sides, or an installment of one side when they differ.
struct InstallmentRow {
    std::string date;
    Cents original = 0;
    std::string description;
    std::optional<Cents> a;  // updated total under A (empty: not printed per installment)
    std::optional<Cents> b;
};

// One part of the totals under A and B.
struct PartRow {
    std::string caption;
    std::optional<Cents> a;  // empty: the side has no such figure (a claimed total's parts)
    std::optional<Cents> b;
    bool total = false;
    bool informative = false;  // payments: already deducted, not added to the total
};

// A closing line: its label and amount; the excess adds the sentence a
// petition quotes.
struct ClosingLine {
    std::string label;
    std::optional<Cents> amount;
    std::string sentence;
};

struct Comparison {
    std::string date;                        // the common date
    std::unique_ptr<ComputedAccount> a;      // empty with a claimed total
    std::optional<ClaimedTotal> claimed;
    std::unique_ptr<ComputedAccount> b;
    std::string nameA = kDefaultNameA;
    std::string nameB = kDefaultNameB;

    Cents totalA() const { return claimed ? claimed->amount : a->figures.total; }
    Cents totalB() const { return b->figures.total; }

    // "Cálculo A", or "Cálculo A — Exequente" with a name of the user's.
    std::string caption(const std::string& letter) const;
    // The paragraph that says to which date each side was computed.
    std::vector<std::string> dateNotes() const;
    std::vector<CriterionRow> criteria() const;
    // Whether both sides hold the same installments (same dates and amounts,
    // in order): then one row per installment with both totals.
    bool sameInstallments() const;
    std::vector<InstallmentRow> installments(const ComputedAccount& side) const;
    std::vector<InstallmentRow> pairedInstallments() const;
    std::vector<PartRow> parts() const;
    std::vector<ClosingLine> closingLines() const;
};

// What a comparison is asked for.
struct ComparisonRequest {
    std::optional<AccountInput> a;  // empty with a claimed total
    std::optional<ClaimedTotal> claimed;
    AccountInput b;
    std::optional<std::string> target;  // --ate: the common date instead of B's "Atualizar até"
    std::string nameA;                  // empty: the default
    std::string nameB;
};

// Computes both sides to the common date: B's "Atualizar até" (or the
// target asked, or the claimed total's date), A recomputed to it. Fails
// with UserError naming the side that cannot be computed, or when the
// common date falls after the last month of B's index table.
Comparison compareAccounts(ComparisonRequest request, const SharedState& shared, ProgressSink& progress);

// "Cálculo A", or "Cálculo A — Exequente" for a name of the user's (an
// empty name or the default gives the plain caption); "cálculo A" inside a
// sentence.
std::string accountCaption(const std::string& letter, const std::string& name, bool capital = true);

// "R$ 1.234,56" (negative "-R$ 1.234,56").
std::string reais(Cents cents);
// "1.234,56".
std::string centsAmount(Cents cents);
// part / whole as a percentage with two decimals, halves away from zero:
// "12,34%"; "—" when whole is zero.
std::string percentOf(Cents part, Cents whole);

}  // namespace revalor
