/*
 * Converts grids to and from separator-delimited text and maps table names to their files. Loading
 * decodes the bytes, splits them into lines and then cells; saving runs the other way, ending in
 * Windows-1252 text with CRLF line ends.
 */
#include "core/tables/tab_file.h"

#include "core/io/files.h"
#include "core/io/platform.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"

namespace revalor {

void CSV2Contents(std::string_view text, char separator, TextGrid& grid) {
    grid = TextGrid(1, 1);
    const std::vector<std::string> lines = splitLines(text);
    int columns = 1;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const int row = static_cast<int>(j);
        // The line is read followed by one more separator: every separator
        // ends a cell, so a separator at the very end of the line makes no
        // further cell.
        const std::string text = lines[j] + separator;
        std::string_view rest = text;
        int column = 0;
        // What remains at the end is the lone added separator, hence the size test. With ";" as
        // separator, "a;b" and "a;b;" both give two cells, while "a;;b" gives three, the middle
        // one empty.
        while (rest.size() > 1) {
            const auto sep = rest.find(separator);
            grid.setCell(column++, row, std::string(rest.substr(0, sep)));
            rest.remove_prefix(sep + 1);
        }
        columns = std::max(columns, column);
    }
    // Set explicitly because an empty line writes no cell but still counts as a row; with no lines
    // at all the grid keeps one row.
    grid.setRowCount(std::max<int>(1, static_cast<int>(lines.size())));
    grid.setColCount(columns);
}

void String2Stream(std::string& buffer, std::string_view line) {
    buffer.append(line);
    buffer.append("\r\n");
}

std::string Contents2CSV(const TextGrid& grid, char separator) {
    std::string buffer;
    std::string line;
    for (int r = 0; r < grid.rowCount(); ++r) {
        line.clear();
        for (int c = 0; c < grid.colCount(); ++c) {
            line += grid.cell(c, r);
            // The last cell gets a separator too; CSV2Contents makes no extra column of it, so the
            // column count survives a save and a load.
            line.push_back(separator);
        }
        String2Stream(buffer, line);
    }
    return buffer;
}

void LoadFromFile(const std::filesystem::path& filename, TextGrid& grid) {
    CSV2Contents(decodeFileText(readFileBytes(filename)), '\t', grid);
}

void LoadFromFile(const std::filesystem::path& filename, IndexTable& table) {
    // Loading into a local grid leaves the table and its indexes untouched when reading throws.
    TextGrid grid;
    LoadFromFile(filename, grid);
    table.assign(std::move(grid));
}

void SaveToFile(const std::filesystem::path& filename, const TextGrid& grid) {
    writeFileAtomically(filename, utf8ToWindows1252(Contents2CSV(grid, '\t')));
}

std::filesystem::path tableFilePath(const std::filesystem::path& dataFolder, std::string_view name) {
    // The name must be a single path component: "a/b" is refused before any path is formed, while
    // "a.b" passes and gives "a.b.tab".
    const bool unsafe = name == "." || name == ".." || name.find('/') != std::string_view::npos ||
                        name.find('\\') != std::string_view::npos ||
                        name.find('\0') != std::string_view::npos;
#ifdef _WIN32
    // "C:x" would name a file on drive C, "x:y" a stream of file x.
    const bool windowsUnsafe = name.find(':') != std::string_view::npos;
#else
    const bool windowsUnsafe = false;
#endif
    if (unsafe || windowsUnsafe) throw UserError("Nome de tabela inválido: " + std::string(name));
    return dataFolder / platform::pathFromUtf8(std::string(name) + ".tab");
}

}  // namespace revalor
