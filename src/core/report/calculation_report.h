#pragma once
// The report of a computed calculation, from the request fields both
// calculation methods share: the statements are readied for the document
// (ReportLayout decides how), the document is built and converted to
// Windows-1252, and the request keeps the readied statements. A method adds
// only its layout and the notes below its tables.
#include <string>
#include <utility>
#include <vector>

#include "core/report/report_writer.h"
#include "core/request/common_request.h"
#include "core/session/shared_state.h"

namespace revalor {

inline constexpr const char* kReportFile = "imp.html";

// What a method adds to the report: the note sections below the tables, and
// the indexer the heading names when it is not the chosen table (a regime's
// name); empty for the chosen table.
struct ReportNotes {
    ReportNotes(std::vector<std::vector<std::string>> noteSections = {}, std::string indexerName = {})
        : sections(std::move(noteSections)), indexer(std::move(indexerName)) {}
    std::vector<std::vector<std::string>> sections;
    std::string indexer;
};

// The document as Windows-1252 bytes; Smes and PlanilhaCustas take their
// readied form.
std::string calculationReport(CalculationRequestCommon& request, const SharedState& shared,
                              const ReportLayout& layout, ReportNotes notes);

// What the request's statements hold after a report handed over in pieces:
// the readied form, as after "Finalizar", or the computed form, when nothing
// reads them afterwards (readying a month-by-month statement rewrites every
// one of its cells).
enum class StatementsAfterReport { Readied, AsComputed };

// The same document handed to the sink in pieces (never held whole); with
// Readied, the statements take their readied form once the last piece is
// handed over.
void calculationReport(CalculationRequestCommon& request, const SharedState& shared, const ReportLayout& layout,
                       ReportNotes notes, const ByteSink& sink,
                       StatementsAfterReport after = StatementsAfterReport::Readied);

// Writes the document to "imp.html" in the data folder, through a temporary
// file. Smes and PlanilhaCustas take their readied form only once the file is
// written: after a failed write they stay as computed, so writing again does
// not put the currency in front of the amounts twice. Fails with the
// file-write message.
void writeCalculationReport(CalculationRequestCommon& request, const SharedState& shared,
                            const ReportLayout& layout, ReportNotes notes);

}  // namespace revalor
