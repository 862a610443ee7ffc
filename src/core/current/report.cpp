#include "core/current/report.h"

#include <vector>

#include "core/current/fazenda_inputs.h"
#include "core/current/regime_lines.h"
#include "core/regime/regime_explanation.h"
#include "core/regime/regime_catalogue.h"
#include "core/report/calculation_report.h"
#include "core/report/explanation_blocks.h"
#include "core/report/report_writer.h"
#include "core/text/html_text.h"

namespace revalor {
namespace {

// Below the tables, one section per interest kind applied: an empty
// paragraph and the explanation rows of its mode, if the mode has any; then
// the note of the nominal-value floor when it is set.
// Under a regime, its explanation and legal basis, with the filing date it
// read (the filing date, or the Fazenda Pública's citação and
// requisition), come first and the report's heading names the regime.
ReportNotes interestNotes(const CurrentMethodRequest& request) {
    ReportNotes notes;
    if (const RegimeDescription* regime = findRegime(request.CRegime)) {
        notes.indexer = regime->caption;
        // The phases that did not apply to this calculation are not described.
        std::vector<std::string> block = explanationOf(*regime, reachedSegmentCaptions(request, *regime));
        if (regime->needsFiling) block.push_back("Data do ajuizamento da ação: " + escapeHtml(request.DAjuizamento));
        if (regime->needsCitation)
            for (std::string& line : fazendaInputLines(request)) block.push_back(std::move(line));
        notes.sections.push_back(std::move(block));
    }
    if (request.CAplicajur) notes.sections.push_back(explanationBlock(InterestKind::Moratory, request.Cjurmor));
    if (request.CAplicajurcomp)
        notes.sections.push_back(explanationBlock(InterestKind::Compensatory, request.Cjurcomp));
    if (request.CValorNominal) notes.sections.push_back(nominalFloorNote());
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
