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
#include "core/text/user_error.h"
#include "core/wizard/typed_dates.h"

namespace revalor {
namespace {

// The filing date when the regime takes it and it is filled; one that does
// not exist fails naming its field.
std::optional<Date> filingDate(const CurrentMethodRequest& request, const RegimeDescription& regime) {
    const std::string& text = request.DAjuizamento;
    if (!regime.needsFiling || !checkinteiro(text)) return std::nullopt;
    if (const std::optional<Date> date = typedDate(text)) return date;
    throw UserError(typedDateError(text, typedDateCaption(request, text)), "DAjuizamento");
}

// Segment lines sit indented under their installment.
constexpr const char* kIndent = "&nbsp;&nbsp;&nbsp;&nbsp;";

// The case of an installment or a court cost of `date` (dd/mm/yyyy) under
// the regime: its dates, the filing date and the Fazenda Pública's inputs;
// interest of mora runs from the citação, a cost's never starts.
RegimeCase caseOf(const CurrentMethodRequest& request, const RegimeDescription& regime, long double amount,
                  const std::string& date, bool cost) {
    RegimeCase item(StrToDate(date), StrToDate(validadata(request.Datafinal)), amount);
    item.filing = filingDate(request, regime);
    if (regime.needsCitation) {
        addFazendaInputs(request, item);
        if (cost) item.citation = item.target;
    }
    return item;
}

}  // namespace

std::set<std::string> reachedSegmentCaptions(const CurrentMethodRequest& request, const RegimeDescription& regime) {
    std::set<std::string> reached;
    auto add = [&](const std::string& date, bool cost) {
        if (!checkinteiro(date)) return;
        try {
            const RegimeCase item = caseOf(request, regime, 0, validadata(date), cost);
            for (const RegimeSegment& segment : regime.segments(item))
                if (segmentReaches(segment, item)) reached.insert(segment.caption);
        } catch (const UserError&) {
            // A case the regime refuses is computed by no statement.
        }
    };
    const TextGrid& values = request.SValores;
    for (int i = 1; i < values.rowCount() && checkinteiro(values.cell(1, i)); ++i)
        if (values.cell(5, i) == "Sim") add(values.cell(0, i), false);
    if (request.CCustas)
        for (int i = 1; i < request.SCustas.rowCount() && checkinteiro(request.SCustas.cell(1, i)); ++i)
            add(request.SCustas.cell(0, i), true);
    return reached;
}

RegimeLines::RegimeLines(const CurrentMethodRequest& request, const SharedState& shared,
                         const RegimeDescription& regime)
    : request_(request),
      shared_(shared),
      regime_(regime),
      tables_(shared.dataFolder) {}

RegimeResult RegimeLines::compute(long double amount, const std::string& date, Item item) {
    const RegimeCase installment = caseOf(request_, regime_, amount, date, item == Item::Cost);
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
    // A refusal of this installment (its due date) names its row.
    const RegimeResult result = [&] {
        try {
            return compute(v, date, Item::Installment);
        } catch (const UserError& error) {
            if (!error.field().empty()) throw;
            throw UserError(error.what(), "SValores", i);
        }
    }();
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
