#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/previous/calculation.h"
#include "core/tables/tab_file.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using Row = std::vector<std::string>;

const Row kEmpty(7, "");

// Month rows of the statement: date, amount carried in, percentage, amount.
Row monthRow(const std::string& date, const std::string& before, const std::string& percent,
             const std::string& after) {
    return {"", date, before, "X", percent, "", after};
}

Row labelRow(const std::string& label, const std::string& amount) { return {"", "", "", "", "", label, amount}; }

class PreviousMonthByMonth : public ::testing::Test {
protected:
    void SetUp() override {
        // 1 % in March, April and May 2010, 2 % in June, -5 % in July.
        useTable({{"02/2010", "0,00"},
                  {"03/2010", "1,00"},
                  {"04/2010", "1,00"},
                  {"05/2010", "1,00"},
                  {"06/2010", "2,00"},
                  {"07/2010", "-5,00"},
                  {"08/2010", "0,00"}});
        request.Datafinal = "01/06/2010";
        request.Cmesames = true;
    }

    // The table goes through a file of the data folder, as the wizard loads it.
    void useTable(const std::vector<testing::Row>& rows) {
        SaveToFile(folder / "Indice teste.tab", testing::makeTable("percentual", rows).grid());
        shared.dataFolder = folder.path();
        LoadFromFile(folder / "Indice teste.tab", shared.indice);
        request.Cindices = "Indice teste";
    }

    void addInstallment(const std::string& date, const std::string& value, const std::string& correction = "Sim",
                        const std::string& interest = "Não", const std::string& fine = "Não") {
        const int r = ++installments;
        if (request.SValores.rowCount() < r + 2) request.SValores.setRowCount(r + 2);
        const std::string cells[] = {date, value, "Parcela " + std::to_string(r), interest, fine, correction};
        for (int c = 0; c < 6; ++c) request.SValores.setCell(c, r, cells[c]);
    }

    void setPeriod(TextGrid& table, int row, const Row& cells) {
        for (int c = 0; c < 5; ++c) table.setCell(c, row, cells[c]);
    }

    void run() {
        PreviousMethodCalculation calc{request, shared, divisor};
        page3mesames(calc);
    }

    Row row(int r) const {
        Row out;
        for (int c = 0; c < 7; ++c) out.push_back(request.Smes.cell(c, r));
        return out;
    }

    std::vector<Row> rows() const {
        std::vector<Row> out;
        for (int r = 0; r < request.Smes.rowCount(); ++r) out.push_back(row(r));
        return out;
    }

    testing::TempFolder folder;
    SharedState shared;
    PreviousMethodRequest request;
    LookupDivisor divisor;
    int installments = 0;
};

// 15/03/2010 carried to 01/06/2010 at 1 % a month: each row applies the
// month before and starts from the amount above rounded to the cent.
TEST_F(PreviousMonthByMonth, WholeStatementOfOneInstallment) {
    addInstallment("15/03/2010", "1000");
    run();
    const std::vector<Row> expected = {
        kEmpty,
        {"<b>Parcela 1</b>", "", "", "", "", "", ""},
        {"", "15/03/2010", "1.000,00", "X", "0%", "", "1.000,00"},
        monthRow("01/04/2010", "1.000,00", "1,0000%", "1.010,00"),
        monthRow("01/05/2010", "1.010,00", "1,0000%", "1.020,10"),
        monthRow("01/06/2010", "1.020,10", "1,0000%", "1.030,30"),
        monthRow("<b>01/06/2010</b>", "1.030,30", "0%", "<b>1.030,30</b>"),
        kEmpty,  // where a next installment's heading would go
        kEmpty,  // the subtotal's row, kept with a single installment
        labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$1.030,30</b>"),
    };
    EXPECT_EQ(rows(), expected);
}

