#pragma once
// The explanation rows the report prints below the statement for the
// interest modes whose rates come from the federal-court tables: which rate
// applied in which period.
#include <string>
#include <string_view>
#include <vector>

namespace revalor {

enum class InterestKind { Moratory, Compensatory };

// The text rows for the mode of the given kind, in order; empty for a mode
// without an explanation (free-rate, fixed-rate, Selic and civil-code modes).
std::vector<std::string> explanationBlock(InterestKind kind, std::string_view mode);

}  // namespace revalor
