#pragma once
// One-month lookups in the current index table.
#include <string>
#include <string_view>

#include "core/tables/index_table.h"

namespace revalor {

// The lookup divisor of a calculation method: set by every one-month index
// lookup to the currency divisor of the month after the month found (the
// divisor by which a value of that month is divided when carried into the
// next), "1" otherwise. Each method owns one.
struct LookupDivisor {
    std::string text = "1";
    void reset() { text = "1"; }
};

// The value text of the date's month ("0" when absent or empty; a month
// listed twice gives its last row). Sets the lookup divisor. A date that
// cannot be normalised fails with the conversion message.
std::string devolveindice(const IndexTable& indice, std::string_view data, LookupDivisor& divisor);

// The currency name of the date's month, empty when absent; it lives as long
// as the table's content.
const std::string& devolvemoeda(const IndexTable& indice, std::string_view data);

}  // namespace revalor
