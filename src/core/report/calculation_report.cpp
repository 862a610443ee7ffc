#include "core/report/calculation_report.h"

#include <utility>

#include "core/io/files.h"
#include "core/text/codec.h"

namespace revalor {
namespace {

struct BuiltReport {
    std::string bytes;
    TextGrid statement;  // readied copies of Smes and PlanilhaCustas
    TextGrid costsSheet;
};

BuiltReport build(const CalculationRequestCommon& request, const SharedState& shared,
                  const ReportLayout& layout, std::vector<std::vector<std::string>> notes) {
    BuiltReport built{{}, request.Smes, request.PlanilhaCustas};
    prepareStatements(built.statement, built.costsSheet, layout, request.Cmesames, shared.indice);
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
        .statement = built.statement,
        .costsSheet = built.costsSheet,
        .notes = std::move(notes),
    };
    built.bytes = utf8ToWindows1252(reportHtml(content, layout));
    return built;
}

void keepReadiedStatements(CalculationRequestCommon& request, BuiltReport&& built) {
    request.Smes = std::move(built.statement);
    request.PlanilhaCustas = std::move(built.costsSheet);
}

}  // namespace

std::string calculationReport(CalculationRequestCommon& request, const SharedState& shared,
                              const ReportLayout& layout, std::vector<std::vector<std::string>> notes) {
    BuiltReport built = build(request, shared, layout, std::move(notes));
    std::string bytes = std::move(built.bytes);
    keepReadiedStatements(request, std::move(built));
    return bytes;
}

void writeCalculationReport(CalculationRequestCommon& request, const SharedState& shared,
                            const ReportLayout& layout, std::vector<std::vector<std::string>> notes) {
    BuiltReport built = build(request, shared, layout, std::move(notes));
    writeFileAtomically(shared.dataFolder / kReportFile, built.bytes);
    keepReadiedStatements(request, std::move(built));
}

}  // namespace revalor
