#pragma once
// The regimes the "Regime" choice offers, by caption. The first caption is
// the program's own computation (the table and interest mode the user
// chooses), which has no description.
#include <string>
#include <string_view>
#include <vector>

#include "core/regime/regime_description.h"

namespace revalor {

inline constexpr std::string_view kCivilRegimeCaption = "Cível: tabela e juros escolhidos";

// Every caption of the choice, the civil one first.
std::vector<std::string> regimeCaptions();

// The description of a caption; nullptr for the civil caption or an empty
// text (a file written before the choice existed). An unknown caption fails
// with "Regime desconhecido: <caption>".
const RegimeDescription* findRegime(std::string_view caption);

}  // namespace revalor
