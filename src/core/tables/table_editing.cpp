/*
 * Grows, shrinks, loads and saves month-by-month index tables. Row 0 is the header, so months
 * start at row 1, and a new month is worked out from the row above it. Loading and saving both get
 * their path from tableFilePath, and saving runs checkIndexTable before the file is touched.
 */
#include "core/tables/table_editing.h"

#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/tables/table_check.h"
#include "core/text/dates.h"

namespace revalor {

std::string nextMonthText(std::string_view month) {
    // Day 1 exists in every month, so IncMonth has no day to shorten here.
    return MonthToStr(IncMonth(StrToDate(Concatdata8(month)), 1));
}

void appendNextMonthRow(IndexTable& table) {
    const int row = table.rowCount();
    table.modify([row](TextGrid& grid) {
        grid.setRowCount(row + 1);
        // Cells hidden by an earlier "Remove Linha" must not come back.
        grid.clearRow(row);
    });
    const std::string month = nextMonthText(table.cell(0, row - 1));
    table.modify([&](TextGrid& grid) {
        grid.setCell(0, row, month);
        grid.setCell(1, row, "0,00");
        grid.setCell(2, row, "R$");
    });
}

bool removeLastRow(IndexTable& table) {
    if (table.rowCount() <= 2) return false;
    table.modify([](TextGrid& grid) { grid.setRowCount(grid.rowCount() - 1); });
    return true;
}

bool fillMonthOnSelect(IndexTable& table, int column, int row) {
    // Row 1 has only the header above it, so there is no month to count from.
    if (column != 0 || row != table.lastRow() || row < 2) return false;
    table.setCell(0, row, nextMonthText(table.cell(0, row - 1)));
    return true;
}

bool loadCatalogueTable(const std::filesystem::path& dataFolder, std::string_view name, IndexTable& table) {
    const auto file = tableFilePath(dataFolder, name);
    if (!fileExists(file)) return false;
    LoadFromFile(file, table);
    return true;
}

void saveCatalogueTable(const std::filesystem::path& dataFolder, std::string_view name, const IndexTable& table) {
    checkIndexTable(table, name);
    SaveToFile(tableFilePath(dataFolder, name), table.grid());
}

}  // namespace revalor
