// TEMPORARY: replaced by the real computation (being written now).
#include "core/current/calculation.h"

#include <stdexcept>

namespace revalor {
void page3x(CurrentMethodCalculation&) { throw std::logic_error("page3x not written yet"); }
void page3mesames(CurrentMethodCalculation&) { throw std::logic_error("page3mesames not written yet"); }
void custax(CurrentMethodCalculation&) { throw std::logic_error("custax not written yet"); }
}  // namespace revalor
