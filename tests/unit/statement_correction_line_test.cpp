#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/statement/correction_line.h"
#include "core/statement/statement_cells.h"
#include "support/tables.h"

namespace revalor {
namespace {

using testing::makeTable;

// SValores with one installment of 1000 on 10/01/2010.
TextGrid oneInstallment(const std::string& description) {
    TextGrid values(6, 2);
    values.setCell(0, 1, "10/01/2010");
    values.setCell(1, 1, "1000");
    values.setCell(2, 1, description);
    return values;
}

// Which lines reset the lookup divisor is the one point where the two
// methods' correction lines differ: at face value the current method resets
// it after an "acumulado" line, the previous method keeps it.
TEST(CorrectionLine, TheDivisorResetFollowsTheKindAndTheMethodsVariant) {
    const IndexTable acumulado =
        makeTable("acumulado", {{"01/2010", "1,00"}, {"02/2010", "0,50"}, {"03/2010", "0,25"}});
    const IndexTable percentual = makeTable("percentual", {{"01/2010", "1,00"}, {"02/2010", "0,50"}});
    const IndexTable moeda = makeTable("moeda", {{"01/2010", "2,00"}, {"02/2010", "3,00"}, {"03/2010", "4,00"}});

    const TextGrid values = oneInstallment("Parcela 1");
    const std::string target = "01/03/2010";
    const std::string tableName = "Teste";
    const std::string head = "<b>Parcela 1</b> 10/01/2010 <b>R$ 1.000,00";

    struct Case {
        const char* name;
        const IndexTable& table;
        FaceValueReset reset;
        bool corrects;
        std::string text;
        long double corrected;
        std::string divisorAfter;
    };
    using enum FaceValueReset;
    const std::vector<Case> cases{
        // 1 + (1 + 0,50) / 100 from 01/2010 to 03/2010.
        {"acumulado corrected, current", acumulado, AccumulatedAndPercentual, true, head + "</b> X 1,015000", 1015,
         "1"},
        {"acumulado corrected, previous", acumulado, PercentualOnly, true, head + "</b> X 1,015000", 1015, "1"},
        {"acumulado at face value, current", acumulado, AccumulatedAndPercentual, false, head + "</b>", 1000, "1"},
        {"acumulado at face value, previous", acumulado, PercentualOnly, false, head + "</b>", 1000, "7"},
        {"percentual at face value, previous", percentual, PercentualOnly, false, head + "</b>", 1000, "1"},
        {"moeda at face value, current", moeda, AccumulatedAndPercentual, false, head + "</b> X 1", 1000, "7"},
        // 1000 / 2,00 x 4,00; the target month's lookup leaves "1".
        {"moeda corrected", moeda, PercentualOnly, true, head + "</b> :2,00 X 4,00", 2000, "1"},
    };
    for (const Case& c : cases) {
        LookupDivisor divisor;
        divisor.text = "7";
        const CorrectionLineContext ctx{c.table, values, tableName, target, false, NumberReader::Previous,
                                        c.reset, divisor};
        const CorrectionLine line = correctionLine(ctx, 1, c.corrects);
        EXPECT_EQ(line.text, c.text) << c.name;
        EXPECT_NEAR(static_cast<double>(line.corrected), static_cast<double>(c.corrected), 1e-9) << c.name;
        EXPECT_EQ(divisor.text, c.divisorAfter) << c.name;
    }
}

// Totals add an amount as it was printed: rounded to the cent, thousands
// point and bold markup ignored, with either method's reader.
TEST(StatementCells, AmountsAreAddedAsPrinted) {
    struct Case {
        long double value;
        std::string printed;
        long double added;
    };
    const std::vector<Case> cases = {
        {1234.565L, "1.234,57", 1234.57L},
        {-1234.565L, "-1.234,57", -1234.57L},
        {1000000.5L, "1.000.000,50", 1000000.5L},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(money(c.value), c.printed);
        for (const NumberReader reader : {NumberReader::Current, NumberReader::Previous}) {
            EXPECT_DOUBLE_EQ(static_cast<double>(amountAsPrinted(money(c.value), reader)),
                             static_cast<double>(c.added));
            EXPECT_DOUBLE_EQ(static_cast<double>(amountAsPrinted(bold(money(c.value)), reader)),
                             static_cast<double>(c.added));
        }
    }
}

// The description is user text: it shows as typed and opens no tag.
TEST(CorrectionLine, TheDescriptionIsEscaped) {
    const IndexTable moeda = makeTable("moeda", {{"01/2010", "2,00"}});
    const TextGrid values = oneInstallment("Aluguel <b>R&D</b>");
    const std::string tableName = "Teste";
    const std::string target = "01/01/2010";
    LookupDivisor divisor;
    const CorrectionLineContext ctx{moeda, values, tableName, target, false, NumberReader::Current,
                                    FaceValueReset::AccumulatedAndPercentual, divisor};
    EXPECT_EQ(correctionLine(ctx, 1, false).text,
              "<b>Aluguel &lt;b&gt;R&amp;D&lt;/b&gt;</b> 10/01/2010 <b>R$ 1.000,00</b> X 1");
}

}  // namespace
}  // namespace revalor
