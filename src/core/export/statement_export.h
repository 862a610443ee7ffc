#pragma once
// The statement out to a spreadsheet: the report's statement cells (and the
// court-costs sheet) cleaned of their markup into numbers, dates and texts,
// under a row of column titles, then written as an OpenDocument
// spreadsheet, CSV or TAB-separated text straight to a file, row by row.
// The desktop program's "Exportar demonstrativo…" and the command line's
// --demonstrativo write the same cells.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/export/delimited_writer.h"
#include "core/export/ods_writer.h"
#include "core/export/sheet.h"
#include "core/request/common_request.h"

namespace revalor {

// One report cell cleaned: "<b>" marks bold, other tags go, "&nbsp;" and
// the other entities become their characters, and every control character
// (an escape sequence, a bell, a line break or a TAB) becomes a space; then
// "R$1.234,56", "=R$102,51", "X1,141700" and "1.234,56" read as numbers,
// "0,5900%" as a percentage and "dd/mm/aaaa" as a date. Anything else stays
// text.
SheetCell cleanStatementCell(std::string_view reportCell);

// The statement sheet "Demonstrativo" (the report's seven columns of Smes)
// and, when the calculation has court costs, the sheet "Custas"
// (PlanilhaCustas), each under a bold row of column titles: "Descrição",
// "Data", "Valor", "Fator / Percentual" over a column that holds factors or
// percentages, and "Valor atualizado". An installment line of a statement
// with one line per installment, whose first cell the report writes as
// "<b>Parcela</b> 15/03/2020 <b>R$ 10.000,00</b> X 1,380830", gets its parts
// in cells 0 to 4: description, date, amount as entered (a number in reais,
// a text with its currency in an older one), factor (or the currency index
// at the date and at the target); its corrected amount stays in cell 6. An
// installment under a regime ("... <b>R$ 1.500,00</b> - <regime>") gets its
// description with the regime's name, date and amount; its interest line its
// percentage in cell 3. A statement with payments or the art. 523 fine gets
// its lines in the same columns: each balance line its description, date,
// amount as of that date, factor (or interest percentage); the balance at
// the target, the fees and the art. 523 fine and fees in "Valor atualizado"
// (cell 6), with the closing labels in cell 5, so that column but the
// subtotal and the total adds up to the total; what each payment date shows
// (its balance, the payment, negative, the balance after it) and the art.
// 523 base in "Valor na data" (cell 4).
// With court costs the statement's closing total reads "Total do
// demonstrativo, antes das custas (dd/mm/aaaa):", as the costs sheet ends
// with the calculation's own "TOTAL (dd/mm/aaaa) =".
// The sources read the request's grids, which must outlive them.
std::vector<SheetSource> statementSources(const CalculationRequestCommon& request);

// The same sheets held whole.
std::vector<Sheet> statementSheets(const CalculationRequestCommon& request);

// The format a file name asks for by its extension (".ods", ".csv",
// ".tsv", any case); nothing for other extensions.
std::optional<StatementFormat> statementFormatOf(const std::filesystem::path& file);

// "Use .ods, .csv ou .tsv": an export to any other extension is refused,
// since raw report cells would carry markup and live formulas.
std::string unknownStatementFormatMessage(const std::filesystem::path& file);

// Writes the statement in the format to the sink as it is made: memory is
// bounded by a row and a piece, not by the statement.
void writeStatement(const CalculationRequestCommon& request, StatementFormat format, const ByteSink& sink);

}  // namespace revalor
