/*
 * Builds the index and rate tables from the series found in a folder and writes them to a data
 * folder. readSeriesFolder fills a SeriesSet with whatever files exist, buildTables runs each
 * recipe over it, and writeDataFolder saves the result. A builder returns an Outcome, either a
 * table or a reason for refusal, so a missing series or month costs only the tables that need it.
 * The recipes and Outcomes use the series through pointers or references, so the SeriesSet must
 * stay in place while the tables are built. Build order is also the order of the catalogue file.
 */
#include "core/tablebuild/table_builder.h"

#include <algorithm>

#include "core/io/files.h"
#include "core/tablebuild/composed_rate_tables.h"
#include "core/tables/tab_file.h"
#include "core/text/user_error.h"

namespace revalor {
namespace fs = std::filesystem;

namespace {

// Rate tables hold monthly rates in percent that the interest modes sum
// simply, which is what the "acumulado" kind means.
constexpr const char* kRateTableKind = "acumulado";
constexpr const char* kRateKindLabel = "taxas de juros mensais em %, somadas (tabela de juros)";

// A table made from one monthly series.
struct SeriesTableRecipe {
    const char* name;
    const char* file;
    const char* kind;
    const char* kindLabel;
    const char* source;
    bool withCurrency;   // currency name in column 2
    bool withDivisor;    // currency divisor in column 3, in the month of a cut
    bool inCatalogue;
    const char* usedBy = "";
};

constexpr const char* kPercentualLabel = "percentual (variação mensal em %, composta)";

// Catalogue order: INPC first, then IPCA-E, IPCA, IGP-M, IGP-DI, TJSP, Selic.
const SeriesTableRecipe kCatalogueTables[] = {
    {"INPC", series_files::kInpc, "percentual", kPercentualLabel, "IBGE, INPC (BCB SGS 188)", true, true, true},
    {"IPCA-E", series_files::kIpcaE, "percentual", kPercentualLabel,
     "IBGE, IPCA-E (BCB SGS 10764); desde 05/2000 igual ao IPCA-15", true, true, true},
    {"IPCA", series_files::kIpca, "percentual", kPercentualLabel, "IBGE, IPCA (BCB SGS 433)", true, true, true},
    {"IGP-M", series_files::kIgpm, "percentual", kPercentualLabel, "FGV, IGP-M (BCB SGS 189)", true, true, true},
    {"IGP-DI", series_files::kIgpdi, "percentual", kPercentualLabel, "FGV, IGP-DI (BCB SGS 190)", true, true, true},
    {"Tabela Prática TJSP", series_files::kTjsp, "moeda",
     "moeda (fator do mês na moeda do mês; valor / fator(D) × fator(T))",
     "Tribunal de Justiça de São Paulo, Tabela Prática para Cálculo de Atualização Monetária dos Débitos "
     "Judiciais (edição atual, com 10,14% em fev/1989)",
     true, false, true},
    {"Selic - tributos federais", series_files::kSelic, "acumulado",
     "acumulado (Selic dos meses entre o vencimento e o pagamento somada, mais 1% no mês do pagamento)",
     "Banco Central do Brasil, Selic acumulada no mês (BCB SGS 4390)", true, false, true},
};

// Draws on the same series as the federal tax table above, but as a plain two-column rate table
// outside the catalogue.
const SeriesTableRecipe kSelicRates = {"Selic capitalizada", series_files::kSelic, kRateTableKind, kRateKindLabel,
                                     "Banco Central do Brasil, Selic acumulada no mês (BCB SGS 4390)", false,
                                     false, false};
const SeriesTableRecipe kTaxaLegal = {"Taxa legal", series_files::kTaxaLegal, kRateTableKind, kRateKindLabel,
                                    "Banco Central do Brasil, taxa legal da Lei 14.905/2024 e da Resolução CMN "
                                    "5.171/2024 (BCB SGS 29543)",
                                    false, false, false};
// The TR of the period that starts on the first day of each month, with the
// four decimals the Central Bank prints; the labour regime compounds it as
// the TRD of the months before the suit.
const SeriesTableRecipe kTrRates = {"TR", series_files::kTr, kRateTableKind,
                                  "taxas mensais em % (tabela de juros), compostas mês a mês (TRD)",
                                  "Banco Central do Brasil, TR do período iniciado no primeiro dia do mês (BCB SGS "
                                  "7811; SGS 226 no dia 1)",
                                  false, false, false,
                                  "regime trabalhista: juros da fase anterior ao ajuizamento (TRD, ADC 58)"};

// Where a composed table's rates come from, by the sources it draws on.
std::string composedSource(const ComposedRateTable& rule) {
    if (rule.name == "NCcivil")
        return "taxas fixas do Código Civil de 1916 (0,5% ao mês) e do Código Civil de 2002, em vigor em "
               "11/01/2003 (1% ao mês)";
    bool selic = false;
    bool savings = false;
    // Both flags are collected before any text is added, so a source used by several segments is
    // named once, and Selic comes before savings whatever the order of the segments.
    for (const RateSegment& segment : rule.segments) {
        selic = selic || segment.source == RateSource::Selic;
        savings = savings || segment.source == RateSource::SavingsInterest;
    }
    std::string text = "composta mês a mês pela regra da Justiça Federal";
    if (!selic && !savings) text += " (taxas fixas)";
    if (selic) text += "; Selic: Banco Central do Brasil, BCB SGS 4390";
    if (savings)
        text += "; juros da poupança: meta Selic do Copom (BCB SGS 432), conferida com a poupança regra nova "
                "(BCB SGS 195) e a TR (BCB SGS 7811/226)";
    return text;
}

std::string csvName(const std::string& file) { return file + ".csv"; }

std::string missingSeries(const std::string& file) { return "falta a série " + csvName(file); }

std::string missingMonths(const std::string& file, const std::vector<MonthNumber>& months) {
    return "faltam meses da série " + csvName(file) + ": " + monthRangesText(months);
}

// The currency in force in a month and, in the month a new currency takes
// effect with a cut, the number of old units per new one.
struct Currency {
    std::string symbol;
    std::string divisor;
};

// Walks the changes up to the month asked for, so they must be ascending, as readCurrencyChanges
// ensures. Before the first change the answer is that change's old symbol; with no changes at all
// the symbol is empty.
Currency currencyIn(const std::vector<CurrencyChange>& changes, MonthNumber month) {
    Currency currency{changes.empty() ? std::string() : changes.front().oldSymbol, {}};
    for (const CurrencyChange& change : changes) {
        if (change.month > month) break;
        currency.symbol = change.symbol;
        // A ratio of 1 renames the currency without cutting amounts, so it gives no divisor.
        const bool cut = readSourceNumber(change.oldUnitsPerNew).value_or(1) != 1;
        // Assigned at every change passed, which clears the divisor of an earlier one. With a
        // change in 07/1994 and a ratio of "2750", July 1994 gives "2750" and August 1994 an empty
        // text, while the symbol stays in force.
        currency.divisor = change.month == month && cut ? change.oldUnitsPerNew : std::string();
    }
    return currency;
}

// Both ends are included; with from after to there is nothing to check and the result is empty.
std::vector<MonthNumber> gapsOf(const MonthlySeries& series, MonthNumber from, MonthNumber to) {
    std::vector<MonthNumber> gaps;
    for (MonthNumber m = from; m <= to; ++m)
        if (series.find(m) == nullptr) gaps.push_back(m);
    return gaps;
}

// Either table is set or reason says why not; add tells the two apart by table alone.
struct Outcome {
    std::optional<BuiltTable> table;
    std::string reason;
};

Outcome refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

// Makes one row per month of a single series, below a first row that holds the kind. Absent data
// is returned as a refusal instead of thrown, so buildTables can go on with the other tables.
Outcome buildSeriesTable(const SeriesTableRecipe& recipe, const SeriesSet& set) {
    const MonthlySeries* series = set.series(recipe.file);
    if (series == nullptr || series->empty()) return refuse(missingSeries(recipe.file));
    if (recipe.withCurrency && !set.currencies) return refuse(missingSeries(series_files::kCurrencies));
    // Checked from the series' own first month to its last, so a hole in the middle refuses the
    // table, while a series that merely starts late or ends early is accepted. After this the rows
    // below are consecutive months.
    const auto gaps = gapsOf(*series, series->first(), series->last());
    if (!gaps.empty()) return refuse(missingMonths(recipe.file, gaps));

    const int columns = recipe.withCurrency ? 4 : 2;
    // One row more than the months, for the kind in row 0. setCell takes the column first, then
    // the row.
    TextGrid grid(columns, static_cast<int>(series->values.size()) + 1);
    grid.setCell(0, 0, recipe.kind);
    int row = 1;
    for (const auto& [month, value] : series->values) {
        grid.setCell(0, row, monthText(month));
        grid.setCell(1, row, withDecimalComma(value));
        if (recipe.withCurrency) {
            const Currency currency = currencyIn(*set.currencies, month);
            grid.setCell(2, row, currency.symbol);
            // Without withDivisor the fourth column exists but is not written.
            if (recipe.withDivisor) grid.setCell(3, row, currency.divisor);
        }
        ++row;
    }
    return {BuiltTable{recipe.name, recipe.kindLabel, recipe.source, recipe.inCatalogue, IndexTable(std::move(grid)),
                       recipe.usedBy},
            {}};
}

// A percentual table joined from two stretches at the month the law of 2024
// changed the index (Lei 14.905/2024: IPCA from 09/2024): the months before
// take the `before` series (or 0 when it is null, from `zeroFrom` on), the
// months from `switchMonth` on take the `after` series. The table runs to
// the last month of `after`, or of its first stretch while `after` has no
// month past the switch yet.
struct SplicedTableRecipe {
    const char* name;
    const char* before;  // nullptr: 0 every month
    const char* after;
    MonthNumber zeroFrom;
    MonthNumber switchMonth;
    const char* composition;
    const char* source;
};

const MonthNumber kLawOf2024Index = monthNumber(2024, 9);

const SplicedTableRecipe kSplicedTables[] = {
    {"INPC e IPCA (Lei 14.905-2024)", series_files::kInpc, series_files::kIpca, 0, kLawOf2024Index,
     "INPC até 08/2024 e IPCA a partir de 09/2024",
     "IBGE, INPC (BCB SGS 188) até 08/2024 e IPCA (BCB SGS 433) a partir de 09/2024, como manda o art. 389, "
     "parágrafo único, do Código Civil (Lei 14.905/2024)"},
    {"IPCA a partir de 09-2024 (Selic antes)", nullptr, series_files::kIpca, monthNumber(1994, 7),
     kLawOf2024Index,
     "0 em todos os meses até 08/2024 (a Selic dos juros já inclui a correção) e IPCA a partir de 09/2024; "
     "para os juros pela Selic até 29/08/2024 e taxa legal a partir de 30/08/2024",
     "IBGE, IPCA (BCB SGS 433) a partir de 09/2024 (Lei 14.905/2024); até 08/2024 a correção está na Selic "
     "(STJ, REsp 2.199.164, Tema 1.368)"},
};

// Works out the last month of each stretch, refuses if either stretch has a hole, then fills one
// grid month by month. The order matters: the filling loop writes 0,00 for a month without a
// value, so holes must have been refused before it.
Outcome buildSplicedTable(const SplicedTableRecipe& recipe, const SeriesSet& set) {
    if (!set.currencies) return refuse(missingSeries(series_files::kCurrencies));
    const MonthlySeries* after = set.series(recipe.after);
    if (after == nullptr || after->empty()) return refuse(missingSeries(recipe.after));
    const MonthlySeries* before = recipe.before == nullptr ? nullptr : set.series(recipe.before);
    if (recipe.before != nullptr && (before == nullptr || before->empty())) return refuse(missingSeries(recipe.before));

    // zeroFrom counts only when there is no first series; otherwise that series' own first month
    // opens the table.
    const MonthNumber first = before != nullptr ? before->first() : recipe.zeroFrom;
    // The first stretch ends at the latest in the month before the switch, 08/2024 for a switch in
    // 09/2024. It ends sooner if its series does, or, for a stretch of zeros, if no series in the
    // set reaches that far.
    MonthNumber lastBefore = recipe.switchMonth - 1;
    if (before != nullptr) lastBefore = std::min(lastBefore, before->last());
    else if (const auto newest = set.newestMonth()) lastBefore = std::min(lastBefore, *newest);
    // If the second series ends before the switch it gives no rows, and the table stops with the
    // first stretch. Otherwise it runs to that series' last month.
    const MonthNumber last = after->last() >= recipe.switchMonth ? after->last() : lastBefore;
    if (before != nullptr) {
        if (const auto gaps = gapsOf(*before, first, lastBefore); !gaps.empty())
            return refuse(missingMonths(recipe.before, gaps));
        // Covers a first series that stops short while the second goes on. If it ends in 06/2024
        // and the other reaches 12/2024, the search above finds no hole up to June, so the join is
        // refused here, naming 07/2024.
        if (last >= recipe.switchMonth && lastBefore < recipe.switchMonth - 1)
            return refuse(missingMonths(recipe.before, {lastBefore + 1}));
    }
    // Only the months from the switch on are examined: a hole in the second series before it does
    // no harm, since those months are not read.
    if (last >= recipe.switchMonth)
        if (const auto gaps = gapsOf(*after, recipe.switchMonth, last); !gaps.empty())
            return refuse(missingMonths(recipe.after, gaps));

    // Both ends count as months and one row is added for the kind: 07/1994 to 09/1994 gives 2 + 2
    // = 4 rows.
    TextGrid grid(4, last - first + 2);
    grid.setCell(0, 0, "percentual");
    int row = 1;
    for (MonthNumber m = first; m <= last; ++m, ++row) {
        // Stays null only in a stretch of zeros, since holes in either series were refused above;
        // that is what makes the 0,00 below correct.
        const std::string* value = nullptr;
        if (m >= recipe.switchMonth) value = after->find(m);
        else if (before != nullptr) value = before->find(m);
        const Currency currency = currencyIn(*set.currencies, m);
        grid.setCell(0, row, monthText(m));
        grid.setCell(1, row, value != nullptr ? withDecimalComma(*value) : std::string("0,00"));
        grid.setCell(2, row, currency.symbol);
        grid.setCell(3, row, currency.divisor);
    }
    return {BuiltTable{recipe.name, std::string(kPercentualLabel) + "; " + recipe.composition, recipe.source, true,
                       IndexTable(std::move(grid)), {}},
            {}};
}

// What the composed tables draw on, worked out once for all of them.
struct ComposedInputs {
    std::optional<MonthNumber> first;   // the month before the oldest series month
    std::optional<MonthNumber> newest;  // the fixed rates run to here
    const MonthlySeries* selic = nullptr;
    // Savings interest: available to `savingsLast`, or the reason why not.
    std::optional<MonthNumber> savingsLast;
    std::string savingsRefusal;
};

// Runs the savings check a single time and keeps its result, so each rule that uses savings
// interest gets the same answer. The selic pointer leads into the set, which must outlive the
// result.
ComposedInputs composedInputs(const SeriesSet& set) {
    ComposedInputs in;
    // One month before the oldest series, so that every month any shipped
    // index covers is summed (the sums never read a table's first row).
    if (const auto oldest = set.oldestMonth()) in.first = *oldest - 1;
    in.newest = set.newestMonth();
    in.selic = set.series(series_files::kSelic);
    // An empty series is treated like an absent one, so buildComposedTable needs only the null
    // test before it calls last().
    if (in.selic != nullptr && in.selic->empty()) in.selic = nullptr;

    const MonthlySeries* savings = set.series(series_files::kSavingsNewRule);
    const MonthlySeries* tr = set.series(series_files::kTr);
    // The savings check needs all three inputs, and the first one absent gives the reason.
    // savingsLast is set only on the last path, so wherever it has a value the target history is
    // present and not empty.
    if (!set.selicTarget || set.selicTarget->empty()) {
        in.savingsRefusal = missingSeries(series_files::kSelicTarget);
    } else if (savings == nullptr || savings->empty()) {
        in.savingsRefusal = missingSeries(series_files::kSavingsNewRule);
    } else if (tr == nullptr || tr->empty()) {
        in.savingsRefusal = missingSeries(series_files::kTr);
    } else {
        // Every month of the new-rule savings series is checked against the
        // rate the target gives; the interest runs to its last month.
        const MonthNumber from = std::max(monthNumber(2012, 5), savings->first());
        const SavingsCheck check = checkSavingsInterest(*set.selicTarget, *savings, *tr, from, savings->last());
        // Missing months are reported ahead of mismatched ones, and a single month of either kind
        // withholds savings interest from every table that uses it.
        if (!check.missing.empty()) {
            in.savingsRefusal = "faltam meses da poupança (regra nova), da TR ou da meta Selic: " +
                                monthRangesText(check.missing);
        } else if (!check.mismatched.empty()) {
            in.savingsRefusal =
                "os juros da poupança calculados pela meta Selic não conferem com a poupança (regra nova) em: " +
                monthRangesText(check.mismatched);
        } else {
            in.savingsLast = savings->last();
        }
    }
    return in;
}

// Lays the segments of a rule end to end, one row per month, in the order the rule lists them.
// Months without a value are gathered over all segments first, so the refusal can name them
// together.
Outcome buildComposedTable(const ComposedRateTable& rule, const SeriesSet& set, const ComposedInputs& in) {
    if (!in.first || !in.newest) return refuse("nenhuma série mensal encontrada");
    // The table ends where the source of its open last stretch ends.
    MonthNumber end = *in.newest;
    // Settles availability before anything is read. The code below follows in.selic and
    // in.savingsLast without testing them again, and relies on this loop for that.
    for (const RateSegment& segment : rule.segments) {
        if (segment.source == RateSource::Selic && in.selic == nullptr) return refuse(missingSeries(series_files::kSelic));
        if (segment.source == RateSource::SavingsInterest && !in.savingsLast) return refuse(in.savingsRefusal);
    }
    // Takes the last segment as the one that sets the end, so a rule must have at least one. When
    // it is a fixed rate, the end stays at the newest month of any series.
    const RateSegment& open = rule.segments.back();
    if (open.source == RateSource::Selic) end = in.selic->last();
    if (open.source == RateSource::SavingsInterest) end = *in.savingsLast;

    std::vector<std::pair<MonthNumber, std::string>> rows;
    std::vector<MonthNumber> missingSelic;
    std::vector<MonthNumber> missingSavings;
    for (const RateSegment& segment : rule.segments) {
        // A segment without a start begins at in.first, and one without an end runs to the end
        // found above.
        const MonthNumber from = segment.from.value_or(*in.first);
        const MonthNumber to = segment.to.value_or(end);
        // Applies to an open segment that would start after its source ends. If it starts in
        // 09/2024 and the source stops in 07/2024, there is no month to write and the table is
        // refused, not silently cut short.
        if (!segment.to && to < from) {
            const std::string file = segment.source == RateSource::Selic ? series_files::kSelic
                                                                         : series_files::kSavingsNewRule;
            return refuse("a série " + csvName(file) + " termina em " + monthText(to) + ", antes de " +
                          monthText(from));
        }
        // The end also limits a segment with its own last month, so no row goes past the month at
        // which the table stops.
        for (MonthNumber m = from; m <= std::min(to, end); ++m) {
            switch (segment.source) {
                case RateSource::Fixed:
                    // The fixed rate is copied as the rule writes it, with no change of decimal
                    // point, unlike the Selic values below.
                    rows.emplace_back(m, segment.fixedRate);
                    break;
                case RateSource::Selic:
                    if (const std::string* value = in.selic->find(m)) rows.emplace_back(m, withDecimalComma(*value));
                    else missingSelic.push_back(m);
                    break;
                case RateSource::SavingsInterest:
                    // Months past the last one checked count as missing even if the target history
                    // could give a rate for them, so an unchecked rate does not enter a table.
                    if (m > *in.savingsLast) {
                        missingSavings.push_back(m);
                    } else if (const auto rate = savingsInterestPercent(*set.selicTarget, m)) {
                        rows.emplace_back(m, savingsInterestText(*rate));
                    } else {
                        missingSavings.push_back(m);
                    }
                    break;
            }
        }
    }
    if (!missingSelic.empty()) return refuse(missingMonths(series_files::kSelic, missingSelic));
    if (!missingSavings.empty())
        return refuse("faltam meses dos juros da poupança: " + monthRangesText(missingSavings));

    // Sized only now, because the number of rows is known once the segments have been walked.
    TextGrid grid(2, static_cast<int>(rows.size()) + 1);
    grid.setCell(0, 0, kRateTableKind);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        grid.setCell(0, static_cast<int>(i) + 1, monthText(rows[i].first));
        grid.setCell(1, static_cast<int>(i) + 1, rows[i].second);
    }
    return {BuiltTable{rule.name, std::string(kRateKindLabel) + "; " + rule.composition, composedSource(rule),
                       false, IndexTable(std::move(grid)), rule.usedBy},
            {}};
}

// Puts each recipe in exactly one of the two lists, under the same name. The outcome is taken by
// value so that its table or reason can be moved out.
void add(TableBuild& build, const std::string& name, Outcome outcome) {
    if (outcome.table) build.tables.push_back(std::move(*outcome.table));
    else build.refused.push_back({name, std::move(outcome.reason)});
}

}  // namespace

