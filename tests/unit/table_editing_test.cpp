// The editing steps of the index table page: next month, new row, removing
// the last row, the month fill on selection, choosing and saving a table.
#include "core/tables/table_editing.h"

#include <gtest/gtest.h>

#include "core/tables/tab_file.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::TempFolder;

TEST(TableEditing, NextMonthStepsOneCalendarMonth) {
    struct Case {
        const char* month;
        const char* next;
    };
    const std::vector<Case> cases = {
        {"12/2013", "01/2014"}, {"01/2012", "02/2012"}, {"02/2012", "03/2012"},
        {"11/1999", "12/1999"}, {"1/2013", "02/2013"},
    };
    for (const auto& c : cases) EXPECT_EQ(nextMonthText(c.month), c.next) << c.month;
}

TEST(TableEditing, NextMonthRejectsTextsThatAreNoMonth) {
    for (const char* bad : {"", "13/2013", "00/2013", "percentual", "12-2013"}) {
        EXPECT_THROW(nextMonthText(bad), UserError) << bad;
    }
    try {
        nextMonthText("13/2013");
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "''01/13/2013'' is not a valid date");
    }
}

TEST(TableEditing, NewRowAfterDecemberStartsTheNextYear) {
    auto table = makeTable("percentual", {{"11/2013", "0,54"}, {"12/2013", "0,92", "R$", "1000"}});
    appendNextMonthRow(table);
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.cell(0, 3), "01/2014");
    EXPECT_EQ(table.cell(1, 3), "0,00");
    EXPECT_EQ(table.cell(2, 3), "R$");
    EXPECT_EQ(table.cell(3, 3), "");
    // The month index follows the change: the new month is found.
    EXPECT_EQ(table.firstRowOf("01/2014"), 3);
    EXPECT_EQ(table.lastMonth(), "01/2014");
}

TEST(TableEditing, NewRowAfterRemovedRowDoesNotBringBackItsCells) {
    auto table = makeTable("moeda", {{"01/2013", "1"}, {"02/2013", "2", "NCz$", "1000"}});
    ASSERT_TRUE(removeLastRow(table));
    appendNextMonthRow(table);
    EXPECT_EQ(table.cell(0, 2), "02/2013");
    EXPECT_EQ(table.cell(1, 2), "0,00");
    EXPECT_EQ(table.cell(2, 2), "R$");
    EXPECT_EQ(table.cell(3, 2), "");  // the old divisor stays gone
}

TEST(TableEditing, NewRowBelowAnUnreadableMonthStaysEmpty) {
    auto table = makeTable("percentual", {{"01/2013", "1"}, {"xx", "2", "R$", "9"}});
    ASSERT_TRUE(removeLastRow(table));
    table.setCell(0, 1, "abc");
    EXPECT_THROW(appendNextMonthRow(table), UserError);
    ASSERT_EQ(table.rowCount(), 3);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(table.cell(c, 2), "") << c;

    // Only the header row: the header text is no month either.
    auto headerOnly = IndexTable(TextGrid(4, 1));
    headerOnly.setCell(0, 0, "moeda");
    EXPECT_THROW(appendNextMonthRow(headerOnly), UserError);
    EXPECT_EQ(headerOnly.rowCount(), 2);
}

TEST(TableEditing, RemoveRowKeepsHeaderAndOnlyDataRow) {
    auto table = makeTable("percentual", {{"01/2013", "1"}, {"02/2013", "2"}});
    EXPECT_TRUE(removeLastRow(table));
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.lastMonth(), "01/2013");
    EXPECT_FALSE(removeLastRow(table));
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cell(0, 1), "01/2013");
}

TEST(TableEditing, MonthFillOnSelection) {
    auto table = makeTable("percentual", {{"11/2013", "1"}, {"12/2013", "2"}, {"typed", "3"}});
    // Column 0 of the last row: overwritten with the month after the row above, each time.
    EXPECT_TRUE(fillMonthOnSelect(table, 0, 3));
    EXPECT_EQ(table.cell(0, 3), "01/2014");
    table.setCell(0, 3, "05/2020");
    EXPECT_TRUE(fillMonthOnSelect(table, 0, 3));
    EXPECT_EQ(table.cell(0, 3), "01/2014");
    // Other columns, other rows: untouched.
    EXPECT_FALSE(fillMonthOnSelect(table, 1, 3));
    EXPECT_FALSE(fillMonthOnSelect(table, 0, 2));
    EXPECT_EQ(table.cell(1, 3), "3");
    EXPECT_EQ(table.cell(0, 2), "12/2013");

    // Header and one data row: row 1 is never filled.
    auto single = makeTable("percentual", {{"whatever", "1"}});
    EXPECT_FALSE(fillMonthOnSelect(single, 0, 1));
    EXPECT_EQ(single.cell(0, 1), "whatever");

    // A month above that cannot be read leaves the cell as it was.
    auto bad = makeTable("percentual", {{"01/2013", "1"}, {"??", "2"}, {"kept", "3"}});
    EXPECT_THROW(fillMonthOnSelect(bad, 0, 3), UserError);
    EXPECT_EQ(bad.cell(0, 3), "kept");
}

TEST(TableEditing, ChooseAndSaveGoThroughTheDataFolder) {
    TempFolder folder;
    folder.write("INPC.tab", "percentual\t\t\t\t\r\n01/2012\t0,51\tR$\t\t\r\n02/2012\t0,39\tR$\t\t\r\n");
    auto table = makeTable("moeda", {{"01/1990", "9"}});

    // A missing file changes nothing.
    EXPECT_FALSE(loadCatalogueTable(folder.path(), "IGP", table));
    EXPECT_EQ(table.kindText(), "moeda");

    ASSERT_TRUE(loadCatalogueTable(folder.path(), "INPC", table));
    EXPECT_EQ(table.kindText(), "percentual");
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.lastMonth(), "02/2012");

    appendNextMonthRow(table);
    table.setCell(1, 3, "0,18");
    saveCatalogueTable(folder.path(), "INPC", table);
    EXPECT_EQ(folder.read("INPC.tab"),
              "percentual\t\t\t\t\r\n01/2012\t0,51\tR$\t\t\r\n02/2012\t0,39\tR$\t\t\r\n03/2012\t0,18\tR$\t\t\r\n");

    // A name without a file yet: saving creates it.
    saveCatalogueTable(folder.path(), "Nova tabela", table);
    IndexTable reread;
    ASSERT_TRUE(loadCatalogueTable(folder.path(), "Nova tabela", reread));
    EXPECT_EQ(reread.grid(), table.grid());
}

TEST(TableEditing, NamesThatLeaveTheDataFolderAreRefused) {
    TempFolder folder;
    auto table = makeTable("percentual", {{"01/2012", "1"}});
    for (const char* name : {"../fora", "sub/tabela", "a\\b", ".."}) {
        try {
            saveCatalogueTable(folder.path(), name, table);
            ADD_FAILURE() << "saved " << name;
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Nome de tabela inválido: ") + name);
        }
        EXPECT_THROW(loadCatalogueTable(folder.path(), name, table), UserError) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "fora.tab"));
}

}  // namespace
}  // namespace revalor
