/*
 * Turns the text of small comma-separated files into monthly series, target changes and currency
 * changes, and stops at a malformed row with a UserError. The three readers follow one path:
 * parseCsv splits the text into header and rows, CsvFile::column finds the needed columns by name,
 * and a loop checks width, month or date, number and order before it stores a row. The order check
 * compares a row with the one stored last, so the input must already be ascending. The month, date
 * and number parsers return nullopt on bad text and leave the message to the caller, which knows
 * the line.
 */
#include "core/tablebuild/series_csv.h"

#include <charconv>
#include <system_error>

#include "core/io/files.h"
#include "core/tables/table_check.h"
#include "core/text/user_error.h"

namespace revalor {

namespace {

[[noreturn]] void failLine(std::string_view fileLabel, std::size_t line, const std::string& what) {
    throw UserError("Arquivo " + std::string(fileLabel) + ", linha " + std::to_string(line) + ": " + what);
}

// A cell quoted in a message: a long one (thousands of digits) is cut.
std::string quotedCell(std::string_view cell) {
    constexpr std::size_t kShown = 40;
    if (cell.size() <= kShown) return "\"" + std::string(cell) + "\"";
    return "\"" + std::string(cell.substr(0, kShown)) + "...\" (" + std::to_string(cell.size()) + " caracteres)";
}

// False for an empty text, so that "5.", ".5" and a lone "-" fail when the digits beside the point
// or after the sign are tested.
bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Empty cells are kept: "a,,b" gives three cells and "a," gives two, the last one empty.
// checkWidth relies on this, since it compares the number of cells with the header's.
std::vector<std::string> splitCommas(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// Reads "yyyy-mm-dd"; nullopt when the text is not such a date.
std::optional<Date> readIsoDate(std::string_view text) {
    // The length is tested first, because the fixed positions read below exist only in a text of
    // ten characters.
    if (text.size() != 10 || text[7] != '-') return std::nullopt;
    const auto month = readIsoMonth(text.substr(0, 7));
    const std::string_view day = text.substr(8, 2);
    if (!month || !allDigits(day)) return std::nullopt;
    const int d = (day[0] - '0') * 10 + (day[1] - '0');
    // The day is checked against its own month: "2023-02-29" arrives here with d = 29 and is
    // refused, as that February has 28 days.
    if (d < 1 || d > DiasPorMes(yearOf(*month), monthOf(*month))) return std::nullopt;
    return Date::fromYmd(yearOf(*month), monthOf(*month), d);
}

// Data lines are numbered as in the file: the header is line 1.
std::size_t fileLine(std::size_t rowIndex) { return rowIndex + 2; }

// A row with more or fewer cells than the header is misread, not short.
void checkWidth(const CsvFile& csv, std::size_t i, std::string_view fileLabel) {
    if (csv.rows[i].size() != csv.header.size())
        failLine(fileLabel, fileLine(i), "número de colunas diferente do cabeçalho");
}

}  // namespace

std::optional<MonthNumber> readIsoMonth(std::string_view text) {
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    const std::string_view y = text.substr(0, 4);
    const std::string_view m = text.substr(5, 2);
    if (!allDigits(y) || !allDigits(m)) return std::nullopt;
    // At most four digits reach std::stoi, so it can neither throw nor overflow.
    const int year = std::stoi(std::string(y));
    const int month = std::stoi(std::string(m));
    if (month < 1 || month > 12 || year < 1) return std::nullopt;
    return monthNumber(year, month);
}

// The match is exact, upper and lower case included, and the leftmost column wins when a name is
// repeated. A text without any line has an empty header, so it fails here instead of passing for a
// series without values.
std::size_t CsvFile::column(std::string_view name, std::string_view fileLabel) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    throw UserError("Arquivo " + std::string(fileLabel) + ": falta a coluna \"" + std::string(name) + "\"");
}

// The first line that is not empty becomes the header. Rows of any width are accepted here; the
// readers compare the widths later, where they can name the file and the line.
CsvFile parseCsv(std::string_view text) {
    CsvFile csv;
    bool first = true;
    for (const std::string& line : splitLines(text)) {
        if (line.empty()) continue;
        if (first) {
            csv.header = splitCommas(line);
            first = false;
        } else {
            csv.rows.push_back(splitCommas(line));
        }
    }
    return csv;
}

// The pointer leads into the map itself: it holds while the series lives and the entry is not
// erased.
const std::string* MonthlySeries::find(MonthNumber m) const {
    const auto it = values.find(m);
    return it == values.end() ? nullptr : &it->second;
}

std::optional<long double> readSourceNumber(std::string_view text) {
    // The sign is taken off this view only; the conversion below reads the full text, sign
    // included.
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '-') digits.remove_prefix(1);
    const std::size_t dot = digits.find('.');
    // Without a point, dot is npos and substr returns the whole text, so "12" and "12.5" share
    // this path.
    const std::string_view whole = digits.substr(0, dot);
    // The shape is tested before the conversion because from_chars would also take "1e5", "inf" or
    // "nan". In "1e5" the 'e' is no digit, so the text is refused here.
    if (!allDigits(whole)) return std::nullopt;
    if (dot != std::string_view::npos && !allDigits(digits.substr(dot + 1))) return std::nullopt;
    // Thousands of digits are beyond any number a table can hold: refused
    // like any other value that is no number, never an exception.
    long double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || !isWritableAmount(value)) return std::nullopt;
    return value;
}

