#pragma once
// The Central Bank's SGS time series as the table updater receives them:
// the JSON answer of "<base>/dados/serie/bcdata.sgs.<code>/dados?formato=json"
// (an array of {"data": "dd/mm/yyyy", "valor": "1.23"}) read into dated
// values, and monthly series checked and turned into one value per month.
// Every failure is a UserError whose text names the series.
#include <string>
#include <string_view>
#include <vector>

#include "core/tablebuild/series_csv.h"
#include "core/text/dates.h"

namespace revalor {

// One observation: its date and its value as the Bank printed it, "." as
// decimal point ("0.21", "-0.05", "12").
struct SgsPoint {
    Date date;
    std::string value;
};

// Reads an SGS JSON answer. `seriesLabel` names the series in the messages
// (e.g. "INPC (série 188)"). Fails with "Resposta inválida do Banco Central
// para <label>: <reason>" when the text is not a JSON array of objects each
// with a valid "data" date and a numeric "valor". An empty array (a date
// window without values) is no failure here.
std::vector<SgsPoint> parseSgsJson(std::string_view json, const std::string& seriesLabel);

// A monthly series (dates "01/mm/yyyy"): one value per month, named
// `name` as the table builder knows it. A month given twice or out of
// order fails; a month missing inside the range is left out, for the
// builder to refuse the tables that need it, naming the months.
MonthlySeries toMonthlySeries(const std::vector<SgsPoint>& points, const std::string& name,
                              const std::string& seriesLabel);

// The monthly series of a daily series whose value on the first day of a
// month is that month's (the savings return by anniversary day): the
// points dated on a first day, as toMonthlySeries reads them.
MonthlySeries firstDayOfMonthSeries(const std::vector<SgsPoint>& points, const std::string& name,
                                    const std::string& seriesLabel);

// Joins the answers of consecutive date windows of one daily series: the
// points in ascending date order, a date given twice (window edges) kept
// once when its value is the same. Fails on a date given twice with
// different values.
std::vector<SgsPoint> joinWindows(const std::vector<std::vector<SgsPoint>>& windows, const std::string& seriesLabel);

// The days on which a daily series changes value: the first point and every
// point whose value differs from the one before (the Selic target history).
std::vector<SgsPoint> changePoints(const std::vector<SgsPoint>& daily);
std::vector<TargetChange> targetHistory(const std::vector<SgsPoint>& daily);

// The date windows that cover [first, last] for a series the Bank serves at
// most `years` years at a time: consecutive [start, end] pairs, each end the
// day before start + `years` years, the last one ending at `last`.
struct DateWindow {
    Date start;
    Date end;
};
std::vector<DateWindow> dateWindows(Date first, Date last, int years = 10);

// The address of one series: base (without a final "/") +
// "/dados/serie/bcdata.sgs.<code>/dados?formato=json", with
// "&dataInicial=dd/mm/yyyy&dataFinal=dd/mm/yyyy" when a window is given.
std::string sgsSeriesUrl(std::string_view base, int code);
std::string sgsSeriesUrl(std::string_view base, int code, const DateWindow& window);

}  // namespace revalor
