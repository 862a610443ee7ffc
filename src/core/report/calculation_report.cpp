#include "core/report/calculation_report.h"

#include <utility>

#include "core/io/files.h"

namespace revalor {
namespace {

// The document's bytes, written from the request's grids as they will be
// readied; the grids themselves are left alone until the document exists.
std::string build(const CalculationRequestCommon& request, const SharedState& shared, const ReportLayout& layout,
                  std::vector<std::vector<std::string>> notes) {
    const ReportContent content{
        .fontSize = shared.fontSize,
        .fontName = shared.fontName,
        .header = request.Memo1,
        .footer = request.Memo2,
        .tableName = request.Cindices,
        .targetDate = request.Datafinal,
        .prorata = request.Ccalprorata,
        .grids = request.CGrades,
        .costs = request.CCustas,
        .statement = request.Smes,
        .costsSheet = request.PlanilhaCustas,
        .monthByMonth = request.Cmesames,
        .indice = &shared.indice,
        .notes = std::move(notes),
    };
    return reportBytes(content, layout);
}

// Once the document is made, the request's statements take the form it
// shows (filled cells, currency names), as a written report leaves them.
void keepReadiedStatements(CalculationRequestCommon& request, const SharedState& shared,
                           const ReportLayout& layout) {
    prepareStatements(request.Smes, request.PlanilhaCustas, layout, request.Cmesames, shared.indice);
}

}  // namespace

std::string calculationReport(CalculationRequestCommon& request, const SharedState& shared,
                              const ReportLayout& layout, std::vector<std::vector<std::string>> notes) {
    std::string bytes = build(request, shared, layout, std::move(notes));
    keepReadiedStatements(request, shared, layout);
    return bytes;
}

void writeCalculationReport(CalculationRequestCommon& request, const SharedState& shared,
                            const ReportLayout& layout, std::vector<std::vector<std::string>> notes) {
    const std::string bytes = build(request, shared, layout, std::move(notes));
    writeFileAtomically(shared.dataFolder / kReportFile, bytes);
    keepReadiedStatements(request, shared, layout);
}

}  // namespace revalor
