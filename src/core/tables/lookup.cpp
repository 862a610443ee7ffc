#include "core/tables/lookup.h"

#include "core/text/dates.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

bool digitsAt(std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

int twoDigitsAt(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// The month key "mm/aaaa" of a date already written "dd/mm/aaaa" with a day,
// a month from 1 to 12 and a year that are not zero, which validadata keeps
// as it is but for the day; empty for any other text.
std::string_view plainMonthKey(std::string_view data) {
    if (data.size() != 10 || data[2] != '/' || !digitsAt(data, 0, 2) || twoDigitsAt(data, 0) == 0 ||
        data.substr(6) == "0000")
        return {};
    const std::string_view month = data.substr(3);
    return plainMonthNumber(month) ? month : std::string_view();
}

// The last row of the date's month, or -1; an empty date matches nothing.
int rowOfDate(const IndexTable& indice, std::string_view data) {
    if (const std::string_view plain = plainMonthKey(data); !plain.empty()) return indice.lastRowOf(plain);
    const std::string key = unidata(validadata(data), 4, 10);
    if (key.empty()) return -1;
    return indice.lastRowOf(key);
}

}  // namespace

std::string devolveindice(const IndexTable& indice, std::string_view data, LookupDivisor& divisor) {
    const int row = rowOfDate(indice, data);
    divisor.reset();
    if (row < 0) return "0";
    if (row + 1 <= indice.lastRow() && checkinteiro(indice.cell(3, row + 1)))
        divisor.text = indice.cell(3, row + 1);
    const std::string& value = indice.cell(1, row);
    return checkinteiro(value) ? value : "0";
}

const std::string& devolvemoeda(const IndexTable& indice, std::string_view data) {
    static const std::string kNoCurrency;
    const int row = rowOfDate(indice, data);
    return row < 0 ? kNoCurrency : indice.cell(2, row);
}

}  // namespace revalor
