/*
 * Puts a computed RegimeResult into Portuguese text without changing any amount. segmentLines
 * walks the outcomes, finds each one's segment through its index, and joins the pieces that
 * correctionText, interestText and monthsText give. interestLabel, interestIsOnePercentage and
 * finalInterestPercent read the same outcomes to describe the interest as a whole; the first two
 * share correctionAsInterest to tell when a correction's increment was booked as interest.
 */
#include "core/regime/regime_explanation.h"

#include <algorithm>

#include "core/text/number_format.h"

namespace revalor {
namespace {

std::string factorText(long double factor) {
    return formatfloatx("0.000000", factor);
}
std::string percentText(long double percent) {
    return formatfloatx("#,##0.0000", percent) + "%";
}
// "R$" and its amount joined by a no-break space, so a line never wraps
// between them.
std::string moneyText(long double value) {
    return "R$\u00A0" + formatfloatx("#,##0.00", value);
}

// Gives "a", "a e b" or "a, b e c"; no parts give an empty text.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " e " : ", ";
        text += parts[i];
    }
    return text;
}

// Gives text even when the rule had no months in the case; segmentLines checks the months before
// using it.
std::string correctionText(const RegimeSegment& s, const SegmentOutcome& o) {
    const std::string& label = s.correction.label;
    switch (s.correction.kind) {
        case RegimeCorrection::None:
            return {};
        case RegimeCorrection::Compound:
            return label + ", fator " + factorText(o.correction.factor);
        case RegimeCorrection::SimpleSum:
            return label + " somada, " + percentText(o.correction.percent) + " (fator " +
                   factorText(o.correction.factor) + ", aplicado uma única vez)";
        case RegimeCorrection::CappedStep: {
            // The factor covers just the months where the step applied, while the cap's percentage
            // sums all months not suppressed, so the two need not describe the same months.
            std::string text = label + " e " + formatfloatx("0.####", s.correction.stepPercent) +
                               "% ao mês sobre o principal, mês a mês; fator " + factorText(o.correction.factor) +
                               "; teto: " + s.capLabel + " dos mesmos meses somada, " +
                               percentText(o.correction.percent);
            if (o.capMonths.empty()) return text + "; o teto não foi atingido em nenhum mês";
            return text + "; o teto substituiu o índice em " + monthsText(o.capMonths);
        }
    }
    return {};
}

std::string interestText(const RegimeSegment& s, const SegmentOutcome& o) {
    switch (s.interest.kind) {
        case RegimeInterest::None:
            return {};
        case RegimeInterest::Sum:
            return "juros: " + s.interest.label + " somada, " + percentText(o.interest.percent);
        case RegimeInterest::Compound:
            return "juros: " + s.interest.label + " acumulada, " + percentText(o.interest.percent);
    }
    return {};
}

}  // namespace

// Takes the months in list order: consecutive whole months merge into a range, and a month in part
// stands alone and breaks it. Whole months 01, 02, 03 and 05/2020 give "01/2020 a 03/2020 e
// 05/2020".
std::string monthsText(const std::vector<MonthShare>& months) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < months.size();) {
        const MonthShare& m = months[i];
        if (!m.whole()) {
            parts.push_back(monthText(m.month) + " (" + std::to_string(m.numerator) + "/" +
                            std::to_string(m.denominator) + ")");
            ++i;
            continue;
        }
        // j ends on the last month of the run and i resumes after it, so a lone month still moves
        // the loop on.
        std::size_t j = i;
        while (j + 1 < months.size() && months[j + 1].whole() && months[j + 1].month == months[j].month + 1) ++j;
        parts.push_back(j == i ? monthText(m.month) : monthText(m.month) + " a " + monthText(months[j].month));
        i = j + 1;
    }
    return joined(parts);
}

std::vector<std::string> explanationOf(const RegimeDescription& regime, const std::set<std::string>& reached) {
    std::vector<std::string> paragraphs;
    for (std::size_t i = 0; i < regime.explanation.size(); ++i) {
        // explanationSegments pairs a paragraph's index with a segment caption. A paragraph
        // without an entry is kept whatever was reached; with several entries, the first one
        // decides.
        const auto describes = std::find_if(regime.explanationSegments.begin(), regime.explanationSegments.end(),
                                            [i](const auto& entry) { return entry.first == i; });
        if (describes != regime.explanationSegments.end() && !reached.contains(describes->second)) continue;
        paragraphs.push_back(regime.explanation[i]);
    }
    return paragraphs;
}

