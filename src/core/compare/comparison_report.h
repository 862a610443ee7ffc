#pragma once
// The comparison as a report in the style of "imp.html": the report font,
// B's header and footer lines, tables of the criteria side by side, the
// installments, the parts of the totals and the closing lines; Windows-1252
// bytes, printable as any report.
#include <string>

#include "core/compare/comparison.h"
#include "core/session/shared_state.h"

namespace revalor {

// The comparison report's file in the data folder, beside "imp.html",
// which keeps the calculation's own report.
inline constexpr const char* kComparisonReportFile = "comparacao.html";

// The document in UTF-8.
std::string comparisonHtml(const Comparison& comparison, const SharedState& shared);
// The same document as the Windows-1252 bytes of the file.
std::string comparisonReport(const Comparison& comparison, const SharedState& shared);

}  // namespace revalor
