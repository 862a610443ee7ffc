/*
 * Computes one installment's corrected principal and interest from the segments a regime
 * description gives. computeRegime clips each segment to the installment's months, runs its
 * correction and then its interest on one shared Balances, and records a snapshot as that
 * segment's outcome. Interest gathers as a percentage and becomes money only when consolidated, so
 * a later correction of the principal raises it too; the segments must therefore come in date
 * order. Rates come through RateReader, which also fills the result's warnings.
 */
#include "core/regime/regime_engine.h"

#include <algorithm>
#include <cmath>

#include "core/correction/factors.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {

std::vector<MonthShare> wholeMonths(MonthNumber first, MonthNumber last) {
    std::vector<MonthShare> months;
    for (MonthNumber m = first; m <= last; ++m) months.push_back({m, 1, 1});
    return months;
}

const IndexTable& RegimeTables::table(const std::string& name) {
    auto found = tables_.find(name);
    if (found != tables_.end()) return found->second;
    IndexTable loaded;
    loadDataTable(folder_, name, loaded);
    // Map nodes do not move, so a reference returned earlier stays valid when later tables are
    // loaded.
    return tables_.emplace(name, std::move(loaded)).first->second;
}

long double roundToCent(long double value) {
    // The product of a few dozen factors carries a tiny binary error; taking
    // it to 12 significant decimals of the cent first keeps an exact half
    // cent a half.
    const long double cents = std::round(value * 100.0L * 1e6L) / 1e6L;
    // 1.005 may arrive as 100.49999999999 cents: the first rounding makes it 100.5 and this one
    // 101, giving 1.01.
    return std::round(cents) / 100.0L;
}

namespace {

// Reads the monthly rates of one table for a computation, noting the months
// past its last month.
class RateReader {
public:
    RateReader(RegimeTables& tables, std::vector<std::string>& warnings) : tables_(tables), warnings_(warnings) {}

    // The rate of the month in percent; 0 past the table's last month (with
    // its coverage warning once). A month before the first month fails.
    // Every month the table lists holds a value (the load check refuses a
    // blank or a word), so the warning is only for months past its end.
    long double rate(const std::string& name, MonthNumber month) {
        const IndexTable& table = tables_.table(name);
        const int row = table.lastRowOf(monthText(month));
        if (row > 0) return table.plainValue(row);
        const auto first = plainMonthNumber(table.firstMonth());
        if (!first || month < *first)
            throw UserError("A tabela " + name + " começa em " + table.firstMonth() + ": não há índice para " +
                            monthText(month) + ", de que este cálculo precisa.");
        // The warning's text is the key against repeats, so many months past the end of one table
        // leave one entry.
        const std::string warning = coverageWarning(table, name);
        if (std::find(warnings_.begin(), warnings_.end(), warning) == warnings_.end()) warnings_.push_back(warning);
        return 0;
    }

private:
    RegimeTables& tables_;
    std::vector<std::string>& warnings_;
};

long double shareOf(const MonthShare& m) {
    return static_cast<long double>(m.numerator) / m.denominator;
}

// The months of a list from `from` to `to`, inclusive.
std::vector<MonthShare> clipped(const std::vector<MonthShare>& months, MonthNumber from, MonthNumber to) {
    std::vector<MonthShare> kept;
    for (const MonthShare& m : months)
        if (m.month >= from && m.month <= to) kept.push_back(m);
    return kept;
}

// Only the month is compared, so a suppressed entry for part of a month drops the whole month's
// correction.
bool contains(const std::vector<MonthShare>& months, MonthNumber month) {
    return std::any_of(months.begin(), months.end(), [&](const MonthShare& m) { return m.month == month; });
}

// Money and percentage are kept apart: interest excludes what pendingPercent will still yield.
// With principal 1000 and 5 pending, consolidate adds 50 to interest and clears the percentage, so
// a second call adds nothing.
struct Balances {
    long double principal;
    long double interest = 0;
    long double pendingPercent = 0;