std::vector<std::string> segmentLines(const RegimeResult& result) {
    std::vector<std::string> lines;
    for (const SegmentOutcome& o : result.outcomes) {
        const RegimeSegment& s = result.segments[o.segment];
        std::vector<MonthShare> months = o.correction.months;
        // The heading shows the correction's months, suppressed ones included, or the interest's
        // when the correction had none.
        if (months.empty()) months = o.interest.months;
        std::vector<std::string> parts;
        if (const std::string c = correctionText(s, o); !c.empty() && !o.correction.months.empty()) parts.push_back(c);
        if (!o.suppressed.empty()) parts.push_back("sem correção em " + monthsText(o.suppressed));
        if (const std::string i = interestText(s, o); !i.empty() && !o.interest.months.empty()) {
            // The interest's months are spelt out only when they differ from the correction's,
            // which the heading already shows.
            const bool sameMonths = o.interest.months.size() == o.correction.months.size() &&
                                    monthsText(o.interest.months) == monthsText(o.correction.months);
            parts.push_back(sameMonths || o.correction.months.empty() ? i
                                                                      : i + " (" + monthsText(o.interest.months) + ")");
        }
        parts.push_back("principal ao fim: " + moneyText(o.principalAfter));
        // These amounts leave out the percentage still pending, so a segment can charge interest
        // and still show no closing interest amount.
        if (o.consolidated)
            parts.push_back("valor consolidado: " + moneyText(o.principalAfter + o.interestAfter) +
                            " (principal corrigido " + moneyText(o.principalAfter) + " + juros " +
                            moneyText(o.interestAfter) + ")");
        else if (o.interestAfter != 0)
            parts.push_back("juros ao fim: " + moneyText(o.interestAfter));
        std::string line = s.caption + " (" + monthsText(months) + "): ";
        for (std::size_t k = 0; k < parts.size(); ++k) line += (k ? "; " : "") + parts[k];
        lines.push_back(line + ".");
        // The note is a line of its own, so there can be more lines than outcomes.
        if (!s.note.empty()) lines.push_back(s.note);
    }
    return lines;
}

namespace {

// A correction whose increment is counted as interest (the Selic on a
// consolidated value, a capped step).
bool correctionAsInterest(const RegimeSegment& s, const SegmentOutcome& o) {
    return !o.correction.months.empty() && (s.correction.base == CorrectionBase::ConsolidatedAsInterest ||
                                            s.correction.kind == RegimeCorrection::CappedStep);
}

}  // namespace

std::string interestLabel(const RegimeResult& result) {
    std::string text;
    for (const SegmentOutcome& o : result.outcomes) {
        const RegimeSegment& s = result.segments[o.segment];
        const bool asInterest = correctionAsInterest(s, o);
        const bool interest = s.interest.kind != RegimeInterest::None && !o.interest.months.empty();
        // A capped step's interest is its yearly step ("2% ao ano").
        const std::string stepLabel = formatfloatx("0.##", s.correction.stepPercent * 12) + "% ao ano";
        // Both choices are const strings that outlive the loop, so the reference makes no copy and
        // its address can be taken below.
        const std::string& correctionLabel =
            s.correction.kind == RegimeCorrection::CappedStep ? stepLabel : s.correction.label;
        for (const std::string* label : {interest ? &s.interest.label : nullptr,
                                         asInterest ? &correctionLabel : nullptr}) {
            // A label already found in the text is skipped, so segments charging under the same
            // label name it once.
            if (label == nullptr || label->empty() || text.find(*label) != std::string::npos) continue;
            text += (text.empty() ? "" : " + ") + *label;
        }
    }
    return text;
}

// A result with no outcomes gives true, and finalInterestPercent then gives 0.
bool interestIsOnePercentage(const RegimeResult& result) {
    for (const SegmentOutcome& o : result.outcomes)
        if (o.consolidated || correctionAsInterest(result.segments[o.segment], o)) return false;
    return true;
}

long double finalInterestPercent(const RegimeResult& result) {
    long double percent = 0;
    // Each pass overwrites the one before, leaving the last outcome's snapshot. When a segment
    // consolidated on the way, this holds only the percentage gathered since, and 0 if that
    // segment was the last.
    for (const SegmentOutcome& o : result.outcomes) percent = o.pendingPercentAfter;
    return percent;
}

}  // namespace revalor
