// TEMPORARY: replaced by the real computation (being written now).
#include "core/current/calculation.h"

#include <stdexcept>

namespace revalor {
void custax(CurrentMethodCalculation&) { throw std::logic_error("custax not written yet"); }
}  // namespace revalor
