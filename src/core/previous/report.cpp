// The report document of the previous method: the shared document with the
// previous method's markup. Its empty statement cells stay empty, "<body>"
// and the opening span form one fragment, the bordered tables carry no
// spacing, padding or border colour, and no explanation rows follow the
// tables (its interest has no tabled modes to explain).
#include "core/previous/report.h"

#include "core/report/calculation_report.h"
#include "core/report/report_writer.h"

namespace revalor {
namespace {

const ReportLayout kPreviousMethodLayout{
    .fillEmptyCells = false,
    .bodyAndSpanApart = false,
    .borderedTable = "border =1",
};

}  // namespace

std::string reportDocument(PreviousMethodRequest& request, const SharedState& shared) {
    return calculationReport(request, shared, kPreviousMethodLayout, {});
}

void reportDocument(PreviousMethodRequest& request, const SharedState& shared, const ByteSink& sink,
                    StatementsAfterReport after) {
    calculationReport(request, shared, kPreviousMethodLayout, {}, sink, after);
}

void impx(PreviousMethodRequest& request, const SharedState& shared) {
    writeCalculationReport(request, shared, kPreviousMethodLayout, {});
}

}  // namespace revalor
