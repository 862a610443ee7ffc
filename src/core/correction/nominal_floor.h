#pragma once
// The nominal-value floor: negative months are applied, but an amount's
// corrected value never falls below its nominal value (deflation may not
// reduce the debt itself). The floor compares amounts of one currency only:
// across a currency change the nominal value is in another currency, and
// the corrected value stands as the table gives it.
#include <string_view>

#include "core/tables/index_table.h"

namespace revalor {

// Whether the floor lifts `corrected`: set, below `nominal`, and the date's
// month and the target's month in the same currency of the table.
bool nominalFloorLifts(bool floorSet, long double corrected, long double nominal, const IndexTable& indice,
                       std::string_view date, std::string_view target);

// Whether a line the floor lifted writes its factor as 1: the factor of a
// percentual or acumulado table is written as taken; the other kinds write
// the table's own values, which stay.
bool floorWritesFactorOne(IndexKind kind);

}  // namespace revalor
