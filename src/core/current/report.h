#pragma once
// The report document "imp.html" of the current method.
#include <filesystem>
#include <string>

#include "core/io/files.h"
#include "core/report/calculation_report.h"
#include "core/request/current_request.h"
#include "core/session/shared_state.h"

namespace revalor {

// The whole document as Windows-1252 bytes. Fills the empty cells of Smes
// and PlanilhaCustas with "&nbsp;" first, as the report tables need.
std::string reportDocument(CurrentMethodRequest& request, const SharedState& shared);
// The same document handed to the sink in pieces of about a megabyte.
void reportDocument(CurrentMethodRequest& request, const SharedState& shared, const ByteSink& sink,
                    StatementsAfterReport after = StatementsAfterReport::Readied);

// Writes "imp.html" in the data folder (through a temporary file).
void impx(CurrentMethodRequest& request, const SharedState& shared);

}  // namespace revalor
