/*
 * Keeps the catalogue of interest modes and turns a chosen mode into a percentage, an amount and a
 * line of the statement. A mode's name is its key: findInterestMode gives the descriptor, whose
 * family decides the path. Free and fixed modes get their percentage from a monthly rate in
 * devolvejuro, tabled ones from rate files in tabledPercent. Percentages and amounts travel as
 * formatted text and are read back, so what is printed is what is summed. Amounts also depend on
 * the method's lookup divisor, so the installment's index lookups must come before its interest
 * lines.
 */
#include "core/current/interest_modes.h"

#include <array>
#include <filesystem>

#include "core/interest/daily_rates.h"
#include "core/interest/line_rules.h"
#include "core/interest/primitives.h"
#include "core/interest/rate_sums.h"
#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/tables/table_check.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/text/power.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

using enum InterestKindId;
using enum InterestFamily;
using enum Accumulation;
using enum RateSource;

// The rate comes from the request, so the built-in rate and the rate table stay empty. The values
// are positional and must follow the field order of InterestModeDescriptor.
constexpr InterestModeDescriptor freeMode(std::string_view name, InterestKindId kind, Accumulation acc,
                                          RateSource source, bool prorata) {
    return {name, kind, Free, acc, source, {}, prorata, {}, false, DailyRateRule::None};
}
// The built-in rate is a monthly one even for the modes named by the year: the simple 12% a year
// carries "1", the simple 6% a year "0,5". monthlyRate returns it as it stands, without dividing
// by twelve.
constexpr InterestModeDescriptor fixedMode(std::string_view name, InterestKindId kind, Accumulation acc,
                                           std::string_view rate, bool prorata) {
    return {name, kind, Fixed, acc, BuiltIn, rate, prorata, {}, false, DailyRateRule::None};
}
// Simple, BuiltIn and the empty rate only fill their fields: devolvejuro leaves with "0" for a
// tabled mode before it reads them.
constexpr InterestModeDescriptor tabledMode(std::string_view name, InterestKindId kind,
                                            std::string_view rateTable, bool selic = false) {
    return {name, kind, Tabled, Simple, BuiltIn, {}, false, rateTable, selic, DailyRateRule::None};
}
// A mode of the law of 2024: its rate table is the taxa legal's.
constexpr InterestModeDescriptor dailyMode(std::string_view name, DailyRateRule rule) {
    // The rule is what sends tabledPercent to the day-by-day count; with DailyRateRule::None the
    // same table would be summed by soma2.
    return {name, Moratory, Tabled, Simple, BuiltIn, {}, false, "Taxa legal", false, rule};
}

// Shared by the two Selic modes and by the mode that follows the Selic until the taxa legal
// starts, so one cached file serves them all.
constexpr std::string_view kSelicRateTable = "Selic capitalizada";

// The compound monthly equivalents of 6 % and 12 % a year.
constexpr std::string_view kSixPerYearCompound = "0,486755056534";
constexpr std::string_view kTwelvePerYearCompound = "0,948879293458";

