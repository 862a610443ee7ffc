#pragma once
// The table update as one all-or-nothing step over the data folder: the
// tables built from freshly downloaded series are checked against the
// tables in place, and only when every one of them passes are the files
// replaced (each through a temporary file) and the catalogue completed.
// Any failure leaves every file as it was and says which table failed and
// why. Tables under other names, and catalogue entries the user added, are
// never touched.
#include <filesystem>
#include <string>
#include <vector>

#include "core/tables/index_table.h"

namespace revalor {

// A table built for the update, under the name its file and catalogue entry
// carry.
struct UpdatedTable {
    std::string name;
    IndexTable table;
};

// Checks a freshly built table against the table in place (nullptr when the
// data folder has none). Returns the reason, in the user's words, why the
// new table must not replace the old one, or an empty text when it may:
// - at least one month; months "mm/yyyy", ascending and contiguous;
// - every value a number ("," as decimal point) and every divisor empty or
//   a whole number;
// - every month of the table in place still present;
// - the last month not older than the last month of the table in place.
std::string checkUpdatedTable(const IndexTable& fresh, const IndexTable* inPlace);

enum class TableOutcome {
    Updated,    // file written (or created)
    Unchanged,  // the new table equals the one in place: nothing written
    Kept,       // not part of this update: the file stays as it is
    Failed,     // this table stopped the update
    Cancelled,  // would have been written, but another table failed
};

struct TableReport {
    std::string name;
    TableOutcome outcome = TableOutcome::Kept;
    // The reason of a failure, or what the table now covers.
    std::string detail;
};

// What the updater gathered: the tables built, the tables that could not
// be built (with the reason), the tables it leaves as they are (with the
// reason), and the catalogue entries in their order.
struct UpdatePlan {
    std::vector<UpdatedTable> tables;
    std::vector<TableReport> failures;
    std::vector<TableReport> kept;
    std::vector<std::string> catalogue;
};

struct UpdateResult {
    // True when every planned table passed and the files were written.
    bool committed = false;
    std::vector<TableReport> tables;
    // Entries appended to "tabela.tab".
    std::vector<std::string> catalogueAdded;
};

// Runs the checks and, when every table passes, writes the tables and the
// catalogue. The catalogue keeps its lines as they are and gets, at its
// end, each planned entry it lacks whose table file is in the data folder
// after the update; without a catalogue one is created. When a file cannot
// be written, the files already replaced get their old bytes back.
UpdateResult applyUpdate(const std::filesystem::path& dataFolder, const UpdatePlan& plan);

// One line per table for the user: "<name>: <what happened>".
std::string describeReport(const TableReport& report);
// The closing sentence: "Tabelas atualizadas." or "Nenhuma tabela foi
// alterada: ...".
std::string describeResult(const UpdateResult& result);

}  // namespace revalor
