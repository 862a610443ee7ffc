/*
 * Keeps the index table in memory in step with the chosen name, and answers questions about tables
 * for the wizards. loadChosenTable sets shared.indice and shared.tableChoice together, and
 * proposedTargetDate relies on that pairing to tell whether the table in memory is the wizard's.
 * tableCoverageNotice compares the request's dates with the table it is given and changes neither.
 */
#include "core/wizard/table_rule.h"

#include "core/correction/factors.h"
#include "core/io/files.h"
#include "core/text/numbers.h"
#include "core/tables/catalogue.h"
#include "core/tables/tab_file.h"
#include "core/text/dates.h"
#include "core/text/user_error.h"

namespace revalor {

std::optional<std::string> loadChosenTable(SharedState& shared, std::string_view tableName) {
    const auto file = tableFilePath(shared.dataFolder, tableName);
    if (!fileExists(file)) return std::nullopt;
    // Read into a local grid first, so a load that throws leaves the current table and its name as
    // they were.
    TextGrid loaded;
    LoadFromFile(file, loaded);
    shared.indice.assign(std::move(loaded));
    shared.tableChoice = std::string(tableName);
    return indexCoverageLabel(shared.indice);
}

std::optional<std::string> startingTable(const std::filesystem::path& dataFolder) {
    const auto catalogue = dataFolder / kCatalogueFile;
    try {
        if (!fileExists(catalogue)) return std::nullopt;
        const std::vector<std::string> entries = readTextLines(catalogue);
        // Only the first line counts: when it is empty, names further down are not tried.
        if (entries.empty() || entries.front().empty()) return std::nullopt;
        return entries.front();
    } catch (const UserError&) {
        return std::nullopt;
    }
}

std::string proposedTargetDate(const SharedState& shared, std::string_view chosenTable) {
    // The current index table holds the main window's choice; when that is
    // another table than the wizard's, the wizard's one is read.
    if (!chosenTable.empty() && !shared.tableChoice.empty() && shared.tableChoice != chosenTable) {
        // An empty name on either side skips this read, and the table in memory answers.
        try {
            const auto file = tableFilePath(shared.dataFolder, chosenTable);
            if (fileExists(file)) {
                IndexTable table;
                LoadFromFile(file, table);
                if (table.rowCount() > 1) return Concatdata8(table.lastMonth());
            }
        } catch (const UserError&) {
            // The table in use gives the month, as it does without a choice.
        }
    }
    return Concatdata8(shared.indice.rowCount() > 1 ? shared.indice.lastMonth() : std::string());
}

bool restrictsTableOptions(IndexKind kind) {
    return kind == IndexKind::Moeda || kind == IndexKind::Multiplicador || kind == IndexKind::Acumulado;
}

std::optional<std::string> tableCoverageNotice(const IndexTable& table, const CalculationRequestCommon& request) {
    const TextGrid& values = request.SValores;
    bool outside = false;
    // Stops at the first row without a digit in column 1, so installments below such a gap are not
    // examined.
    for (int i = 1; !outside && i < values.rowCount() && checkinteiro(values.cell(1, i)); ++i)
        outside = values.cell(5, i) == "Sim" && needsMonthsOutside(table, values.cell(0, i), request.Datafinal);
    const TextGrid& costs = request.SCustas;
    // Incomplete cost lines are skipped, not taken as the end: with rows 1 and 3 filled and row 2
    // blank, row 3 is still checked. Both loops stop at the first hit, since one is enough for the
    // warning.
    for (int r = 1; !outside && request.CCustas && r < costs.rowCount(); ++r)
        outside = checkinteiro(costs.cell(0, r)) && checkinteiro(costs.cell(1, r)) &&
                  needsMonthsOutside(table, costs.cell(0, r), request.Datafinal);
    if (!outside) return std::nullopt;
    return coverageWarning(table, request.Cindices);
}

}  // namespace revalor