// The moratory list (26 modes) followed by the compensatory list (22), each
// in the order the user sees it.
constexpr std::array kModes{
    freeMode("Juros moratórios simples mensal", Moratory, Simple, Typed, false),
    freeMode("Juros moratórios simples mensal prorata", Moratory, Simple, Typed, true),
    freeMode("Juros moratórios simples anual", Moratory, Simple, TypedYearly, false),
    freeMode("Juros moratórios compostos mensal", Moratory, Compound, Typed, false),
    freeMode("Juros moratórios compostos mensal prorata", Moratory, Compound, Typed, true),
    freeMode("Juros moratórios compostos anual", Moratory, Compound, TypedYearly, false),
    fixedMode("Juros moratórios simples de 0,5% ao mês", Moratory, Simple, "0,5", false),
    fixedMode("Juros moratórios simples de 0,5% ao mês prorata", Moratory, Simple, "0,5", true),
    fixedMode("Juros moratórios simples de 1% ao mês", Moratory, Simple, "1", false),
    fixedMode("Juros moratórios simples de 1% ao mês prorata", Moratory, Simple, "1", true),
    fixedMode("Juros moratórios simples de 6% ao ano", Moratory, Simple, "0,5", false),
    fixedMode("Juros moratórios simples de 12% ao ano", Moratory, Simple, "1", false),
    fixedMode("Juros moratórios compostos de 0,5% ao mês", Moratory, Compound, "0,5", false),
    fixedMode("Juros moratórios compostos de 0,5% ao mês prorata", Moratory, Compound, "0,5", true),
    fixedMode("Juros moratórios compostos de 1% ao mês", Moratory, Compound, "1", false),
    fixedMode("Juros moratórios compostos de 1% ao mês prorata", Moratory, Compound, "1", true),
    fixedMode("Juros moratórios compostos de 6% ao ano", Moratory, Compound, kSixPerYearCompound, false),
    fixedMode("Juros moratórios compostos de 12% ao ano", Moratory, Compound, kTwelvePerYearCompound, false),
    tabledMode("Juros moratórios Selic", Moratory, kSelicRateTable, true),
    tabledMode("Juros JF - Ações Condenatórias em Geral (Devedor não enquadra como Fazenda Pública)", Moratory,
               "JFacaocond1"),
    tabledMode("Juros JF - Ações Condenatórias em Geral (Devedor Fazenda Pública)", Moratory, "JFacaocond2"),
    tabledMode("Juros JF - Benefícios Previdenciários", Moratory, "JFbenprev"),
    tabledMode("Juros JF - Repetição de Indébito Tributário", Moratory, "JFindtrib"),
    tabledMode("Juros JF - Desapropriações Diretas", Moratory, "JFdesapropri"),
    tabledMode("Juros JF - Desapropriações Indiretas", Moratory, "JFdesapropri"),
    tabledMode("Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%", Moratory, "NCcivil"),
    dailyMode("Juros legais: 0,5% ao mês até 10/01/2003, 1% ao mês até 29/08/2024 e taxa legal a partir de "
              "30/08/2024",
              DailyRateRule::CivilCode),
    dailyMode("Juros pela Selic até 29/08/2024 e taxa legal a partir de 30/08/2024", DailyRateRule::SelicThenLegal),
    dailyMode("Juros pela taxa legal (Lei 14.905/2024)", DailyRateRule::LegalOnly),

    freeMode("Juros compensatórios simples mensal", Compensatory, Simple, Typed, false),
    freeMode("Juros compensatórios simples mensal prorata", Compensatory, Simple, Typed, true),
    freeMode("Juros compensatórios simples anual", Compensatory, Simple, TypedYearly, false),
    freeMode("Juros compensatórios compostos mensal", Compensatory, Compound, Typed, false),
    freeMode("Juros compensatórios compostos mensal prorata", Compensatory, Compound, Typed, true),
    freeMode("Juros compensatórios compostos anual", Compensatory, Compound, TypedYearly, false),
    fixedMode("Juros compensatórios simples de 0,5% ao mês", Compensatory, Simple, "0,5", false),
    fixedMode("Juros compensatórios simples de 0,5% ao mês prorata", Compensatory, Simple, "0,5", true),
    fixedMode("Juros compensatórios simples de 1% ao mês", Compensatory, Simple, "1", false),
    fixedMode("Juros compensatórios simples de 1% ao mês prorata", Compensatory, Simple, "1", true),
    fixedMode("Juros compensatórios simples de 6% ao ano", Compensatory, Simple, "0,5", false),
    fixedMode("Juros compensatórios simples de 12% ao ano", Compensatory, Simple, "1", false),
    fixedMode("Juros compensatórios compostos de 0,5% ao mês", Compensatory, Compound, "0,5", false),
    fixedMode("Juros compensatórios compostos de 0,5% ao mês prorata", Compensatory, Compound, "0,5", true),
    fixedMode("Juros compensatórios compostos de 1% ao mês", Compensatory, Compound, "1", false),
    fixedMode("Juros compensatórios compostos de 1% ao mês prorata", Compensatory, Compound, "1", true),
    fixedMode("Juros compensatórios compostos de 6% ao ano", Compensatory, Compound, kSixPerYearCompound, false),
    fixedMode("Juros compensatórios compostos de 12% ao ano", Compensatory, Compound, kTwelvePerYearCompound,
              false),
    tabledMode("Juros compensatórios Selic", Compensatory, kSelicRateTable, true),
    tabledMode("Juros Compensatórios JF - Desapropriações diretas", Compensatory, "JFddirjcomp"),
    tabledMode("Juros Compensatórios JF - Desapropriações indiretas", Compensatory, "JFddirjcomp"),
    tabledMode("Juros Compensatórios de 0,5% ao mês até 10/01/2003 e após esta data 1%", Compensatory,
               "NCcivil"),
};

