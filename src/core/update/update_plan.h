#pragma once
// What the table updater downloads from the Central Bank's SGS service and
// how the answers become the plan of the update: the series it asks for
// (with the date windows of the daily ones), and the tables built from the
// answers by the table builder, with every download, answer or table that
// failed named. The downloading itself is the caller's.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/dates.h"
#include "core/update/table_update.h"

namespace revalor {

// The service's address when no other is set.
inline constexpr const char* kDefaultSgsBase = "https://api.bcb.gov.br";

enum class SgsShape {
    Monthly,          // one value per month, dated on the first day
    FirstDayOfMonth,  // daily by anniversary day; the first day's value is the month's
    TargetChanges,    // daily; only the days on which the value changes matter
};

struct SgsSource {
    std::string file;   // the series' name in the table builder
    int code = 0;       // SGS series code
    std::string label;  // how the user sees it: "INPC (SGS 188)"
    SgsShape shape = SgsShape::Monthly;
    // Daily series are served at most ten years at a time, from this day.
    std::optional<Date> firstDay;
    // The service publishes the month still running as a partial value:
    // only months before the current one are taken.
    bool completeMonthsOnly = false;
};

// Every series the update asks for.
const std::vector<SgsSource>& sgsSources();

struct SgsRequest {
    std::size_t source = 0;  // index into sgsSources()
    std::string url;
    std::string label;       // what is being fetched, for the progress line
};

// The requests of one update, in order: one per monthly series, one per
// ten-year window (up to `today`) of a daily series.
std::vector<SgsRequest> sgsRequests(std::string_view base, Date today);

// The outcome of one request: the body received, or why nothing usable
// came (connection, HTTP error, time limit).
struct SgsAnswer {
    bool received = false;
    std::string body;
    std::string error;
};

// Reads the answers (index-aligned with `requests`), builds the tables and
// returns the plan: built tables to write, the catalogue order, failures
// (a series that could not be downloaded or read, a table the builder
// refused) and the tables kept because the Central Bank does not publish
// their series (the TJSP table).
UpdatePlan planUpdate(const std::vector<SgsRequest>& requests, const std::vector<SgsAnswer>& answers, Date today);

// The catalogue order of the shipped tables.
const std::vector<std::string>& catalogueOrder();

}  // namespace revalor
