#pragma once
// The comparison as a spreadsheet: each account's statement as `revalor
// calcular --demonstrativo` exports it (its sheets named after the
// account), then the sheet "Comparação" with the criteria, the
// installments, the parts of the totals and, last, the closing lines, each
// with its amount in its last cell. CSV and TSV write the sheets one after
// the other with an empty line between them.
#include <vector>

#include "core/compare/comparison.h"
#include "core/export/sheet.h"
#include "core/io/files.h"

namespace revalor {

inline constexpr const char* kComparisonSheet = "Comparação";

// The sheet "Comparação" alone.
Sheet comparisonSheet(const Comparison& comparison);

// Every sheet, the accounts' first; they refer to the comparison's
// requests, which must outlive them.
std::vector<SheetSource> comparisonSources(const Comparison& comparison, Sheet& comparisonSheetHeld);

// Writes the comparison in the format to the sink.
void writeComparison(const Comparison& comparison, StatementFormat format, const ByteSink& sink);

}  // namespace revalor
