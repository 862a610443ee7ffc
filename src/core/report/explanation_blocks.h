#pragma once
// The explanation rows the report prints below the statement for the
// interest modes whose rates come from the federal-court tables or change
// with the law of 2024: which rate applied in which period, and on what
// basis; and the note of the nominal-value floor.
#include <string>
#include <string_view>
#include <vector>

namespace revalor {

enum class InterestKind { Moratory, Compensatory };

// The text rows for the mode of the given kind, in order; empty for a mode
// without an explanation (free-rate, fixed-rate, Selic and civil-code modes).
std::vector<std::string> explanationBlock(InterestKind kind, std::string_view mode);

// The rows that say the nominal-value floor was applied.
std::vector<std::string> nominalFloorNote();

}  // namespace revalor
