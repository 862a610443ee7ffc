#pragma once
// The balance of a debt under imputation at one date: its principal lines
// corrected and with their interest, and the amounts that are only
// corrected (interest left unpaid, the art. 523 fine and fees, a credit of
// the debtor). Every amount is a whole number of cents, rounded as the
// statement prints it.
#include <string>
#include <vector>

#include "core/current/calculation.h"

namespace revalor {

// An amount in whole cents. Every amount of the statement is at most the
// largest amount the report writes (kLargestWritableAmount) either way, and
// so is every sum and difference: one beyond it stops the computation with
// kUnwritableAmountMessage, as a statement without payments stops, instead
// of wrapping around into a wrong total.
class Cents {
public:
    constexpr Cents() = default;
    Cents(long long count);  // NOLINT(google-explicit-constructor): a count of cents is an amount
    long long count() const { return count_; }

    friend Cents operator+(Cents a, Cents b) { return Cents(a.count_ + b.count_); }
    friend Cents operator-(Cents a, Cents b) { return Cents(a.count_ - b.count_); }
    Cents operator-() const { return Cents(-count_); }
    Cents& operator+=(Cents b) { return *this = *this + b; }
    Cents& operator-=(Cents b) { return *this = *this - b; }
    friend auto operator<=>(const Cents&, const Cents&) = default;

private:
    long long count_ = 0;
};

// An amount rounded to the cent as the statement prints it (halves away
// from zero), and back.
Cents centsOf(long double value);
long double valueOf(Cents cents);
// "#,##0.00".
std::string centsText(Cents cents);

// A principal line: an installment, or the principal left by a payment
// (dated at the payment). Corrected from `date`; interest from
// `interestFrom` when that is filled.
struct PrincipalLine {
    std::string label;         // HTML, already escaped
    Cents amount = 0;          // as of `date`
    std::string date;          // "dd/mm/yyyy"
    std::string interestFrom;  // empty: no interest
    bool corrects = true;      // "Aplicar Correção"
};

// An amount that is only corrected from its date, never earns interest.
struct CorrectedAmount {
    Cents amount = 0;
    std::string date;
};

// A principal line at a date.
struct LineAt {
    PrincipalLine line;
    long double factor = 1;      // correction factor from line.date
    Cents corrected = 0;
    bool earnsInterest = false;  // an interest period of at least a day
    std::string interestTo;      // the end of that period
    std::string percent;         // as the mode writes it
    Cents interest = 0;
};

// A corrected-only amount at a date.
struct CorrectedAt {
    CorrectedAmount from;
    long double factor = 1;
    Cents value = 0;
};

// How a calculation brings lines to a date: its table, moratory mode and
// interest period.
class BalanceRules {
public:
    explicit BalanceRules(CurrentMethodCalculation& calc);

    // The factor of the table from `from` to `to` ("dd/mm/yyyy"); 1 when
    // `to` is not later.
    long double factor(const std::string& from, const std::string& to);
    LineAt lineAt(const PrincipalLine& line, const std::string& date);
    CorrectedAt correctedAt(const CorrectedAmount& amount, const std::string& date);
    // When the principal left by a payment on `date` starts earning interest:
    // the later of the date and the interest period's start; empty without
    // moratory interest.
    std::string interestStartAfterPayment(const std::string& date) const;
    // The principal lines of the installments grid, in its order.
    std::vector<PrincipalLine> installments() const;
    // The condemnation's fees on a balance: Ehonorarios percent of it (0 on
    // a balance of zero or less), or the fixed amount; 0 without fees.
    Cents condemnationFees(Cents balance) const;

private:
    CurrentMethodCalculation& calc_;
    std::string periodStart_;  // the moratory period as typed, "" when blank
    std::string periodEnd_;
};

// "dd/mm/yyyy" dates compared by the calendar.
bool dateBefore(const std::string& a, const std::string& b);

}  // namespace revalor
