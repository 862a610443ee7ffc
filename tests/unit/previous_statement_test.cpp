#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/correction/factors.h"
#include "core/previous/calculation.h"
#include "core/tables/tab_file.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::Row;
using testing::TempFolder;

// A data folder with a few small tables; the statement reads them as the
// wizard leaves them (reloaded from their files).
struct PreviousStatementFixture {
    TempFolder folder;
    SharedState shared;
    LookupDivisor divisor;
    PreviousMethodRequest request;
    PreviousMethodCalculation calc{request, shared, divisor};
    int installments = 0;

    PreviousStatementFixture() {
        shared.dataFolder = folder.path();
        write("Moeda teste", "moeda",
              {{"01/2010", "2,00", "Cr$"}, {"02/2010", "2,50", "Cr$"}, {"03/2010", "3,00", "R$"}});
        // The row after the target month carries a currency divisor.
        write("Moeda corte", "moeda",
              {{"01/2010", "2,00", "Cr$"}, {"02/2010", "2,50", "Cr$"}, {"03/2010", "3,00", "R$"},
               {"04/2010", "3,00", "R$", "1000"}});
        write("Fator teste", "multiplicador",
              {{"12/2009", "1"}, {"01/2010", "1"}, {"02/2010", "1"}, {"03/2010", "1"}, {"04/2010", "1"},
               {"05/2010", "1"}, {"06/2010", "1"}});
        write("Custas teste", "multiplicador",
              {{"01/2010", "2"}, {"02/2010", "1,5"}, {"03/2010", "1"}, {"04/2010", "1"}, {"05/2010", "1"},
               {"06/2010", "1"}});
        write("Acumulado teste", "acumulado", {{"01/2010", "1,00"}, {"02/2010", "0,50"}, {"03/2010", "0,25"}});
        write("Tabela estranha", "dobrado", {{"01/2010", "2,00"}});
        write("Selic capitalizada", "percentual",
              {{"11/2009", "0,90"}, {"12/2009", "0,90"}, {"01/2010", "1,00"}, {"02/2010", "0,80"},
               {"03/2010", "0,70"}, {"04/2010", "0,60"}});
        LoadFromFile(tableFilePath(folder.path(), "Selic capitalizada"), shared.selicAtStartup);
        // The interest-rate table holds something else by now.
        shared.Sselic = makeTable("percentual", {{"11/2009", "5,00"}, {"12/2009", "5,00"}, {"01/2010", "5,00"},
                                                 {"02/2010", "5,00"}, {"03/2010", "5,00"}, {"04/2010", "5,00"}});
    }

    void write(const std::string& name, const std::string& kind, const std::vector<Row>& rows) {
        SaveToFile(tableFilePath(folder.path(), name), makeTable(kind, rows).grid());
    }
    void useTable(const std::string& name, const std::string& target) {
        request.Cindices = name;
        request.Datafinal = target;
        Nnegativo(folder.path(), name, false, shared.indice);
    }
    // Appends an installment; flags are "Sim" or empty.
    void add(const std::string& due, const std::string& value, bool correct, bool interest = false,
             bool fine = false) {
        const int row = ++installments;
        if (request.SValores.rowCount() < row + 1) request.SValores.setRowCount(row + 1);
        request.SValores.setCell(0, row, due);
        request.SValores.setCell(1, row, value);
        request.SValores.setCell(2, row, "Parcela " + std::to_string(row));
        request.SValores.setCell(3, row, interest ? "Sim" : "");
        request.SValores.setCell(4, row, fine ? "Sim" : "");
        request.SValores.setCell(5, row, correct ? "Sim" : "");
    }
    // A period row as the wizard fills it when an interest page is left.
    static void period(TextGrid& table, int row, const std::string& from, const std::string& to,
                       const std::string& rate, bool simple = true) {
        if (table.rowCount() < row + 1) table.setRowCount(row + 1);
        table.setCell(0, row, from);
        table.setCell(1, row, to);
        table.setCell(2, row, rate);
        table.setCell(3, row, simple ? "Sim" : "Não");
        table.setCell(4, row, simple ? "Não" : "Sim");
    }

    const std::string& cell(int column, int row) const { return request.Smes.cell(column, row); }

