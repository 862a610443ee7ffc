// The installment statement of the current method: for every installment a
// line with its corrected value, its interest lines and its fine, then the
// subtotal, the attorney fees, the fine of Art. 475-J and the total. Every
// amount is written "#,##0.00" and read back from its cell before it is
// added, so every total adds amounts rounded to the cent.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/current/calculation.h"
#include "core/current/interest_modes.h"
#include "core/current/payments.h"
#include "core/current/regime_lines.h"
#include "core/regime/regime_catalogue.h"
#include "core/statement/closing_lines.h"
#include "core/statement/correction_line.h"
#include "core/statement/statement_cells.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// The installment line: corrected when "Aplicar Correção" is "Sim", else at
// face value; after an "acumulado" or "percentual" line, corrected or not,
// the lookup divisor is reset.
CorrectionLine installmentLine(CurrentMethodCalculation& calc, int i) {
    const CurrentMethodRequest& r = calc.request;
    const CorrectionLineContext ctx{calc.shared.indice, r.SValores,           r.Cindices,
                                    r.Datafinal,        r.Ccalprorata,        NumberReader::Current,
                                    FaceValueReset::AccumulatedAndPercentual, calc.divisor,
                                    r.CValorNominal};
    return correctionLine(ctx, i, r.SValores.cell(5, i) == "Sim");
}

}  // namespace

void page3x(CurrentMethodCalculation& calc) {
    CurrentMethodRequest& r = calc.request;
    if (usesImputation(r)) {
        // Deducting payments by imputation runs on the table's correction;
        // under a regime it would print amounts the regime does not give.
        if (const RegimeDescription* described = findRegime(r.CRegime)) {
            if (r.Cmulta523) throw UserError(regimeArt523Limit(*described), "Cmulta523");
            throw UserError(regimePaymentsLimit(*described), "SPagamentos", 1);
        }
        imputationStatement(calc);
        return;
    }
    TextGrid& smes = r.Smes;
    smes.clear();
    smes.setColCount(kStatementColumns);

    int cursor = -1;
    long double runningTotal = 0;
    int installments = 0;
    const InterestKind moratory = moratoryKind(r);
    const InterestKind compensatory = compensatoryKind(r);
    std::optional<RegimeLines> regime;
    if (const RegimeDescription* described = findRegime(r.CRegime)) regime.emplace(r, calc.shared, *described);

    for (int i = 1; i < r.SValores.rowCount() && checkinteiro(r.SValores.cell(1, i)); ++i) {
        ++installments;

        long double corrected = 0;
        long double installmentTotal = 0;
        if (regime) {
            const RegimeInstallment amounts = regime->write(smes, i, cursor);
            corrected = amounts.corrected;
            installmentTotal = amounts.total;
        } else {
            CorrectionLine line = installmentLine(calc, i);
            put(smes, 0, cursor + 1, std::move(line.text));
            put(smes, kAmountColumn, cursor + 1, bold(money(line.corrected)));
            corrected = amountAsPrinted(smes.cell(kAmountColumn, cursor + 1), NumberReader::Current);
            ++cursor;
            const int installmentRow = cursor;
            installmentTotal = addInterestLines(calc, moratory, compensatory, i, installmentRow, cursor) + corrected;
        }
        runningTotal += installmentTotal;

        if (chargesFine(r, i)) {
            put(smes, 0, cursor + 1, fineLabel(r));
            put(smes, kAmountColumn, cursor + 1, fineAmount(r, installmentTotal, corrected, NumberReader::Current));
            runningTotal += amountAsPrinted(smes.cell(kAmountColumn, cursor + 1), NumberReader::Current);
            ++cursor;
        }
        ++cursor;  // an empty row separates installments
    }

    // With "Custas" the court-costs step writes the grand total. A regime's
    // statement closes as the court-costs sheet and the payments do.
    const std::string lastLabel = r.CCustas ? std::string(kSubtotalLabel)
                                  : regime  ? closingTotalLabel(r.Datafinal)
                                            : totalLabel(r.Datafinal, false);
    writeClosingLines(smes, r, calc.shared.indice, installments, runningTotal, cursor,
                      {NumberReader::Current, RowGrowth::AsWritten, lastLabel});
    // The statement ends with its last value.
    cutAfterLastAmount(smes);
    if (regime) calc.coverageNotices = regime->warnings();
}

void custax(CurrentMethodCalculation& calc) {
    CurrentMethodRequest& r = calc.request;
    const RegimeDescription* described = findRegime(r.CRegime);
    if (described == nullptr) {
        custax(r, calc.shared.indice, calc.divisor, kCurrentMethodCosts, r.CValorNominal);
        return;
    }
    RegimeLines regime(r, calc.shared, *described);
    custax(r, calc.shared.indice, calc.divisor, kCurrentMethodCosts, false,
           [&](long double amount, const std::string& date) { return regime.cost(amount, date); });
    std::vector<std::string> notices = calc.coverageNotices.value_or(std::vector<std::string>{});
    for (const std::string& w : regime.warnings())
        if (std::find(notices.begin(), notices.end(), w) == notices.end()) notices.push_back(w);
    calc.coverageNotices = notices;
}

}  // namespace revalor
