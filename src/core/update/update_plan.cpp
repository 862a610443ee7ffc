/*
 * Decides what to ask of the SGS service and turns the answers into an UpdatePlan. sgsRequests
 * expands the fixed series list into requests; the caller fetches them and hands requests and
 * answers, matched by position, to planUpdate. That function parses and joins the answers per
 * series, gathers them in a SeriesSet and has the tables built from it. Errors do not stop the
 * planning: they are collected per series and per table and end up in the plan as failures. No
 * file is written here.
 */
#include "core/update/update_plan.h"

#include <algorithm>
#include <map>

#include "core/tablebuild/sgs_series.h"
#include "core/tablebuild/table_builder.h"
#include "core/text/user_error.h"

namespace revalor {

namespace {

// Brazil's currency changes, the months courts take them from and the
// number of old units per new one. History, not published by the SGS
// service: the update carries it.
constexpr const char* kCurrencyChanges =
    "effective_date,month_used_by_tjsp_table,new_currency,new_symbol,old_currency,old_symbol,old_units_per_new_unit\n"
    "1942-11-01,,Cruzeiro,Cr$,Mil-reis,Rs,1\n"
    "1967-02-13,1967-02,Cruzeiro Novo,NCr$,Cruzeiro,Cr$,1000\n"
    "1970-05-15,1970-06,Cruzeiro,Cr$,Cruzeiro Novo,NCr$,1\n"
    "1986-02-28,1986-03,Cruzado,Cz$,Cruzeiro,Cr$,1000\n"
    "1989-01-16,1989-01,Cruzado Novo,NCz$,Cruzado,Cz$,1000\n"
    "1990-03-16,1990-03,Cruzeiro,Cr$,Cruzado Novo,NCz$,1\n"
    "1993-08-01,1993-08,Cruzeiro Real,CR$,Cruzeiro,Cr$,1000\n"
    "1994-07-01,1994-07,Real,R$,Cruzeiro Real,CR$,2750\n";

// Serves both as a catalogue entry and to recognise the builder's refusal in planUpdate, so it
// must equal the name the builder gives the table.
constexpr const char* kTjspTable = "Tabela Prática TJSP";
constexpr const char* kNotPublished = "não é publicada pelo Banco Central; a tabela atual foi mantida";

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The builder names series by their file; the user knows them by name and
// code.
std::string inUserTerms(std::string reason) {
    for (const SgsSource& source : sgsSources()) reason = replaceAll(reason, source.file + ".csv", source.label);
    return reason;
}

}  // namespace

// A series is known elsewhere by its index in this list: SgsRequest carries it and planUpdate uses
// it as the key of its maps. The list is built once, so the returned reference stays valid.
const std::vector<SgsSource>& sgsSources() {
    static const std::vector<SgsSource> sources = {
        {series_files::kInpc, 188, "INPC (SGS 188)", SgsShape::Monthly, std::nullopt, false},
        {series_files::kIpcaE, 10764, "IPCA-E (SGS 10764)", SgsShape::Monthly, std::nullopt, false},
        {series_files::kIpca, 433, "IPCA (SGS 433)", SgsShape::Monthly, std::nullopt, false},
        {series_files::kIgpm, 189, "IGP-M (SGS 189)", SgsShape::Monthly, std::nullopt, false},
        {series_files::kIgpdi, 190, "IGP-DI (SGS 190)", SgsShape::Monthly, std::nullopt, false},
        {series_files::kSelic, 4390, "Selic acumulada no mês (SGS 4390)", SgsShape::Monthly, std::nullopt, true},
        {series_files::kTr, 7811, "TR (SGS 7811)", SgsShape::Monthly, std::nullopt, false},
        {series_files::kTaxaLegal, 29543, "taxa legal (SGS 29543)", SgsShape::Monthly, std::nullopt, false},
        {series_files::kSavingsNewRule, 195, "poupança, regra nova (SGS 195)", SgsShape::FirstDayOfMonth,
         Date::fromYmd(2012, 5, 4), false},
        {series_files::kSelicTarget, 432, "meta Selic do Copom (SGS 432)", SgsShape::TargetChanges,
         Date::fromYmd(1999, 3, 5), false},
    };
    return sources;
}

// The order in which missing entries are appended to a catalogue; lines already there are not
// rearranged.
const std::vector<std::string>& catalogueOrder() {
    static const std::vector<std::string> order = {"INPC",   "IPCA-E",           "IPCA",
                                                   "IGP-M",  "IGP-DI",           kTjspTable,
                                                   "Selic - tributos federais",
                                                   "INPC e IPCA (Lei 14.905-2024)",
                                                   "IPCA a partir de 09-2024 (Selic antes)"};
    return order;
}

std::vector<SgsRequest> sgsRequests(std::string_view base, Date today) {
    std::vector<SgsRequest> requests;
    const auto& sources = sgsSources();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const SgsSource& source = sources[i];
        // Without a first day the series is asked for in a single request that carries no dates.
        if (!source.firstDay) {
            requests.push_back({i, sgsSeriesUrl(base, source.code), source.label});
            continue;
        }
        // One request per window, all with the same index, which is how planUpdate finds the parts
        // that belong together. The dates in the label tell the user which part is meant.
        for (const DateWindow& window : dateWindows(*source.firstDay, today))
            requests.push_back({i, sgsSeriesUrl(base, source.code, window),
                                source.label + ", " + DateToStr(window.start) + " a " + DateToStr(window.end)});
    }
    return requests;
}