std::string withDecimalComma(std::string_view sourceValue) {
    std::string out(sourceValue);
    for (char& c : out)
        if (c == '.') c = ',';
    return out;
}

MonthlySeries readMonthlySeries(std::string_view text, std::string_view name) {
    const CsvFile csv = parseCsv(text);
    const std::size_t monthColumn = csv.column("month", name);
    const std::size_t valueColumn = csv.column("value", name);
    MonthlySeries series;
    series.name = std::string(name);
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        checkWidth(csv, i, name);
        const auto& row = csv.rows[i];
        if (row.size() <= monthColumn || row.size() <= valueColumn)
            failLine(name, fileLine(i), "linha incompleta");
        const auto month = readIsoMonth(row[monthColumn]);
        if (!month) failLine(name, fileLine(i), "mês inválido " + quotedCell(row[monthColumn]));
        // The number is read only as a test and then dropped. The text itself is stored, so "0.50"
        // keeps its last zero.
        if (!readSourceNumber(row[valueColumn]))
            failLine(name, fileLine(i), "valor inválido " + quotedCell(row[valueColumn]));
        // The test for an empty map must come first, since last() reads the final entry.
        if (!series.values.empty() && *month <= series.last())
            failLine(name, fileLine(i), "mês repetido ou fora de ordem " + monthText(*month));
        series.values.emplace(*month, row[valueColumn]);
    }
    return series;
}

std::vector<TargetChange> readTargetHistory(std::string_view text, std::string_view fileLabel) {
    const CsvFile csv = parseCsv(text);
    const std::size_t dateColumn = csv.column("date", fileLabel);
    const std::size_t valueColumn = csv.column("value", fileLabel);
    std::vector<TargetChange> changes;
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        checkWidth(csv, i, fileLabel);
        const auto& row = csv.rows[i];
        if (row.size() <= dateColumn || row.size() <= valueColumn)
            failLine(fileLabel, fileLine(i), "linha incompleta");
        const auto date = readIsoDate(row[dateColumn]);
        if (!date) failLine(fileLabel, fileLine(i), "data inválida " + quotedCell(row[dateColumn]));
        // Here the number itself is kept, not its text as in the monthly series, because
        // TargetChange holds a long double.
        const auto value = readSourceNumber(row[valueColumn]);
        if (!value) failLine(fileLabel, fileLine(i), "valor inválido " + quotedCell(row[valueColumn]));
        if (!changes.empty() && *date <= changes.back().from)
            failLine(fileLabel, fileLine(i), "data repetida ou fora de ordem " + row[dateColumn]);
        changes.push_back({*date, *value});
    }
    return changes;
}

std::vector<CurrencyChange> readCurrencyChanges(std::string_view text, std::string_view fileLabel) {
    const CsvFile csv = parseCsv(text);
    const std::size_t effectiveColumn = csv.column("effective_date", fileLabel);
    const std::size_t usedColumn = csv.column("month_used_by_tjsp_table", fileLabel);
    const std::size_t symbolColumn = csv.column("new_symbol", fileLabel);
    const std::size_t oldSymbolColumn = csv.column("old_symbol", fileLabel);
    const std::size_t ratioColumn = csv.column("old_units_per_new_unit", fileLabel);
    std::vector<CurrencyChange> changes;
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        checkWidth(csv, i, fileLabel);
        const auto& row = csv.rows[i];
        for (std::size_t c : {effectiveColumn, usedColumn, symbolColumn, oldSymbolColumn, ratioColumn})
            if (row.size() <= c) failLine(fileLabel, fileLine(i), "linha incompleta");
        // The month courts use; without one, the month the currency took effect.
        std::optional<MonthNumber> month = readIsoMonth(row[usedColumn]);
        // Only an empty cell falls back to the effective date: "1994-07-01" then gives July 1994.
        // A cell with unreadable text is refused below, even when the effective date is good.
        if (row[usedColumn].empty()) {
            const auto effective = readIsoDate(row[effectiveColumn]);
            if (effective) month = monthNumber(effective->year(), effective->month());
        }
        if (!month) failLine(fileLabel, fileLine(i), "mês inválido " + quotedCell(row[usedColumn]));
        if (row[symbolColumn].empty()) failLine(fileLabel, fileLine(i), "moeda sem símbolo");
        const auto ratio = readSourceNumber(row[ratioColumn]);
        // The ratio serves as a divisor, so zero and negative values are refused although
        // readSourceNumber accepts them.
        if (!ratio || *ratio <= 0)
            failLine(fileLabel, fileLine(i), "divisor inválido " + quotedCell(row[ratioColumn]));
        if (!changes.empty() && *month <= changes.back().month)
            failLine(fileLabel, fileLine(i), "mês repetido ou fora de ordem " + monthText(*month));
        // The old symbol is stored without a check and may be empty; the ratio stays as text.
        changes.push_back({*month, row[symbolColumn], row[oldSymbolColumn], row[ratioColumn]});
    }
    return changes;
}

}  // namespace revalor
