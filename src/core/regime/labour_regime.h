#pragma once
// The labour regime (Justiça do Trabalho, private employer): IPCA-E and the
// TRD before the suit is filed, the Selic alone from the filing to
// 29/08/2024, IPCA and the taxa legal from 30/08/2024.
#include "core/regime/regime_description.h"

namespace revalor {

const RegimeDescription& labourRegime();

}  // namespace revalor
