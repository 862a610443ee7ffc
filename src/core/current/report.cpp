#include "core/current/report.h"

#include <vector>

#include "core/report/calculation_report.h"
#include "core/report/explanation_blocks.h"
#include "core/report/report_writer.h"

namespace revalor {
namespace {

// Below the tables, one section per interest kind applied: an empty
// paragraph and the explanation rows of its mode, if the mode has any; then
// the note of the nominal-value floor when it is set.
std::vector<std::vector<std::string>> interestNotes(const CurrentMethodRequest& request) {
    std::vector<std::vector<std::string>> notes;
    if (request.CAplicajur) notes.push_back(explanationBlock(InterestKind::Moratory, request.Cjurmor));
    if (request.CAplicajurcomp)
        notes.push_back(explanationBlock(InterestKind::Compensatory, request.Cjurcomp));
    if (request.CValorNominal) notes.push_back(nominalFloorNote());
    return notes;
}

}  // namespace

std::string reportDocument(CurrentMethodRequest& request, const SharedState& shared) {
    return calculationReport(request, shared, kCurrentMethodLayout, interestNotes(request));
}

void reportDocument(CurrentMethodRequest& request, const SharedState& shared, const ByteSink& sink,
                    StatementsAfterReport after) {
    calculationReport(request, shared, kCurrentMethodLayout, interestNotes(request), sink, after);
}

void impx(CurrentMethodRequest& request, const SharedState& shared) {
    writeCalculationReport(request, shared, kCurrentMethodLayout, interestNotes(request));
}

}  // namespace revalor
