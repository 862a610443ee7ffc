#pragma once
// Powers and roots of the interest and pro-rata rules, in double precision.

namespace revalor {

// base raised to expoente as exp(expoente * ln(base)); base must be positive.
double Pot(double base, double expoente);

// The expoente-th root of base (base raised to 1 / expoente), 0 when
// expoente is 0.
double RaizN(double base, double expoente);

template <typename T>
T Iif(bool teste, const T& valorTrue, const T& valorFalse) {
    return teste ? valorTrue : valorFalse;
}

}  // namespace revalor
