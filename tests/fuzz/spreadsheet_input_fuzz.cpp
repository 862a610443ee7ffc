// Feeds arbitrary text to what reads spreadsheet text: the paste into both
// wizard grids and the cell readers, and to what cleans a report cell for
// the exported statement. Dates and amounts the readers accept read back to
// themselves; a paste never pastes more rows than the text has lines; the
// cleaned cell is written as CSV and as ODS without failing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/export/statement_export.h"
#include "core/tables/text_grid.h"
#include "core/wizard/grid_input.h"
#include "core/wizard/grid_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto date = readSpreadsheetDate(text))
        if (readSpreadsheetDate(*date) != date) __builtin_trap();
    if (const auto value = readSpreadsheetValue(text))
        if (readSpreadsheetValue(*value) != value) __builtin_trap();
    (void)readSpreadsheetMark(text);

    std::size_t lines = 1;
    for (const char c : text) lines += c == '\n';
    for (const GridShape& shape : {kInstallmentsGrid, kCostsGrid}) {
        TextGrid grid(shape.lastColumn + 1, 2);
        const PasteOutcome outcome = pasteRows(grid, shape, 1, text);
        if (outcome.pastedRows < 0 || static_cast<std::size_t>(outcome.pastedRows) > lines) __builtin_trap();
        if (outcome.refusedLines.empty() != outcome.message().empty()) __builtin_trap();
        for (int row = 1; row <= outcome.pastedRows; ++row)
            if (!readSpreadsheetDate(grid.cell(0, row))) __builtin_trap();
    }

    const std::vector<Sheet> sheets{{"Demonstrativo", {{cleanStatementCell(text)}}}};
    (void)statementDelimited(sheets, StatementFormat::Csv);
    (void)statementOds(sheets);
    return 0;
}