// Every number text here goes through the current method's reader, which reads an empty text as 0.
// An amount cell nobody filled therefore adds nothing to a total.
long double readNumber(std::string_view text) { return RemovePonto(text, NumberReader::Current); }

// The monthly rate text of a free or fixed mode.
std::string monthlyRate(const InterestModeDescriptor& mode, std::string_view typed) {
    switch (mode.rateSource) {
        case BuiltIn:
            return std::string(mode.builtInRate);
        case Typed:
            return std::string(typed);
        // A yearly rate becomes its monthly equivalent: 12 gives 12 / 12 = 1 for simple interest
        // and (1.12^(1/12) - 1) * 100 = 0.948879293458 for compound. A rate of zero or below skips
        // the conversion and leaves 0.
        case TypedYearly: {
            const long double yearly = readNumber(typed);
            long double monthly = 0;
            if (yearly > 0) {
                monthly = mode.accumulation == Simple
                              ? yearly / 12
                              : (static_cast<long double>(Pot(static_cast<double>(1 + yearly / 100), 1.0 / 12)) -
                                 1) * 100;
            }
            // The rate continues as text, so the digits cut here are lost to the whole period.
            // Twelve decimals match the built-in compound equivalents, which keeps a typed 12% a
            // year in step with the fixed mode.
            return formatfloatx("0.000000000000", monthly);
        }
    }
    return "0";
}

// Installment value as written in a statement cell (bold tags included).
long double cellAmount(const TextGrid& grid, int column, int row) { return readNumber(grid.cell(column, row)); }

// Read at the moment of the call, not kept per line: an index lookup made between the correction
// of an installment and its interest would change the divisor its amounts use.
long double divisorOf(const CurrentMethodCalculation& calc) { return readNumber(calc.divisor.text); }

// The amount of `percent` (a percentage text) on `base`.
std::string amountAt(long double base, std::string_view percent, const CurrentMethodCalculation& calc) {
    // The percentage is the already rounded text that the line prints, so the amount agrees with
    // the percentage the reader sees and not with a more exact one.
    const long double rate = readNumber(percent);
    return interestAmount(rate, base, divisorOf(calc));
}

// Only grows the grid, by as much as the row needs; rows already there, and those below, stay as
// they are.
void ensureRow(TextGrid& grid, int row) {
    if (grid.rowCount() < row + 1) grid.setRowCount(row + 1);
}

Date dateOf(std::string_view text) { return StrToDate(validadata(text)); }

// Asks for the switch of the kind passed in. Callers with a tabled mode pass the mode's own kind,
// which need not be the kind of the line being written.
bool switchedOn(const CurrentMethodRequest& request, InterestKindId kind) {
    return kind == Moratory ? request.CAplicajur : request.CAplicajurcomp;
}

// The name for messages and for the day-by-day stretches; the path that is opened comes from
// tableFilePath.
std::string tableFileName(std::string_view name) { return std::string(name) + ".tab"; }

// A rate file of the data folder, read on its first use in the computation;
// fails naming it.
const IndexTable& rateTable(CurrentMethodCalculation& calc, std::string_view name) {
    // The cache belongs to one computation and is keyed by the table's name. References into a
    // std::map survive later insertions, so a returned table stays valid while other rate files
    // are loaded, as long as the calculation object lives.
    if (const auto known = calc.rateTables.find(name); known != calc.rateTables.end()) return known->second;
    const auto file = tableFilePath(calc.shared.dataFolder, name);
    if (!fileExists(file)) throw UserError("Arquivo de taxas não encontrado: " + tableFileName(name));
    IndexTable table;
    LoadFromFile(file, table);
    // Checked before it is stored: a table refused here by an exception does not enter the cache,
    // and the next use would read the file again.
    checkIndexTable(table, name);
    return calc.rateTables.emplace(std::string(name), std::move(table)).first->second;
}

// The days on which the law of 2024 changed the rates: the Código Civil of
// 2002 in force (1% a month) and the taxa legal of Lei 14.905/2024.
const Date kCivilCode2002 = Date::fromYmd(2003, 1, 11);
// First day at the new rate, not the last at the old one: 29/08/2024 still counts under the
// earlier stretch.
const Date kLegalRateStart = Date::fromYmd(2024, 8, 30);

