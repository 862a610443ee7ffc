#pragma once
// A regime: how a debt is updated when the law changes the rule by date.
// It is a description, not code: for one installment it lists date segments,
// each with a correction rule and an interest rule over the months it
// covers, and the engine (regime_engine.h) computes any description.
//
// Months count whole: a value of any day of month M updated to a date in
// month N takes the rates of months M ... N-1 (the due month counts, the
// target month does not). A segment may also take a month in part (a share
// of its days, such as August/2024 split 29/31 and 2/31).
//
// The engine keeps two amounts, the principal and the interest, and a
// pending interest percentage. Rates an interest rule sums or compounds are
// added to the pending percentage; consolidating applies it to the
// principal as it then stands and adds the result to the interest. The
// engine consolidates at the end of a segment that asks for it and at the
// end of the computation, so by default interest falls on the principal
// corrected to the target.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/regime/requisition_calendar.h"
#include "core/text/dates.h"

namespace revalor {

// One month of a segment, whole (1/1) or in part (numerator/denominator of
// its days).
struct MonthShare {
    MonthNumber month = 0;
    int numerator = 1;
    int denominator = 1;
    bool whole() const { return numerator == denominator; }
};

// first ... last, inclusive; nothing when last < first.
std::vector<MonthShare> wholeMonths(MonthNumber first, MonthNumber last);

enum class RegimeCorrection {
    None,
    // Each month's index (a percentage) compounded: factor = product of
    // (1 + rate/100), a month in part giving (1 + rate/100 * share).
    Compound,
    // The rates summed simply and applied once as the factor
    // (1 + sum/100), never compounded.
    SimpleSum,
    // Month by month with a cap: in each month, when index + stepPercent is
    // at most the cap table's rate, the index corrects principal and
    // interest and stepPercent of the principal is added to the interest;
    // otherwise the cap rate of the principal is added to the interest and
    // nothing is corrected that month.
    CappedStep,
};

// What a correction factor falls on.
enum class CorrectionBase {
    Principal,
    // Principal and interest alike (interest already consolidated).
    PrincipalAndInterest,
    // The consolidated value (principal + interest); the increment is
    // counted as interest, the principal stays.
    ConsolidatedAsInterest,
};

struct CorrectionRule {
    RegimeCorrection kind = RegimeCorrection::None;
    std::string table;  // name of the rate table in the data folder
    std::string label;  // the index as the statement names it ("Selic")
    CorrectionBase base = CorrectionBase::Principal;
    long double stepPercent = 0;  // CappedStep: percent of the principal a month
    std::string capTable;         // CappedStep: the cap's rate table
};

enum class RegimeInterest {
    None,
    // The monthly rates summed (a month in part gives its share).
    Sum,
    // The monthly rates compounded: product of (1 + rate/100) - 1.
    Compound,
};

struct InterestRule {
    RegimeInterest kind = RegimeInterest::None;
    std::string table;
    std::string label;  // the rate as the statement names it ("TRD")
};

struct RegimeSegment {
    std::string caption;  // "Fase pré-judicial", shown in the statement
    CorrectionRule correction;
    std::vector<MonthShare> correctionMonths;
    // Months inside correctionMonths that are not corrected (their rate
    // counts as interest elsewhere and the two may not be cumulated).
    std::vector<MonthShare> suppressedMonths;
    InterestRule interest;
    std::vector<MonthShare> interestMonths;
    // Apply the pending interest to the principal at the end of this
    // segment (the value consolidated at a date the law names).
    bool consolidateAtEnd = false;
    // A CappedStep correction's cap as the statement names it ("Selic").
    std::string capLabel;
    // A note printed under the segment ("a Selic já inclui a correção").
    std::string note;
};

// The dates of one installment a regime reads. Optional dates are the
// inputs a regime may require; a regime that requires one refuses the case
// without it.
struct RegimeCase {
    RegimeCase(Date dueDate, Date targetDate, long double amount)
        : due(dueDate), target(targetDate), principal(amount) {}

    Date due;
    Date target;
    long double principal;
    std::optional<Date> filing;    // "Data do ajuizamento da ação"
    std::optional<Date> citation;  // "Data da citação"
    std::optional<Requisition> requisition;  // precatório or RPV, when issued
};

struct RegimeDescription {
    // Shown in the "Regime" choice and stored in the calculation file.
    std::string caption;
    // Short name for the statement ("Trabalhista").
    std::string shortName;
    // The regime named inside a sentence ("regime trabalhista").
    std::string name;
    // The index table the choice of table shows (disabled) under this
    // regime; it also names the currencies of the dates.
    std::string shownTable;
    // The segments spelled out beside the disabled choices, one per line.
    std::vector<std::string> segmentSummary;
    // Whether the regime needs "Data do ajuizamento da ação".
    bool needsFiling = false;
    // Whether the regime needs "Data da citação" and offers a payment
    // requisition ("Requisição de pagamento" and its dates).
    bool needsCitation = false;
    // The debtor is the Fazenda Pública: the fine and the fees of art. 523
    // of the CPC do not apply against it (CPC, art. 534, §2º).
    bool fazendaDebtor = false;
    // A court cost bears no interest of mora. Whether the increments the
    // regime counts as interest after consolidating the debt (the Selic of
    // EC 113/2021, which is also the correction) update it all the same.
    bool costTakesConsolidatedIncrements = false;
    // The report's explanation, one paragraph per entry, with the legal
    // basis.
    std::vector<std::string> explanation;
    // The explanation's paragraphs that describe one segment, by paragraph
    // index and the segment's caption: such a paragraph is printed only when
    // its segment reached a month of the calculation (a phase that did not
    // apply is not described).
    std::vector<std::pair<std::size_t, std::string>> explanationSegments;
    // The segments of one installment. The engine keeps only the months
    // from the due month to the month before the target month; it may fail
    // with a UserError for a case the regime does not model.
    std::function<std::vector<RegimeSegment>(const RegimeCase&)> segments;
};

}  // namespace revalor
