/*
 * Writes the payment grid's captions into row 0 at construction; setCell takes the column first.
 */
#include "core/request/current_request.h"

namespace revalor {

CurrentMethodRequest::CurrentMethodRequest() {
    const char* paymentHeaders[] = {"Data", "Valor", "Descrição"};
    for (int c = 0; c < 3; ++c) SPagamentos.setCell(c, 0, paymentHeaders[c]);
}

}  // namespace revalor
