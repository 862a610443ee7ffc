#include "core/report/calculation_report.h"

#include <utility>

#include "core/io/files.h"

namespace revalor {
namespace {

// What the document shows, taken from the request's grids as they will be
// readied; the grids themselves are left alone until the document exists.
// The content views the notes' indexer: `notes` must outlive it.
ReportContent contentOf(const CalculationRequestCommon& request, const SharedState& shared,
                        ReportNotes& notes) {
    return ReportContent{
        .fontSize = shared.fontSize,
        .fontName = shared.fontName,
        .header = request.Memo1,
        .footer = request.Memo2,
        .tableName = notes.indexer.empty() ? request.Cindices : notes.indexer,
        .targetDate = request.Datafinal,
        .prorata = request.Ccalprorata,
        .grids = request.CGrades,
        .costs = request.CCustas,
        .statement = request.Smes,
        .costsSheet = request.PlanilhaCustas,
        .monthByMonth = request.Cmesames,
        .indice = &shared.indice,
        .notes = std::move(notes.sections),
    };
}

// Once the document is made, the request's statements take the form it
// shows (filled cells, currency names), as a written report leaves them.
void keepReadiedStatements(CalculationRequestCommon& request, const SharedState& shared,
                           const ReportLayout& layout) {
    prepareStatements(request.Smes, request.PlanilhaCustas, layout, request.Cmesames, shared.indice);
}

}  // namespace

std::string calculationReport(CalculationRequestCommon& request, const SharedState& shared,
                              const ReportLayout& layout, ReportNotes notes) {
    std::string bytes = reportBytes(contentOf(request, shared, notes), layout);
    keepReadiedStatements(request, shared, layout);
    return bytes;
}

void calculationReport(CalculationRequestCommon& request, const SharedState& shared, const ReportLayout& layout,
                       ReportNotes notes, const ByteSink& sink,
                       StatementsAfterReport after) {
    writeReportBytes(contentOf(request, shared, notes), layout, sink);
    if (after == StatementsAfterReport::Readied) keepReadiedStatements(request, shared, layout);
}

void writeCalculationReport(CalculationRequestCommon& request, const SharedState& shared,
                            const ReportLayout& layout, ReportNotes notes) {
    const ReportContent content = contentOf(request, shared, notes);
    writeFileAtomically(shared.dataFolder / kReportFile,
                        [&](const ByteSink& sink) { writeReportBytes(content, layout, sink); });
    keepReadiedStatements(request, shared, layout);
}

}  // namespace revalor
