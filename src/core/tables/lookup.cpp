#include "core/tables/lookup.h"

#include "core/text/dates.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

// The last row of the date's month, or -1; an empty date matches nothing.
int rowOfDate(const IndexTable& indice, std::string_view data) {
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

std::string devolvemoeda(const IndexTable& indice, std::string_view data) {
    const int row = rowOfDate(indice, data);
    return row < 0 ? std::string() : indice.cell(2, row);
}

}  // namespace revalor
