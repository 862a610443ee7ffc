#include "core/wizard/table_rule.h"

#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/text/dates.h"
#include "core/text/user_error.h"

namespace revalor {

std::optional<std::string> loadChosenTable(SharedState& shared, std::string_view tableName) {
    const auto file = tableFilePath(shared.dataFolder, tableName);
    if (!fileExists(file)) return std::nullopt;
    TextGrid loaded;
    LoadFromFile(file, loaded);
    shared.indice.assign(std::move(loaded));
    shared.tableChoice = std::string(tableName);
    return indexCoverageLabel(shared.indice);
}

std::string proposedTargetDate(const SharedState& shared, std::string_view chosenTable) {
    // The current index table holds the main window's choice; when that is
    // another table than the wizard's, the wizard's one is read.
    if (!chosenTable.empty() && !shared.tableChoice.empty() && shared.tableChoice != chosenTable) {
        try {
            const auto file = tableFilePath(shared.dataFolder, chosenTable);
            if (fileExists(file)) {
                TextGrid loaded;
                LoadFromFile(file, loaded);
                IndexTable table;
                table.assign(std::move(loaded));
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

}  // namespace revalor
