#pragma once
// The statement as an OpenDocument spreadsheet (".ods"), one table per
// sheet: numbers and percentages as numbers, dates as dates, shown as the
// report shows them, bold where the report is bold.
#include <string>
#include <vector>

#include "core/export/sheet.h"
#include "core/io/files.h"

namespace revalor {

// Writes the archive to the sink as it is made: a first pass over the rows
// gathers the cell styles (they come before the tables in the document),
// the second writes the rows into the compressed document piece by piece.
void writeOds(const std::vector<SheetSource>& sheets, const ByteSink& sink);

// The same bytes, for sheets held whole.
std::string statementOds(const std::vector<Sheet>& sheets);

}  // namespace revalor
