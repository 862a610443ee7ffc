#include "core/wizard/table_rule.h"

#include "core/io/files.h"
#include "core/tables/tab_file.h"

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

bool restrictsTableOptions(IndexKind kind) {
    return kind == IndexKind::Moeda || kind == IndexKind::Multiplicador || kind == IndexKind::Acumulado;
}

}  // namespace revalor
