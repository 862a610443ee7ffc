/*
 * Turns one installment owed by a public debtor into date segments of correction and interest, for
 * three chains that differ in index, interest table or first month. fazendaRegime hands out a
 * description whose segments function runs fazendaSegments: it checks the case, lets
 * tema905Segments cover the months to 11/2021, then adds the Selic and, with a requisition, its
 * mora rule and two grace segments. The ranges are cut from shared month limits, so they meet
 * without overlap, and one that does not apply is left without months. The consolidation at
 * 11/2021 must precede the later segments, which work on interest already turned into an amount.
 */
#include "core/regime/fazenda_regime.h"

#include <algorithm>

#include "core/text/user_error.h"

namespace revalor {
namespace {

// A month number is year * 12 plus a zero-based month, so + 10 is November: 24252 + 10 = 24262,
// and 24263 is December.
constexpr MonthNumber kNovember2021 = 2021 * 12 + 10;
// In condemnations in general the Selic is the interest from 01/2003 to
// 06/2009 and, holding the correction too, is not cumulated with the IPCA-E.
constexpr MonthNumber kSelicInterestFirst = 2003 * 12;
constexpr MonthNumber kSelicInterestLast = 2009 * 12 + 5;
// Stands for a limit that does not apply: being later than the months in use, it loses in std::min
// to the other operand.
constexpr MonthNumber kNoEnd = 9999 * 12;

// Read both by the simple Selic and by the cap of the EC 136 rule. Despite the table's name, the
// Selic segment adds up the monthly rates.
constexpr const char* kSelicTable = "Selic capitalizada";

// One index of a correction chain and the months it corrects.
struct ChainIndex {
    const char* table;
    MonthNumber first;
    MonthNumber last;
};

// The correction chains up to 11/2021: the IPCA-E from 01/2001 (before it
// the UFIR, which the program does not have); for social security the INPC
// to 04/1996, the IGP-DI from 05/1996 to 08/2006 (Lei 9.711/1998) and the
// INPC again from 09/2006 (art. 41-A of Lei 8.213/1991), from 07/1995
// (before it the IPC-r).
std::vector<ChainIndex> correctionChain(FazendaChain chain) {
    // The ranges touch without a gap: + 3 is April and + 4 May 1996, + 7 is August and + 8
    // September 2006. tema905Segments relies on this to find one range holding the month of
    // consolidation. The front entry also sets the earliest due month checkFazendaCase accepts and
    // the table describe shows.
    if (chain == FazendaChain::SocialSecurity)
        return {{"INPC", 1995 * 12 + 6, 1996 * 12 + 3},
                {"IGP-DI", 1996 * 12 + 4, 2006 * 12 + 7},
                {"INPC", 2006 * 12 + 8, kNovember2021}};
    return {{"IPCA-E", 2001 * 12, kNovember2021}};
}

// The monthly interest rates of each chain (0,5 %, 1 %, the Selic and the
// savings-rate interest by period).
const char* interestTable(FazendaChain chain) {
    switch (chain) {
    case FazendaChain::Servants: return "JFservidor";
    case FazendaChain::SocialSecurity: return "JFbenprev";
    case FazendaChain::General: break;
    }
    return "JFacaocond1";
}

// The series the chain would need before its first month.
const char* missingSeries(FazendaChain chain) {
    // The article is part of the text because the two names differ in gender and checkFazendaCase
    // places them inside a sentence.
    return chain == FazendaChain::SocialSecurity ? "o IPC-r" : "a UFIR";
}

// Both ends count, and an inverted range gives no months. The segment builders rely on that: they
// take limits with max and min instead of testing whether a range applies.
std::vector<MonthShare> monthsBetween(MonthNumber first, MonthNumber last) { return wholeMonths(first, last); }

std::vector<RegimeSegment> tema905Segments(FazendaChain chain, const RegimeCase& c, MonthNumber last) {
    const MonthNumber due = monthNumber(c.due);
    // The citation is dereferenced unchecked, so the caller must have verified it. Interest cannot
    // start before the debt is due: cited in 03/2010 and due in 05/2012, it starts in 05/2012.
    const MonthNumber interestFrom = std::max(monthNumber(*c.citation), due);
    // A target in 06/2015 ends the chain at 05/2015; a target from 12/2021 on ends it at 11/2021.
    const MonthNumber end = std::min(kNovember2021, last);
    std::vector<RegimeSegment> segments;
    // A range the installment does not reach still yields a segment, without months: for a social
    // security debt due in 2010, the first INPC and the IGP-DI entries are empty.
    for (const ChainIndex& index : correctionChain(chain)) {
        RegimeSegment s;
        s.caption = std::string("Tema 905 do STJ, até 11/2021: correção pelo ") + index.table + " e juros de mora";
        // The index corrects the principal alone, because interest is still a pending percentage
        // here, with no amount to correct.
        s.correction = {RegimeCorrection::Compound, index.table, index.table, CorrectionBase::Principal, 0, {}};
        s.correctionMonths = monthsBetween(std::max(due, index.first), std::min(index.last, end));
        s.interest = {RegimeInterest::Sum, interestTable(chain), "taxa do Tema 905"};
        s.interestMonths = monthsBetween(std::max(interestFrom, index.first), std::min(index.last, end));
        // A month loses its correction when interest also runs in it, so the citation decides.
        // Cited in 03/2005, the IPCA-E still corrects 01/2003 to 02/2005 and stops from 03/2005 to
        // 06/2009; cited after 06/2009, the range inverts and nothing is suppressed.
        if (chain == FazendaChain::General)
            s.suppressedMonths = monthsBetween(std::max({interestFrom, index.first, kSelicInterestFirst}),
                                               std::min({index.last, end, kSelicInterestLast}));
        // The value consolidated at 11/2021 (or at the target): interest
        // falls on the principal corrected to the chain's last month.
        s.consolidateAtEnd = index.first <= end && end <= index.last;
        if (!s.suppressedMonths.empty())
            s.note = "De 01/2003 a 06/2009 a Selic é a taxa de juros e já inclui a correção: os meses em que os "
                     "juros correm pela Selic não são corrigidos pelo índice (vedada a cumulação).";
        segments.push_back(std::move(s));
    }
    return segments;
}

// The grace period's dates, as the report states them.
std::string graceDates(const Requisition& r) {
    const MonthNumber end = graceLastMonth(r.kind, r.presented);
    // Undoes the month number: / 12 gives the year and % 12 + 1 the month, so 2026 * 12 + 11
    // becomes 12/2026 and its last day the 31st.
    const Date lastDay = Date::fromYmd(end / 12, end % 12 + 1, DiasPorMes(end / 12, end % 12 + 1));
    std::string text = "Apresentação em " + DateToStr(r.presented);
    if (r.kind == RequisitionKind::Rpv) {
        text += "; RPV paga em até 60 dias (o mês da apresentação e o seguinte), até " + DateToStr(lastDay);
    } else {
        const Date cutoff = budgetCutoff(r.presented.year());
        // A presentation on the cutoff day itself still counts as within it.
        text += (r.presented <= cutoff ? ", até o corte orçamentário de " : ", depois do corte orçamentário de ") +
                DateToStr(cutoff) + "; pagamento até " + DateToStr(lastDay);
    }
    return text + "; sem juros (art. 100, §5º, da Constituição; Súmula Vinculante 17).";
}

std::vector<RegimeSegment> fazendaSegments(FazendaChain chain, const RegimeCase& c) {
    if (!c.citation) throw UserError("Preencha a data da citação", "DCitacao");
    // Refused cases end here, so the ranges below can assume a due month the chain covers and,
    // with a requisition, a target no later than the last grace month.
    checkFazendaCase(chain, c);
    const MonthNumber due = monthNumber(c.due);
    // The target month does not count. With the target in the due month, last falls before due and
    // the ranges come out empty.
    const MonthNumber last = monthNumber(c.target) - 1;
    std::vector<RegimeSegment> segments = tema905Segments(chain, c, last);

    // The requisition's months: its mora from the data-base to the month
    // before the presentation, then the grace period from the presentation.
    const MonthNumber selicFrom = std::max(due, kEc113FirstMonth);
    // Without a requisition these three limits stay at kNoEnd and drop out of the min calls, which
    // lets the Selic run to last.
    MonthNumber presented = kNoEnd;
    MonthNumber ec136From = kNoEnd;
    MonthNumber switchMonth = kNoEnd;
    if (c.requisition) {
        presented = monthNumber(c.requisition->presented);
        switchMonth = ec136FirstMonth(c.requisition->entity);
        // The new rule waits for both the entity's switch month and the data-base. With a switch
        // in 09/2025 and a later presentation, a data-base in 03/2025 keeps the Selic through
        // 08/2025, and one in 10/2025 keeps it through 09/2025.
        ec136From = std::max(monthNumber(c.requisition->database), switchMonth);
    }
    // An exclusive limit, the first month after the mora, hence the - 1 where the two mora ranges
    // use it. The presentation month itself already belongs to the grace period.
    const MonthNumber moraEnd = std::min(presented, last + 1);

    RegimeSegment selic;
    selic.caption = "EC 113/2021, desde 12/2021: Selic simples sobre o valor consolidado em 11/2021";
    // The increment is booked as interest and the principal stays. With 1200 of principal, 360 of
    // interest and a Selic sum of 10%, interest grows by 156 to 516. The later 2% a year and its
    // cap therefore still fall on 1200.
    selic.correction = {RegimeCorrection::SimpleSum, kSelicTable, "Selic", CorrectionBase::ConsolidatedAsInterest, 0, {}};
    selic.correctionMonths = monthsBetween(selicFrom, std::min(moraEnd, ec136From) - 1);
    selic.note = "Selic simples, aplicada uma única vez (EC 113/2021, art. 3º; Res. CNJ 303/2019, art. 22, §1º; "
                 "Res. CJF 822/2023, art. 7º, §§4º a 6º), sem 1% no mês do pagamento.";
    segments.push_back(std::move(selic));
    if (!c.requisition) return segments;

    RegimeSegment ec136;
    ec136.caption = "EC 136/2025, mora do requisitório: IPCA e juros de 2% ao ano, limitados à Selic";
    // Rates are percentages, so 2.0L / 12 means about 0.1667% a month. With an IPCA of 0.30% the
    // sum is 0.4667%: a Selic of 0.90% lets it stand, while one of 0.40% replaces it for that
    // month.
    ec136.correction = {RegimeCorrection::CappedStep, "IPCA", "IPCA", CorrectionBase::PrincipalAndInterest, 2.0L / 12,
                         kSelicTable};
    ec136.capLabel = "Selic";
    // Starts where the Selic range stopped. selicFrom takes over when the installment falls due
    // after the rule began, so that no month before the due month is counted.
    ec136.correctionMonths = monthsBetween(std::max(selicFrom, ec136From), moraEnd - 1);
    ec136.note = "IPCA sobre o principal e os juros; 2% ao ano (2/12% ao mês) só sobre o principal; no mês em que "
                 "IPCA + 2/12% passa da Selic do mês, a Selic sobre o principal, em substituição (EC 113/2021, "
                 "art. 3º, com a redação da EC 136/2025; Provimento CNJ 207/2025).";
    segments.push_back(std::move(ec136));

    const std::string graceNote = graceDates(*c.requisition);
    const MonthNumber graceFrom = std::max(selicFrom, presented);
    RegimeSegment ipcaE;
    ipcaE.caption = "Período de graça do art. 100, §5º, da Constituição: correção pelo IPCA-E";
    ipcaE.correction = {RegimeCorrection::Compound, "IPCA-E", "IPCA-E", CorrectionBase::PrincipalAndInterest, 0, {}};
    // The switch month divides the grace period too: presented in 06/2025 with a switch in
    // 09/2025, the IPCA-E covers 06 to 08/2025 and the IPCA the rest. Neither range is limited by
    // the end of the grace period, because checkRequisition has refused a target beyond it. No
    // interest rule is set, so principal and interest are corrected and nothing new accrues.
    ipcaE.correctionMonths = monthsBetween(graceFrom, std::min(switchMonth - 1, last));
    ipcaE.note = graceNote;
    segments.push_back(std::move(ipcaE));
    RegimeSegment ipca;
    ipca.caption = "Período de graça do art. 100, §5º, da Constituição: correção pelo IPCA";
    ipca.correction = {RegimeCorrection::Compound, "IPCA", "IPCA", CorrectionBase::PrincipalAndInterest, 0, {}};
    ipca.correctionMonths = monthsBetween(std::max(graceFrom, switchMonth), last);
    ipca.note = graceNote;
    segments.push_back(std::move(ipca));
    return segments;
}

const char* kLegalBasis =
    "Até 11/2021, o Tema 905 do STJ (REsp 1.495.146/MG, 1.492.221/PR e 1.495.144/RS, 1ª Seção, 22/02/2018): "
    "correção monetária pelo índice da espécie, composta mês a mês desde o vencimento, e juros de mora simples "
    "desde a citação, somados e aplicados sobre o valor corrigido; a partir de 07/2009, os juros da caderneta de "
    "poupança (art. 1º-F da Lei 9.494/1997, com a redação da Lei 11.960/2009): 0,5% ao mês, ou 70% da meta da "
    "Selic em vigor no primeiro dia do mês, mensalizada, quando ela é de 8,5% ao ano ou menos.";

// Periods and rates are written out by hand here, in segmentSummary and in the captions, not
// derived from the chain or the constants. A change to a range or a rule has to be repeated in
// these texts.
std::vector<std::string> explanation(FazendaChain chain) {
    std::string chainText;
    switch (chain) {
    case FazendaChain::General:
        chainText = "Condenações em geral (item 3.1 do Tema 905): correção pelo IPCA-E; juros de 0,5% ao mês até "
                    "12/2002, pela Selic de 01/2003 a 06/2009 (sem o IPCA-E nos meses em que a Selic é a taxa de "
                    "juros, vedada a cumulação) e da poupança a partir de 07/2009.";
        break;
    case FazendaChain::Servants:
        chainText = "Servidores e empregados públicos (item 3.1.1 do Tema 905): correção pelo IPCA-E; juros de 1% "
                    "ao mês até 07/2001, de 0,5% ao mês de 08/2001 a 06/2009 e da poupança a partir de 07/2009.";
        break;
    case FazendaChain::SocialSecurity:
        chainText = "Benefícios previdenciários (item 3.2 do Tema 905): correção pelo INPC até 04/1996, pelo "
                    "IGP-DI de 05/1996 a 08/2006 e pelo INPC a partir de 09/2006 (art. 41-A da Lei 8.213/1991); "
                    "juros de 1% ao mês até 06/2009 e da poupança a partir de 07/2009.";
        break;
    }
    return {
        kLegalBasis,
        chainText,
        "A partir de 12/2021 (EC 113/2021, art. 3º), a taxa Selic, uma única vez, até o efetivo pagamento: os "
        "percentuais mensais são somados e aplicados sobre o valor consolidado em 11/2021 (principal corrigido e "
        "juros de mora), ou sobre o principal das parcelas vencidas depois; a Selic nunca é capitalizada e não há "
        "1% no mês do pagamento (Res. CNJ 303/2019, art. 22, §1º; Res. CJF 822/2023, art. 7º, §§4º a 6º).",
        "Requisitórios (precatório ou RPV): da data-base da conta até a apresentação, a Selic; a partir de 09/2025 "
        "(União) ou de 08/2025 (Estados, Distrito Federal e Municípios), o IPCA sobre o principal e os juros e "
        "juros simples de 2% ao ano só sobre o principal, com a Selic do mês em substituição, só sobre o "
        "principal, quando o IPCA mais 2/12% a supera (EC 136/2025; Provimento CNJ 207/2025). No período de "
        "graça, da apresentação até o fim do exercício seguinte (ou do outro, quando apresentado depois de 1º de "
        "julho até 2021, de 2 de abril de 2022 a 2025 ou de 1º de fevereiro a partir de 2026), ou nos dois meses "
        "da RPV, só correção pelo IPCA-E (IPCA desde 09/2025 ou 08/2025), ainda que negativo, sem juros (art. "
        "100, §5º, da Constituição; Súmula Vinculante 17).",
        "As custas processuais não têm juros de mora: são corrigidas pelo índice até 11/2021 e, a partir de "
        "12/2021, pela Selic simples, que também é a correção monetária (EC 113/2021, art. 3º); com requisitório, "
        "seguem as regras dele (EC 136/2025 e período de graça).",
        "Meses inteiros: o mês do vencimento conta por inteiro e o mês da data final não conta. O valor "
        "corrigido e os juros são arredondados ao centavo uma única vez, no fim.",
    };
}

std::vector<std::string> segmentSummary(FazendaChain chain) {
    std::string first;
    switch (chain) {
    case FazendaChain::General:
        first = "Até 11/2021: IPCA-E; juros desde a citação de 0,5% ao mês até 12/2002, Selic de 01/2003 a 06/2009 "
                "(sem o IPCA-E) e poupança desde 07/2009";
        break;
    case FazendaChain::Servants:
        first = "Até 11/2021: IPCA-E; juros desde a citação de 1% ao mês até 07/2001, 0,5% até 06/2009 e poupança "
                "desde 07/2009";
        break;
    case FazendaChain::SocialSecurity:
        first = "Até 11/2021: INPC, IGP-DI de 05/1996 a 08/2006, INPC desde 09/2006; juros desde a citação de 1% "
                "ao mês até 06/2009 e poupança desde 07/2009";
        break;
    }
    // The chain affects just the first line, as in fazendaSegments, where the rules after 11/2021
    // are the same for the three chains.
    return {first, "Desde 12/2021: Selic simples, uma única vez, sobre o valor consolidado em 11/2021 (EC 113)",
            "Requisitório: Selic até a data-base e na mora; IPCA + 2% ao ano, limitado à Selic, desde 09/2025 "
            "(União) ou 08/2025 (demais entes) (EC 136)",
            "Período de graça: IPCA-E (IPCA desde a EC 136), sem juros (art. 100, §5º)"};
}

RegimeDescription describe(FazendaChain chain, const char* caption) {
    RegimeDescription d;
    d.caption = caption;
    d.shortName = "Fazenda Pública";
    d.name = "regime da Fazenda Pública";
    // The vector is a temporary, but its table points to a string literal and is copied into the
    // description at once.
    d.shownTable = correctionChain(chain).front().table;
    d.segmentSummary = segmentSummary(chain);
    d.needsCitation = true;
    d.fazendaDebtor = true;
    d.costTakesConsolidatedIncrements = true;
    d.explanation = explanation(chain);
    // The chain is captured by value because the stored function outlives this call.
    d.segments = [chain](const RegimeCase& c) { return fazendaSegments(chain, c); };
    return d;
}

}  // namespace

void checkFazendaCase(FazendaChain chain, const RegimeCase& c) {
    const MonthNumber first = correctionChain(chain).front().first;
    // Months are compared, not days: in the IPCA-E chains a due date of 31/12/2000 fails and
    // 01/01/2001 passes. Social security starts at 07/1995.
    if (monthNumber(c.due) < first)
        throw UserError("Parcela com vencimento em " + DateToStr(c.due) + ": este regime é calculado a partir de " +
                        monthText(first) + "; antes disso a correção usa " + missingSeries(chain) +
                        ", série que esta versão do programa não tem.");
    if (c.requisition) checkRequisition(*c.requisition, c.target);
}

void checkRequisition(const Requisition& r, Date target) {
    if (monthNumber(r.database) < kEc113FirstMonth)
        throw UserError("Data-base da conta " + DateToStr(r.database) +
                        ": esta versão calcula requisições com data-base a partir de 12/2021.",
                        "DDataBase");
    // Full dates are compared here, so a presentation on the very day of the data-base passes.
    if (r.presented < r.database)
        throw UserError("A data da apresentação (expedição), " + DateToStr(r.presented) +
                        ", é anterior à data-base da conta, " + DateToStr(r.database) + ".",
                        "DApresentacao");
    const MonthNumber graceEnd = graceLastMonth(r.kind, r.presented);
    // A target on any day of the last grace month passes. After it the payment is late, and
    // fazendaSegments builds no segment for that.
    if (monthNumber(target) > graceEnd)
        throw UserError("A data final, " + DateToStr(target) + ", passa do prazo de pagamento " +
                        (r.kind == RequisitionKind::Rpv ? "da RPV" : "do precatório") + " (até " + monthText(graceEnd) +
                        "): esta versão não calcula o pagamento em atraso.",
                        "Datafinal");
}

const RegimeDescription& fazendaRegime(FazendaChain chain) {
    // The first call builds all three descriptions, whichever chain is asked for. They live until
    // the program ends, so the regime catalogue can keep pointers to them.
    static const RegimeDescription general =
        describe(FazendaChain::General, "Fazenda Pública: condenações em geral (Tema 905, EC 113 e EC 136)");
    static const RegimeDescription servants = describe(
        FazendaChain::Servants, "Fazenda Pública: servidores e empregados públicos (Tema 905, EC 113 e EC 136)");
    static const RegimeDescription socialSecurity = describe(
        FazendaChain::SocialSecurity, "Fazenda Pública: benefícios previdenciários (Tema 905, EC 113 e EC 136)");
    switch (chain) {
    case FazendaChain::Servants: return servants;
    case FazendaChain::SocialSecurity: return socialSecurity;
    case FazendaChain::General: break;
    }
    return general;
}

}  // namespace revalor
