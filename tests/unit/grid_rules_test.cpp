#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/user_error.h"
#include "core/wizard/grid_rules.h"
#include "support/grids.h"

namespace revalor {
namespace {

using testing::installments;
using testing::rowOf;

const std::vector<std::string> kEmptyRow(6, "");

TEST(GridFlagToggle, SwitchesOnlyFlagCellsOfRowsWithAFilledDate) {
    TextGrid grid = installments({{"10/01/2013", "100", "a", "", "Sim", "x"},
                                  {"  /  /    ", "200", "b", "", "", ""},
                                  {"1 /  /    ", "300", "c", "", "", ""}});
    const GridShape& shape = kInstallmentsGrid;

    EXPECT_TRUE(toggleFlagCell(grid, shape, 3, 1));
    EXPECT_EQ(grid.cell(3, 1), "Sim");
    EXPECT_TRUE(toggleFlagCell(grid, shape, 4, 1));
    EXPECT_EQ(grid.cell(4, 1), "");
    EXPECT_TRUE(toggleFlagCell(grid, shape, 5, 1));  // any other text becomes nothing
    EXPECT_EQ(grid.cell(5, 1), "");

    // Not a flag column, the header, a row without a date, a row past the end.
    EXPECT_FALSE(toggleFlagCell(grid, shape, 2, 1));
    EXPECT_EQ(grid.cell(2, 1), "a");
    EXPECT_FALSE(toggleFlagCell(grid, shape, 3, 0));
    EXPECT_EQ(grid.cell(3, 0), "Aplicar Juros");
    EXPECT_FALSE(toggleFlagCell(grid, shape, 3, 2));
    EXPECT_EQ(grid.cell(3, 2), "");
    EXPECT_FALSE(toggleFlagCell(grid, shape, 3, 4));

    // A single digit makes the date filled.
    EXPECT_TRUE(toggleFlagCell(grid, shape, 3, 3));
    EXPECT_EQ(grid.cell(3, 3), "Sim");

    TextGrid costs(3, 2);
    costs.setCell(0, 1, "10/01/2013");
    EXPECT_FALSE(toggleFlagCell(costs, kCostsGrid, 2, 1));
}

// A date that exists typed into a row without a mark whose date was empty
// or did not exist makes a new row: "Sim" in "Aplicar Juros" and "Aplicar
// Correção". Any other typing leaves the marks as they were.
TEST(GridTypeCell, ADateTypedIntoAnEmptyRowGivesTheMarksOfANewRow) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        int column;
        const char* typed;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"new row", kEmptyRow, 0, "10/01/2020", {"10/01/2020", "", "", "Sim", "", "Sim"}},
        {"value typed first", {"", "100", "", "", "", ""}, 0, "10/01/2020", {"10/01/2020", "100", "", "Sim", "", "Sim"}},
        {"blank mask typed", kEmptyRow, 0, "  /  /    ", {"  /  /    ", "", "", "", "", ""}},
        {"value only", kEmptyRow, 1, "100", {"", "100", "", "", "", ""}},
        {"date changed", {"10/01/2020", "100", "", "", "", ""}, 0, "10/02/2020", {"10/02/2020", "100", "", "", "", ""}},
        {"marks kept", {"", "", "", "", "Sim", ""}, 0, "10/01/2020", {"10/01/2020", "", "", "", "Sim", ""}},
        {"date that does not exist", kEmptyRow, 0, "31/02/2020", {"31/02/2020", "", "", "", "", ""}},
        {"date corrected", {"31/02/2020", "100", "", "", "", ""}, 0, "28/02/2020",
         {"28/02/2020", "100", "", "Sim", "", "Sim"}},
        {"date corrected, marks set meanwhile", {"31/02/2020", "100", "", "", "Sim", ""}, 0, "28/02/2020",
         {"28/02/2020", "100", "", "", "Sim", ""}},
        {"corrected to another that does not exist", {"31/02/2020", "", "", "", "", ""}, 0, "30/02/2020",
         {"30/02/2020", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        TextGrid grid = installments({c.before});
        typeCellRule(grid, kInstallmentsGrid, c.column, 1, c.typed);
        EXPECT_EQ(rowOf(grid, 1), c.after) << c.what;
    }
    // The costs grid has no marks; the header is not a data row.
    TextGrid costs(3, 2);
    typeCellRule(costs, kCostsGrid, 0, 1, "10/01/2020");
    EXPECT_EQ(rowOf(costs, 1), (std::vector<std::string>{"10/01/2020", "", ""}));
    TextGrid grid = installments({kEmptyRow});
    typeCellRule(grid, kInstallmentsGrid, 0, 0, "10/01/2020");
    EXPECT_EQ(grid.cell(0, 0), "Data");
}

TEST(GridSelectCell, NormalisesAFilledDateOrEmptiesTheDateAndFlags) {
    TextGrid grid = installments({{"30/04/13  ", "100", "a", "Sim", "Sim", "Sim"},
                                  {"  /  /    ", "200", "b", "Sim", "Sim", "Sim"},
                                  {"31/04/13  ", "300", "c", "Sim", "", "Sim"}});
    selectCellRule(grid, kInstallmentsGrid, 1, 1);
    EXPECT_EQ(grid.cell(0, 1), "30/04/2013");
    EXPECT_EQ(grid.cell(3, 1), "Sim");
    // A date that does not exist stays as typed: it is never another date.
    selectCellRule(grid, kInstallmentsGrid, 2, 3);
    EXPECT_EQ(rowOf(grid, 3), (std::vector<std::string>{"31/04/13  ", "300", "c", "Sim", "", "Sim"}));

    // Column 0 leaves the row as it is.
    selectCellRule(grid, kInstallmentsGrid, 0, 2);
    EXPECT_EQ(rowOf(grid, 2), (std::vector<std::string>{"  /  /    ", "200", "b", "Sim", "Sim", "Sim"}));

    selectCellRule(grid, kInstallmentsGrid, 4, 2);
    EXPECT_EQ(rowOf(grid, 2), (std::vector<std::string>{"", "200", "b", "", "", ""}));

    // The costs grid has no flags: only the date goes.
    TextGrid costs(3, 2);
    costs.setCell(0, 1, "  /  /    ");
    costs.setCell(1, 1, "50");
    costs.setCell(2, 1, "custas");
    selectCellRule(costs, kCostsGrid, 2, 1);
    EXPECT_EQ(rowOf(costs, 1), (std::vector<std::string>{"", "50", "custas"}));

    // A filled date that cannot be read fails with the conversion message.
    TextGrid bad = installments({{"12/3 /2013", "1", "", "", "", ""}});
    EXPECT_THROW(selectCellRule(bad, kInstallmentsGrid, 1, 1), UserError);
}

TEST(GridTabKey, AppendsAnEmptyRowOnlyFromTheLastCellOfTheLastRow) {
    TextGrid grid = installments({{"10/01/2013", "100", "a", "Sim", "", ""}, {"10/02/2013", "100", "b", "", "", ""}});
    EXPECT_FALSE(tabKeyRule(grid, kInstallmentsGrid, 4, 2));
    EXPECT_FALSE(tabKeyRule(grid, kInstallmentsGrid, 5, 1));
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_TRUE(tabKeyRule(grid, kInstallmentsGrid, 5, 2));
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(rowOf(grid, 3), kEmptyRow);

    // A row that once held data and was hidden comes back empty.
    grid.setCell(0, 3, "10/03/2013");
    grid.setCell(3, 3, "Sim");
    grid.setRowCount(3);
    EXPECT_TRUE(tabKeyRule(grid, kInstallmentsGrid, 5, 2));
    EXPECT_EQ(rowOf(grid, 3), kEmptyRow);

    TextGrid costs(3, 2);
    EXPECT_FALSE(tabKeyRule(costs, kCostsGrid, 1, 1));
    EXPECT_TRUE(tabKeyRule(costs, kCostsGrid, 2, 1));
    EXPECT_EQ(costs.rowCount(), 3);
}

TEST(GridLeave, NormalisesFilledDatesAndEmptiesRowsWithoutOne) {
    TextGrid grid = installments({{"05/03/13  ", "100", "a", "Sim", "", "Sim"},
                                  {"  /  /    ", "200", "valor sem data", "Sim", "", ""},
                                  {"", "", "", "", "", ""},
                                  {"29/02/2013", "1", "", "", "", ""}});
    leaveGridRule(grid);
    EXPECT_EQ(rowOf(grid, 1), (std::vector<std::string>{"05/03/2013", "100", "a", "Sim", "", "Sim"}));
    EXPECT_EQ(rowOf(grid, 2), kEmptyRow);
    EXPECT_EQ(rowOf(grid, 3), kEmptyRow);
    // A date that does not exist stays as typed.
    EXPECT_EQ(rowOf(grid, 4), (std::vector<std::string>{"29/02/2013", "1", "", "", "", ""}));
    EXPECT_EQ(grid.cell(0, 0), "Data");
    EXPECT_EQ(grid.rowCount(), 5);

    // A date that cannot be read leaves the whole grid as it was.
    TextGrid bad = installments({{"  /  /    ", "200", "", "", "", ""}, {"12/3 /2013", "1", "", "", "", ""}});
    const TextGrid before = bad;
    EXPECT_THROW(leaveGridRule(bad), UserError);
    EXPECT_EQ(bad, before);
}

TEST(GridInsertDelete, InsertsBelowTheCurrentRowAndKeepsOneDataRow) {
    TextGrid grid = installments({{"10/01/2013", "1", "", "", "", ""}, {"10/02/2013", "2", "", "", "", ""}});
    GridCursor cursor{1, 1};
    insertRowBelow(grid, cursor);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(1, 1), "1");
    EXPECT_EQ(rowOf(grid, 2), kEmptyRow);
    EXPECT_EQ(grid.cell(1, 3), "2");
    EXPECT_EQ(cursor.row, 1);

