#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/wizard/interest_start.h"
#include "support/grids.h"

namespace revalor {
namespace {

using testing::installments;

// The line beside "Juros a partir do mês seguinte ao vencimento da parcela".
// Expected dates worked out by hand from the period rule: the later of the
// due date and the initial date (the initial date alone when every
// installment counts from the first), then one calendar month on.
TEST(FirstInstallmentInterestStart, GivesTheFirstInstallmentsStartOneMonthLater) {
    struct Case {
        const char* what;
        std::vector<std::string> dueDates;
        std::string initial;
        bool fromFirstInstallment;
        bool oneMonthLater;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"option off", {"10/03/2020"}, "01/01/2020", false, false, ""},
        {"due after the initial date", {"10/03/2020", "10/01/2020"}, "01/01/2020", false, true,
         "Juros da 1ª parcela a partir de 10/04/2020"},
        {"due before the initial date", {"10/12/2019"}, "01/01/2020", false, true,
         "Juros da 1ª parcela a partir de 01/02/2020"},
        {"every installment from the first one", {"10/03/2020"}, "01/01/2020", true, true,
         "Juros da 1ª parcela a partir de 01/02/2020"},
        {"end of January to the end of February", {"31/01/2020"}, "01/01/2020", false, true,
         "Juros da 1ª parcela a partir de 29/02/2020"},
        {"blank rows before the first installment", {"", "  /  /    ", "15/06/2021"}, "01/01/2021", false, true,
         "Juros da 1ª parcela a partir de 15/07/2021"},
        {"initial date blank", {"10/03/2020"}, "  /  /    ", false, true, ""},
        {"initial date that does not exist", {"10/03/2020"}, "30/02/2020", false, true, ""},
        {"first installment that does not exist", {"30/02/2021", "10/03/2021"}, "01/01/2021", false, true, ""},
        {"no installment", {}, "01/01/2020", false, true, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& due : c.dueDates) rows.push_back({due, "100,00", "", "Sim", "", "Sim"});
        EXPECT_EQ(firstInstallmentInterestStart(installments(rows), c.initial, c.fromFirstInstallment,
                                                c.oneMonthLater),
                  c.expected)
            << c.what;
    }
}

}  // namespace
}  // namespace revalor
