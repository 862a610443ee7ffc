#pragma once
// The ".tab" table files: one line per row, every cell followed by a TAB,
// CR LF line ends, Windows-1252 text (a UTF-8 or UTF-16 byte-order mark is
// honoured when reading).
#include <filesystem>
#include <string>
#include <string_view>

#include "core/tables/index_table.h"
#include "core/tables/text_grid.h"

namespace revalor {

// Splits decoded text into the grid's cells: the grid is emptied to one
// empty cell, then each line fills one row; a TAB ends each cell and one
// TAB at the end of a line makes no further cell.
void CSV2Contents(std::string_view text, char separator, TextGrid& grid);
// All rows as lines of separator-terminated cells, each ended by CR LF.
std::string Contents2CSV(const TextGrid& grid, char separator);
// Appends one line to a buffer.
void String2Stream(std::string& buffer, std::string_view line);

// The table holds exactly the file's cells. Fails with the file-open
// message when the file cannot be read.
void LoadFromFile(const std::filesystem::path& filename, TextGrid& grid);
void LoadFromFile(const std::filesystem::path& filename, IndexTable& table);

// Writes the whole table, replacing any file of that name (through a
// temporary file beside it).
void SaveToFile(const std::filesystem::path& filename, const TextGrid& grid);

// Turns a table name into its file in the data folder (name + ".tab").
// A name that could leave the data folder (holding "/" or "\", a NUL, or
// equal to "." or "..") fails with "Nome de tabela inválido: <name>".
std::filesystem::path tableFilePath(const std::filesystem::path& dataFolder, std::string_view name);

}  // namespace revalor