    // Below the last row.
    cursor.row = 3;
    insertRowBelow(grid, cursor);
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(rowOf(grid, 4), kEmptyRow);

    // Deleting the last row moves the cursor onto the new last row.
    cursor.row = 4;
    EXPECT_TRUE(deleteCurrentRow(grid, cursor));
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(cursor.row, 3);
    cursor.row = 1;
    EXPECT_TRUE(deleteCurrentRow(grid, cursor));
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(grid.cell(1, 2), "2");
    EXPECT_TRUE(deleteCurrentRow(grid, cursor));
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 1), "2");

    // One data row left: "Excluir Linha" does nothing.
    EXPECT_FALSE(deleteCurrentRow(grid, cursor));
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cell(1, 1), "2");
}

TEST(GridRepeat, FromRowOneCopiesIntoRowTwoThenWalksDown) {
    TextGrid grid = installments({{"31/01/2013", "100,00", "aluguel", "Sim", "Sim", "Sim"}});
    GridCursor cursor{1, 1};
    int repeat = 1;

    repeatRow(grid, cursor, repeat);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(rowOf(grid, 2), (std::vector<std::string>{"28/02/2013", "100,00", "aluguel", "", "", ""}));
    EXPECT_EQ(cursor.row, 2);
    EXPECT_EQ(repeat, 3);

    // The next press copies row 2 into a new row 3, and so on.
    repeatRow(grid, cursor, repeat);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(rowOf(grid, 3), (std::vector<std::string>{"28/03/2013", "100,00", "aluguel", "", "", ""}));
    EXPECT_EQ(cursor.row, 3);
    EXPECT_EQ(repeat, 4);

    repeatRow(grid, cursor, repeat);
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cell(0, 4), "28/04/2013");
    EXPECT_EQ(repeat, 5);
}

