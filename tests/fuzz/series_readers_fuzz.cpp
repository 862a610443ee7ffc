// Feeds arbitrary bytes to the readers of the official series the table
// update downloads (data from the network): the CSV series files and the
// SGS JSON answers, then the monthly series and change histories made from
// them. Each reads the series or stops with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tablebuild/series_csv.h"
#include "core/tablebuild/sgs_series.h"
#include "core/text/user_error.h"
#include "guarded.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    guarded([&] { parseCsv(text); });
    guarded([&] { readMonthlySeries(text, "serie"); });
    guarded([&] { readTargetHistory(text, "meta.csv"); });
    guarded([&] { readCurrencyChanges(text, "moedas.csv"); });
    guarded([&] { readSourceNumber(text); });
    guarded([&] {
        const std::vector<SgsPoint> points = parseSgsJson(text, "SGS 1");
        guarded([&] { toMonthlySeries(points, "serie", "SGS 1"); });
        guarded([&] { firstDayOfMonthSeries(points, "serie", "SGS 1"); });
        guarded([&] { joinWindows({points, points}, "SGS 1"); });
        guarded([&] { targetHistory(points); });
    });
    return 0;
}
