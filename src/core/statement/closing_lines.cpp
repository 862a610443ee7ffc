/*
 * Builds the texts and amounts that close a statement: total labels, the fine of one installment,
 * and the rows after the last installment. writeClosingLines carries a running total down those
 * rows, so each charge is computed on everything added above it. Amounts go through money() to
 * become text, and the running total takes in that text read back, which keeps the printed total
 * equal to the sum of the printed lines.
 */
#include "core/statement/closing_lines.h"

#include "core/tables/lookup.h"
#include "core/text/html_text.h"

namespace revalor {

std::string totalLabel(const std::string& target, bool spaced) {
    return (spaced ? "<b>TOTAL (" : "<b>TOTAL(") + target + "): </b>";
}

std::string closingTotalLabel(const std::string& target) { return "<b>TOTAL (" + target + ") = </b>"; }

bool chargesFine(const CalculationRequestCommon& request, int i) {
    return request.SValores.cell(4, i) == "Sim" && request.Cmultas && checkinteiro(request.Emulta);
}

std::string fineLabel(const CalculationRequestCommon& request) {
    return "<b>Multa de: </b>" + escapeHtml(request.Emulta) + "%";
}

std::string fineAmount(const CalculationRequestCommon& request, long double installmentTotal,
                       long double corrected, NumberReader reader) {
    const long double base = request.Cmultassobrejuros ? installmentTotal : corrected;
    return money(base * RemovePonto(request.Emulta, reader) / 100);
}

int writeClosingLines(TextGrid& smes, const CalculationRequestCommon& r, const IndexTable& indice, int installments,
                      long double runningTotal, int cursor, const ClosingLinesVariant& variant) {
    const RowGrowth growth = variant.growth;
    auto read = [&](const std::string& text) { return RemovePonto(text, variant.reader); };

    if (installments >= 2) {
        // This row is written without moving cursor, and the next block steps past it either way.
        // With cursor 10 and both charges, the subtotal is on row 11, fees on 12, the fine on 13
        // and the total on 14.
        writeCell(smes, 5, cursor + 1, kSubtotalLabel, growth);
        writeCell(smes, kAmountColumn, cursor + 1, bold(money(runningTotal)), growth);
    }

    // With fees on the whole calculation (C475JSH) the court-costs step
    // charges them.
    if (!r.C475JSH && r.Chonrarios && checkinteiro(r.Ehonorarios)) {
        ++cursor;
        const long double fees = read(r.Ehonorarios);
        std::string fee;
        if (r.Rhonoporcentagen) {
            fee = money(fees * runningTotal / 100);
            writeCell(smes, 5, cursor + 1, "<b>Honorários de: </b>" + escapeHtml(r.Ehonorarios) + "%", growth);
        } else {
            fee = money(fees);
            writeCell(smes, 5, cursor + 1, "<b>Honorários: </b>", growth);
        }
        writeCell(smes, kAmountColumn, cursor + 1, bold(fee), growth);
        runningTotal += amountAsPrinted(fee, variant.reader);
    }

    // With court costs the fine is charged on the total including them, by
    // the court-costs step.
    if (!r.CCustas && r.Cmulta475) {
        ++cursor;
        // Fees are already in runningTotal here, so the order of the two blocks matters: 1.000,00
        // with 10% fees becomes 1.100,00, the fine is 110,00 and the total 1.210,00.
        const std::string fine = money(runningTotal * 0.1L);
        writeCell(smes, 5, cursor + 1, "<b>Multa do Art. 475J do CPC (10%): </b>", growth);
        writeCell(smes, kAmountColumn, cursor + 1, bold(fine), growth);
        runningTotal += amountAsPrinted(fine, variant.reader);
    }

    ++cursor;
    writeCell(smes, 5, cursor + 1, variant.totalLabel, growth);
    writeCell(smes, kAmountColumn, cursor + 1, bold(devolvemoeda(indice, r.Datafinal) + money(runningTotal)),
              growth);
    return cursor + 1;
}

}  // namespace revalor