// The percentage of a mode of the law of 2024 from `start` to `end`
// (excluded), day by day. The Selic months are read from `selic`, the taxa
// legal from `legal`.
long double lawOf2024Percent(const InterestModeDescriptor& mode, const IndexTable& selic, const IndexTable& legal,
                             Date start, Date end) {
    // A stretch holds its first day, a fixed monthly rate, a table or null, and the file name.
    // With a table the fixed rate is left at 0. It keeps a pointer to the table, so both tables
    // must outlive the count.
    const DailyRateStretch legalRate{kLegalRateStart, 0, &legal, tableFileName(mode.rateTable)};
    std::vector<DailyRateStretch> stretches;
    switch (mode.daily) {
        // Stretches are listed by ascending start, the first from a default Date. From 01/01/2003
        // to 21/01/2003, end excluded, the days 1 to 10 fall under 0.5% a month and the days 11 to
        // 20 under 1%.
        case DailyRateRule::CivilCode:
            stretches = {{Date{}, 0.5L, nullptr, {}}, {kCivilCode2002, 1, nullptr, {}}, legalRate};
            break;
        case DailyRateRule::SelicThenLegal:
            stretches = {{Date{}, 0, &selic, tableFileName(kSelicRateTable)}, legalRate};
            break;
        // The single stretch starts on 30/08/2024, with none for earlier days. None is listed only
        // to complete the switch: tabledPercent calls this function for the other rules alone.
        case DailyRateRule::LegalOnly:
        case DailyRateRule::None:
            stretches = {legalRate};
            break;
    }
    return dailyRatePercent(stretches, start, end);
}

}  // namespace

// Binds the request's moratory fields to the roles the shared code uses. The order is that of
// InterestKind's fields, and swapping two flags or two texts would still compile. The periods grid
// is written through the result, so the request must outlive it.
InterestKind moratoryKind(CurrentMethodRequest& r) {
    return {Moratory,         "moratórios", r.CAplicajur, r.Cjurmor,  r.Ejurmor,
            r.Cdataunicajur, r.CJurosVencimento, r.STJuros,    r.Dateini1, r.Datefinal1};
}

// The same roles in the same order as moratoryKind, filled from the compensatory fields; a field
// added to one must be added to the other.
InterestKind compensatoryKind(CurrentMethodRequest& r) {
    return {Compensatory,         "compensatórios",       r.CAplicajurcomp, r.Cjurcomp,     r.Ejurcomp,
            r.Cdataunicajurcomp, r.CJurosVencimentocomp, r.STJuroscomp,    r.Dateini1comp, r.Datefinal1comp};
}

// The match is exact, accents and punctuation included, so changing a caption in the catalogue
// orphans requests that hold the old text. Unknown names give null, which callers treat as no
// interest. The pointer refers to static data and stays valid.
const InterestModeDescriptor* findInterestMode(std::string_view name) {
    for (const auto& mode : kModes)
        if (mode.name == name) return &mode;
    return nullptr;
}

// Keeps the catalogue's order, which is the order of the user's list. The views point to string
// literals and do not expire.
std::vector<std::string_view> interestModeNames(InterestKindId kind) {
    std::vector<std::string_view> names;
    for (const auto& mode : kModes)
        if (mode.kind == kind) names.push_back(mode.name);
    return names;
}

// Total percentage of a free or fixed mode for the whole period, not a monthly rate. Tabled and
// unknown modes give "0" here; tabledPercent handles the former.
std::string devolvejuro(const CurrentMethodRequest& request, std::string_view dataini, std::string_view datafim,
                        std::string_view modeName) {
    const InterestModeDescriptor* mode = findInterestMode(modeName);
    if (mode == nullptr || mode->family == Tabled) return "0";
    const std::string from = validadata(dataini);
    const std::string to = validadata(datafim);
    // The typed rate is chosen by the mode's own kind. Fixed modes receive it too, but monthlyRate
    // ignores it for them.
    const std::string rate = monthlyRate(*mode, mode->kind == Moratory ? request.Ejurmor : request.Ejurcomp);
    const long double percent = mode->accumulation == Simple
                                    ? readNumber(jurosN(rate, from, to, mode->prorata))
                                    : JuroCompostoN(rate, from, to, mode->prorata);
    // Rounds to two decimals, and amounts are computed from this text: a total of 5.8301 goes on
    // as 5.83. More decimals would change amounts, not just the display.
    return formatfloatx("0.00", percent);
}