// The key is the file name without ".csv", as readSeriesFolder stores it. Null means the file was
// not found; a file with a header but no rows gives an empty series instead, so callers test for
// both.
const MonthlySeries* SeriesSet::series(const std::string& file) const {
    const auto it = monthly.find(file);
    return it == monthly.end() ? nullptr : &it->second;
}

// Looks at every monthly series in the set, not only those a given table uses, and skips empty
// ones, which have no first month. Without any month the result is nullopt, and the composed
// tables are refused.
std::optional<MonthNumber> SeriesSet::oldestMonth() const {
    std::optional<MonthNumber> oldest;
    for (const auto& [file, s] : monthly)
        if (!s.empty() && (!oldest || s.first() < *oldest)) oldest = s.first();
    return oldest;
}

std::optional<MonthNumber> SeriesSet::newestMonth() const {
    std::optional<MonthNumber> newest;
    for (const auto& [file, s] : monthly)
        if (!s.empty() && (!newest || s.last() > *newest)) newest = s.last();
    return newest;
}

// An absent file is skipped and shows up later as a refusal of the tables that need it. A file
// that exists but is malformed throws from its reader and ends the whole reading.
SeriesSet readSeriesFolder(const fs::path& folder) {
    SeriesSet set;
    for (const char* file : {series_files::kInpc, series_files::kIpca, series_files::kIpcaE, series_files::kIgpm,
                             series_files::kIgpdi, series_files::kSelic, series_files::kTjsp,
                             series_files::kTaxaLegal, series_files::kSavingsNewRule, series_files::kTr}) {
        const fs::path path = folder / csvName(file);
        if (fileExists(path)) set.monthly.emplace(file, readMonthlySeries(readFileBytes(path), csvName(file)));
    }
    const fs::path target = folder / csvName(series_files::kSelicTarget);
    if (fileExists(target))
        set.selicTarget = readTargetHistory(readFileBytes(target), csvName(series_files::kSelicTarget));
    const fs::path currencies = folder / csvName(series_files::kCurrencies);
    if (fileExists(currencies))
        set.currencies = readCurrencyChanges(readFileBytes(currencies), csvName(series_files::kCurrencies));
    return set;
}

