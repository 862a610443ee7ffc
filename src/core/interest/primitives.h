#pragma once
// Simple and compound interest at a monthly rate between two dates, as
// accumulated percentages.
#include <string>
#include <string_view>

#include "core/text/numbers.h"

namespace revalor {

// Simple interest: rate x whole months, plus rate / 30 x remaining days when
// pro rata is asked (nothing for the remaining days otherwise), written
// "#,##0.000000000000". The rate is read with the method's reader.
std::string simpleInterestPercent(std::string_view valor, std::string_view datamenor,
                                  std::string_view datamaior, bool prorata, NumberReader reader);
// Compound interest: ((1 + rate/100)^(whole months) - 1) x 100, plus the
// remaining days' simple share when pro rata is asked.
long double compoundInterestPercent(std::string_view indice, std::string_view datamenor,
                                    std::string_view datamaior, bool prorata, NumberReader reader);

// The current method's primitives (empty rate reads 0).
std::string jurosN(std::string_view valor, std::string_view datamenor, std::string_view datamaior, bool pr);
long double JuroCompostoN(std::string_view indice, std::string_view datamenor, std::string_view datamaior,
                          bool pr);

// The previous method's primitives (empty rate fails), with its "Juros
// Pró-rata" choice.
std::string juros(std::string_view valor, std::string_view datamenor, std::string_view datamaior,
                  bool cprorata);
long double JuroComposto(std::string_view indice, std::string_view datamenor, std::string_view datamaior,
                         bool cprorata);

// "(pro-rata)" when the flag is set, else empty.
std::string seprorata(bool chk);

}  // namespace revalor