UpdatePlan planUpdate(const std::vector<SgsRequest>& requests, const std::vector<SgsAnswer>& answers, Date today) {
    UpdatePlan plan;
    const auto& sources = sgsSources();

    // The answers of each series, in request order; a series with any
    // failed request is not read at all.
    std::map<std::size_t, std::vector<std::vector<SgsPoint>>> pointsBySource;
    std::map<std::size_t, std::string> failedSources;
    for (std::size_t r = 0; r < requests.size(); ++r) {
        const std::size_t s = requests[r].source;
        // The first reason is kept; later answers of that series are not even parsed.
        if (failedSources.count(s) != 0) continue;
        // A list of answers shorter than the requests is accepted: the requests past its end count
        // as not received.
        const SgsAnswer* answer = r < answers.size() ? &answers[r] : nullptr;
        if (answer == nullptr || !answer->received) {
            failedSources[s] = answer == nullptr || answer->error.empty() ? "série não recebida" : answer->error;
            continue;
        }
        try {
            // Windows are appended in request order. If a later one fails, the earlier ones stay
            // in this map, hence the second look at failedSources before joining.
            pointsBySource[s].push_back(parseSgsJson(answer->body, sources[s].label));
        } catch (const UserError& error) {
            failedSources[s] = error.what();
        }
    }

    SeriesSet set;
    set.currencies = readCurrencyChanges(kCurrencyChanges, "currency_changes.csv");
    // The month of today, used below as the first month to cut from a series that takes complete
    // months only.
    const MonthNumber currentMonth = monthNumber(today.year(), today.month());
    for (const auto& [s, windows] : pointsBySource) {
        if (failedSources.count(s) != 0) continue;
        const SgsSource& source = sources[s];
        try {
            const std::vector<SgsPoint> points = joinWindows(windows, source.label);
            // Thrown inside the try on purpose: the handler below records it as this series'
            // failure and the loop moves on to the next.
            if (points.empty()) throw UserError("Resposta inválida do Banco Central para " + source.label + ": nenhum valor recebido");
            switch (source.shape) {
                case SgsShape::Monthly: {
                    MonthlySeries series = toMonthlySeries(points, source.file, source.label);
                    // The erase runs from the current month to the end: with today in May 2024,
                    // April is the last month that stays.
                    if (source.completeMonthsOnly) series.values.erase(series.values.lower_bound(currentMonth), series.values.end());
                    set.monthly.emplace(source.file, std::move(series));
                    break;
                }
                case SgsShape::FirstDayOfMonth:
                    set.monthly.emplace(source.file, firstDayOfMonthSeries(points, source.file, source.label));
                    break;
                case SgsShape::TargetChanges:
                    // Kept as a history of its own in the set, apart from the monthly series.
                    set.selicTarget = targetHistory(points);
                    break;
            }
        } catch (const UserError& error) {
            failedSources[s] = error.what();
        }
    }
    // The map is ordered by index, so failures appear in the order of the source list. A single
    // one is enough for applyUpdate to write nothing.
    for (const auto& [s, reason] : failedSources)
        plan.failures.push_back({"Série " + sources[s].label, TableOutcome::Failed, reason});

    // Built even when series have failed, so that the tables refused for want of them are reported
    // as well.
    const TableBuild build = buildTables(set);
    for (const BuiltTable& built : build.tables) plan.tables.push_back({built.name, built.table});
    for (const RefusedTable& refused : build.refused) {
        // This refusal is expected and goes to kept, which does not block the update; a refusal of
        // another table becomes a failure and does.
        if (refused.name == kTjspTable) plan.kept.push_back({refused.name, TableOutcome::Kept, kNotPublished});
        else plan.failures.push_back({refused.name, TableOutcome::Failed, inUserTerms(refused.reason)});
    }
    plan.catalogue = catalogueOrder();
    return plan;
}

}  // namespace revalor
