#pragma once
// The report document "imp.html" as the previous method writes it.
#include <string>

#include "core/io/files.h"
#include "core/report/calculation_report.h"
#include "core/request/previous_request.h"
#include "core/session/shared_state.h"

namespace revalor {

// The whole document as Windows-1252 bytes. Empty statement cells stay
// empty; with the month-by-month statement, Smes keeps the currency put in
// front of its amounts.
std::string reportDocument(PreviousMethodRequest& request, const SharedState& shared);
// The same document handed to the sink in pieces of about a megabyte.
void reportDocument(PreviousMethodRequest& request, const SharedState& shared, const ByteSink& sink,
                    StatementsAfterReport after = StatementsAfterReport::Readied);

// Writes "imp.html" in the data folder (through a temporary file).
void impx(PreviousMethodRequest& request, const SharedState& shared);

}  // namespace revalor
