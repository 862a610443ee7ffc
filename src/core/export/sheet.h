#pragma once
// The cells of an exported sheet, and a sheet handed over row by row so
// that a writer holds one row at a time, never the whole statement.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace revalor {

enum class SheetCellKind { Empty, Text, Number, Percent, Date };

// A stretch of a text cell that is bold or not.
struct TextRun {
    std::string text;
    bool bold = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct SheetCell {
    SheetCellKind kind = SheetCellKind::Empty;
    // Text: the cell's text. Number and Percent: the value as written in the
    // report, in plain decimal form with a point ("-1234.56"; a percentage
    // is the number before its "%"). Date: "aaaa-mm-dd".
    std::string value;
    std::vector<TextRun> runs;  // Text: its bold and plain stretches
    int decimals = 0;           // Number and Percent: decimals the report shows
    bool grouped = false;       // Number: the report groups its thousands
    bool bold = false;          // the whole cell is bold

    friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

using SheetRow = std::vector<SheetCell>;

// A sheet held whole (small sheets, tests).
struct Sheet {
    std::string name;
    std::vector<SheetRow> rows;
};

// Receives the rows of a sheet in order.
using RowSink = std::function<void(const SheetRow&)>;

// A sheet handed over row by row: `rows` hands every row to the sink it
// gets, and may be called again for a second pass (a writer that must know
// something of all rows before it writes the first).
struct SheetSource {
    std::string name;
    std::function<void(const RowSink&)> rows;
};

// Sources over sheets held whole; they refer to `sheets`, which must outlive
// them.
std::vector<SheetSource> sourcesOf(const std::vector<Sheet>& sheets);

// The written forms of a statement.
enum class StatementFormat { Ods, Csv, Tsv };

// Bytes a writer gathers before it hands them on: the memory of an export
// is bounded by this and one row.
inline constexpr std::size_t kExportPiece = 1 << 16;

// "dd/mm/aaaa" of a date cell.
std::string dateText(const SheetCell& cell);

// The text of a text cell, its runs joined.
std::string plainText(const SheetCell& cell);

// A bold text cell; an empty cell for an empty text.
SheetCell textCell(std::string text, bool bold);

}  // namespace revalor
