/*
 * Checks the month-by-month statement that page3mesames writes into request.Smes, comparing its
 * rows as formatted text. The fixture saves an index table to a temporary folder, loads it back
 * into shared.indice, and lets each test fill request.SValores with installments before running
 * the calculation. Amounts are chained: a month row starts from the rounded value of the row
 * above, so a change in one index or in the rounding moves the later rows too. Tests that loop
 * over cases reuse one fixture and must reset it on each pass. One test continues from the
 * finished statement into custax.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/current/calculation.h"
#include "core/tables/tab_file.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using Row = std::vector<std::string>;

// "01/mm/yyyy" for the month `months` after month/year.
std::string firstOfMonthAfter(int month, int year, int months) {
    // Counting in whole months lets the year carry over by itself. For 3, 2010 and 10 the total is
    // 2010 * 12 + 2 + 10 = 24132; its remainder by 12 is 0, so m is 1, and 24132 / 12 is 2011,
    // which gives 01/01/2011. Without the - 1 on the month, a December would land in the following
    // year.
    const int total = year * 12 + (month - 1) + months;
    const int m = total % 12 + 1;
    return std::string("01/") + (m < 10 ? "0" : "") + std::to_string(m) + "/" + std::to_string(total / 12);
}

// A "percentual" table from 01/2010 to 12/2014 with 0 in every month but
// March 2010 (10), June 2012 (-5), December 2013 (2,5) and January 2014
// (3,1).
std::vector<testing::Row> quietPercentual() {
    // 56 of the 60 months hold 0,00, so a change between two rows of a statement can be traced to
    // one of the four other months.
    std::vector<testing::Row> rows;
    for (int year = 2010; year <= 2014; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const std::string key = (month < 10 ? "0" : "") + std::to_string(month) + "/" + std::to_string(year);
            std::string value = "0,00";
            if (key == "03/2010") value = "10,00";
            if (key == "06/2012") value = "-5,00";
            if (key == "12/2013") value = "2,50";
            if (key == "01/2014") value = "3,10";
            rows.push_back({key, value});
        }
    }
    return rows;
}

// GoogleTest builds a new fixture for each test, so folder, table, request and divisor never carry
// over from one test to the next. They do carry over between the passes of a loop inside a test.
class MonthByMonth : public ::testing::Test {
protected:
    void SetUp() override { useTable(quietPercentual()); }

    // The table goes through a file of the data folder, as the wizard loads it.
    void useTable(const std::vector<testing::Row>& rows) {
        // The file must be saved before it is loaded, and a second call in the same test replaces
        // the table from SetUp. Cindices repeats the file name without its extension. Because
        // Cindices and Cmesames live in the request, assigning a new CurrentMethodRequest loses
        // them, and useTable has to be called again afterwards.
        SaveToFile(folder / "Indice teste.tab", testing::makeTable("percentual", rows).grid());
        shared.dataFolder = folder.path();
        LoadFromFile(folder / "Indice teste.tab", shared.indice);
        request.Cindices = "Indice teste";
        request.Cmesames = true;
    }

    void addInstallment(const std::string& date, const std::string& value, const std::string& correction = "Sim",
                        const std::string& interest = "Não", const std::string& fine = "Não") {
        // The counter is raised before use, so the first installment goes to row 1 and row 0 is
        // left alone. Growing the grid to r + 2 rows keeps at least one row below the last
        // installment.
        const int r = ++installments;
        if (request.SValores.rowCount() < r + 2) request.SValores.setRowCount(r + 2);
        // The order here is that of the grid columns, not of the parameters: interest is column 3,
        // fine column 4 and correction column 5, although correction comes first among the flags
        // in the call.
        const std::string cells[] = {date, value, "Parcela " + std::to_string(r), interest, fine, correction};
        for (int c = 0; c < 6; ++c) request.SValores.setCell(c, r, cells[c]);
    }

    void run() {
        // The calculation object lasts for one run only. It works on the fixture's own request and
        // divisor, which is why tests can read request.Smes and divisor.text after it is gone.
        CurrentMethodCalculation calc{request, shared, divisor};
        page3mesames(calc);
    }

    Row row(int r) const {
        Row out;
        // Cells are addressed by column first and row second, the reverse of how the expected rows
        // read.
        for (int c = 0; c < 7; ++c) out.push_back(request.Smes.cell(c, r));
        return out;
    }

    testing::TempFolder folder;
    SharedState shared;
    CurrentMethodRequest request;
    LookupDivisor divisor;
    int installments = 0;
};

const Row kEmpty(7, "");

TEST_F(MonthByMonth, OneRowPerMonthFromTheDueDateToTheTarget) {
    request.Datafinal = "01/01/2014";
    addInstallment("15/03/2010", "1.000,00");
    run();

    EXPECT_EQ(row(0), (Row{"<b>Parcela 1</b>", "15/03/2010", "1.000,00", "X", "0%", "", "1.000,00"}));
    // 01/04/2010 to 01/01/2014: 9 + 36 + 1 = 46 month rows. Each applies the
    // index of the month before it and starts from the rounded value above.
    for (int k = 1; k <= 46; ++k) {
        // The defaults describe a month at zero: after copies before, so it must be declared last.
        // Each if below guards its whole comma-separated list of assignments. Row 28 is 01/07/2012
        // and still starts from 1.100,00, hence k <= 28; row 29 is the first to start from
        // 1.045,00.
        std::string percent = "0,0000%", before = k <= 28 ? "1.100,00" : "1.045,00", after = before;
        if (k == 1) percent = "10,0000%", before = "1.000,00", after = "1.100,00";
        if (k == 28) percent = "-5,0000%", after = "1.045,00";          // June 2012, negative
        if (k == 46) percent = "2,5000%", after = "1.071,13";           // 1.071,125 rounds up
        EXPECT_EQ(row(k), (Row{"", firstOfMonthAfter(3, 2010, k), before, "X", percent, "", after})) << k;
    }
    EXPECT_EQ(row(46)[1], "01/01/2014");
    // The final row restates the value at the start of the target's month.
    EXPECT_EQ(row(47), (Row{"", "<b>01/01/2014</b>", "1.071,13", "X", "0%", "", "<b>1.071,13</b>"}));
    // An empty row after the installment, the installment separator, the
    // unused subtotal row, then the total.
    for (int r = 48; r <= 50; ++r) EXPECT_EQ(row(r), kEmpty) << r;
    EXPECT_EQ(row(51), (Row{"", "", "", "", "", "<b>TOTAL (01/01/2014): </b>", "<b>R$1.071,13</b>"}));
    EXPECT_EQ(request.Smes.rowCount(), 52);
}

TEST_F(MonthByMonth, ProRataFirstMonthAndFinalRow) {
    // The pro rata figures follow from one another, each rounded to cents: 1.000,00 x 1,053657 =
    // 1.053,66, x 0,95 = 1.000,98, x 1,025 = 1.026,00, and then x 1,019892 = 1.046,41 or x
    // 1,000985 = 1.027,01. Without pro rata a target on the 20th gives the same amounts as one on
    // the 1st.
    struct Case {
        std::string target;
        bool prorata;
        std::string firstPercent, first;      // row 01/04/2010
        std::string july2012, january2014;    // after the negative month, at 01/01/2014
        std::string finalPercent, final;
    };
    // With pro rata, March 2010 counts from the 15th: 17 of its 31 days,
    // (1,10^(17/31) - 1) x 100 = 5,3657%; the final row adds January 2014 up
    // to the target's day, measured in December's 31 days:
    // (1,031^(20/31) - 1) x 100 = 1,9892% and (1,031^(1/31) - 1) x 100 = 0,0985%.
    const std::vector<Case> cases = {
        {"01/01/2014", false, "10,0000%", "1.100,00", "1.045,00", "1.071,13", "0%", "1.071,13"},
        {"20/01/2014", false, "10,0000%", "1.100,00", "1.045,00", "1.071,13", "0%", "1.071,13"},
        {"20/01/2014", true, "5,3657%", "1.053,66", "1.000,98", "1.026,00", "1,9892%", "1.046,41"},
        {"01/01/2014", true, "5,3657%", "1.053,66", "1.000,98", "1.026,00", "0,0985%", "1.027,01"},
    };
    for (const Case& c : cases) {
        // The reset has to come in this order: the new request drops the old installments, the
        // counter goes back so that the next one lands in row 1, and useTable restores the request
        // fields that were just lost.
        request = CurrentMethodRequest();
        installments = 0;
        useTable(quietPercentual());
        request.Datafinal = c.target;
        request.Ccalprorata = c.prorata;
        addInstallment("15/03/2010", "1.000,00");
        run();
        const std::string name = c.target + (c.prorata ? " pro rata" : "");
        EXPECT_EQ(row(1)[4], c.firstPercent) << name;
        EXPECT_EQ(row(1)[6], c.first) << name;
        EXPECT_EQ(row(2)[4], "0,0000%") << name;  // later months count whole
        // Row k is dated k months after March 2010, so row 28 is 01/07/2012, which applies the
        // -5,00 of June, and row 46 is 01/01/2014, which applies the 2,50 of December.
        EXPECT_EQ(row(28)[6], c.july2012) << name;
        EXPECT_EQ(row(46)[6], c.january2014) << name;
        EXPECT_EQ(row(47), (Row{"", "<b>" + c.target + "</b>", c.january2014, "X", c.finalPercent, "",
                                "<b>" + c.final + "</b>"}))
            << name;
        EXPECT_EQ(row(51)[6], "<b>R$" + c.final + "</b>") << name;
    }
}

TEST_F(MonthByMonth, InstallmentsThatDoNotGrow) {
    struct Case {
        const char* name;
        std::string due, target, correction;
        bool prorata;
        std::vector<Row> rows;  // from row 0
    };
    // January 2014 carries 3,10 in the table, yet the case due on the 5th with a target on the
    // 20th stays at 0% even with pro rata. An installment without correction still gets its row
    // per month, each at 0%.
    const std::vector<Case> cases = {
        {"due on the target date: one line", "01/01/2014", "01/01/2014", "Sim", false,
         {{"<b>Parcela 1</b>", "01/01/2014", "1.000,00", "", "", "", "1.000,00"}}},
        {"due after the target", "10/03/2014", "01/01/2014", "Sim", false,
         {{"<b>Parcela 1</b>", "10/03/2014", "1.000,00", "X", "0%", "", "1.000,00"},
          {"", "<b>01/01/2014</b>", "1.000,00", "X", "0%", "", "<b>1.000,00</b>"}}},
        {"due after the target, pro rata", "10/03/2014", "01/01/2014", "Sim", true,
         {{"<b>Parcela 1</b>", "10/03/2014", "1.000,00", "X", "0%", "", "1.000,00"},
          {"", "<b>01/01/2014</b>", "1.000,00", "X", "0%", "", "<b>1.000,00</b>"}}},
        {"due earlier in the target's month, pro rata", "05/01/2014", "20/01/2014", "Sim", true,
         {{"<b>Parcela 1</b>", "05/01/2014", "1.000,00", "X", "0%", "", "1.000,00"},
          {"", "<b>20/01/2014</b>", "1.000,00", "X", "0%", "", "<b>1.000,00</b>"}}},
        {"no correction", "15/11/2013", "01/01/2014", "Não", true,
         {{"<b>Parcela 1</b>", "15/11/2013", "1.000,00", "X", "0%", "", "1.000,00"},
          {"", "01/12/2013", "1.000,00", "X", "0%", "", "1.000,00"},
          {"", "01/01/2014", "1.000,00", "X", "0%", "", "1.000,00"},
          {"", "<b>01/01/2014</b>", "1.000,00", "X", "0%", "", "<b>1.000,00</b>"}}},
    };
    for (const Case& c : cases) {
        request = CurrentMethodRequest();
        installments = 0;
        useTable(quietPercentual());
        request.Datafinal = c.target;
        request.Ccalprorata = c.prorata;
        addInstallment(c.due, "1.000,00", c.correction);
        // Starting from 1000 shows two things: the divisor does not reach these amounts, which
        // stay at 1.000,00, and a run without correction leaves it at 1.
        divisor.text = "1000";
        run();
        for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(row(static_cast<int>(r)), c.rows[r]) << c.name;
        // Three empty rows stand between the last listed row and the total: the one after the
        // installment, the separator and the unused subtotal. With one listed row the total is
        // therefore row 4, and the grid has 5 rows.
        const int total = static_cast<int>(c.rows.size()) + 3;
        EXPECT_EQ(row(total)[6], "<b>R$1.000,00</b>") << c.name;
        EXPECT_EQ(request.Smes.rowCount(), total + 1) << c.name;
        if (c.correction == "Não") {
            EXPECT_EQ(divisor.text, "1") << c.name;
        }
    }
}

TEST_F(MonthByMonth, CurrencyDivisorDividesTheMonthItAppliesTo) {
    // July 1994 divides by 1000: the June index is applied, then the value is
    // divided, on the row dated 01/07/1994.
    useTable({{"05/1994", "10"}, {"06/1994", "20"}, {"07/1994", "5", "R$", "1000"}, {"08/1994", "3"},
              {"09/1994", "2"}});
    request.Datafinal = "15/08/1994";
    addInstallment("10/05/1994", "1.000.000,00");
    run();
    EXPECT_EQ(row(1), (Row{"", "01/06/1994", "1.000.000,00", "X", "10,0000%", "", "1.100.000,00"}));
    EXPECT_EQ(row(2), (Row{"", "01/07/1994", "1.100.000,00", "X", "20,0000%", "", "1.320,00"}));
    EXPECT_EQ(row(3), (Row{"", "01/08/1994", "1.320,00", "X", "5,0000%", "", "1.386,00"}));
    EXPECT_EQ(row(4), (Row{"", "<b>15/08/1994</b>", "1.386,00", "X", "0%", "", "<b>1.386,00</b>"}));
    // Rows 0 to 4 belong to the installment and rows 5 to 7 are empty, which puts the total in row
    // 8. The 3 of August is not applied, since the target lies in that month and pro rata is not
    // requested.
    EXPECT_EQ(row(8)[6], "<b>R$1.386,00</b>");
}

TEST_F(MonthByMonth, InterestAndFineFollowTheFinalRow) {
    request.Datafinal = "01/01/2014";
    request.CAplicajur = true;
    request.Cjurmor = "Juros moratórios simples de 1% ao mês";
    // Row 1 of STJuros holds the interest period, start in column 0 and end in column 1. It ends
    // in 2011, long before the target, and the interest is still taken on the value corrected up
    // to 2014.
    request.STJuros.setCell(0, 1, "15/03/2010");
    request.STJuros.setCell(1, 1, "15/03/2011");
    request.Cmultas = true;
    request.Emulta = "10";
    addInstallment("15/03/2010", "1.000,00", "Sim", "Sim", "Sim");
    run();
    EXPECT_EQ(row(47)[6], "<b>1.071,13</b>");
    EXPECT_EQ(row(48), kEmpty);
    // 12 whole months at 1%: 12,00% of 1.071,13 = 128,5356.
    EXPECT_EQ(row(49), (Row{"<b>Juros moratórios simples de 1% ao mês de: 15/03/2010 a 15/03/2011 (12,00%)", "",
                            "", "", "", "", "128,54"}));
    // 10% of corrected value plus interest, 1.199,67.
    EXPECT_EQ(row(50), (Row{"<b>Multa de: </b>10%", "", "", "", "", "", "<b>119,97</b>"}));
    // Interest and fine push the closing rows down by two: the empty row after the installment now
    // comes before them, in row 48, and only the separator and the unused subtotal are left here.
    for (int r = 51; r <= 52; ++r) EXPECT_EQ(row(r), kEmpty) << r;
    // 1.071,13 + 128,54 + 119,97 = 1.319,64, the sum of the amounts as rounded in their own rows.
    EXPECT_EQ(row(53), (Row{"", "", "", "", "", "<b>TOTAL (01/01/2014): </b>", "<b>R$1.319,64</b>"}));
    EXPECT_EQ(request.Smes.rowCount(), 54);
}

TEST_F(MonthByMonth, SubtotalFeesAndArt475JFine) {
    struct Case {
        const char* name;
        bool custas;
        std::vector<Row> tail;  // from row 8
    };
    // The Art. 475-J fine is 10% of subtotal plus fees, (1.000,00 + 100,00) x 10% = 110,00. The
    // case with costs must stay last, because the custax check after the loop uses the request it
    // leaves behind.
    const std::vector<Case> cases = {
        {"without costs", false,
         {{"", "", "", "", "", "<b>Subtotal: </b>", "<b>1.000,00</b>"},
          {"", "", "", "", "", "<b>Honorários de: </b>10%", "<b>100,00</b>"},
          {"", "", "", "", "", "<b>Multa do Art. 475J do CPC (10%): </b>", "<b>110,00</b>"},
          {"", "", "", "", "", "<b>TOTAL (01/01/2014): </b>", "<b>R$1.210,00</b>"}}},
        {"with costs: no Art. 475-J line, still a total", true,
         {{"", "", "", "", "", "<b>Subtotal: </b>", "<b>1.000,00</b>"},
          {"", "", "", "", "", "<b>Honorários de: </b>10%", "<b>100,00</b>"},
          {"", "", "", "", "", "<b>TOTAL (01/01/2014): </b>", "<b>R$1.100,00</b>"}}},
    };
    for (const Case& c : cases) {
        request = CurrentMethodRequest();
        installments = 0;
        useTable(quietPercentual());
        request.Datafinal = "01/01/2014";
        request.Chonrarios = true;
        request.Ehonorarios = "10";
        request.Cmulta475 = true;
        request.CCustas = c.custas;
        addInstallment("01/12/2013", "500,00");    // 2,5% in December: 512,50
        addInstallment("01/01/2014", "487,50");    // due on the target date
        run();
        EXPECT_EQ(row(2), (Row{"", "<b>01/01/2014</b>", "512,50", "X", "0%", "", "<b>512,50</b>"})) << c.name;
        // The first installment takes rows 0 to 2 and two empty rows, so the second starts in row
        // 5. Being due on the target date, it has a single line; two more empty rows then put the
        // subtotal in row 8.
        EXPECT_EQ(row(5)[6], "487,50") << c.name;
        for (std::size_t k = 0; k < c.tail.size(); ++k) EXPECT_EQ(row(8 + static_cast<int>(k)), c.tail[k]) << c.name;
        EXPECT_EQ(request.Smes.rowCount(), 8 + static_cast<int>(c.tail.size())) << c.name;
    }

    // The court costs continue from that total: 10% of 1.100,00.
    CurrentMethodCalculation calc{request, shared, divisor};
    // This calculation object is new, so the 1.100,00 can reach custax only through the request,
    // the shared state or the divisor left by the last pass.
    custax(calc);
    EXPECT_EQ(request.PlanilhaCustas.cell(5, 2), "<b>1.100,00</b>");
    EXPECT_EQ(request.PlanilhaCustas.cell(5, 3), "<b>110,00</b>");
    EXPECT_EQ(request.PlanilhaCustas.cell(5, 4), "<b>R$1.210,00</b>");
}

TEST_F(MonthByMonth, ManyInstallmentsOverDecades) {
    // Every month grows 0,5%; 120 installments over ten years.
    std::vector<testing::Row> rows;
    // Cutting the first three characters turns 01/mm/yyyy into the mm/yyyy key of the table. The
    // 144 months run from 01/2005 to 12/2016, past the target.
    for (int k = 0; k < 12 * 12; ++k) rows.push_back({firstOfMonthAfter(1, 2005, k).substr(3), "0,50"});
    useTable(rows);
    request.Datafinal = "01/01/2016";
    for (int k = 0; k < 120; ++k) addInstallment(firstOfMonthAfter(1, 2005, k), "100,00");
    run();
    // Installment k has 132 - k month rows (01/02/2005 + k to 01/01/2016),
    // a final row and three rows after it.
    int expected = 0;
    // The terms are the installment's own line, its month rows, the final row and two empty rows.
    // For k = 0 that is 1 + 132 + 1 + 2 = 136, for k = 119 it is 17, and the whole statement comes
    // to 9182 rows with the two closing ones.
    for (int k = 0; k < 120; ++k) expected += 1 + (132 - k) + 1 + 2;
    expected += 2;  // subtotal, total
    EXPECT_EQ(request.Smes.rowCount(), expected);
    EXPECT_EQ(request.Smes.cell(5, expected - 1), "<b>TOTAL (01/01/2016): </b>");
    EXPECT_EQ(request.Smes.cell(5, expected - 2), "<b>Subtotal: </b>");
}

}  // namespace
}  // namespace revalor
