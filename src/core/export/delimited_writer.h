#pragma once
// The statement as delimited text: CSV (UTF-8 with its byte-order mark, ";"
// between cells, decimal comma) or TAB-separated text (UTF-8, no mark), one
// line per row, an empty line between the sheets. Numbers carry no
// thousands separator and no "R$"; a text a spreadsheet would take for a
// formula is written as text.
#include <string>
#include <vector>

#include "core/export/sheet.h"
#include "core/io/files.h"

namespace revalor {

// Writes the sheets row by row to the sink, in pieces of about kExportPiece
// bytes. `format` is Csv or Tsv.
void writeDelimited(const std::vector<SheetSource>& sheets, StatementFormat format, const ByteSink& sink);

// The same bytes, for sheets held whole.
std::string statementDelimited(const std::vector<Sheet>& sheets, StatementFormat format);

}  // namespace revalor
