#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "core/current/interest_modes.h"

namespace revalor {
namespace {

// The choosers list each kind's modes in a fixed order: the six free-rate
// modes, the twelve fixed ones, then the tabled ones, Selic first.
TEST(InterestModeNames, EachKindInChooserOrderWithTheRightCount) {
    const std::vector<std::string_view> moratory = interestModeNames(InterestKindId::Moratory);
    const std::vector<std::string_view> compensatory = interestModeNames(InterestKindId::Compensatory);
    ASSERT_EQ(moratory.size(), 29u);
    ASSERT_EQ(compensatory.size(), 22u);
    EXPECT_EQ(moratory.front(), "Juros moratórios simples mensal");
    EXPECT_EQ(moratory[6], "Juros moratórios simples de 0,5% ao mês");
    EXPECT_EQ(moratory[18], "Juros moratórios Selic");
    EXPECT_EQ(moratory[25], "Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%");
    EXPECT_EQ(compensatory.front(), "Juros compensatórios simples mensal");
    EXPECT_EQ(compensatory[18], "Juros compensatórios Selic");
    EXPECT_EQ(compensatory.back(), "Juros Compensatórios de 0,5% ao mês até 10/01/2003 e após esta data 1%");
    // Every listed name is found again as a mode of its own kind.
    for (auto [names, kind] : {std::pair{&moratory, InterestKindId::Moratory},
                               std::pair{&compensatory, InterestKindId::Compensatory}})
        for (std::string_view name : *names) {
            const InterestModeDescriptor* mode = findInterestMode(name);
            ASSERT_NE(mode, nullptr) << name;
            EXPECT_EQ(mode->kind, kind) << name;
        }
}

}  // namespace
}  // namespace revalor