    // Every non-empty cell as "column,row=text", to compare whole statements.
    std::vector<std::string> filledCells() const {
        std::vector<std::string> out;
        const TextGrid& smes = request.Smes;
        for (int r = 0; r < smes.rowCount(); ++r)
            for (int c = 0; c < smes.colCount(); ++c)
                if (!smes.cell(c, r).empty()) out.push_back(std::to_string(c) + "," + std::to_string(r) + "=" +
                                                            smes.cell(c, r));
        return out;
    }
};

TEST(PreviousStatement, SingleMoedaInstallmentWithAndWithoutCorrection) {
    for (const bool correct : {true, false}) {
        SCOPED_TRACE(correct ? "corrected" : "face value");
        PreviousStatementFixture f;
        f.useTable("Moeda teste", "01/03/2010");
        f.add("10/01/2010", "1000", correct);
        page3x(f.calc);

        const std::string line = "<b>Parcela 1</b> 10/01/2010 <b>Cr$ 1.000,00</b>";
        // 1.000,00 / 2,00 x 3,00; rows 0 and 1 stay empty, the subtotal row 5
        // is reserved and empty, and with no charge the label has no space.
        const std::vector<std::string> expected{
            "0,2=" + line + (correct ? " :2,00 X 3,00" : " X 1"),
            std::string("6,2=") + (correct ? "<b>1.500,00</b>" : "<b>1.000,00</b>"),
            "5,6=<b>TOTAL(01/03/2010): </b>",
            std::string("6,6=") + (correct ? "<b>R$1.500,00</b>" : "<b>R$1.000,00</b>"),
        };
        EXPECT_EQ(f.filledCells(), expected);
        EXPECT_EQ(f.request.Smes.rowCount(), 7);
        EXPECT_EQ(f.request.Smes.colCount(), 7);
    }
}

// Two installments with both moratory periods, compensatory interest and a
// fine on the first, then subtotal, fees and the Art. 475-J fine.
TEST(PreviousStatement, TwoInstallmentsWithEveryBlock) {
    PreviousStatementFixture f;
    f.useTable("Fator teste", "01/06/2010");
    PreviousMethodRequest& r = f.request;
    r.CAplicajur = true;
    r.CPeriodo = true;
    f.period(r.STJuros, 1, "01/01/2010", "01/04/2010", "0,5");
    f.period(r.STJuros, 2, "01/04/2010", "01/06/2010", "1,0");
    r.CAplicajurcomp = true;  // CJurosVencimentocomp stays set, as in a new wizard
    f.period(r.STJuroscomp, 1, "01/01/2010", "01/06/2010", "1");
    r.Cmultas = true;
    r.Emulta = "10";
    r.Chonrarios = true;
    r.Ehonorarios = "20";
    r.Cmulta475 = true;
    f.add("01/01/2010", "1.000,00", true, true, true);
    f.add("01/03/2010", "2.000,00", true, true, false);
    page3x(f.calc);

    const std::vector<std::string> expected{
        // First installment: R = 2.
        "0,2=<b>Parcela 1</b> 01/01/2010 <b>R$ 1.000,00</b> X1",
        "6,2=<b>1.000,00</b>",
        // Not later than the initial date: from the initial date, 3 months x 0,5.
        "0,3=<b>Juros Moratórios Simples  de: </b>0,5% de: 01/01/2010 a 01/04/2010 (1,50%)",
        "6,3=15,00",
        "0,4=<b>Juros Moratórios Simples  de: </b>1,0% de: 01/04/2010 a 01/06/2010 (2,00%)",
        "6,4=20,00",
        // On the initial date: its own date, one month later; 4 months x 1.
        "0,5=<b>Juros Compensatórios Simples  de: </b>1% de: 01/02/2010 a 01/06/2010 (4,00%)",
        "6,5=40,00",
        // 10 % of 1.000,00 + 15,00 + 20,00 + 40,00.
        "5,6=<b>Multa de: </b>10%",
        "6,6=<b>107,50</b>",
        // Second installment: R = 8.
        "0,8=<b>Parcela 2</b> 01/03/2010 <b>R$ 2.000,00</b> X1",
        "6,8=<b>2.000,00</b>",
        "0,9=<b>Juros Moratórios Simples  de: </b>0,5% de: 01/03/2010 a 01/04/2010 (0,50%)",
        "6,9=10,00",
        "0,10=<b>Juros Moratórios Simples  de: </b>1,0% de: 01/04/2010 a 01/06/2010 (2,00%)",
        "6,10=40,00",
        "0,11=<b>Juros Compensatórios Simples  de: </b>1% de: 01/04/2010 a 01/06/2010 (2,00%)",
        "6,11=40,00",
        // 1.075,00 + 107,50 + 2.090,00.
        "5,13=<b>Subtotal: </b>",
        "6,13=<b>3.272,50</b>",
        "5,14=<b>Honorários de: </b>20%",
        "6,14=<b>654,50</b>",
        // 10 % of 3.927,00.
        "5,15=<b>Multa do Art. 475J do CPC (10%): </b>",
        "6,15=<b>392,70</b>",
        "5,16=<b>TOTAL (01/06/2010): </b>",
        "6,16=<b>R$4.319,70</b>",
    };
    EXPECT_EQ(f.filledCells(), expected);
    EXPECT_EQ(r.Smes.rowCount(), 17);

    // Computing again gives the same statement.
    const TextGrid first = r.Smes;
    page3x(f.calc);
    EXPECT_EQ(r.Smes, first);
}

