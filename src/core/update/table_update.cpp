/*
 * Replaces index tables in the data folder as one transaction. applyUpdate first runs
 * checkUpdatedTable on each planned table without writing, sorting them into failed, unchanged and
 * to be written. One failure, including those the plan brings along, ends the run with a report.
 * Otherwise the files are written and the catalogue last, with a Snapshot of each replaced file
 * kept so that restore can undo them. The describe functions turn the outcome into text for the
 * user.
 */
#include "core/update/table_update.h"

#include <algorithm>
#include <optional>
#include <set>

#include "core/io/files.h"
#include "core/tables/catalogue.h"
#include "core/tables/tab_file.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"

namespace revalor {

namespace {

bool allDigits(std::string_view text) {
    // std::all_of is true for an empty range, so the empty text is refused here.
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "mm/yyyy" as a running month number, or nothing.
std::optional<int> monthNumber(std::string_view text) {
    if (text.size() != 7 || text[2] != '/') return std::nullopt;
    if (!allDigits(text.substr(0, 2)) || !allDigits(text.substr(3, 4))) return std::nullopt;
    const int month = (text[0] - '0') * 10 + (text[1] - '0');
    const int year = std::stoi(std::string(text.substr(3, 4)));
    if (month < 1 || month > 12) return std::nullopt;
    // Consecutive months differ by 1 across a year's end too: "12/2023" gives 24287 and "01/2024"
    // gives 24288.
    return year * 12 + (month - 1);
}

// "-"? digits ("," digits)? — a table value as the tables write it.
bool isTableNumber(std::string_view text) {
    // "-12,5" loses its sign and splits into "12" and "5". "12," and "-" fail on an empty part,
    // "1.234,5" on the point, and a second comma fails because it lands in the decimal part.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return allDigits(text);
    return allDigits(text.substr(0, comma)) && allDigits(text.substr(comma + 1));
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Tab-separated text in Windows-1252, made to be compared byte for byte with the file in place.
std::string tableBytes(const IndexTable& table) { return utf8ToWindows1252(Contents2CSV(table.grid(), '\t')); }

std::string coverage(const IndexTable& table) { return "de " + table.firstMonth() + " a " + table.lastMonth(); }

// A file's bytes before the update, to put back if a later write fails.
struct Snapshot {
    std::filesystem::path file;
    std::optional<std::string> bytes;  // nothing: the file did not exist
};

Snapshot snapshotOf(const std::filesystem::path& file) {
    if (!fileExists(file)) return {file, std::nullopt};
    return {file, readFileBytes(file)};
}

void restore(const std::vector<Snapshot>& written) {
    for (const Snapshot& s : written) {
        // The try sits inside the loop so that one file that cannot be put back does not stop the
        // rest.
        try {
            if (s.bytes) {
                writeFileAtomically(s.file, *s.bytes);
            } else {
                std::error_code ec;
                // The error_code form reports a failed removal without throwing, so the loop goes
                // on.
                std::filesystem::remove(s.file, ec);
            }
        } catch (const UserError&) {
            // Nothing more can be done for this file; the others still get
            // their bytes back.
        }
    }
}

}  // namespace

std::string checkUpdatedTable(const IndexTable& fresh, const IndexTable* inPlace) {
    // Row 0 is the header, so fewer than two rows means no month at all.
    if (fresh.rowCount() < 2) return "a tabela nova não tem nenhum mês";
    int previous = 0;
    for (int r = 1; r <= fresh.lastRow(); ++r) {
        const std::string& month = fresh.cell(0, r);
        const auto number = monthNumber(month);
        if (!number) return "mês inválido na linha " + std::to_string(r) + ": " + quoted(month);
        // The first row has no predecessor to compare with. After it, a repeated month counts as
        // out of order, since its number equals previous, and a jump from "01/2024" to "03/2024"
        // is reported as a gap after "01/2024".
        if (r > 1 && *number != previous + 1) {
            if (*number <= previous)
                return "mês " + month + " fora de ordem (depois de " + fresh.cell(0, r - 1) + ")";
            return "falta o mês seguinte a " + fresh.cell(0, r - 1) + " (a tabela pula para " + month + ")";
        }
        previous = *number;
        if (!isTableNumber(fresh.cell(1, r)))
            return "valor não numérico em " + month + ": " + quoted(fresh.cell(1, r));
        const std::string& divisor = fresh.cell(3, r);
        if (!divisor.empty() && !allDigits(divisor))
            return "divisor não numérico em " + month + ": " + quoted(divisor);
    }
    if (inPlace == nullptr) return "";

    // Both hold a value: the loop above has returned already if a month of the new table was
    // invalid.
    const auto freshFirst = monthNumber(fresh.firstMonth());
    const auto freshLast = monthNumber(fresh.lastMonth());
    std::optional<int> oldLast;
    std::string oldLastText;
    for (int r = 1; r <= inPlace->lastRow(); ++r) {
        const std::string& month = inPlace->cell(0, r);
        const auto number = monthNumber(month);
        if (!number) continue;  // a row the user left without a month
        // The new table has no gaps, so comparing with its first and last month is enough to know
        // that an old month is still there. A month before the range is lost history and returns
        // at once; one after it is remembered, so that the message below can name the latest.
        if (*number < *freshFirst || *number > *freshLast) {
            if (*number > *freshLast && (!oldLast || *number > *oldLast)) {
                oldLast = number;
                oldLastText = month;
            }
            if (*number < *freshFirst) return "a tabela nova perderia o mês " + month + " da tabela atual";
            continue;
        }
        if (!oldLast || *number > *oldLast) {
            oldLast = number;
            oldLastText = month;
        }
    }
    // With "06/2024" in the old table and "05/2024" as the new last month, the new table is
    // refused as older.
    if (oldLast && *oldLast > *freshLast)
        return "o último mês da tabela nova (" + fresh.lastMonth() + ") é anterior ao da tabela atual (" +
               oldLastText + ")";
    return "";
}

UpdateResult applyUpdate(const std::filesystem::path& dataFolder, const UpdatePlan& plan) {
    UpdateResult result;
    std::vector<TableReport> ready;
    std::vector<const UpdatedTable*> toWrite;
    // Starts from the plan's own failures, so a series that did not arrive blocks the writing even
    // if the tables that were built pass.
    std::vector<TableReport> failed = plan.failures;

    for (const UpdatedTable& updated : plan.tables) {
        const auto file = tableFilePath(dataFolder, updated.name);
        std::optional<IndexTable> inPlace;
        std::string oldBytes;
        if (fileExists(file)) {
            // The raw bytes are kept beside the decoded grid: the grid serves the month checks,
            // the bytes the comparison that detects an unchanged file.
            oldBytes = readFileBytes(file);
            TextGrid grid;
            CSV2Contents(decodeFileText(oldBytes), '\t', grid);
            inPlace.emplace(std::move(grid));
        }
        const std::string reason = checkUpdatedTable(updated.table, inPlace ? &*inPlace : nullptr);
        if (!reason.empty()) {
            failed.push_back({updated.name, TableOutcome::Failed, reason});
            continue;
        }
        // Equal values written in another format differ in bytes and count as an update.
        if (inPlace && tableBytes(updated.table) == oldBytes) {
            ready.push_back({updated.name, TableOutcome::Unchanged, coverage(updated.table)});
            continue;
        }
        ready.push_back({updated.name, TableOutcome::Updated, coverage(updated.table)});
        // Points into the plan, which the caller keeps alive for the whole call.
        toWrite.push_back(&updated);
    }

    // Nothing has been written yet, so returning is enough to leave the folder as it was. Failures
    // are listed first, and tables that were ready to be written are reported as cancelled.
    if (!failed.empty()) {
        result.tables = failed;
        for (TableReport report : ready) {
            if (report.outcome == TableOutcome::Updated) report.outcome = TableOutcome::Cancelled;
            result.tables.push_back(std::move(report));
        }
        for (const TableReport& report : plan.kept) result.tables.push_back(report);
        return result;
    }

    // Every table passed: write them, then complete the catalogue.
    std::vector<Snapshot> written;
    const auto catalogueFile = dataFolder / kCatalogueFile;
    try {
        for (const UpdatedTable* updated : toWrite) {
            const auto file = tableFilePath(dataFolder, updated->name);
            // Taken before the write but recorded after it: a write that throws leaves its own
            // file as it was, so restore needs the earlier ones alone.
            Snapshot before = snapshotOf(file);
            SaveToFile(file, updated->table.grid());
            written.push_back(std::move(before));
        }
        std::vector<std::string> catalogue;
        if (fileExists(catalogueFile)) catalogue = readTextLines(catalogueFile);
        const std::set<std::string> present(catalogue.begin(), catalogue.end());
        for (const std::string& entry : plan.catalogue) {
            if (present.count(entry) != 0) continue;
            // The set holds the lines the file had at the start, so an entry planned twice has to
            // be caught here.
            if (std::find(result.catalogueAdded.begin(), result.catalogueAdded.end(), entry) !=
                result.catalogueAdded.end())
                continue;
            // Asked after the tables are written, so that one created in this run counts as
            // present.
            if (!fileExists(tableFilePath(dataFolder, entry))) continue;
            result.catalogueAdded.push_back(entry);
        }
        // A missing catalogue is created even when there is no entry to add.
        if (!result.catalogueAdded.empty() || !fileExists(catalogueFile)) {
            catalogue.insert(catalogue.end(), result.catalogueAdded.begin(), result.catalogueAdded.end());
            Snapshot before = snapshotOf(catalogueFile);
            writeTextLines(catalogueFile, catalogue);
            written.push_back(std::move(before));
        }
    } catch (const UserError& error) {
        restore(written);
        // The catalogue is back to its old lines, so no entry may be reported as added.
        result.catalogueAdded.clear();
        result.tables.push_back({kCatalogueFile, TableOutcome::Failed, error.what()});
        // ready is moved from only after the try block, so it is still complete here.
        for (TableReport report : ready) {
            if (report.outcome == TableOutcome::Updated) report.outcome = TableOutcome::Cancelled;
            result.tables.push_back(std::move(report));
        }
        for (const TableReport& report : plan.kept) result.tables.push_back(report);
        return result;
    }

    // Also reached when the tables were all unchanged and no table file was written.
    result.committed = true;
    result.tables = std::move(ready);
    for (const TableReport& report : plan.kept) result.tables.push_back(report);
    return result;
}

std::string describeReport(const TableReport& report) {
    switch (report.outcome) {
        case TableOutcome::Updated: return report.name + ": atualizada (" + report.detail + ")";
        case TableOutcome::Unchanged: return report.name + ": já estava atualizada (" + report.detail + ")";
        case TableOutcome::Kept: return report.name + ": mantida (" + report.detail + ")";
        case TableOutcome::Failed: return report.name + ": FALHOU — " + report.detail;
        case TableOutcome::Cancelled: return report.name + ": não alterada, pois outra tabela falhou";
    }
    // Reached only by a value outside the enumerators, as the cases all return.
    return report.name;
}

std::string describeResult(const UpdateResult& result) {
    if (result.committed) return "Atualização concluída.";
    return "Nenhuma tabela foi alterada: a atualização falhou e as tabelas anteriores foram mantidas.";
}

}  // namespace revalor
