#pragma once
// The statement out to a spreadsheet: the report's statement cells (and the
// court-costs sheet) cleaned of their markup into numbers, dates and texts,
// then written as an OpenDocument spreadsheet, CSV or TAB-separated text.
// The desktop program's "Exportar demonstrativo…" and the command line's
// --demonstrativo write the same cells.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/request/common_request.h"
#include "core/tables/text_grid.h"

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

struct Sheet {
    std::string name;
    std::vector<std::vector<SheetCell>> rows;
};

// One report cell cleaned: "<b>" marks bold, other tags go, "&nbsp;" and
// the other entities become their characters; then "R$1.234,56",
// "=R$102,51", "X1,141700" and "1.234,56" read as numbers, "0,5900%" as a
// percentage and "dd/mm/aaaa" as a date. Anything else stays text.
SheetCell cleanStatementCell(std::string_view reportCell);

// The statement sheet "Demonstrativo" (the report's seven columns of Smes)
// and, when the calculation has court costs, the sheet "Custas"
// (PlanilhaCustas). An installment line of a statement with one line per
// installment, whose first cell the report writes as "<b>Parcela</b>
// 15/03/2020 <b>R$ 10.000,00</b> X 1,380830", gets its parts in cells 0 to
// 4: description, date, amount as entered (a number in reais, a text with
// its currency in an older one), factor (or the currency index at the date
// and at the target); its corrected amount stays in cell 6.
std::vector<Sheet> statementSheets(const CalculationRequestCommon& request);

// The written forms.
enum class StatementFormat { Ods, Csv, Tsv };

// The format a file name asks for by its extension (".ods", ".csv",
// ".tsv", any case); nothing for other extensions.
std::optional<StatementFormat> statementFormatOf(const std::filesystem::path& file);

// CSV (UTF-8 with its byte-order mark, ";" between cells, decimal comma) or
// TAB-separated text (UTF-8, no mark): one line per row, an empty line
// between the sheets. Numbers carry no thousands separator and no "R$".
std::string statementDelimited(const std::vector<Sheet>& sheets, StatementFormat format);

// An OpenDocument spreadsheet (".ods") with one table per sheet: numbers
// and percentages as numbers, dates as dates, shown as the report shows
// them, bold where the report is bold.
std::string statementOds(const std::vector<Sheet>& sheets);

// The bytes of the chosen format.
std::string statementFile(const std::vector<Sheet>& sheets, StatementFormat format);

}  // namespace revalor
