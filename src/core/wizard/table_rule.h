#pragma once
// The table rule both wizards run when they are shown and when another index
// table is chosen: the chosen table is loaded into the current index table
// when its file exists, and the table's kind decides whether the options
// "Não aplicar índices negativos", "Demonstração mês a mês " and
// "Pró-rata tempore" may be used.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/request/common_request.h"
#include "core/session/shared_state.h"
#include "core/tables/index_table.h"

namespace revalor {

// When "<tableName>.tab" exists in the data folder: the current index table
// holds exactly that file, the main window's table choice becomes the same
// name, and the coverage label ("Índice atualizado de: ... até: ...") is
// returned. Otherwise nothing changes and nothing is returned (the table in
// use stays). Fails with the file-open message, or the invalid-name message
// for a name that would leave the data folder.
std::optional<std::string> loadChosenTable(SharedState& shared, std::string_view tableName);

// The table a fresh start chooses and a new calculation takes again: the
// first entry of the data folder's catalogue. Nothing when the catalogue is
// missing, empty or unreadable.
std::optional<std::string> startingTable(const std::filesystem::path& dataFolder);

// The target date a new calculation proposes: the first day of the last
// month of the table chosen in the wizard. When the main window has another
// table in use (viewed on its "Índice" page), the chosen one is read from
// its file in the data folder; otherwise, and when that file is missing or
// unreadable, the current index table gives the month ("01/" when it has
// no month).
std::string proposedTargetDate(const SharedState& shared, std::string_view chosenTable);

// Whether a table of this kind rules out the three options ("moeda",
// "multiplicador" and "acumulado" tables do).
bool restrictsTableOptions(IndexKind kind);

// The warning a finished computation shows once when one of its corrections
// needed months the table does not have (needsMonthsOutside): the corrected
// installments and the dated court-cost lines, each up to the target date.
// Nothing when every month was there.
std::optional<std::string> tableCoverageNotice(const IndexTable& table, const CalculationRequestCommon& request);

}  // namespace revalor