TEST(PreviousStatement, CompoundInterestProRataMarksAndSecondCompensatoryPeriod) {
    PreviousStatementFixture f;
    f.useTable("Fator teste", "01/06/2010");
    PreviousMethodRequest& r = f.request;
    r.CAplicajur = true;
    r.jurossimples = false;
    r.juroscompostos = true;
    r.Cprorata = true;
    f.period(r.STJuros, 1, "01/01/2010", "16/02/2010", "1", false);
    r.CAplicajurcomp = true;
    r.CJurosVencimentocomp = false;
    r.Cproratacomp = true;
    r.CPeriodocomp = true;
    f.period(r.STJuroscomp, 1, "01/01/2010", "01/03/2010", "0,5");
    f.period(r.STJuroscomp, 2, "01/03/2010", "01/06/2010", "1,0");
    f.add("01/01/2010", "1000", true, true);
    page3x(f.calc);

    // Compound 1 month at 1 % plus 15 days x 1/30 with pro rata: 1,50.
    EXPECT_EQ(f.cell(0, 3),
              "<b>Juros Moratórios Compostos (pro-rata) de: </b>1% de: 01/01/2010 a 16/02/2010 (1,50%)");
    EXPECT_EQ(f.cell(6, 3), "15,00");
    // No second moratory period: the compensatory line follows at R + 2.
    EXPECT_EQ(f.cell(0, 4),
              "<b>Juros Compensatórios Simples (pro-rata) de: </b>0,5% de: 01/01/2010 a 01/03/2010 (1,00%)");
    EXPECT_EQ(f.cell(6, 4), "10,00");
    // Period 2 starts from its own initial date: 3 months x 1,0.
    EXPECT_EQ(f.cell(0, 5),
              "<b>Juros Compensatórios Simples (pro-rata) de: </b>1,0% de: 01/03/2010 a 01/06/2010 (3,00%)");
    EXPECT_EQ(f.cell(6, 5), "30,00");
    // 1.000,00 + 15,00 + 10,00 + 30,00; rows 6 and 7 (the reserved subtotal)
    // stay empty.
    EXPECT_EQ(f.cell(6, 8), "<b>R$1.055,00</b>");
    EXPECT_EQ(f.request.Smes.rowCount(), 9);
}

