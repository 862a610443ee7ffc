/*
 * Splits a labour debt into three phases, divided by the filing month and by the change of rule
 * within August 2024, and offers the result as one regime. labourRegime returns a static
 * description whose segments function is labourSegments, which validates the dates, turns them
 * into month numbers and fills the phases in date order. No phase asks for consolidation, so the
 * interest percentages of the first and last stay pending and fall on the principal after its
 * corrections, the Selic included.
 */
#include "core/regime/labour_regime.h"

#include <algorithm>

#include "core/text/user_error.h"

namespace revalor {
namespace {

// August/2024: the Selic runs to the 29th, the taxa legal from the 30th.
constexpr MonthNumber kAugust2024 = 2024 * 12 + 7;

// The three phases, as the statement names them.
const char* const kPrejudicialPhase = "Fase pré-judicial: IPCA-E e juros pela TRD";
// This caption and the next are also keys in explanationSegments, which ties a paragraph to a
// segment by caption, so both sides must share the constant. The indexes there count from zero; a
// paragraph inserted earlier shifts them.
const char* const kSelicPhase = "Fase judicial até 29/08/2024: Selic";
const char* const kLegalPhase = "A partir de 30/08/2024: IPCA e taxa legal";

std::vector<RegimeSegment> labourSegments(const RegimeCase& c) {
    if (!c.filing) throw UserError("Preencha a data do ajuizamento", "DAjuizamento");
    // Amounts are taken in reais: the regime converts no older currency.
    if (c.due < Date::fromYmd(1994, 7, 1))
        throw UserError("O regime trabalhista calcula valores em reais, devidos a partir de 01/07/1994; a parcela de " +
                        DateToStr(c.due) + " é anterior.");
    const MonthNumber filing = monthNumber(*c.filing);
    // Whole months: the filing month belongs to the judicial phase, and a
    // debt due after the filing starts there in its own month.
    const MonthNumber due = monthNumber(c.due);
    // Filed in 03/2020 and due in 05/2022, this gives 05/2022; the range from due to filing - 1 is
    // then inverted and the pre-judicial phase has no months.
    const MonthNumber judicial = std::max(filing, due);
    const MonthNumber last = monthNumber(c.target) - 1;

    RegimeSegment prejudicial;
    prejudicial.caption = kPrejudicialPhase;
    prejudicial.correction = {RegimeCorrection::Compound, "IPCA-E", "IPCA-E", CorrectionBase::Principal, 0, {}};
    prejudicial.correctionMonths = wholeMonths(due, filing - 1);
    prejudicial.interest = {RegimeInterest::Compound, "TR", "TRD"};
    prejudicial.interestMonths = prejudicial.correctionMonths;

    RegimeSegment selic;
    selic.caption = kSelicPhase;
    selic.correction = {RegimeCorrection::SimpleSum, "Selic capitalizada", "Selic", CorrectionBase::Principal, 0, {}};
    // last is not applied here, since the engine drops the months from the target month on. With a
    // filing after August 2024 this range is empty, and the pre-judicial phase runs on to the
    // month before the filing.
    selic.correctionMonths = wholeMonths(judicial, kAugust2024 - 1);
    // The 29 days here and the 2 in the legal phase make up one whole month. A Selic of 0.93% for
    // August counts as 0.87%.
    if (judicial <= kAugust2024) selic.correctionMonths.push_back({kAugust2024, 29, 31});
    selic.note = "A Selic já inclui a correção monetária e os juros; não há juros à parte nesta fase.";

    RegimeSegment legal;
    legal.caption = kLegalPhase;
    legal.correction = {RegimeCorrection::Compound, "IPCA", "IPCA", CorrectionBase::Principal, 0, {}};
    // The IPCA starts in September: August brings this phase its 2/31 of interest and no
    // correction.
    legal.correctionMonths = wholeMonths(std::max(judicial, kAugust2024 + 1), last);
    legal.interest = {RegimeInterest::Sum, "Taxa legal", "taxa legal"};
    if (judicial <= kAugust2024) legal.interestMonths.push_back({kAugust2024, 2, 31});
    const auto after = legal.correctionMonths;
    // The August share was pushed first, so appending the whole months keeps the list in date
    // order.
    legal.interestMonths.insert(legal.interestMonths.end(), after.begin(), after.end());

    return {prejudicial, selic, legal};
}

}  // namespace

const RegimeDescription& labourRegime() {
    // Fields not named here keep their defaults, so this regime asks for no citation and offers no
    // requisition.
    static const RegimeDescription regime{
        .caption =
            "Trabalhista: IPCA-E e TRD até o ajuizamento, Selic até 29/08/2024, IPCA e taxa legal (ADC 58; Lei "
            "14.905/2024)",
        .shortName = "Trabalhista",
        .name = "regime trabalhista",
        .shownTable = "IPCA-E",
        .segmentSummary = {"Até o mês anterior ao do ajuizamento: IPCA-E e juros pela TRD",
                           "Do ajuizamento até 29/08/2024: Selic simples, sem outros juros",
                           "A partir de 30/08/2024: IPCA e juros pela taxa legal"},
        .needsFiling = true,
        .explanation =
            {"CORREÇÃO MONETÁRIA E JUROS: REGIME TRABALHISTA",
             "Regime trabalhista (STF, ADC 58 e 59 e ADI 5867 e 6021; TST, SBDI-1, E-ED-RR-713-03.2010.5.04.0029, "
             "de 17/10/2024): na fase pré-judicial, do vencimento ao mês anterior ao do ajuizamento, correção pelo "
             "IPCA-E e juros de mora pela TRD acumulada (art. 39, caput, da Lei 8.177/1991).",
             "Do ajuizamento da ação até 29/08/2024, a taxa Selic, somada mês a mês e aplicada uma única vez. A Selic "
             "já inclui a correção monetária e os juros: nessa fase não há juros à parte.",
             "A partir de 30/08/2024 (Lei 14.905/2024), correção pelo IPCA (art. 389, parágrafo único, do Código "
             "Civil) e juros pela taxa legal (art. 406 do Código Civil; Res. CMN 5.171/2024), somada mês a mês. "
             "Agosto de 2024 é dividido pelos dias do mês: 29/31 da Selic e 2/31 da taxa legal.",
             "Meses inteiros: o mês do vencimento conta por inteiro e o mês da data final não conta; o mês do "
             "ajuizamento pertence à fase judicial. Os juros incidem sobre o valor corrigido (Súmula 200 do TST). "
             "O valor corrigido e os juros são arredondados ao centavo uma única vez, no fim.",
             "Fontes: IPCA-E e IPCA (IBGE); Selic (Banco Central do Brasil, SGS 4390); TR (SGS 7811); taxa legal "
             "(SGS 29543)."},
        // The second paragraph also gives the regime's legal basis: it stays.
        .explanationSegments = {{2, kSelicPhase}, {3, kLegalPhase}},
        .segments = labourSegments,
    };
    return regime;
}

}  // namespace revalor