// Row i of SValores holds the installment, row 1 of the periods grid the interest period. When
// either date is not filled in the result is empty, so periodStartDate is not asked to work on a
// missing date.
std::string interestStartDate(const CurrentMethodRequest& request, const InterestKind& kind, int i) {
    const std::string& due = request.SValores.cell(0, i);
    const std::string& initial = kind.periods.cell(0, 1);
    if (!checkinteiro(due) || !checkinteiro(initial)) return {};
    return periodStartDate(due, initial, kind.firstInstallmentDate, kind.oneMonthLater);
}

// Writes the line at row ix + 1 and returns tot3 plus its amount. The base is column 6 of row
// marcax, the installment itself. An installment not marked "Sim", or a kind that does not apply,
// returns tot3 before the grid is touched.
long double calcjurmoratorios(CurrentMethodCalculation& calc, const InterestKind& kind, int ix, int i,
                              int marcax, long double tot3) {
    CurrentMethodRequest& request = calc.request;
    const std::string start = interestStartDate(request, kind, i);
    if (request.SValores.cell(3, i) != "Sim" || !kind.applies) return tot3;

    TextGrid& smes = request.Smes;
    const int row = ix + 1;
    // Resets the percentage cell that the label of an installment due after the period prints a
    // few lines below.
    kind.periods.setCell(2, 1, "0");
    ensureRow(smes, row);

    const std::string& mode = kind.mode;
    const std::string periodEnd = kind.periods.cell(1, 1);
    // For a tabled mode this is just "0"; tabx later replaces the label built with it.
    const std::string percent = devolvejuro(request, start, periodEnd, mode);
    const std::string& due = request.SValores.cell(0, i);

    // An installment due after the period counts nothing unless every
    // installment counts from the first one.
    const bool dueAfterPeriod = checkinteiro(due) && checkinteiro(periodEnd) && dateOf(due) > dateOf(periodEnd);
    if (dueAfterPeriod && !kind.firstInstallmentDate)
        smes.setCell(0, row, "<b>" + mode + " de: </b>" + kind.periods.cell(2, 1) + "% (0,00)");
    else
        smes.setCell(0, row, "<b>" + mode + " de: " + start + " a " + periodEnd + " (" + percent + "%)");

    // Both kinds of interest are charged on the same installment row, so the compensatory line
    // does not take interest on the moratory one.
    const long double base = cellAmount(smes, 6, marcax);
    const InterestModeDescriptor* descriptor = findInterestMode(mode);
    if (descriptor != nullptr) {
        // A free or fixed mode writes an amount only on a line of its own kind. A tabled mode is
        // tested against the switch of its kind instead.
        const bool ownKind = descriptor->kind == kind.id;
        if (ownKind && descriptor->family == Fixed) {
            smes.setCell(6, row, amountAt(base, percent, calc));
        } else if (ownKind && descriptor->family == Free) {
            // Rewrites the label to add the rate the user typed, which a fixed mode already states
            // in its name.
            smes.setCell(0, row, "<b>" + mode + " de " + kind.typedRate + "% de: " + start + " a " + periodEnd + " (" +
                                     percent + "%)");
            smes.setCell(6, row, amountAt(base, percent, calc));
        } else if (descriptor->family == Tabled && switchedOn(request, descriptor->kind)) {
            // Rewrites both the label and the amount of this same row, with its own start date and
            // percentage.
            tabx(calc, kind, ix, i, marcax, *descriptor);
        }
    }
    // Adds the amount read back from the cell, rounded as printed, so the total equals the sum of
    // the visible lines.
    return tot3 + cellAmount(smes, 6, row);
}

// On entry cursor is the last row in use, and on return the last interest row. With cursor at 4
// and both switches on, the lines go to rows 5 and 6 and cursor ends at 6. It moves only with a
// written line, so a switched-off kind leaves no gap.
long double addInterestLines(CurrentMethodCalculation& calc, const InterestKind& moratory,
                             const InterestKind& compensatory, int i, int installmentRow, int& cursor) {
    const CurrentMethodRequest& r = calc.request;
    const bool interest = r.SValores.cell(3, i) == "Sim";
    long double total = 0;
    if (interest && r.CAplicajur) {
        total = calcjurmoratorios(calc, moratory, cursor, i, installmentRow, total);
        ++cursor;
    }
    if (interest && r.CAplicajurcomp) {
        total = calcjurmoratorios(calc, compensatory, cursor, i, installmentRow, total);
        ++cursor;
    }
    return total;
}

