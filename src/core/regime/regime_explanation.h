#pragma once
// The words of a regime's computation: the months of a segment, and one
// line per segment with what its rules did (factor, sum, percentage) and
// the amounts after it, as the statement and the report print them.
#include <set>
#include <string>
#include <vector>

#include "core/regime/regime_engine.h"

namespace revalor {

// "03/2015 a 05/2019"; a month in part is written "08/2024 (29/31)";
// ranges and parts joined by ", " and a final " e ".
std::string monthsText(const std::vector<MonthShare>& months);

// The regime's explanation paragraphs, without those that describe a
// segment (explanationSegments) whose caption is not in `reached`.
std::vector<std::string> explanationOf(const RegimeDescription& regime, const std::set<std::string>& reached);

// One line per segment with months, in order: "<caption> (<months>): ...".
std::vector<std::string> segmentLines(const RegimeResult& result);

// The label of the interest the regime charged, for the installment's
// interest line: the labels of the interest rules with months, joined by
// " + " ("TRD + taxa legal"); empty when none.
std::string interestLabel(const RegimeResult& result);

// The whole interest percentage that fell on the corrected value at the end
// (the pending percentage consolidated last).
long double finalInterestPercent(const RegimeResult& result);

// Whether the interest is that one percentage of the corrected value: not
// when a segment consolidated the debt on the way or counted a correction's
// increment as interest (the interest then builds up segment by segment).
bool interestIsOnePercentage(const RegimeResult& result);

}  // namespace revalor
