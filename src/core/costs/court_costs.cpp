#include "core/costs/court_costs.h"

#include <algorithm>
#include <optional>

#include "core/correction/factors.h"
#include "core/correction/nominal_floor.h"
#include "core/text/dates.h"
#include "core/text/html_text.h"
#include "core/text/number_format.h"

namespace revalor {
namespace {

constexpr const char* kMoney = "#,##0.00";
constexpr const char* kFactor = "#,##0.000000";
constexpr int kSheetColumns = 6;

// Column 4 and the corrected value of one cost line; no value for a table of
// no known kind.
struct CorrectedLine {
    std::string factorText;
    std::optional<long double> value;
};

// Corrects the amount v dated D to the target date by the table's kind. The
// lookups run in this order because the lookup divisor keeps what the last
// one found: for "moeda" the target date's month, for "multiplicador" D's.
CorrectedLine correctCostLine(long double v, const std::string& D, const CorrectionContext& ctx) {
    CorrectedLine line;
    switch (ctx.indice.kind()) {
        case IndexKind::Moeda: {
            const std::string atDate = devolveindice(ctx.indice, D, ctx.divisor);
            const std::string atTarget = devolveindice(ctx.indice, ctx.datafinal, ctx.divisor);
            line.factorText = ":" + atDate + "X" + atTarget;
            line.value = correctAmount(v, D, ctx);
            break;
        }
        case IndexKind::Multiplicador:
            line.factorText = "X" + devolveindice(ctx.indice, D, ctx.divisor);
            line.value = correctAmount(v, D, ctx);
            break;
        case IndexKind::Percentual: {
            const long double factor = percentualFactor(ctx.indice, D, ctx.datafinal, ctx.prorata);
            line.factorText = "X" + formatfloatx(kFactor, factor);
            line.value = factor * v;
            break;
        }
        case IndexKind::Acumulado: {
            const long double factor = devolveacumulado(ctx.indice, D, ctx.datafinal, ctx.reader, ctx.divisor);
            line.factorText = "X" + formatfloatx(kFactor, factor);
            line.value = factor * v;
            break;
        }
        case IndexKind::Other:
            break;
    }
    return line;
}

// Empties the sheet as the method asks: every stored row, or every stored
// row but row 0.
void emptySheet(TextGrid& sheet, bool emptiesRowZero) {
    if (emptiesRowZero)
        sheet.clear();
    else
        sheet.clearKeepingRowZero(kSheetColumns);
}

// The row of the statement's last non-empty column-6 cell, searching upwards
// from its last row; -1 when there is none.
int lastValueRow(const TextGrid& Smes) {
    for (int r = Smes.rowCount() - 1; r >= 0; --r)
        if (!Smes.cell(6, r).empty()) return r;
    return -1;
}

// Grows the sheet by one row and returns that row.
int appendRow(TextGrid& sheet) {
    const int row = sheet.rowCount();
    sheet.setRowCount(row + 1);
    return row;
}

}  // namespace

void custax(const CourtCostsRequest& request, const CourtCostsVariant& variant, const CourtCostsTable& table,
            TextGrid& Smes, TextGrid& PlanilhaCustas) {
    const NumberReader reader = variant.reader;
    const CorrectionContext ctx{table.indice, table.tableName, request.Datafinal,
                                reader,       table.prorata,   table.divisor};
    const TextGrid& costs = request.SCustas;
    TextGrid& sheet = PlanilhaCustas;
    auto money = [](long double value) { return formatfloatx(kMoney, value); };
    // Amounts enter the sums as written: read back from their text.
    auto readBack = [reader](const std::string& text) { return RemovePonto(text, reader); };

    // 1. The sheet starts empty, with two rows.
    emptySheet(sheet, variant.emptiesRowZero);
    sheet.setColCount(kSheetColumns);
    sheet.setRowCount(2);

    // 2. n: the cost lines with a date.
    int n = 0;
    for (int r = 1; r < costs.rowCount(); ++r)
        if (checkinteiro(costs.cell(0, r))) ++n;
    sheet.setRowCount(n + 2);

    // 3. One sheet row per row of SCustas; dated lines with an amount are
    // corrected. C sums the corrected values unrounded.
    const std::string currencyOfTarget = devolvemoeda(table.indice, validadata(request.Datafinal));
    long double C = 0;
    int lastListedRow = 0;
    for (int r = variant.firstCopiedRow; r < costs.rowCount(); ++r) {
        const std::string& date = costs.cell(0, r);
        const std::string& amount = costs.cell(1, r);
        sheet.setCell(0, r, escapeHtml(costs.cell(2, r)));
        sheet.setCell(1, r, date);
        if (checkinteiro(date) && checkinteiro(amount)) {
            sheet.setCell(3, r,
                          "<b>" + devolvemoeda(table.indice, validadata(date)) + money(readBack(amount)) + "</b>");
        }
        if (checkinteiro(sheet.cell(1, r)) && checkinteiro(sheet.cell(3, r))) {
            const long double v = readBack(sheet.cell(3, r));
            CorrectedLine line;
            if (table.correction) {
                CorrectedCost cost = table.correction(v, validadata(date));
                line = {std::move(cost.factorText), cost.value};
            } else {
                line = correctCostLine(v, date, ctx);
            }
            if (!table.correction && line.value && nominalFloorLifts(table.nominalFloor, *line.value, v, table.indice, date,
                                                request.Datafinal)) {
                line.value = v;
                if (floorWritesFactorOne(table.indice.kind())) line.factorText = "X" + formatfloatx(kFactor, 1);
            }
            sheet.setCell(4, r, line.factorText);
            if (line.value) {
                sheet.setCell(5, r, "=" + currencyOfTarget + money(*line.value));
                C += *line.value;
            }
        }
        for (int c = 0; c < kSheetColumns; ++c)
            if (!isBlankCell(sheet.cell(c, r))) lastListedRow = std::max(lastListedRow, r);
    }

    // 4. The costs row, directly after the last line written: cost lines
    // with a gap between them must not be overwritten by it, and the blank
    // rows below the last one stay out of the printed sheet.
    const int costsRow = std::max(n + 1, lastListedRow + 1);
    for (int r = lastListedRow + 1; r < std::max(costs.rowCount(), sheet.rowCount()); ++r) sheet.clearRow(r);
    sheet.setRowCount(costsRow + 1);
    sheet.setCell(1, costsRow, "<b>Custas = </b>");
    sheet.setCell(5, costsRow, "<b>" + currencyOfTarget + money(C) + "</b>");

    // 5. K: the statement's total.
    const int totalRow = lastValueRow(Smes);
    const std::string totalText = totalRow >= 0 ? Smes.cell(6, totalRow) : std::string();
    const long double K = readBack(totalText);

    // 6. The Art. 475-J fine on costs plus total, then the fees on costs plus
    // total plus fine.
    if (request.CCustas) {
        if (request.Cmulta475) {
            if (variant.subtotalBeforeFine) {
                const int row = appendRow(sheet);
                sheet.setCell(1, row, "<b>Subtotal = </b>");
                sheet.setCell(5, row, "<b>" + money(C + K) + "</b>");
            }
            const std::string fine = money((C + K) * 0.1L);
            const int row = appendRow(sheet);
            sheet.setCell(1, row, "<b>Multa do Art. 475J do CPC (10%)= </b>");
            sheet.setCell(5, row, "<b>" + fine + "</b>");
            C += readBack(fine);
        }
        if (request.C475JSH && request.Chonrarios && checkinteiro(request.Ehonorarios)) {
            const int row = appendRow(sheet);
            std::string fee;
            if (request.Rhonoporcentagen) {
                fee = money((C + K) * readBack(request.Ehonorarios) / 100);
                sheet.setCell(1, row, "<b>Honorários de: </b>" + escapeHtml(request.Ehonorarios) + "%");
            } else {
                fee = money(readBack(request.Ehonorarios));
                sheet.setCell(1, row, "<b>Honorários: </b>");
            }
            sheet.setCell(5, row, "<b>" + fee + "</b>");
            C += readBack(fee);
        }
    }

    // 7. The grand total, when the statement has a total.
    const int row = appendRow(sheet);
    sheet.setCell(1, row, "<b>TOTAL (" + request.Datafinal + ") = </b>");
    if (checkinteiro(totalText)) sheet.setCell(5, row, "<b>" + currencyOfTarget + money(C + K) + "</b>");

    // 8. The statement ends with its total.
    Smes.setRowCount(totalRow + 1);
}

}  // namespace revalor
