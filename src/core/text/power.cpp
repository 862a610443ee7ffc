/*
 * Powers and roots of doubles: Pot works through logarithms, RaizN through std::pow.
 */
#include "core/text/power.h"

#include <cmath>

#include "core/text/user_error.h"

namespace revalor {

double Pot(double base, double expoente) {
    // Negated so that NaN fails here too.
    if (!(base > 0)) throw UserError("Invalid floating point operation");
    return std::exp(expoente * std::log(base));
}

double RaizN(double base, double expoente) {
    // Answered first, since 1.0 / expoente would divide by zero.
    if (expoente == 0) return 0;
    if (expoente == 1) return base;
    return std::pow(base, 1.0 / expoente);
}

}  // namespace revalor
