/*
 * Decides when a corrected amount gives way to its nominal value, and for which table kinds the
 * factor then reads 1.
 */
#include "core/correction/nominal_floor.h"

#include "core/tables/lookup.h"
#include "core/text/dates.h"

namespace revalor {

bool nominalFloorLifts(bool floorSet, long double corrected, long double nominal, const IndexTable& indice,
                       std::string_view date, std::string_view target) {
    // An amount equal to its nominal value is not lifted.
    if (!floorSet || !(corrected < nominal)) return false;
    return devolvemoeda(indice, validadata(date)) == devolvemoeda(indice, validadata(target));
}

bool floorWritesFactorOne(IndexKind kind) { return kind == IndexKind::Percentual || kind == IndexKind::Acumulado; }

}  // namespace revalor