// The order of these calls is the order of build.tables, and so of the catalogue: tables from one
// series first, then the joined ones. The remaining calls add rate tables, which stay outside the
// catalogue.
TableBuild buildTables(const SeriesSet& series) {
    TableBuild build;
    for (const SeriesTableRecipe& recipe : kCatalogueTables) add(build, recipe.name, buildSeriesTable(recipe, series));
    for (const SplicedTableRecipe& recipe : kSplicedTables) add(build, recipe.name, buildSplicedTable(recipe, series));
    add(build, kSelicRates.name, buildSeriesTable(kSelicRates, series));
    // Worked out once before the loop and passed to each rule, as it includes the month-by-month
    // savings check.
    const ComposedInputs inputs = composedInputs(series);
    for (const ComposedRateTable& rule : composedRateTables())
        add(build, rule.name, buildComposedTable(rule, series, inputs));
    add(build, kTaxaLegal.name, buildSeriesTable(kTaxaLegal, series));
    add(build, kTrRates.name, buildSeriesTable(kTrRates, series));
    return build;
}

// Joins runs of consecutive months and expects them in ascending order. For month numbers 5, 6, 7
// and 9, i starts at 5, j advances to 7 and the run is written as "5 a 7"; i then moves to 9,
// which stands alone, giving "5 a 7, 9" with each number shown by monthText. An empty list gives
// an empty text.
std::string monthRangesText(const std::vector<MonthNumber>& months) {
    std::string text;
    for (std::size_t i = 0; i < months.size();) {
        std::size_t j = i;
        while (j + 1 < months.size() && months[j + 1] == months[j] + 1) ++j;
        if (!text.empty()) text += ", ";
        text += monthText(months[i]);
        if (j > i) text += " a " + monthText(months[j]);
        i = j + 1;
    }
    return text;
}

// Writes the tables first, then the list of names, then the notes, so the catalogue follows the
// files it lists. Refused tables get no file and no catalogue entry.
void writeDataFolder(const TableBuild& build, const fs::path& dataFolder) {
    std::error_code ec;
    // With the error code passed in, a failure is reported there rather than as a filesystem
    // exception, and becomes a UserError below. A folder that already exists is no error.
    fs::create_directories(dataFolder, ec);
    if (ec) throw UserError("Não foi possível criar a pasta " + dataFolder.string());
    std::vector<std::string> catalogue;
    for (const BuiltTable& table : build.tables) {
        SaveToFile(tableFilePath(dataFolder, table.name), table.table.grid());
        if (table.inCatalogue) catalogue.push_back(table.name);
    }
    writeTextLines(dataFolder / "tabela.tab", catalogue);
    writeFileAtomically(dataFolder / "LEIAME.md", dataFolderNotes(build));
}

}  // namespace revalor