TEST(GridRepeat, FirstPressOnRowTwoDoesNothingAndTheNextFillsRowThree) {
    TextGrid grid = installments({{"10/01/2013", "1", "a", "", "", ""},
                                  {"15/06/2013", "2", "b", "Sim", "", ""},
                                  {"", "", "", "", "", ""},
                                  {"01/01/2020", "9", "fica", "", "", ""}});
    GridCursor cursor{1, 2};
    int repeat = 2;  // row 2 was selected
    const TextGrid before = grid;

    repeatRow(grid, cursor, repeat);
    EXPECT_EQ(grid, before);
    EXPECT_EQ(repeat, 3);

    repeatRow(grid, cursor, repeat);
    // The grid has more than 3 rows: row 3 is overwritten, nothing appended.
    EXPECT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(rowOf(grid, 3), (std::vector<std::string>{"15/07/2013", "2", "b", "", "", ""}));
    EXPECT_EQ(rowOf(grid, 4), (std::vector<std::string>{"01/01/2020", "9", "fica", "", "", ""}));
    EXPECT_EQ(cursor.row, 3);
    EXPECT_EQ(repeat, 4);
}

TEST(GridRepeat, AnUnfilledDateCopiesValueAndDescriptionOnly) {
    TextGrid grid = installments({{"  /  /    ", "5", "sem data", "", "", ""}, {"", "", "", "", "", ""}});
    GridCursor cursor{1, 1};
    int repeat = 1;
    repeatRow(grid, cursor, repeat);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(rowOf(grid, 2), (std::vector<std::string>{"", "5", "sem data", "", "", ""}));
    EXPECT_EQ(rowOf(grid, 3), kEmptyRow);
}

TEST(GridRepeat, ACursorBeyondTheGridOrAnUnreadableDateChangesNothing) {
    TextGrid grid = installments({{"10/01/2013", "1", "", "", "", ""}, {"10/02/2013", "2", "", "", "", ""}});
    GridCursor cursor{1, 2};
    int repeat = 7;  // selected in the costs grid, which has more rows
    const TextGrid before = grid;
    repeatRow(grid, cursor, repeat);
    EXPECT_EQ(grid, before);
    EXPECT_EQ(cursor.row, 2);

    TextGrid bad = installments({{"12/3 /2013", "1", "", "", "", ""}});
    GridCursor first{1, 1};
    int r = 1;
    const TextGrid badBefore = bad;
    EXPECT_THROW(repeatRow(bad, first, r), UserError);
    EXPECT_EQ(bad, badBefore);
}

TEST(PeriodTableReset, LeavesRowOneInUseAndRowTwoWaitingHidden) {
    TextGrid table(5, 2);
    table.setCell(0, 1, "01/01/2013");
    table.setCell(2, 1, "1,00");
    table.setCell(0, 2, "velho");  // hidden second period from an earlier calculation
    resetPeriodTable(table);
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(rowOf(table, 1), (std::vector<std::string>{"", "", "", "Sim", "Não"}));
    table.setRowCount(3);
    EXPECT_EQ(rowOf(table, 2), (std::vector<std::string>{"", "", "", "Sim", "Não"}));
}

}  // namespace
}  // namespace revalor
