// TEMPORARY: replaced by the real computation (being written now).
#include "core/current/calculation.h"

#include <stdexcept>

namespace revalor {
void page3mesames(CurrentMethodCalculation&) { throw std::logic_error("page3mesames not written yet"); }
}  // namespace revalor