// With pro rata the first month counts the 17 days from 15 to 31 March
// (1.01^(17/31) - 1 = 0,5472 %), and the closing row adds June's 2 % for
// one day measured against the 31 days of May (1.02^(1/31) - 1 = 0,0639 %),
// its amount not in bold.
TEST_F(PreviousMonthByMonth, ProRataCountsFirstAndTargetMonthsByTheirDays) {
    request.Ccalprorata = true;
    addInstallment("15/03/2010", "1.000,00");
    run();
    EXPECT_EQ(row(2), Row({"", "15/03/2010", "1.000,00", "X", "0%", "", "1.000,00"}));
    EXPECT_EQ(row(3), monthRow("01/04/2010", "1.000,00", "0,5472%", "1.005,47"));
    EXPECT_EQ(row(4), monthRow("01/05/2010", "1.005,47", "1,0000%", "1.015,52"));
    EXPECT_EQ(row(5), monthRow("01/06/2010", "1.015,52", "1,0000%", "1.025,68"));
    EXPECT_EQ(row(6), monthRow("<b>01/06/2010</b>", "1.025,68", "0,0639%", "1.026,34"));
    EXPECT_EQ(row(9), labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$1.026,34</b>"));

    // Due in the target's month: the closing row follows the first row and
    // adds June's 2 % for the 20 days up to the target, against May's 31
    // (1.02^(20/31) - 1 = 1,2858 %).
    request.Datafinal = "20/06/2010";
    request.SValores.setCell(0, 1, "10/06/2010");
    run();
    EXPECT_EQ(row(2), Row({"", "10/06/2010", "1.000,00", "X", "0%", "", "1.000,00"}));
    EXPECT_EQ(row(3), monthRow("<b>20/06/2010</b>", "1.000,00", "1,2858%", "1.012,86"));
}

// The closing row of the cases where nothing grows, with and without pro
// rata: an installment after the target date, and one without correction.
TEST_F(PreviousMonthByMonth, ClosingRowKeepsAmountWhenNothingIsCorrected) {
    struct Case {
        const char* what;
        std::string date;
        std::string correction;
        bool prorata;
        std::vector<Row> run;  // from the first row to the closing row
    };
    const std::vector<Case> cases = {
        {"after the target", "20/07/2010", "Sim", false,
         {{"", "20/07/2010", "500,00", "X", "0%", "", "500,00"},
          monthRow("<b>01/06/2010</b>", "500,00", "0%", "<b>500,00</b>")}},
        {"after the target, pro rata", "20/07/2010", "Sim", true,
         {{"", "20/07/2010", "500,00", "X", "0%", "", "500,00"},
          monthRow("<b>01/06/2010</b>", "500,00", "0%", "<b>500,00</b>")}},
        {"no correction", "15/03/2010", "Não", false,
         {{"", "15/03/2010", "500,00", "X", "0%", "", "500,00"}, monthRow("01/04/2010", "500,00", "0%", "500,00"),
          monthRow("01/05/2010", "500,00", "0%", "500,00"), monthRow("01/06/2010", "500,00", "0%", "500,00"),
          monthRow("<b>01/06/2010</b>", "500,00", "0%", "<b>500,00</b>")}},
        {"no correction, pro rata", "15/03/2010", "", true,
         {{"", "15/03/2010", "500,00", "X", "0%", "", "500,00"}, monthRow("01/04/2010", "500,00", "0%", "500,00"),
          monthRow("01/05/2010", "500,00", "0%", "500,00"), monthRow("01/06/2010", "500,00", "0%", "500,00"),
          monthRow("<b>01/06/2010</b>", "500,00", "0%", "<b>500,00</b>")}},
    };
    for (const Case& c : cases) {
        PreviousMethodRequest fresh;
        request = fresh;
        request.Cindices = "Indice teste";
        request.Datafinal = "01/06/2010";
        request.Cmesames = true;
        request.Ccalprorata = c.prorata;
        installments = 0;
        addInstallment(c.date, "500", c.correction);
        run();
        for (std::size_t k = 0; k < c.run.size(); ++k) EXPECT_EQ(row(2 + static_cast<int>(k)), c.run[k]) << c.what;
        const int closing = 1 + static_cast<int>(c.run.size());
        EXPECT_EQ(row(closing + 3), labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$500,00</b>")) << c.what;
        EXPECT_EQ(request.Smes.rowCount(), closing + 4) << c.what;
    }
}

// An installment on the target date: its heading and a single row without
// "X" and percentage, then one empty row before its interest line; the next
// heading follows the last line directly.
TEST_F(PreviousMonthByMonth, InstallmentOnTargetDateGetsSingleRowThenEmptyRow) {
    request.CAplicajur = true;
    setPeriod(request.STJuros, 1, {"01/01/2010", "01/07/2010", "1", "Sim", "Não"});
    addInstallment("01/06/2010", "200", "Sim", "Sim");
    addInstallment("15/05/2010", "100");
    run();
    const std::vector<Row> expected = {
        kEmpty,
        {"<b>Parcela 1</b>", "", "", "", "", "", ""},
        {"", "01/06/2010", "200,00", "", "", "", "200,00"},
        kEmpty,
        // 1 % simple for the one month from 01/06 to 01/07/2010.
        {"", "", "", "", "", "<b>Juros Moratórios Simples  de: </b>1% de: 01/06/2010 a 01/07/2010 (1,00%)", "2,00"},
        {"<b>Parcela 2</b>", "", "", "", "", "", ""},
        {"", "15/05/2010", "100,00", "X", "0%", "", "100,00"},
        monthRow("01/06/2010", "100,00", "1,0000%", "101,00"),
        monthRow("<b>01/06/2010</b>", "101,00", "0%", "<b>101,00</b>"),
        kEmpty,
        labelRow("<b>Subtotal: </b>", "<b>303,00</b>"),
        labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$303,00</b>"),
    };
    EXPECT_EQ(rows(), expected);
}

// Every interest line in column 5 right below the closing row, the second
// periods like the first ones, the moratory "(pro-rata)" mark on the
// compensatory lines too, an empty row for a period without a rate, and the
// fine on the installment total.
TEST_F(PreviousMonthByMonth, InterestLinesFollowClosingRowInColumnFive) {
    useTable({{"03/2010", "0,00"}, {"04/2010", "0,00"}, {"05/2010", "0,00"}, {"06/2010", "0,00"}});
    request.CAplicajur = true;
    request.CPeriodo = true;
    request.Cprorata = true;
    request.CAplicajurcomp = true;
    request.CPeriodocomp = true;
    request.Cproratacomp = false;
    request.jurossimplescomp = false;
    request.Juroscompostoscomp = true;
    request.CJurosVencimentocomp = true;
    request.Cmultas = true;
    request.Emulta = "10";
    request.Cmultassobrejuros = true;
    setPeriod(request.STJuros, 1, {"01/01/2010", "15/05/2010", "1", "Sim", "Não"});
    setPeriod(request.STJuros, 2, {"16/05/2010", "01/06/2010", "1", "Sim", "Não"});
    setPeriod(request.STJuroscomp, 1, {"01/01/2010", "15/03/2011", "1", "Não", "Sim"});
    setPeriod(request.STJuroscomp, 2, {"16/03/2011", "01/06/2011", "", "Não", "Sim"});
    addInstallment("15/03/2010", "1000", "Sim", "Sim", "Sim");
    run();
    EXPECT_EQ(row(6), monthRow("<b>01/06/2010</b>", "1.000,00", "0%", "<b>1.000,00</b>"));
    // 15/03 to 15/05/2010: 2 whole months at 1 %.
    EXPECT_EQ(row(7), labelRow("<b>Juros Moratórios Simples (pro-rata) de: </b>1% de: 15/03/2010 a 15/05/2010 "
                               "(2,00%)",
                               "20,00"));
    // 16/05 to 01/06/2010: 16 days at 1/30 % each.
    EXPECT_EQ(row(8), labelRow("<b>Juros Moratórios Simples (pro-rata) de: </b>1% de: 16/05/2010 a 01/06/2010 "
                               "(0,53%)",
                               "5,30"));
    // From 15/04/2010 (one month after the installment) to 15/03/2011: 11
    // months compound, 1.01^11 - 1 = 11,57 %.
    EXPECT_EQ(row(9), labelRow("<b>Juros Compensatórios Compostos (pro-rata) de: </b>1% de: 15/04/2010 a "
                               "15/03/2011 (11,57%)",
                               "115,70"));
    EXPECT_EQ(row(10), kEmpty);  // second compensatory period without a rate
    // 10 % of 1.000,00 + 20,00 + 5,30 + 115,70.
    EXPECT_EQ(row(11), labelRow("<b>Multa de: </b>10%", "<b>114,10</b>"));
    EXPECT_EQ(row(12), kEmpty);
    EXPECT_EQ(row(13), kEmpty);
    EXPECT_EQ(row(14), labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$1.255,10</b>"));
    EXPECT_EQ(request.Smes.rowCount(), 15);
}

// A simple moratory period ended before the installment shows "(0,00)".
// With the Selic flag the first period's line is the Selic sum of the rates
// from Mselicini (the installment is earlier) to Mselicfim.
TEST_F(PreviousMonthByMonth, ZeroLineAndSelicLine) {
    TextGrid selic(2, 6);
    const char* months[][2] = {{"01/2010", "9,99"}, {"03/2010", "0,76"}, {"04/2010", "0,67"},
                               {"05/2010", "0,75"}, {"06/2010", "0,80"}};
    for (int r = 0; r < 5; ++r) {
        selic.setCell(0, r + 1, months[r][0]);
        selic.setCell(1, r + 1, months[r][1]);
    }
    shared.selicAtStartup = IndexTable(selic);
    useTable({{"03/2010", "0,00"}, {"04/2010", "0,00"}, {"05/2010", "0,00"}, {"06/2010", "0,00"}});
    request.CAplicajur = true;
    setPeriod(request.STJuros, 1, {"01/01/2010", "01/03/2010", "1", "Sim", "Não"});
    addInstallment("15/03/2010", "1000", "Sim", "Sim");
    run();
    EXPECT_EQ(row(7), labelRow("<b>Juros Moratórios Simples  de: </b>1% (0,00)", "0,00"));

    request.CAplcajursatual = true;
    request.Mselicini = "01/04/2010";
    request.Mselicfim = "01/06/2010";
    setPeriod(request.STJuros, 1, {"01/04/2010", "01/06/2010", "0,00", "Sim", "Não"});
    run();
    EXPECT_EQ(row(7), labelRow("<b>Juros Selic de: 01/04/2010 a 01/06/2010: </b>1,42%", "14,20"));
    EXPECT_EQ(row(10), labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$1.014,20</b>"));
}

// A negative month lowers the amount; a currency divisor in the row after a
// month divides the amount carried into the next month and the interest
// charged while it is the last one found.
TEST_F(PreviousMonthByMonth, NegativeMonthAndCurrencyDivisor) {
    request.Datafinal = "10/08/2010";
    addInstallment("01/07/2010", "1000");
    run();
    EXPECT_EQ(row(3), monthRow("01/08/2010", "1.000,00", "-5,0000%", "950,00"));
    EXPECT_EQ(row(4), monthRow("<b>10/08/2010</b>", "950,00", "0%", "<b>950,00</b>"));

    // The row after April 1994 carries the divisor 1000.
    useTable({{"03/1994", "10,00", "Cr$"},
              {"04/1994", "10,00", "Cr$"},
              {"05/1994", "20,00", "CR$", "1000"},
              {"06/1994", "0,00", "R$"}});
    request = PreviousMethodRequest{};
    request.Cindices = "Indice teste";
    request.Cmesames = true;
    request.Datafinal = "20/05/1994";
    request.CAplicajur = true;
    setPeriod(request.STJuros, 1, {"01/01/1994", "15/05/1994", "1", "Sim", "Não"});
    installments = 0;
    addInstallment("15/03/1994", "1.000.000", "Sim", "Sim");
    run();
    EXPECT_EQ(row(3), monthRow("01/04/1994", "1.000.000,00", "10,0000%", "1.100.000,00"));
    // April's 10 % and then the division by 1000 of the month that follows.
    EXPECT_EQ(row(4), monthRow("01/05/1994", "1.100.000,00", "10,0000%", "1.210,00"));
    // The closing lookup of May finds no divisor after it: 1.
    EXPECT_EQ(row(5), monthRow("<b>20/05/1994</b>", "1.210,00", "0%", "<b>1.210,00</b>"));
    // 15/03 to 15/05/1994: 2 % of 1.210,00.
    EXPECT_EQ(row(6), labelRow("<b>Juros Moratórios Simples  de: </b>1% de: 15/03/1994 a 15/05/1994 (2,00%)",
                               "24,20"));
    EXPECT_EQ(row(9), labelRow("<b>TOTAL (20/05/1994): </b>", "<b>CR$1.234,20</b>"));

    // Target in April: the closing lookup of April leaves the divisor 1000,
    // and the interest is divided by it.
    request.Datafinal = "20/04/1994";
    run();
    EXPECT_EQ(row(4), monthRow("<b>20/04/1994</b>", "1.100.000,00", "0%", "<b>1.100.000,00</b>"));
    EXPECT_EQ(row(5), labelRow("<b>Juros Moratórios Simples  de: </b>1% de: 15/03/1994 a 15/05/1994 (2,00%)",
                               "22,00"));
    EXPECT_EQ(divisor.text, "1000");
}

// Subtotal, fees, the fine of Art. 475-J and the total, labelled with a space
// before the parenthesis in every case.
TEST_F(PreviousMonthByMonth, ClosingLinesAfterTheInstallments) {
    struct Case {
        const char* what;
        bool percentFee;
        bool costs;
        bool feesOnWholeCalculation;
        std::vector<Row> tail;  // from row 8 on
    };
    const std::vector<Case> cases = {
        {"percentage fee and 475-J fine", true, false, false,
         {labelRow("<b>Subtotal: </b>", "<b>300,00</b>"), labelRow("<b>Honorários de: </b>10%", "<b>30,00</b>"),
          labelRow("<b>Multa do Art. 475J do CPC (10%): </b>", "<b>33,00</b>"),
          labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$363,00</b>")}},
        {"fixed fee, court costs", false, true, false,
         {labelRow("<b>Subtotal: </b>", "<b>300,00</b>"), labelRow("<b>Honorários: </b>", "<b>10,00</b>"),
          labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$310,00</b>")}},
        {"fees charged with the costs", true, true, true,
         {labelRow("<b>Subtotal: </b>", "<b>300,00</b>"),
          labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$300,00</b>")}},
    };
    for (const Case& c : cases) {
        request = PreviousMethodRequest{};
        request.Cindices = "Indice teste";
        request.Datafinal = "01/06/2010";
        request.Cmesames = true;
        request.Chonrarios = true;
        request.Ehonorarios = "10";
        request.Rhonoporcentagen = c.percentFee;
        request.Rhonopredefinido = !c.percentFee;
        request.Cmulta475 = true;
        request.CCustas = c.costs;
        request.C475JSH = c.feesOnWholeCalculation;
        installments = 0;
        addInstallment("01/06/2010", "100");
        addInstallment("01/06/2010", "200");
        run();
        ASSERT_EQ(request.Smes.rowCount(), 8 + static_cast<int>(c.tail.size())) << c.what;
        EXPECT_EQ(row(4), Row({"<b>Parcela 2</b>", "", "", "", "", "", ""})) << c.what;
        EXPECT_EQ(row(7), kEmpty) << c.what;
        for (std::size_t k = 0; k < c.tail.size(); ++k) EXPECT_EQ(row(8 + static_cast<int>(k)), c.tail[k]) << c.what;
    }
}

// The list ends at the first installment without an amount; a computation
// starts from an emptied statement.
TEST_F(PreviousMonthByMonth, ListEndsAtFirstUnfilledAmountAndRerunRebuilds) {
    addInstallment("01/06/2010", "100");
    addInstallment("01/06/2010", "");
    addInstallment("01/06/2010", "300");
    request.Smes.setRowCount(40);
    request.Smes.setCell(3, 30, "old");
    run();
    const std::vector<Row> first = rows();
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first[6], labelRow("<b>TOTAL (01/06/2010): </b>", "<b>R$100,00</b>"));
    request.Smes.setRowCount(40);
    EXPECT_EQ(row(30), kEmpty);
    request.Smes.setRowCount(7);
    run();
    EXPECT_EQ(rows(), first);
}

// Row 0 is never written: it stays as the calculation file gave it (each
// cell one blank), while every other row is rebuilt. The description is
// user text and is escaped.
TEST_F(PreviousMonthByMonth, RowZeroStaysAsReadAndDescriptionsAreEscaped) {
    addInstallment("01/05/2010", "100");
    request.SValores.setCell(2, 1, "Aluguel <maio> & IPTU");
    for (int c = 0; c < 7; ++c) request.Smes.setCell(c, 0, " ");
    request.Smes.setCell(0, 1, "antiga");
    run();
    EXPECT_EQ(row(0), Row(7, " "));
    EXPECT_EQ(row(1)[0], "<b>Aluguel &lt;maio&gt; &amp; IPTU</b>");
}

TEST_F(PreviousMonthByMonth, UnreadableDateStopsWithConversionMessage) {
    addInstallment("aa/bb/cccc", "100");
    EXPECT_THROW(run(), UserError);
}

}  // namespace
}  // namespace revalor
