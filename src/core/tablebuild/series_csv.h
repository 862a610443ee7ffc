#pragma once
// The official series the index tables are built from, read from small CSV
// files: monthly series ("month,value" with months "yyyy-mm"), the Copom
// Selic target history ("date,value", one row per change) and Brazil's
// currency changes. Values are kept as printed by the source, so a table
// writes exactly the source's digits.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/dates.h"

namespace revalor {

// Reads "yyyy-mm"; nullopt when the text is not such a month.
std::optional<MonthNumber> readIsoMonth(std::string_view text);

// A comma-separated file with a header line: no quoting, empty lines
// ignored, CR LF or LF line ends.
struct CsvFile {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // Column of a header name; fails when the file has no such column.
    std::size_t column(std::string_view name, std::string_view fileLabel) const;
};
CsvFile parseCsv(std::string_view text);

// A monthly series: month -> value text as printed (decimal point ".").
struct MonthlySeries {
    std::string name;
    std::map<MonthNumber, std::string> values;

    bool empty() const { return values.empty(); }
    MonthNumber first() const { return values.begin()->first; }
    MonthNumber last() const { return values.rbegin()->first; }
    const std::string* find(MonthNumber m) const;
};

// A change of the Copom Selic target: first day and new target in % a year.
struct TargetChange {
    Date from;
    long double percentPerYear = 0;
};

// A currency taking effect: the month from which courts treat amounts in it,
// its symbol and the number of old units per new one (as printed: "1000",
// "2750", "1").
struct CurrencyChange {
    MonthNumber month = 0;
    std::string symbol;
    std::string oldSymbol;
    std::string oldUnitsPerNew;
};

// The readers fail with a UserError naming the file label and the line when
// a row is malformed: a month or date that cannot be read, a value that is
// not a number, a month or date listed twice or out of order.
MonthlySeries readMonthlySeries(std::string_view text, std::string_view name);
std::vector<TargetChange> readTargetHistory(std::string_view text, std::string_view fileLabel);
std::vector<CurrencyChange> readCurrencyChanges(std::string_view text, std::string_view fileLabel);

// "1.27" -> "1,27": the decimal point of a source value as the tables write it.
std::string withDecimalComma(std::string_view sourceValue);
// A source value as a number; nullopt when it is not "-?digits[.digits]"
// or its number is beyond what a table may hold (kLargestWritableAmount),
// thousands of digits included.
std::optional<long double> readSourceNumber(std::string_view text);

}  // namespace revalor