TEST(PreviousStatement, ZeroLineAndInstallmentWithoutInterest) {
    PreviousStatementFixture f;
    f.useTable("Fator teste", "01/06/2010");
    PreviousMethodRequest& r = f.request;
    r.CAplicajur = true;
    r.CAplicajurcomp = true;
    f.period(r.STJuros, 1, "01/01/2010", "01/03/2010", "1");
    f.period(r.STJuroscomp, 1, "01/01/2010", "01/03/2010", "1");
    f.add("01/04/2010", "1000", true, true);   // after both periods
    f.add("01/02/2010", "1000", true, false);  // "Aplicar Juros" off
    page3x(f.calc);

    EXPECT_EQ(f.cell(0, 3), "<b>Juros Moratórios Simples  de: </b>1% (0,00)");
    EXPECT_EQ(f.cell(6, 3), "0,00");
    EXPECT_EQ(f.cell(0, 4), "<b>Juros Compensatórios Simples  de: </b>1% (0,00)");
    EXPECT_EQ(f.cell(6, 4), "0,00");
    // The second installment starts at R + 4 and has only its correction line.
    EXPECT_EQ(f.cell(0, 6), "<b>Parcela 2</b> 01/02/2010 <b>R$ 1.000,00</b> X1");
    EXPECT_EQ(f.cell(0, 7), "");
    EXPECT_EQ(f.cell(6, 7), "");
    EXPECT_EQ(f.cell(6, 9), "<b>2.000,00</b>");  // subtotal

    // With the single date the moratory period counts from its initial date.
    r.Cdataunicajur = true;
    page3x(f.calc);
    EXPECT_EQ(f.cell(0, 3), "<b>Juros Moratórios Simples  de: </b>1% de: 01/01/2010 a 01/03/2010 (2,00%)");
    EXPECT_EQ(f.cell(6, 3), "20,00");
    EXPECT_EQ(f.cell(0, 4), "<b>Juros Compensatórios Simples  de: </b>1% (0,00)");
}

TEST(PreviousStatement, SelicSumReplacesTheFirstMoratoryPeriod) {
    PreviousStatementFixture f;
    f.useTable("Fator teste", "01/06/2010");
    PreviousMethodRequest& r = f.request;
    r.CAplicajur = true;
    r.CAplcajursatual = true;
    r.Mselicini = "01/01/2010";
    r.Mselicfim = "01/04/2010";
    f.period(r.STJuros, 1, r.Mselicini, r.Mselicfim, "0,00");
    f.add("15/12/2009", "1000", true, true);
    f.add("10/02/2010", "2000", true, true);
    page3x(f.calc);

    // Start-up rates 1,00 + 0,80 + 0,70 (the interest-rate table would give 15).
    EXPECT_EQ(f.cell(0, 3), "<b>Juros Selic de: 01/01/2010 a 01/04/2010: </b>2,50%");
    EXPECT_EQ(f.cell(6, 3), "25,00");
    EXPECT_EQ(f.cell(0, 6), "<b>Juros Selic de: 10/02/2010 a 01/04/2010: </b>1,50%");
    EXPECT_EQ(f.cell(6, 6), "30,00");
    EXPECT_EQ(f.cell(6, 9), "<b>R$3.055,00</b>");
}

// An index table whose row after the target month carries a divisor of 1000:
// every interest amount is divided by it, the corrected amount is not.
TEST(PreviousStatement, InterestIsDividedByTheLookupDivisor) {
    PreviousStatementFixture f;
    f.useTable("Moeda corte", "01/03/2010");
    PreviousMethodRequest& r = f.request;
    r.CAplicajur = true;
    f.period(r.STJuros, 1, "01/01/2010", "01/03/2010", "2");
    f.add("10/01/2010", "1000", true, true);
    page3x(f.calc);

    EXPECT_EQ(f.divisor.text, "1000");
    EXPECT_EQ(f.cell(6, 2), "<b>1.500,00</b>");
    // 1 whole month (and 19 days, not counted) at 2 %: 30,00 / 1000.
    EXPECT_EQ(f.cell(0, 3), "<b>Juros Moratórios Simples  de: </b>2% de: 10/01/2010 a 01/03/2010 (2,00%)");
    EXPECT_EQ(f.cell(6, 3), "0,03");
    EXPECT_EQ(f.cell(6, 6), "<b>R$1.500,03</b>");
}

