#include "core/current/regime_lines.h"

#include <algorithm>

#include "core/current/fazenda_inputs.h"
#include "core/regime/regime_explanation.h"
#include "core/statement/statement_cells.h"
#include "core/tables/lookup.h"
#include "core/text/dates.h"
#include "core/text/html_text.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/wizard/typed_dates.h"

namespace revalor {
namespace {

// The filing date when it is filled; one that does not exist fails naming
// its field.
std::optional<Date> filingDate(const CurrentMethodRequest& request) {
    const std::string& text = request.DAjuizamento;
    if (!checkinteiro(text)) return std::nullopt;
    return checkedTypedDate(text, typedDateCaption(request, text));
}

// Segment lines sit indented under their installment.
constexpr const char* kIndent = "&nbsp;&nbsp;&nbsp;&nbsp;";

}  // namespace

RegimeLines::RegimeLines(const CurrentMethodRequest& request, const SharedState& shared,
                         const RegimeDescription& regime)
    : request_(request),
      shared_(shared),
      regime_(regime),
      tables_(shared.dataFolder),
      filing_(regime.needsFiling ? filingDate(request) : std::nullopt) {}

RegimeResult RegimeLines::compute(long double amount, const std::string& date, Item item) {
    RegimeCase installment(StrToDate(date), StrToDate(validadata(request_.Datafinal)), amount);
    installment.filing = filing_;
    if (regime_.needsCitation) {
        addFazendaInputs(request_, installment);
        // Interest of mora runs from the citação; a cost's never starts.
        if (item == Item::Cost) installment.citation = installment.target;
    }
    RegimeResult result = computeRegime(regime_, installment, tables_);
    for (const std::string& w : result.warnings)
        if (std::find(warnings_.begin(), warnings_.end(), w) == warnings_.end()) warnings_.push_back(w);
    return result;
}

RegimeInstallment RegimeLines::write(TextGrid& smes, int i, int& cursor) {
    const TextGrid& values = request_.SValores;
    const std::string date = validadata(values.cell(0, i));
    const long double v = RemovePonto(values.cell(1, i), NumberReader::Current);
    // The currency and the amount joined by a no-break space.
    const std::string head = "<b>" + escapeHtml(values.cell(2, i)) + "</b> " + date + " <b>" +
                             devolvemoeda(shared_.indice, date) + "&nbsp;" + money(v) + "</b>";
    RegimeInstallment amounts;
    if (values.cell(5, i) != "Sim") {
        put(smes, 0, ++cursor, head);
        put(smes, kAmountColumn, cursor, bold(money(v)));
        amounts.corrected = amountAsPrinted(smes.cell(kAmountColumn, cursor), NumberReader::Current);
        amounts.total = amounts.corrected;
        return amounts;
    }
    const RegimeResult result = compute(v, date, Item::Installment);
    put(smes, 0, ++cursor, head + " - " + regime_.shortName);
    put(smes, kAmountColumn, cursor, bold(money(result.corrected)));
    amounts.corrected = amountAsPrinted(smes.cell(kAmountColumn, cursor), NumberReader::Current);
    for (const std::string& line : segmentLines(result)) put(smes, 0, ++cursor, kIndent + escapeHtml(line));
    amounts.total = amounts.corrected;
    const std::string label = interestLabel(result);
    if (values.cell(3, i) == "Sim" && !label.empty()) {
        // Interest built up segment by segment (consolidated, or a correction
        // counted as interest) is the sum of the lines above, not a rate.
        const std::string how = interestIsOnePercentage(result)
                                    ? " sobre o valor corrigido: " +
                                          formatfloatx("#,##0.0000", finalInterestPercent(result)) + "%"
                                    : ", conforme as fases acima";
        put(smes, 0, ++cursor, "<b>Juros (" + label + ")" + how + "</b>");
        put(smes, kAmountColumn, cursor, money(result.interest));
        amounts.total += amountAsPrinted(smes.cell(kAmountColumn, cursor), NumberReader::Current);
    }
    return amounts;
}

CorrectedCost RegimeLines::cost(long double amount, const std::string& date) {
    const RegimeResult result = compute(amount, date, Item::Cost);
    if (!regime_.costTakesConsolidatedIncrements) {
        const long double factor = amount != 0 ? result.correctedExact / amount : 1;
        return {"X" + formatfloatx("#,##0.000000", factor), result.corrected};
    }
    const long double updated = result.correctedExact + result.interestExact;
    const long double factor = amount != 0 ? updated / amount : 1;
    return {"X" + formatfloatx("#,##0.000000", factor), roundToCent(updated)};
}

}  // namespace revalor
