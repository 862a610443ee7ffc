/*
 * Checks the condensed statement that page3x writes into request.Smes, with one line per
 * installment followed by its interest and fine, and then subtotal, fees, Art. 475-J fine and
 * total. Each test builds a StatementFixture, which writes small index tables to a temporary
 * folder and selects one, then adds installments, sets the options on the request and calls run.
 * The grid is compared either whole, through linesOf, or cell by cell. Table, installments and
 * options must be in place before run, since the statement is computed from what the request and
 * the shared state hold at that moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/correction/factors.h"
#include "core/current/calculation.h"
#include "core/tables/tab_file.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::Row;
using testing::TempFolder;

// A data folder with one table of each kind, a table of no known kind and
// the Selic rates.
struct StatementFixture {
    TempFolder folder;
    SharedState shared;
    LookupDivisor divisor;
    CurrentMethodRequest request;
    // The calculation is built once and works on the members declared above it, so they must stay
    // before it. Changes a test makes to request, shared or divisor afterwards are seen by the
    // next run.
    CurrentMethodCalculation calc{request, shared, divisor};
    int installments = 0;

    // The tables must be on disk before the useTable call at the end, which reads one back. A test
    // that selects nothing else therefore works with the percentual table and the target
    // 01/04/2013.
    StatementFixture() {
        shared.dataFolder = folder.path();
        write("IPCA teste", "percentual",
              {{"01/2013", "0,50"},
               {"02/2013", "-0,20"},
               {"03/2013", "1,00"},
               {"04/2013", "0,40"},
               {"05/2013", "0,30", "R$", "1000"},
               {"06/2013", "0,10"}});
        // The currency symbol stands on the January row only. April brings the divisor 1000, which
        // matters to the test whose target is March.
        write("Moeda teste", "moeda",
              {{"01/2013", "100,00", "Cr$"},
               {"02/2013", "110,00"},
               {"03/2013", "120,00"},
               {"04/2013", "130,00", "R$", "1000"}});
        write("Multiplicador teste", "multiplicador", {{"01/2013", "1,5"}, {"02/2013", "1,2"}});
        write("Acumulado teste", "acumulado",
              {{"01/2013", "1,10"}, {"02/2013", "1,00"}, {"03/2013", "0,90"}, {"04/2013", "0,80"}});
        write("Tabela estranha", "dobrado", {{"01/2013", "2,00"}});
        // This is the only table with months of 2010, which is why the tests of tabled interest
        // use due dates in that year.
        write("Selic capitalizada", "percentual",
              {{"01/2010", "1,00"}, {"02/2010", "1,00"}, {"03/2010", "0,80"}, {"04/2010", "0,70"},
               {"05/2010", "0,60"}, {"06/2010", "0,50"}, {"07/2010", "0,40"}, {"08/2010", "0,30"},
               {"09/2010", "0,20"}});
        useTable("IPCA teste", "01/04/2013");
    }

    void write(const std::string& name, const std::string& kind, const std::vector<Row>& rows) {
        SaveToFile(tableFilePath(folder.path(), name), makeTable(kind, rows).grid());
    }
    // As the wizard does before computing: the chosen table is reloaded.
    void useTable(const std::string& name, const std::string& target) {
        // Cindices gives the table's name, which also appears in error messages, while
        // shared.indice holds its rows. Both are set here so that name and rows always belong to
        // the same table.
        request.Cindices = name;
        request.Datafinal = target;
        Nnegativo(folder.path(), name, false, shared.indice);
    }
    // Appends an installment; flags are "Sim" or empty.
    void add(const std::string& due, const std::string& value, bool correct = false, bool interest = false,
             bool fine = false) {
        // Installments are numbered from 1, matching their grid row, so a test can later change
        // one by its number. The flags are stored in the column order interest, fine, correction,
        // which differs from the parameter order.
        const int row = ++installments;
        if (request.SValores.rowCount() < row + 1) request.SValores.setRowCount(row + 1);
        request.SValores.setCell(0, row, due);
        request.SValores.setCell(1, row, value);
        request.SValores.setCell(2, row, "Parcela " + std::to_string(row));
        request.SValores.setCell(3, row, interest ? "Sim" : "");
        request.SValores.setCell(4, row, fine ? "Sim" : "");
        request.SValores.setCell(5, row, correct ? "Sim" : "");
    }
    // Moratory interest as the wizard leaves it when page 1 is left.
    void moratory(const std::string& mode, const std::string& from, const std::string& to) {
        // The period goes both into the date fields and into row 1 of STJuros, so the two agree
        // whichever of them the calculation reads. The interest applies only to installments added
        // with their interest flag set.
        request.CAplicajur = true;
        request.Cjurmor = mode;
        request.CJurosVencimento = false;
        request.Dateini1 = from;
        request.Datefinal1 = to;
        request.STJuros.setCell(0, 1, from);
        request.STJuros.setCell(1, 1, to);
        request.STJuros.setCell(2, 1, request.juros1);
        request.STJuros.setCell(3, 1, "Sim");
        request.STJuros.setCell(4, 1, "Não");
    }
    void compensatory(const std::string& mode, const std::string& from, const std::string& to) {
        // Fills the compensatory fields and row 1 of STJuroscomp in the same way. Both kinds of
        // interest hang on the one interest flag of the installment, so a test can call both
        // helpers and get two lines.
        request.CAplicajurcomp = true;
        request.Cjurcomp = mode;
        request.Dateini1comp = from;
        request.Datefinal1comp = to;
        request.STJuroscomp.setCell(0, 1, from);
        request.STJuroscomp.setCell(1, 1, to);
        request.STJuroscomp.setCell(2, 1, "");
        request.STJuroscomp.setCell(3, 1, "Sim");
        request.STJuroscomp.setCell(4, 1, "Não");
    }

    const TextGrid& run() {
        // The returned grid belongs to the fixture's request and is rewritten by the next run, so
        // it has to be read before running again.
        page3x(calc);
        return request.Smes;
    }
};

// Every row of the statement as (column 0, column 5, column 6); columns 1 to
// 4 must stay empty.
struct Line {
    std::string text, label, value;
    friend bool operator==(const Line&, const Line&) = default;
    // GoogleTest uses this operator to print the rows when a comparison fails.
    friend std::ostream& operator<<(std::ostream& os, const Line& l) {
        return os << "{" << l.text << " | " << l.label << " | " << l.value << "}";
    }
};

std::vector<Line> linesOf(const TextGrid& smes) {
    std::vector<Line> lines;
    for (int r = 0; r < smes.rowCount(); ++r) {
        // A filled cell in these columns fails the calling test but does not stop the loop, so the
        // remaining rows are still collected and compared.
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(smes.cell(c, r), "") << "row " << r << " column " << c;
        lines.push_back({smes.cell(0, r), smes.cell(5, r), smes.cell(6, r)});
    }
    return lines;
}

const Line kEmpty{};

TEST(Statement, OneInstallmentEndsWithTheTotalAfterTwoEmptyRows) {
    StatementFixture f;
    f.useTable("Moeda teste", "01/02/2013");
    f.add("15/01/2013", "1.000,00", true);
    // The moeda line shows the index of the due month and that of the target month: 1.000,00 /
    // 100,00 x 110,00 = 1.100,00. With a single installment the second empty row stands where the
    // subtotal would be.
    const std::vector<Line> expected{
        {"<b>Parcela 1</b> 15/01/2013 <b>Cr$ 1.000,00</b> :100,00 X 110,00", "", "<b>1.100,00</b>"},
        kEmpty,
        kEmpty,
        {"", "<b>TOTAL(01/02/2013): </b>", "<b>R$1.100,00</b>"},
    };
    EXPECT_EQ(linesOf(f.run()), expected);
}

TEST(Statement, TwoInstallmentsGetASubtotalRightAfterTheSecondOnesEmptyRow) {
    StatementFixture f;
    f.add("15/01/2013", "1.000,00");
    f.add("15/02/2013", "500,00");
    const std::vector<Line> expected{
        {"<b>Parcela 1</b> 15/01/2013 <b>R$ 1.000,00</b>", "", "<b>1.000,00</b>"},
        kEmpty,
        {"<b>Parcela 2</b> 15/02/2013 <b>R$ 500,00</b>", "", "<b>500,00</b>"},
        kEmpty,
        {"", "<b>Subtotal: </b>", "<b>1.500,00</b>"},
        {"", "<b>TOTAL(01/04/2013): </b>", "<b>R$1.500,00</b>"},
    };
    EXPECT_EQ(linesOf(f.run()), expected);
}

TEST(Statement, InstallmentLineByTableKind) {
    struct Case {
        const char* table;
        bool correct;
        const char* text;
        const char* value;
    };
    // The text stops before the closing bold tag because each case begins with it. All these cases
    // use tables without a symbol in the due month, and the line then shows R$.
    const char* head = "<b>Parcela 1</b> 15/01/2013 <b>R$ 1.000,00";
    // The target's month is left out of the percentual product and of the acumulado sum, and the
    // latter also skips the rate of the due month. The multiplicador takes the 1,5 of the due
    // month alone, without the 1,2 of February.
    const std::vector<Case> cases{
        // 1,01 x 0,998 x 1,005: the months before April, the negative one included.
        {"IPCA teste", true, "</b> X 1,013020", "<b>1.013,02</b>"},
        {"IPCA teste", false, "</b>", "<b>1.000,00</b>"},
        // 1 + (1 + 1,00 + 0,90) / 100: the rates of February and March.
        {"Acumulado teste", true, "</b> X 1,029000", "<b>1.029,00</b>"},
        {"Acumulado teste", false, "</b>", "<b>1.000,00</b>"},
        {"Multiplicador teste", true, "</b> X1,5", "<b>1.500,00</b>"},
        {"Multiplicador teste", false, "</b>", "<b>1.000,00</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + (c.correct ? " corrected" : " at face value"));
        StatementFixture f;
        f.useTable(c.table, "01/04/2013");
        f.add("15/01/2013", "1.000,00", c.correct);
        const TextGrid& smes = f.run();
        EXPECT_EQ(smes.cell(0, 0), std::string(head) + c.text);
        EXPECT_EQ(smes.cell(6, 0), c.value);
    }

    // Moeda is checked apart because its line begins with Cr$. It also differs at face value: it
    // ends in X 1, where the other kinds show no factor at all.
    StatementFixture moeda;
    moeda.useTable("Moeda teste", "01/02/2013");
    moeda.add("15/01/2013", "1.000,00", false);
    EXPECT_EQ(moeda.run().cell(0, 0), "<b>Parcela 1</b> 15/01/2013 <b>Cr$ 1.000,00</b> X 1");
    EXPECT_EQ(moeda.request.Smes.cell(6, 0), "<b>1.000,00</b>");
}

TEST(Statement, InterestLinesFollowTheInstallmentAndTheFineCanIncludeThem) {
    struct Case {
        bool fineOnInterest;
        const char* fine;
        const char* total;
    };
    // 1.000,00 + 60,00 moratory + 25,00 compensatory = 1.085,00.
    const std::vector<Case> cases{
        {true, "21,70", "<b>R$1.106,70</b>"},   // 2 % of 1.085,00
        {false, "20,00", "<b>R$1.105,00</b>"},  // 2 % of 1.000,00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fineOnInterest ? "fine on interest" : "fine on the corrected value");
        StatementFixture f;
        f.add("10/01/2013", "1.000,00", false, true, true);
        // The interest runs to its own end date, 10/07/2013, although the target is 01/04/2013:
        // six months at 1% give 60,00. The compensatory 2,50% is taken on 1.000,00 as well, not on
        // the value with moratory interest added.
        f.moratory("Juros moratórios simples de 1% ao mês", "10/01/2013", "10/07/2013");
        // Compensatory interest starts a month later by default: 5 months at 0,5 %.
        f.compensatory("Juros compensatórios simples de 0,5% ao mês", "10/01/2013", "10/07/2013");
        f.request.Cmultas = true;
        f.request.Emulta = "2,00";
        f.request.Cmultassobrejuros = c.fineOnInterest;
        const std::vector<Line> expected{
            {"<b>Parcela 1</b> 10/01/2013 <b>R$ 1.000,00</b>", "", "<b>1.000,00</b>"},
            {"<b>Juros moratórios simples de 1% ao mês de: 10/01/2013 a 10/07/2013 (6,00%)", "", "60,00"},
            {"<b>Juros compensatórios simples de 0,5% ao mês de: 10/02/2013 a 10/07/2013 (2,50%)", "", "25,00"},
            {"<b>Multa de: </b>2,00%", "", c.fine},
            kEmpty,
            kEmpty,
            {"", "<b>TOTAL(01/04/2013): </b>", c.total},
        };
        EXPECT_EQ(linesOf(f.run()), expected);
    }
}

TEST(Statement, FeesAndTheArt475JFineFollowTheSubtotal) {
    StatementFixture f;
    f.add("15/01/2013", "1.000,00");
    f.request.Chonrarios = true;
    f.request.Ehonorarios = "10,00";
    f.request.Cmulta475 = true;
    // The fee is 10% of 1.000,00 and the fine is 10% of 1.100,00, fee included, so the total is
    // 1.000,00 + 100,00 + 110,00. One installment gives no subtotal row, only the second empty
    // one.
    const std::vector<Line> expected{
        {"<b>Parcela 1</b> 15/01/2013 <b>R$ 1.000,00</b>", "", "<b>1.000,00</b>"},
        kEmpty,
        kEmpty,
        {"", "<b>Honorários de: </b>10,00%", "<b>100,00</b>"},
        {"", "<b>Multa do Art. 475J do CPC (10%): </b>", "<b>110,00</b>"},
        {"", "<b>TOTAL(01/04/2013): </b>", "<b>R$1.210,00</b>"},
    };
    EXPECT_EQ(linesOf(f.run()), expected);
}

TEST(Statement, FeeAndFineVariants) {
    struct Case {
        const char* label;
        bool fixedFee;
        const char* fees;
        bool costs;
        bool feesOnGrandTotal;
        std::vector<Line> summary;  // the rows after the installment's two empty rows
    };
    // The fine follows the fees actually shown: 10% of 1.250,00 with the fixed fee, but 10% of
    // 1.000,00 when the fee line is absent, either because it is blank or because C475JSH is set.
    // With costs there is no fine line, and the last row is labelled Subtotal instead of TOTAL.
    const std::vector<Case> cases{
        {"fixed fee", true, "250,00", false, false,
         {{"", "<b>Honorários: </b>", "<b>250,00</b>"},
          {"", "<b>Multa do Art. 475J do CPC (10%): </b>", "<b>125,00</b>"},
          {"", "<b>TOTAL(01/04/2013): </b>", "<b>R$1.375,00</b>"}}},
        {"costs follow", false, "10,00", true, false,
         {{"", "<b>Honorários de: </b>10,00%", "<b>100,00</b>"},
          {"", "<b>Subtotal: </b>", "<b>R$1.100,00</b>"}}},
        {"fees on the grand total", false, "10,00", false, true,
         {{"", "<b>Multa do Art. 475J do CPC (10%): </b>", "<b>100,00</b>"},
          {"", "<b>TOTAL(01/04/2013): </b>", "<b>R$1.100,00</b>"}}},
        {"fees not filled", false, "", false, false,
         {{"", "<b>Multa do Art. 475J do CPC (10%): </b>", "<b>100,00</b>"},
          {"", "<b>TOTAL(01/04/2013): </b>", "<b>R$1.100,00</b>"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        StatementFixture f;
        f.add("15/01/2013", "1.000,00");
        f.request.Chonrarios = true;
        // The two flags are opposites, so exactly one of them is set: with the percentage,
        // Ehonorarios is a rate, and with the fixed fee it is an amount.
        f.request.Rhonoporcentagen = !c.fixedFee;
        f.request.Rhonopredefinido = c.fixedFee;
        f.request.Ehonorarios = c.fees;
        f.request.Cmulta475 = true;
        f.request.CCustas = c.costs;
        f.request.C475JSH = c.feesOnGrandTotal;
        const std::vector<Line> lines = linesOf(f.run());
        // The first three rows are the installment and its two empty rows. The size check must
        // stop the test here, since begin() + 3 on a shorter vector would be undefined behaviour.
        ASSERT_GE(lines.size(), 3u);
        const std::vector<Line> summary(lines.begin() + 3, lines.end());
        EXPECT_EQ(summary, c.summary);
    }
}

TEST(Statement, TheLookupDivisorDividesTheInterestOnly) {
    // The target month is followed by a month with the divisor 1000.
    StatementFixture f;
    f.useTable("Moeda teste", "01/03/2013");
    f.add("15/01/2013", "1.000,00", true, true);
    f.moratory("Juros moratórios simples de 1% ao mês", "15/01/2013", "15/03/2013");
    const TextGrid& smes = f.run();
    EXPECT_EQ(smes.cell(6, 0), "<b>1.200,00</b>");  // 1.000,00 / 100 x 120
    EXPECT_EQ(smes.cell(0, 1), "<b>Juros moratórios simples de 1% ao mês de: 15/01/2013 a 15/03/2013 (2,00%)");
    EXPECT_EQ(smes.cell(6, 1), "0,02");  // 24,00 / 1000
    // The total adds the undivided corrected value and the divided interest, 1.200,00 + 0,02.
    EXPECT_EQ(smes.cell(6, smes.rowCount() - 1), "<b>R$1.200,02</b>");
}

TEST(Statement, APercentualLineResetsTheLookupDivisor) {
    // The currency change of May divides the correction; the interest is not divided.
    StatementFixture f;
    f.useTable("IPCA teste", "01/06/2013");
    // A leftover divisor is planted before the run. Were it still 1000 when the interest is
    // computed, the 61,21 would come out as 0,06.
    f.divisor.text = "1000";
    f.add("15/01/2013", "1.000.000,00", true, true);
    f.moratory("Juros moratórios simples de 1% ao mês", "15/01/2013", "15/07/2013");
    const TextGrid& smes = f.run();
    // 1,0130199 x 1,004 x 1,003 / 1000 = 0,0010201232
    EXPECT_EQ(smes.cell(0, 0), "<b>Parcela 1</b> 15/01/2013 <b>R$ 1.000.000,00</b> X 0,001020");
    // The amount uses the full factor, not the six decimals shown in the line: 1.000.000,00 x
    // 0,0010201232 = 1.020,12, whereas 0,001020 would give 1.020,00.
    EXPECT_EQ(smes.cell(6, 0), "<b>1.020,12</b>");
    EXPECT_EQ(smes.cell(6, 1), "61,21");  // 6 % of 1.020,12
    EXPECT_EQ(smes.cell(6, smes.rowCount() - 1), "<b>R$1.081,33</b>");
    EXPECT_EQ(f.divisor.text, "1");
}

TEST(Statement, TabledLineShowsTheDayOfTheInitialDateField) {
    StatementFixture f;
    f.add("10/06/2010", "1.000,00", false, true);
    // The interest period begins before the installment is due. The line therefore takes month and
    // year from the due date, 06/2010, and only the day, 15, from this start date. The rate of
    // September, the end month, is not added.
    f.moratory("Juros moratórios Selic", "15/03/2010", "10/09/2010");
    const TextGrid& smes = f.run();
    // Selic from 06/2010 to 08/2010: 1 + 0,50 + 0,40 + 0,30.
    EXPECT_EQ(smes.cell(0, 1), "<b>Juros moratórios Selic de: 15/06/2010 a 10/09/2010: </b>2,20%");
    EXPECT_EQ(smes.cell(6, 1), "22,00");
    EXPECT_EQ(smes.cell(6, smes.rowCount() - 1), "<b>R$1.022,00</b>");
}

TEST(Statement, AMissingRateFileStopsTheStatement) {
    StatementFixture f;
    f.add("10/06/2010", "1.000,00", false, true);
    // The fixture writes no file for this mode, so run must throw. The message names the file that
    // was not found.
    f.moratory("Juros JF - Desapropriações Diretas", "15/03/2010", "10/09/2010");
    try {
        f.run();
        FAIL() << "expected a failure";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Arquivo de taxas não encontrado: JFdesapropri.tab");
    }
}

TEST(Statement, AnInstallmentWithoutValueEndsTheList) {
    StatementFixture f;
    f.add("15/01/2013", "1.000,00");
    f.add("15/02/2013", "");
    f.add("15/03/2013", "700,00");
    const TextGrid& smes = f.run();
    // Four rows are the layout of one installment: its line, two empty rows and the total. The
    // 700,00 after the blank value is not counted, because reading stops at the gap instead of
    // skipping it.
    EXPECT_EQ(smes.rowCount(), 4);
    EXPECT_EQ(smes.cell(6, 3), "<b>R$1.000,00</b>");
}

TEST(Statement, TablesOfNoKnownKindAndMoedaMonthsWithoutIndexAreRefused) {
    struct Case {
        const char* table;
        const char* due;
        const char* message;
    };
    const std::vector<Case> cases{
        {"Tabela estranha", "15/01/2013",
         "A tabela Tabela estranha não é de um tipo conhecido (moeda, multiplicador, acumulado ou percentual)"},
        {"Moeda teste", "15/06/2012", "Não há índice na tabela Moeda teste para o mês 06/2012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        StatementFixture f;
        // Selecting the table stands outside the try block: loading a table of unknown kind
        // succeeds, and the refusal is expected only when the statement is computed.
        f.useTable(c.table, "01/02/2013");
        f.add(c.due, "1.000,00", true);
        try {
            f.run();
            // ADD_FAILURE records the failure and goes on, so the other case still runs; FAIL
            // would leave the test at once.
            ADD_FAILURE() << "expected a failure";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Statement, IsRebuiltFromScratch) {
    StatementFixture f;
    f.add("15/01/2013", "1.000,00");
    f.add("15/02/2013", "500,00");
    f.run();
    // Blanking the value of the second installment ends the list after the first. The statement
    // shrinks from six rows to four, so a row left over from the first run would show up in the
    // comparison.
    f.request.SValores.setCell(1, 2, "");
    const std::vector<Line> expected{
        {"<b>Parcela 1</b> 15/01/2013 <b>R$ 1.000,00</b>", "", "<b>1.000,00</b>"},
        kEmpty,
        kEmpty,
        {"", "<b>TOTAL(01/04/2013): </b>", "<b>R$1.000,00</b>"},
    };
    EXPECT_EQ(linesOf(f.run()), expected);
}

}  // namespace
}  // namespace revalor