std::string tabledPercent(CurrentMethodCalculation& calc, const InterestModeDescriptor& mode, const std::string& from,
                          const std::string& to) {
    // The interest-rate table takes the mode's table afresh for every line
    // (the tabled sum writes the mode's special months into it), or, for
    // the Selic-then-taxa-legal mode, the Selic table; the law of 2024 modes
    // read the taxa legal from the mode's table.
    static const IndexTable kNoRates;
    // A reference to the shared table, so the assignments below copy the cached rates into it.
    // What the sum writes there stays out of the cache, and the next line starts again from the
    // file's values.
    IndexTable& rates = calc.shared.Sselic;
    if (mode.daily == DailyRateRule::SelicThenLegal) rates = rateTable(calc, kSelicRateTable);
    if (mode.daily == DailyRateRule::None) rates = rateTable(calc, mode.rateTable);
    // The other two daily rules leave the shared table as the previous line left it, which does no
    // harm because lawOf2024Percent reads the Selic only for its own rule. The empty table merely
    // gives the reference something to bind to.
    const IndexTable& legalRates = mode.daily == DailyRateRule::None ? kNoRates : rateTable(calc, mode.rateTable);
    // A mode of the law of 2024 counts day by day, with four decimals.
    if (mode.daily != DailyRateRule::None)
        return formatfloatx("#,##0.0000",
                            lawOf2024Percent(mode, rates, legalRates, StrToDate(from), StrToDate(to)));
    // Both kinds' initial dates are passed whichever kind is being computed.
    const InterestStartDates startDates{calc.request.Dateini1, calc.request.Dateini1comp};
    return mode.selic ? somaselic(rates, from, to) : soma2(rates, from, to, mode.name, startDates);
}

// The percentage without a statement line, under the same choices as calcjurmoratorios: free and
// fixed modes must match the kind, tabled ones need their own kind's switch on. It does not look
// at kind.applies, so the caller decides that.
std::string modePercent(CurrentMethodCalculation& calc, const InterestKind& kind, const std::string& from,
                        const std::string& to) {
    const InterestModeDescriptor* mode = findInterestMode(kind.mode);
    if (mode == nullptr) return "0";
    if (mode->family != Tabled) return mode->kind == kind.id ? devolvejuro(calc.request, from, to, kind.mode) : "0";
    return switchedOn(calc.request, mode->kind) ? tabledPercent(calc, *mode, from, to) : "0";
}

// Lets code outside this file price a percentage with the same divisor and rounding as the
// statement's own lines.
std::string interestOn(long double base, std::string_view percent, const CurrentMethodCalculation& calc) {
    return amountAt(base, percent, calc);
}

void tabx(CurrentMethodCalculation& calc, const InterestKind& kind, int ix, int i, int marcax,
          const InterestModeDescriptor& mode) {
    CurrentMethodRequest& request = calc.request;
    std::string due = validadata(request.SValores.cell(0, i));
    std::string initial = validadata(kind.initialDate);
    const std::string periodEnd = validadata(kind.finalDate);
    // The shift comes before the first-installment choice so that due takes the shifted initial
    // date. In the opposite order due would be moved from the unshifted date by a separate step.
    if (kind.oneMonthLater) {
        due = oneMonthAfter(due);
        initial = oneMonthAfter(initial);
    }
    if (kind.firstInstallmentDate) due = initial;

    // Interest starts at the later of the two dates. With due 10/03/2010 and initial 05/04/2010 it
    // starts on 05/04/2010; equal dates count as starting from the due date.
    const bool fromInitial = StrToDate(due) < StrToDate(initial);
    const std::string& start = fromInitial ? initial : due;
    // Computed from the real start date, even where the label below shows another day.
    const std::string percent = tabledPercent(calc, mode, start, periodEnd);

    TextGrid& smes = request.Smes;
    const int row = ix + 1;
    ensureRow(smes, row);
    const long double base = cellAmount(smes, 6, marcax);
    // The law of 2024 modes show the real start date; the others, from the
    // due date, the day typed as the initial date.
    const std::string shown = mode.daily == DailyRateRule::None && !fromInitial
                                  ? kind.initialDate.substr(0, 3) + unidata(due, 4, 10)
                                  : start;
    smes.setCell(0, row, "<b>" + std::string(mode.name) + " de: " + shown + " a " + periodEnd + ": </b>" + percent + "%");
    // Column 6 is what calcjurmoratorios reads back into the running total, so it must be written
    // before returning.
    smes.setCell(6, row, amountAt(base, percent, calc));
}

}  // namespace revalor
