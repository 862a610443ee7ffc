/*
 * Starts each new request with the column titles in row 0 of its two grids, six for SValores and
 * three for SCustas.
 */
#include "core/request/common_request.h"

namespace revalor {

CalculationRequestCommon::CalculationRequestCommon() {
    const char* valueHeaders[] = {"Data", "Valor", "Descrição", "Aplicar Juros", "Aplicar Multa",
                                  "Aplicar Correção"};
    for (int c = 0; c < 6; ++c) SValores.setCell(c, 0, valueHeaders[c]);
    const char* costHeaders[] = {"Data", "Valor", "Descrição"};
    for (int c = 0; c < 3; ++c) SCustas.setCell(c, 0, costHeaders[c]);
}

}  // namespace revalor
