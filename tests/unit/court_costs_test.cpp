/*
 * Runs custax on small in-memory tables and compares the cells of the costs sheet it writes. Each
 * cost line is corrected by its month's index, the corrected values are summed, and the optional
 * fine and fee are worked out on that sum plus the total found in the statement grid. The step
 * changes three things a test can look at afterwards: the sheet, the statement, which is cut after
 * its total, and the lookup divisor. Most tests go through runCosts with a table built on the
 * spot; the closing one goes through the current method's own request and shared table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/costs/court_costs.h"
#include "core/current/calculation.h"
#include "core/tables/tab_file.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::TempFolder;
using Rows = std::vector<std::vector<std::string>>;

// Fields stand in the column order of the costs grid: date, amount, description. The sheet written
// by custax puts the description first, so expected rows read in a different order from these
// initialisers.
struct CostLine {
    std::string date, amount, description;
};

// Cells are addressed column first, then row. Row 0 holds the titles, so line i lands at row i +
// 1, and an empty list gives a grid with the titles alone.
TextGrid costsGrid(const std::vector<CostLine>& lines) {
    TextGrid grid(3, static_cast<int>(lines.size()) + 1);
    grid.setCell(0, 0, "Data");
    grid.setCell(1, 0, "Valor");
    grid.setCell(2, 0, "Descrição");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setCell(0, r, lines[i].date);
        grid.setCell(1, r, lines[i].amount);
        grid.setCell(2, r, lines[i].description);
    }
    return grid;
}

// A statement whose total sits at row 3, followed by two empty rows.
TextGrid statementWithTotal(const std::string& total) {
    // Seven columns by six rows: the label goes in column 5 and the value in column 6. The two
    // spare rows make the cut visible, because the row count drops from 6 to 4 once the step has
    // run.
    TextGrid smes(7, 6);
    smes.setCell(0, 0, "<b>Parcela</b>");
    smes.setCell(6, 0, "<b>900,00</b>");
    smes.setCell(5, 3, "<b>Subtotal: </b>");
    // The total is stored with its markup and currency sign, as in "<b>R$1.000,00</b>", so the
    // step has to read the number out of formatted text.
    smes.setCell(6, 3, total);
    return smes;
}

// Turns the grid into a list of rows so that one comparison covers every cell and the row count as
// well. The width is fixed at 6, the width of the costs sheet; further columns would go unseen.
Rows rowsOf(const TextGrid& g) {
    Rows out;
    for (int r = 0; r < g.rowCount(); ++r) {
        out.emplace_back();
        for (int c = 0; c < 6; ++c) out.back().push_back(g.cell(c, r));
    }
    return out;
}

// "multiplicador" table of the first half of 2013: 2 in January, 1,5 in
// February, 1 afterwards.
IndexTable multiplierTable() {
    // The index of the cost's own month is the factor shown in the sheet, so January lines double
    // and February lines grow by half. The tests using this table end in June.
    return makeTable("multiplicador", {{"01/2013", "2"},
                                       {"02/2013", "1,5"},
                                       {"03/2013", "1"},
                                       {"04/2013", "1"},
                                       {"05/2013", "1"},
                                       {"06/2013", "1"}});
}

// With multiplierTable these give 100,00 x 2 + 50,00 x 1,5 = 275,00, the costs sum that many
// expected sheets below start from.
const std::vector<CostLine> kTwoLines = {{"10/01/2013", "100,00", "Custas iniciais"},
                                         {"20/02/2013", "50,00", "Diligência"}};

// "Custas" set, nothing else asked for.
CourtCostsRequest costsRequest(const TextGrid& costs, std::string datafinal) {
    // The values are matched to the fields by position, so reordering the bool fields of
    // CourtCostsRequest would still compile and quietly change what is asked for.
    return CourtCostsRequest{costs, std::move(datafinal), true, false, false, false, "", true};
}

// Owns what custax writes to, so that a test can read it after the call. The statement starts as a
// default grid and has to be filled in before runCosts by a test that needs one.
struct CostsRun {
    TextGrid sheet{6, 2};
    TextGrid smes;
    LookupDivisor divisor;
};

// The defaults choose the current method without pro rata. The name "Tabela" is what the error for
// a month without index quotes, so changing it here breaks the message expected further down.
void runCosts(CostsRun& run, const IndexTable& table, const CourtCostsRequest& request,
              const CourtCostsVariant& variant = kCurrentMethodCosts, bool prorata = false) {
    custax(request, variant, CourtCostsTable{table, "Tabela", prorata, run.divisor}, run.smes, run.sheet);
}

// The blank line gets no row of its own, so the costs row comes straight after the titles with
// R$0,00. With no fine asked for there is no subtotal row either, and the total is the statement's
// 1.000,00 unchanged.
TEST(CourtCosts, NoCostLinesGiveHeaderCostsRowAndTheStatementTotal) {
    const IndexTable table = multiplierTable();
    const TextGrid costs = costsGrid({{"", "", ""}});  // a new request: one empty line
    CostsRun run;
    run.smes = statementWithTotal("<b>R$1.000,00</b>");
    runCosts(run, table, costsRequest(costs, "01/06/2013"));
    EXPECT_EQ(rowsOf(run.sheet), (Rows{{"Descrição", "Data", "", "", "", ""},
                                       {"", "<b>Custas = </b>", "", "", "", "<b>R$0,00</b>"},
                                       {"", "<b>TOTAL (01/06/2013) = </b>", "", "", "", "<b>R$1.000,00</b>"}}));
    EXPECT_EQ(run.smes.rowCount(), 4);  // cut after its total
}

TEST(CourtCosts, MultiplierLinesWithTheArt475JFine) {
    const IndexTable table = multiplierTable();
    const TextGrid costs = costsGrid(kTwoLines);
    CostsRun run;
    run.smes = statementWithTotal("<b>R$1.000,00</b>");
    CourtCostsRequest request = costsRequest(costs, "01/06/2013");
    // The fine brings two rows with it in the current method: a subtotal of 275,00 + 1.000,00 =
    // 1.275,00 and 10% of that, 127,50. Together they give the 1.402,50 of the last row.
    request.Cmulta475 = true;
    runCosts(run, table, request);
    EXPECT_EQ(rowsOf(run.sheet),
              (Rows{{"Descrição", "Data", "", "", "", ""},
                    {"Custas iniciais", "10/01/2013", "", "<b>R$100,00</b>", "X2", "=R$200,00"},
                    {"Diligência", "20/02/2013", "", "<b>R$50,00</b>", "X1,5", "=R$75,00"},
                    {"", "<b>Custas = </b>", "", "", "", "<b>R$275,00</b>"},
                    {"", "<b>Subtotal = </b>", "", "", "", "<b>1.275,00</b>"},
                    {"", "<b>Multa do Art. 475J do CPC (10%)= </b>", "", "", "", "<b>127,50</b>"},
                    {"", "<b>TOTAL (01/06/2013) = </b>", "", "", "", "<b>R$1.402,50</b>"}}));
    // No row of this table carries a divisor, and the text reads "1" after the lookups.
    EXPECT_EQ(run.divisor.text, "1");
}

TEST(CourtCosts, TheSumAddsUnroundedCorrectedValues) {
    // Each line is 1,00 / 3 x 1 = 0,333...; three of them make 1,00, not 0,99.
    // The month after the target carries a divisor, left by the last lookup.
    const IndexTable table = makeTable("moeda", {{"01/2013", "3", "R$"},
                                                 {"06/2013", "1", "R$"},
                                                 {"07/2013", "1", "R$", "1000"}});
    // All three dates fall in January, so the lines share the index 3 and give the same 0,333...
    // each.
    const TextGrid costs =
        costsGrid({{"05/01/2013", "1,00", "A"}, {"06/01/2013", "1,00", "B"}, {"07/01/2013", "1,00", "C"}});
    CostsRun run;
    run.smes = statementWithTotal("<b>R$0,00</b>");
    runCosts(run, table, costsRequest(costs, "01/06/2013"));
    for (int r = 1; r <= 3; ++r) {
        // A "moeda" line shows both steps in its factor text: divided by the index of its own
        // month, 3, then multiplied by that of the target month, 1.
        EXPECT_EQ(run.sheet.cell(4, r), ":3X1");
        EXPECT_EQ(run.sheet.cell(5, r), "=R$0,33");
    }
    // Row 4 follows the three lines. Adding the displayed 0,33 three times would give 0,99 here,
    // so rounding must stay confined to the cell texts.
    EXPECT_EQ(run.sheet.cell(5, 4), "<b>R$1,00</b>");
    // The divisor comes from 07/2013, one month past the target. It is only left behind for
    // whoever reads it next: the sum above is still 1,00, not a thousandth of it.
    EXPECT_EQ(run.divisor.text, "1000");
}

// One line of 100,00 from January to March per table kind, so the corrected value shows the factor
// directly: 1,01 x 1,02 = 1,0302 turns 100,00 into 103,02. Percentage kinds print six decimals
// after the X.
TEST(CourtCosts, FactorTextsByKind) {
    struct Case {
        const char* name;
        IndexTable table;
        bool prorata;
        std::string factor, corrected;
    };
    const std::vector<Case> cases = {
        // (1 + 1%) x (1 + 2%) for January and February.
        {"percentual", makeTable("percentual", {{"01/2013", "1"}, {"02/2013", "2"}, {"03/2013", "0"}}), false,
         "X1,030200", "=R$103,02"},
        // 1 + (1 + February's 1,0) / 100: the months strictly between.
        {"acumulado", makeTable("acumulado", {{"01/2013", "1,1"}, {"02/2013", "1,0"}, {"03/2013", "0,9"}}),
         false, "X1,020000", "=R$102,00"},
        {"unknown kind", makeTable("qualquer", {{"01/2013", "2"}, {"03/2013", "2"}}), false, "", ""},
    };
    for (const Case& c : cases) {
        const TextGrid costs = costsGrid({{"15/01/2013", "100,00", "Guia"}});
        CostsRun run;
        run.smes = statementWithTotal("<b>R$10,00</b>");
        runCosts(run, c.table, costsRequest(costs, "01/03/2013"), kCurrentMethodCosts, c.prorata);
        EXPECT_EQ(run.sheet.cell(3, 1), "<b>R$100,00</b>") << c.name;
        EXPECT_EQ(run.sheet.cell(4, 1), c.factor) << c.name;
        EXPECT_EQ(run.sheet.cell(5, 1), c.corrected) << c.name;
        // With a kind that is not recognised the line keeps its amount but gets no factor and no
        // corrected value, and so adds nothing: the costs row, here row 2, shows zero. No error is
        // raised.
        if (c.corrected.empty()) {
            EXPECT_EQ(run.sheet.cell(5, 2), "<b>R$0,00</b>") << c.name;
        }
    }
}

// The fee row appears only when the statement does not charge the fee, the fee is asked for and
// its text is filled. The fine, when present, enters the base of a percentage fee, while a fixed
// fee is added as typed: 1.275,00 + 1.500,50 = 2.775,50.
TEST(CourtCosts, FineAndFeesOnCostsPlusTotal) {
    // Costs 275,00 (the two multiplier lines) and statement total 1.000,00.
    struct Case {
        const char* name;
        // The order follows the assignments in the loop: fine, C475JSH, fee asked for, then
        // percentage (true) or fixed amount (false). A false c475jsh suppresses the fee row even
        // when the other switches are on.
        bool multa475, c475jsh, honorarios, percentage;
        std::string fee;
        Rows summary;  // the rows after "Custas = "
    };
    const std::string total = "<b>TOTAL (01/06/2013) = </b>";
    const std::vector<Case> cases = {
        {"percentage fee on costs + total + fine: (402,50 + 1.000,00) x 10%",
         true, true, true, true, "10",
         {{"", "<b>Subtotal = </b>", "", "", "", "<b>1.275,00</b>"},
          {"", "<b>Multa do Art. 475J do CPC (10%)= </b>", "", "", "", "<b>127,50</b>"},
          {"", "<b>Honorários de: </b>10%", "", "", "", "<b>140,25</b>"},
          {"", total, "", "", "", "<b>R$1.542,75</b>"}}},
        {"percentage fee without the fine", false, true, true, true, "10",
         {{"", "<b>Honorários de: </b>10%", "", "", "", "<b>127,50</b>"},
          {"", total, "", "", "", "<b>R$1.402,50</b>"}}},
        {"fixed fee", false, true, true, false, "1.500,5",
         {{"", "<b>Honorários: </b>", "", "", "", "<b>1.500,50</b>"},
          {"", total, "", "", "", "<b>R$2.775,50</b>"}}},
        {"fees charged in the statement instead", false, false, true, true, "10",
         {{"", total, "", "", "", "<b>R$1.275,00</b>"}}},
        {"fees not asked for", false, true, false, true, "10", {{"", total, "", "", "", "<b>R$1.275,00</b>"}}},
        {"fee text not filled", false, true, true, true, "", {{"", total, "", "", "", "<b>R$1.275,00</b>"}}},
    };
    const IndexTable table = multiplierTable();
    const TextGrid costs = costsGrid(kTwoLines);
    for (const Case& c : cases) {
        CostsRun run;
        run.smes = statementWithTotal("<b>R$1.000,00</b>");
        CourtCostsRequest request = costsRequest(costs, "01/06/2013");
        request.Cmulta475 = c.multa475;
        request.C475JSH = c.c475jsh;
        request.Chonrarios = c.honorarios;
        request.Rhonoporcentagen = c.percentage;
        request.Ehonorarios = c.fee;
        runCosts(run, table, request);
        Rows rows = rowsOf(run.sheet);
        // Titles, two lines and the costs row come before the summary. The assertion must stop the
        // test on a shorter sheet, since begin() + 4 would otherwise point past the end.
        ASSERT_GE(rows.size(), 4u) << c.name;
        EXPECT_EQ(Rows(rows.begin() + 4, rows.end()), c.summary) << c.name;
    }
}

// The costs are still summed, but with no statement total to add them to, the value cell of the
// total row stays empty rather than showing 275,00.
TEST(CourtCosts, StatementWithoutTotalGivesTotalRowWithoutValue) {
    const IndexTable table = multiplierTable();
    const TextGrid costs = costsGrid(kTwoLines);
    CostsRun run;
    run.smes = TextGrid(7, 3);
    runCosts(run, table, costsRequest(costs, "01/06/2013"));
    EXPECT_EQ(rowsOf(run.sheet).back(), (std::vector<std::string>{"", "<b>TOTAL (01/06/2013) = </b>", "", "", "", ""}));
    EXPECT_EQ(run.sheet.cell(5, 3), "<b>R$275,00</b>");
    // The cut happens here too: with no total found, only the first of the three rows remains.
    EXPECT_EQ(run.smes.rowCount(), 1);
}

// Runs the same request through both variants. They share the cost lines, the fine and the total,
// and differ in the titles of row 0, in the subtotal row before the fine and in how a missing
// statement total is handled.
TEST(CourtCosts, TheTwoMethodsDiffer) {
    struct Case {
        const char* name;
        CourtCostsVariant variant;
        Rows head;            // rows 0 to 2
        bool subtotalRow;     // before the fine
        bool emptyTotalFails;
    };
    const Rows lines = {{"Custas iniciais", "10/01/2013", "", "<b>R$100,00</b>", "X2", "=R$200,00"},
                        {"Diligência", "20/02/2013", "", "<b>R$50,00</b>", "X1,5", "=R$75,00"}};
    // Puts a variant's row 0 in front of the shared lines. It captures lines by reference, which
    // is fine as long as it is only called inside this test.
    auto head = [&](std::vector<std::string> row0) {
        Rows rows{std::move(row0)};
        rows.insert(rows.end(), lines.begin(), lines.end());
        return rows;
    };
    const std::vector<Case> cases = {
        {"current", kCurrentMethodCosts, head({"Descrição", "Data", "", "", "", ""}), true, false},
        {"previous", kPreviousMethodCosts, head({"", "", "", "", "", ""}), false, true},
    };
    const IndexTable table = multiplierTable();
    const TextGrid costs = costsGrid(kTwoLines);
    for (const Case& c : cases) {
        CostsRun run;
        // Rows of an earlier, longer sheet must not come back.
        run.sheet = TextGrid(6, 12);
        for (int r = 1; r < 12; ++r) run.sheet.setCell(0, r, "antiga");
        // Row 30 lies beyond the 12 rows of the grid, so this text is hidden at first and would
        // surface only if the grid grew again.
        run.sheet.setCell(3, 30, "oculta");
        run.smes = statementWithTotal("<b>R$1.000,00</b>");
        CourtCostsRequest request = costsRequest(costs, "01/06/2013");
        request.Cmulta475 = true;
        runCosts(run, table, request, c.variant);

        Rows expected = c.head;
        expected.push_back({"", "<b>Custas = </b>", "", "", "", "<b>R$275,00</b>"});
        if (c.subtotalRow) expected.push_back({"", "<b>Subtotal = </b>", "", "", "", "<b>1.275,00</b>"});
        expected.push_back({"", "<b>Multa do Art. 475J do CPC (10%)= </b>", "", "", "", "<b>127,50</b>"});
        expected.push_back({"", "<b>TOTAL (01/06/2013) = </b>", "", "", "", "<b>R$1.402,50</b>"});
        EXPECT_EQ(rowsOf(run.sheet), expected) << c.name;
        // Growing the sheet to 31 rows brings row 30 into range. The cell must be empty, which
        // shows that the step cleared the old contents and did not merely lower the row count.
        run.sheet.setRowCount(31);
        EXPECT_EQ(run.sheet.cell(3, 30), "") << c.name;

        // A statement without a total: the current reader reads 0, the
        // previous one stops the step and leaves the statement as it was.
        CostsRun empty;
        empty.smes = TextGrid(7, 3);
        if (c.emptyTotalFails) {
            EXPECT_THROW(runCosts(empty, table, request, c.variant), UserError) << c.name;
            // The row count still being 3 shows that the failure comes before the cut, so an
            // aborted step does not shorten the statement.
            EXPECT_EQ(empty.smes.rowCount(), 3) << c.name;
        } else {
            EXPECT_NO_THROW(runCosts(empty, table, request, c.variant)) << c.name;
            // Row 5 holds the fine: titles, two lines, costs and subtotal take rows 0 to 4. With
            // the missing total read as 0, 10% of 275,00 is 27,50.
            EXPECT_EQ(empty.sheet.cell(5, 5), "<b>27,50</b>") << c.name;  // fine on 275,00 alone
        }
    }
}

// An incomplete line keeps its row, with the description and any date it has, but its amount,
// factor and corrected cells are empty. The 30,00 without a date is not even displayed, and the
// sum stays 200,00 + 75,00.
TEST(CourtCosts, LinesMissingADateOrAnAmount) {
    const IndexTable table = multiplierTable();
    // Row 2 has no date (not corrected, not counted), row 4 no amount.
    const TextGrid costs = costsGrid({{"10/01/2013", "100,00", "Guia"},
                                      {"", "30,00", "Sem data"},
                                      {"20/02/2013", "50,00", "Oficial"},
                                      {"20/02/2013", "", "Sem valor"}});
    CostsRun run;
    run.smes = statementWithTotal("<b>R$1.000,00</b>");
    runCosts(run, table, costsRequest(costs, "01/06/2013"));
    EXPECT_EQ(rowsOf(run.sheet),
              (Rows{{"Descrição", "Data", "", "", "", ""},
                    {"Guia", "10/01/2013", "", "<b>R$100,00</b>", "X2", "=R$200,00"},
                    {"Sem data", "", "", "", "", ""},
                    {"Oficial", "20/02/2013", "", "<b>R$50,00</b>", "X1,5", "=R$75,00"},
                    {"Sem valor", "20/02/2013", "", "", "", ""},
                    // Three dated lines, but the costs row follows every listed line.
                    {"", "<b>Custas = </b>", "", "", "", "<b>R$275,00</b>"},
                    {"", "<b>TOTAL (01/06/2013) = </b>", "", "", "", "<b>R$1.275,00</b>"}}));
}

// A blank row between two lines keeps its place, so sheet rows stay aligned with the costs grid,
// while the two blank rows at the end are dropped. A cell holding one blank has to count as empty
// for this to work.
TEST(CourtCosts, TheCostsRowFollowsTheLastLineWrittenNotBlankRows) {
    const IndexTable table = multiplierTable();
    // As a saved file gives them back: empty cells hold one blank; the
    // description is user text and is escaped.
    const TextGrid costs = costsGrid({{"10/01/2013", "100,00", "Guia <DARF> & taxa"},
                                      {" ", " ", " "},
                                      {"20/02/2013", "50,00", "Oficial"},
                                      {" ", " ", " "},
                                      {" ", " ", " "}});
    CostsRun run;
    run.smes = statementWithTotal("<b>R$1.000,00</b>");
    runCosts(run, table, costsRequest(costs, "01/06/2013"));
    EXPECT_EQ(rowsOf(run.sheet),
              (Rows{{"Descrição", "Data", "", "", "", ""},
                    {"Guia &lt;DARF&gt; &amp; taxa", "10/01/2013", "", "<b>R$100,00</b>", "X2", "=R$200,00"},
                    {" ", " ", "", "", "", ""},
                    {"Oficial", "20/02/2013", "", "<b>R$50,00</b>", "X1,5", "=R$75,00"},
                    {"", "<b>Custas = </b>", "", "", "", "<b>R$275,00</b>"},
                    {"", "<b>TOTAL (01/06/2013) = </b>", "", "", "", "<b>R$1.275,00</b>"}}));
}

TEST(CourtCosts, MoedaMonthWithoutIndexStopsTheStep) {
    const IndexTable table = makeTable("moeda", {{"01/2013", "3"}, {"06/2013", "1"}});
    // March lies between the two months of the table and has no row of its own. The step does not
    // fall back on a neighbouring month.
    const TextGrid costs = costsGrid({{"05/03/2013", "1,00", "A"}});
    CostsRun run;
    run.smes = statementWithTotal("<b>R$1.000,00</b>");
    try {
        runCosts(run, table, costsRequest(costs, "01/06/2013"));
        // Reached only if custax returns normally; without it the test would pass when no error is
        // raised.
        FAIL();
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), "Não há índice na tabela Tabela para o mês 03/2013");
    }
    EXPECT_EQ(run.smes.rowCount(), 6);  // unchanged
}

// Covers the overload that takes its inputs from the calculation: the table from shared.indice,
// and the costs, the statement and the switches from the request. The results go back into the
// same request.
TEST(CourtCosts, CurrentMethodStepUsesItsRequestAndTable) {
    TempFolder folder;
    SaveToFile(folder / "Multiplicador.tab", multiplierTable().grid());
    SharedState shared;
    shared.dataFolder = folder.path();
    // The index table has to be loaded before the step runs; the test puts it in shared.indice
    // itself, under the same name that Cindices gives.
    LoadFromFile(folder / "Multiplicador.tab", shared.indice);
    CurrentMethodRequest request;
    request.Cindices = "Multiplicador";
    request.Datafinal = "01/06/2013";
    request.CCustas = true;
    request.Cmulta475 = true;
    request.SCustas = costsGrid(kTwoLines);
    request.Smes = statementWithTotal("<b>R$1.000,00</b>");
    LookupDivisor divisor;
    // The calculation refers to these objects rather than copying them, which is why the results
    // are read from request below. All three must outlive it.
    CurrentMethodCalculation calc{request, shared, divisor};
    custax(calc);
    // Titles, two lines, costs, subtotal, fine and total make 7 rows, so the total is at row 6.
    // The amounts match those of the test with the fine above.
    EXPECT_EQ(request.PlanilhaCustas.rowCount(), 7);
    EXPECT_EQ(request.PlanilhaCustas.cell(0, 0), "Descrição");
    EXPECT_EQ(request.PlanilhaCustas.cell(1, 4), "<b>Subtotal = </b>");
    EXPECT_EQ(request.PlanilhaCustas.cell(5, 6), "<b>R$1.402,50</b>");
    EXPECT_EQ(request.Smes.rowCount(), 4);
}

}  // namespace
}  // namespace revalor