    void consolidate() {
        interest += principal * pendingPercent / 100;
        pendingPercent = 0;
    }
};

// Compound and SimpleSum only build a factor in the loop and move the balances once after it.
// CappedStep moves them month by month, because each month's amounts build on the balances the
// previous one left.
void applyCorrection(const RegimeSegment& segment, SegmentOutcome& out, Balances& b, RateReader& rates) {
    const CorrectionRule& rule = segment.correction;
    RulePart& part = out.correction;
    part.table = rule.table;
    for (const MonthShare& m : out.correction.months) {
        if (contains(out.suppressed, m.month)) continue;
        // A month in part takes its share of the rate: 0.62% for 29/31 counts as 0.58%.
        const long double r = rates.rate(rule.table, m.month) * shareOf(m);
        switch (rule.kind) {
            case RegimeCorrection::None:
                break;
            case RegimeCorrection::Compound:
                part.factor *= 1 + r / 100;
                break;
            case RegimeCorrection::SimpleSum:
                part.percent += r;
                break;
            case RegimeCorrection::CappedStep: {
                const long double cap = rates.rate(rule.capTable, m.month) * shareOf(m);
                part.percent += cap;
                // With principal 1000, rate 0.3, step 0.1 and cap 0.5, the principal becomes 1003
                // and interest gains 1.003. With a cap of 0.35 the principal stays 1000 and
                // interest gains 3.50.
                if (r + rule.stepPercent * shareOf(m) <= cap) {
                    part.factor *= 1 + r / 100;
                    b.principal *= 1 + r / 100;
                    // Earlier interest is corrected before the step is added, so the step is not
                    // corrected by its own month's index.
                    b.interest *= 1 + r / 100;
                    b.interest += b.principal * rule.stepPercent * shareOf(m) / 100;
                } else {
                    out.capMonths.push_back(m);
                    b.interest += b.principal * cap / 100;
                }
                break;
            }
        }
    }
    if (rule.kind == RegimeCorrection::SimpleSum) part.factor = 1 + part.percent / 100;
    // CappedStep has already moved the balances; going on would apply its factor twice.
    if (rule.kind == RegimeCorrection::None || rule.kind == RegimeCorrection::CappedStep) return;
    switch (rule.base) {
        case CorrectionBase::Principal:
            b.principal *= part.factor;
            break;
        case CorrectionBase::PrincipalAndInterest:
            b.consolidate();
            b.principal *= part.factor;
            b.interest *= part.factor;
            break;
        case CorrectionBase::ConsolidatedAsInterest:
            // The principal stays as it is: with principal 1000, no interest yet, 10 pending and
            // factor 1.02, interest becomes 100 + 22 = 122.
            b.consolidate();
            b.interest += (b.principal + b.interest) * (part.factor - 1);
            break;
    }
}

void applyInterest(const RegimeSegment& segment, SegmentOutcome& out, Balances& b, RateReader& rates) {
    const InterestRule& rule = segment.interest;
    RulePart& part = out.interest;
    part.table = rule.table;
    long double compound = 1;
    for (const MonthShare& m : part.months) {
        const long double r = rates.rate(rule.table, m.month) * shareOf(m);
        if (rule.kind == RegimeInterest::Sum) part.percent += r;
        if (rule.kind == RegimeInterest::Compound) compound *= 1 + r / 100;
    }
    // Rates of 1 and 2 give 3.02 here and 3 under Sum.
    if (rule.kind == RegimeInterest::Compound) part.percent = (compound - 1) * 100;
    b.pendingPercent += part.percent;
}

}  // namespace

namespace {

// The months of a segment that fall in a case: from its due month to the
// month before its target month.
SegmentOutcome monthsInCase(const RegimeSegment& segment, const RegimeCase& installment) {
    const MonthNumber from = monthNumber(installment.due);
    const MonthNumber to = monthNumber(installment.target) - 1;
    SegmentOutcome out;
    if (segment.correction.kind != RegimeCorrection::None)
        out.correction.months = clipped(segment.correctionMonths, from, to);
    out.suppressed = clipped(segment.suppressedMonths, from, to);
    if (segment.interest.kind != RegimeInterest::None)
        out.interest.months = clipped(segment.interestMonths, from, to);
    return out;
}

// Suppressed months alone do not count, but a correction month that is suppressed does, since it
// stays in the correction's list.
bool reaches(const SegmentOutcome& out) { return !out.correction.months.empty() || !out.interest.months.empty(); }

}  // namespace

bool segmentReaches(const RegimeSegment& segment, const RegimeCase& installment) {
    return reaches(monthsInCase(segment, installment));
}

RegimeResult computeRegime(const RegimeDescription& regime, const RegimeCase& installment, RegimeTables& tables) {
    RegimeResult result;
    result.segments = regime.segments(installment);
    RateReader rates(tables, result.warnings);
    Balances b{installment.principal};
    for (std::size_t i = 0; i < result.segments.size(); ++i) {
        const RegimeSegment& segment = result.segments[i];
        SegmentOutcome out = monthsInCase(segment, installment);
        // Skipped segments leave no outcome, so positions in outcomes and segments can differ.
        out.segment = i;
        if (!reaches(out)) continue;
        // Correction runs first, so a base that consolidates does not take in this segment's own
        // interest percentage.
        applyCorrection(segment, out, b, rates);
        applyInterest(segment, out, b, rates);
        if (segment.consolidateAtEnd) {
            b.consolidate();
            out.consolidated = true;
        }
        // The snapshot comes before the closing consolidation below, so the last outcome still
        // holds the pending percentage that finalInterestPercent returns.
        out.principalAfter = b.principal;
        out.interestAfter = b.interest;
        out.pendingPercentAfter = b.pendingPercent;
        result.outcomes.push_back(std::move(out));
    }
    b.consolidate();
    result.correctedExact = b.principal;
    result.interestExact = b.interest;
    result.corrected = roundToCent(b.principal);
    result.interest = roundToCent(b.interest);
    return result;
}

}  // namespace revalor
