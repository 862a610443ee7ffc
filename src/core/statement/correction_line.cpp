/*
 * Produces the text and the corrected amount of one installment, either corrected by the index
 * table or at face value. correctionLine reads the row, builds the common head, lets the table's
 * kind choose the rest of the text, and then computes the amount apart from that text. The lookup
 * divisor in the context is shared between calls, so installments have to be processed in order,
 * and each line decides at its end whether the next one starts from a reset divisor.
 */
#include "core/statement/correction_line.h"

#include "core/correction/factors.h"
#include "core/correction/nominal_floor.h"
#include "core/statement/statement_cells.h"
#include "core/tables/table_check.h"
#include "core/text/dates.h"
#include "core/text/html_text.h"
#include "core/text/number_format.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// Description, date, currency of the date's month and the amount as entered.
std::string lineHead(const CorrectionLineContext& ctx, int i, const std::string& date, long double v) {
    // The second <b> is left open on purpose: every text appended to this head starts with "</b>",
    // and a new variant must do the same.
    return "<b>" + escapeHtml(ctx.values.cell(2, i)) + "</b> " + date + " " + "<b>" +
           devolvemoeda(ctx.indice, date) + " " + money(v);
}

std::string correctedText(const CorrectionLineContext& ctx, const std::string& head, const std::string& date) {
    const IndexTable& indice = ctx.indice;
    switch (indice.kind()) {
        case IndexKind::Moeda: {
            // The two lookups are separate statements because the operands of one concatenation
            // have no fixed order of evaluation, and the divisor rule needs the date's month
            // looked up before the target's.
            const std::string atDate = devolveindice(indice, date, ctx.divisor);
            const std::string atTarget = devolveindice(indice, ctx.target, ctx.divisor);
            return head + "</b> :" + atDate + " X " + atTarget;
        }
        case IndexKind::Acumulado:
            return head + "</b> X " +
                   formatfloatx("0.000000", devolveacumulado(indice, date, ctx.target, ctx.reader, ctx.divisor));
        case IndexKind::Percentual:
            return head + "</b> X " + formatfloatx("0.000000", percentualFactor(indice, date, ctx.target, ctx.prorata));
        case IndexKind::Multiplicador:
            return head + "</b> X" + devolveindice(indice, date, ctx.divisor);
        case IndexKind::Other:
            break;
    }
    refuseUnknownKind(ctx.tableName);
}

std::string faceValueText(const CorrectionLineContext& ctx, const std::string& head) {
    switch (ctx.indice.kind()) {
        case IndexKind::Moeda:
            return head + "</b> X 1";
        case IndexKind::Acumulado:
        case IndexKind::Percentual:
        case IndexKind::Multiplicador:
            return head + "</b>";
        case IndexKind::Other:
            break;
    }
    refuseUnknownKind(ctx.tableName);
}

// Moeda and Multiplicador lines never reset, so their divisor carries over to the next
// installment. An Acumulado line at face value resets only under AccumulatedAndPercentual.
bool resetsDivisor(const CorrectionLineContext& ctx, bool corrects) {
    const IndexKind kind = ctx.indice.kind();
    if (kind == IndexKind::Percentual) return true;
    return kind == IndexKind::Acumulado &&
           (corrects || ctx.faceValueReset == FaceValueReset::AccumulatedAndPercentual);
}

}  // namespace

[[noreturn]] void refuseUnknownKind(const std::string& tableName) {
    throw UserError("A tabela " + tableName +
                    " não é de um tipo conhecido (moeda, multiplicador, acumulado ou percentual)");
}

CorrectionLine correctionLine(const CorrectionLineContext& ctx, int i, bool corrects) {
    const std::string date = validadata(ctx.values.cell(0, i));
    const long double v = RemovePonto(ctx.values.cell(1, i), ctx.reader);
    const std::string head = lineHead(ctx, i, date, v);
    CorrectionLine line;
    if (corrects) {
        line.text = correctedText(ctx, head, date);
        const CorrectionContext correction{ctx.indice, ctx.tableName,  ctx.target,
                                           ctx.reader, ctx.prorata,    ctx.divisor};
        const auto corrected = correctAmount(v, date, correction);
        // An empty result is treated as an unknown kind. The refusal does not return, so the
        // dereference below is reached only with a value.
        if (!corrected) refuseUnknownKind(ctx.tableName);
        line.corrected = *corrected;
        // The floor replaces the amount with v, the amount as entered. The text is rewritten to
        // "X" and a factor of 1 only for the kinds floorWritesFactorOne accepts; for the others it
        // keeps showing the indices or factor looked up above.
        if (nominalFloorLifts(ctx.nominalFloor, line.corrected, v, ctx.indice, date, ctx.target)) {
            line.corrected = v;
            if (floorWritesFactorOne(ctx.indice.kind())) line.text = head + "</b> X " + formatfloatx("0.000000", 1);
        }
    } else {
        line.text = faceValueText(ctx, head);
        line.corrected = v;
    }
    // A factor beyond what the report can write would drop the installment
    // from the total (INF) or print a total of hundreds of digits.
    if (!isWritableAmount(line.corrected))
        throw UserError("Valor inválido na parcela da linha " + std::to_string(i) + " (" + ctx.values.cell(0, i) +
                        "): o valor corrigido não cabe no relatório");
    // The reset comes last because both the text and correctAmount still need the divisor of this
    // line.
    if (resetsDivisor(ctx, corrects)) ctx.divisor.reset();
    return line;
}

}  // namespace revalor