TEST(PreviousStatement, FineBaseFeesAndTotalLabels) {
    struct Case {
        const char* name;
        bool fineOnInterest;
        bool percentFees;
        bool c475jsh;
        bool custas;
        std::vector<std::string> tail;  // cells from the fine row on
    };
    // One installment of 1.000,00 with 3 months at 1 %: 30,00 of interest.
    const std::vector<Case> cases{
        {"fine on interest, percentage fees, 475-J", true, true, false, false,
         {"5,4=<b>Multa de: </b>2%", "6,4=<b>20,60</b>", "5,7=<b>Honorários de: </b>10%", "6,7=<b>105,06</b>",
          "5,8=<b>Multa do Art. 475J do CPC (10%): </b>", "6,8=<b>115,57</b>", "5,9=<b>TOTAL (01/06/2010): </b>",
          "6,9=<b>R$1.271,23</b>"}},
        {"fine on the corrected amount, fixed fees", false, false, false, false,
         {"5,4=<b>Multa de: </b>2%", "6,4=<b>20,00</b>", "5,7=<b>Honorários: </b>", "6,7=<b>150,00</b>",
          "5,8=<b>Multa do Art. 475J do CPC (10%): </b>", "6,8=<b>120,00</b>", "5,9=<b>TOTAL (01/06/2010): </b>",
          "6,9=<b>R$1.320,00</b>"}},
        {"fees and 475-J left to the costs step", true, true, true, true,
         {"5,4=<b>Multa de: </b>2%", "6,4=<b>20,60</b>", "5,7=<b>TOTAL (01/06/2010): </b>",
          "6,7=<b>R$1.050,60</b>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviousStatementFixture f;
        f.useTable("Fator teste", "01/06/2010");
        PreviousMethodRequest& r = f.request;
        r.CAplicajur = true;
        f.period(r.STJuros, 1, "01/03/2010", "01/06/2010", "1");
        r.Cmultas = true;
        r.Emulta = "2";
        r.Cmultassobrejuros = c.fineOnInterest;
        r.Chonrarios = true;
        r.Rhonoporcentagen = c.percentFees;
        r.Rhonopredefinido = !c.percentFees;
        r.Ehonorarios = c.percentFees ? "10" : "150,00";
        r.C475JSH = c.c475jsh;
        r.Cmulta475 = true;
        r.CCustas = c.custas;
        f.add("01/03/2010", "1000", true, true, true);
        page3x(f.calc);

        EXPECT_EQ(f.cell(6, 3), "30,00");
        std::vector<std::string> cells = f.filledCells();
        cells.erase(cells.begin(), cells.begin() + 4);  // correction and interest lines
        EXPECT_EQ(cells, c.tail);
    }
}

TEST(PreviousStatement, TotalLabelHasASpaceWhenAnyChargeIsSelected) {
    struct Case {
        const char* name;
        void (*select)(PreviousMethodRequest&);
        const char* label;
    };
    const std::vector<Case> cases{
        {"nothing", [](PreviousMethodRequest&) {}, "<b>TOTAL(01/03/2010): </b>"},
        {"moratory", [](PreviousMethodRequest& r) { r.CAplicajur = true; }, "<b>TOTAL (01/03/2010): </b>"},
        {"compensatory", [](PreviousMethodRequest& r) { r.CAplicajurcomp = true; }, "<b>TOTAL (01/03/2010): </b>"},
        {"fees", [](PreviousMethodRequest& r) { r.Chonrarios = true; }, "<b>TOTAL (01/03/2010): </b>"},
        {"fines", [](PreviousMethodRequest& r) { r.Cmultas = true; }, "<b>TOTAL (01/03/2010): </b>"},
        // The Art. 475-J fine alone keeps the short label but is still in the total.
        {"475-J only", [](PreviousMethodRequest& r) { r.Cmulta475 = true; }, "<b>TOTAL(01/03/2010): </b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviousStatementFixture f;
        f.useTable("Moeda teste", "01/03/2010");
        c.select(f.request);
        f.add("10/01/2010", "1000", false);
        page3x(f.calc);
        const int last = f.request.Smes.rowCount() - 1;
        EXPECT_EQ(f.cell(5, last), c.label);
        EXPECT_EQ(f.cell(6, last), f.request.Cmulta475 ? "<b>R$1.100,00</b>" : "<b>R$1.000,00</b>");
    }
}

TEST(PreviousStatement, CorrectionLinesOfTheOtherKinds) {
    PreviousStatementFixture f;
    // "acumulado": 1 + (1 + 0,50) / 100 from 01/2010 to 03/2010.
    f.useTable("Acumulado teste", "01/03/2010");
    f.add("10/01/2010", "1000", true);
    f.add("10/01/2010", "1000", false);
    f.divisor.text = "7";
    page3x(f.calc);
    EXPECT_EQ(f.cell(0, 2), "<b>Parcela 1</b> 10/01/2010 <b>R$ 1.000,00</b> X 1,015000");
    EXPECT_EQ(f.cell(6, 2), "<b>1.015,00</b>");
    EXPECT_EQ(f.cell(0, 5), "<b>Parcela 2</b> 10/01/2010 <b>R$ 1.000,00</b>");
    EXPECT_EQ(f.cell(6, 5), "<b>1.000,00</b>");
    EXPECT_EQ(f.divisor.text, "1");

    // An installment without correction on an "acumulado" table leaves the
    // divisor as it was.
    f.request.SValores.setCell(5, 1, "");
    f.divisor.text = "7";
    page3x(f.calc);
    EXPECT_EQ(f.divisor.text, "7");
}

TEST(PreviousStatement, ListEndsAtTheFirstInstallmentWithoutValue) {
    PreviousStatementFixture f;
    f.useTable("Moeda teste", "01/03/2010");
    f.add("10/01/2010", "1000", false);
    f.add("10/02/2010", "", false);
    f.add("10/02/2010", "5000", false);
    page3x(f.calc);
    EXPECT_EQ(f.cell(6, f.request.Smes.rowCount() - 1), "<b>R$1.000,00</b>");
    EXPECT_EQ(f.cell(5, 5), "");  // a single installment: no subtotal
}

TEST(PreviousStatement, RefusesWhatCannotBeComputed) {
    {
        PreviousStatementFixture f;
        f.useTable("Tabela estranha", "01/01/2010");
        f.add("10/01/2010", "1000", true);
        EXPECT_THROW(page3x(f.calc), UserError);
    }
    {
        PreviousStatementFixture f;
        f.useTable("Moeda teste", "01/05/2010");
        f.add("10/01/2010", "1000", true);
        try {
            page3x(f.calc);
            FAIL() << "a month without an index must stop the statement";
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), "Não há índice na tabela Moeda teste para o mês 05/2010");
        }
    }
}

// The court-costs step after the statement, with the previous method's
// variant: row 0 of the sheet is left alone and no subtotal row precedes the
// Art. 475-J fine.
TEST(PreviousStatement, CostsStepUsesThePreviousVariant) {
    PreviousStatementFixture f;
    f.useTable("Custas teste", "01/06/2010");
    PreviousMethodRequest& r = f.request;
    r.CCustas = true;
    r.Cmulta475 = true;
    f.add("01/03/2010", "1000", true);
    r.SCustas.setRowCount(3);
    r.SCustas.setCell(0, 1, "01/01/2010");
    r.SCustas.setCell(1, 1, "100,00");
    r.SCustas.setCell(2, 1, "Custas iniciais");
    r.SCustas.setCell(0, 2, "01/02/2010");
    r.SCustas.setCell(1, 2, "50,00");
    r.SCustas.setCell(2, 2, "Perícia");
    r.PlanilhaCustas.setCell(0, 0, "antes");
    page3x(f.calc);
    // No Art. 475-J line in the statement: the costs step charges it.
    EXPECT_EQ(f.cell(6, f.request.Smes.rowCount() - 1), "<b>R$1.000,00</b>");
    custax(f.calc);

    const TextGrid& sheet = r.PlanilhaCustas;
    EXPECT_EQ(sheet.cell(0, 0), "antes");
    EXPECT_EQ(sheet.cell(1, 0), "");
    EXPECT_EQ(sheet.cell(0, 1), "Custas iniciais");
    EXPECT_EQ(sheet.cell(4, 1), "X2");
    EXPECT_EQ(sheet.cell(5, 1), "=R$200,00");
    EXPECT_EQ(sheet.cell(4, 2), "X1,5");
    EXPECT_EQ(sheet.cell(5, 2), "=R$75,00");
    EXPECT_EQ(sheet.cell(1, 3), "<b>Custas = </b>");
    EXPECT_EQ(sheet.cell(5, 3), "<b>R$275,00</b>");
    // 10 % of 275,00 + 1.000,00, with no subtotal row before it.
    EXPECT_EQ(sheet.cell(1, 4), "<b>Multa do Art. 475J do CPC (10%)= </b>");
    EXPECT_EQ(sheet.cell(5, 4), "<b>127,50</b>");
    EXPECT_EQ(sheet.cell(1, 5), "<b>TOTAL (01/06/2010) = </b>");
    EXPECT_EQ(sheet.cell(5, 5), "<b>R$1.402,50</b>");
    EXPECT_EQ(sheet.rowCount(), 6);
}

}  // namespace
}  // namespace revalor
