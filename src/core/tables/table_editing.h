#pragma once
// The editing steps of the index table page: choosing a table of the
// catalogue, appending the next month, dropping the last row, filling the
// month of a new last row and writing the table back to its file.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/tables/index_table.h"

namespace revalor {

// The month after a month text "mm/yyyy": "01/" + month read as a date, one
// calendar month added, written "mm/yyyy" (12/2013 is followed by 01/2014).
// A text that is not a month fails with the invalid-date message.
std::string nextMonthText(std::string_view month);

// "Nova Linha": the row count grows by one and the new last row is emptied;
// then its column 0 becomes the month after the row above, column 1 "0,00"
// and column 2 "R$". When the month above cannot be read the error goes on
// to the caller and the new row stays, empty.
void appendNextMonthRow(IndexTable& table);

// "Remove Linha": drops the last row. The header row and the only data row
// stay: with two rows or fewer nothing changes. True when a row went.
bool removeLastRow(IndexTable& table);

// The month fill when a cell is about to be selected: a cell in column 0 of
// the last row, from row 2 on, becomes the month after the row above. True
// when the cell was written; a month above that cannot be read fails with
// the invalid-date message and leaves the cell as it was.
bool fillMonthOnSelect(IndexTable& table, int column, int row);

// Choosing a table: when the data folder holds name + ".tab" it replaces
// the table's content and true is returned; otherwise nothing changes.
// A name that could leave the data folder fails with "Nome de tabela
// inválido: <name>".
bool loadCatalogueTable(const std::filesystem::path& dataFolder, std::string_view name, IndexTable& table);

// "Gravar": the whole table written to name + ".tab" in the data folder,
// replacing or creating the file. Same name check as above; a value that
// makes no sense for the table's kind is refused (checkIndexTable) and the
// file stays as it was.
void saveCatalogueTable(const std::filesystem::path& dataFolder, std::string_view name, const IndexTable& table);

}  // namespace revalor
