/*
 * Checks the conversion between a row of cells and one line of comma-separated text, in both
 * directions, and its use on a single row of a TextGrid. Two case tables pin the writer and the
 * splitter separately, then a third test feeds the writer's output to the splitter and expects the
 * same cells. The grid tests cover what plain cell lists cannot show: how a row of fixed width
 * takes too few or too many items, and which cells are written out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/row_text.h"
#include "core/tables/text_grid.h"

namespace revalor {
namespace {

using Cells = std::vector<std::string>;

struct WriteCase {
    const char* what;
    Cells cells;
    std::string text;
};

TEST(RowTextTest, WritesCellsQuotingOnlyThoseThatNeedIt) {
    const std::vector<WriteCase> cases = {
        {"installments header: quoted only where a blank is",
         {"Data", "Valor", "Descrição", "Aplicar Juros", "Aplicar Multa", "Aplicar Correção"},
         "Data,Valor,Descrição,\"Aplicar Juros\",\"Aplicar Multa\",\"Aplicar Correção\""},
        {"amount with a decimal comma is quoted", {"10/02/2020", "1.234,56", "Sim"}, "10/02/2020,\"1.234,56\",Sim"},
        {"inner double quote doubled", {"Aluguel\"maio\""}, "\"Aluguel\"\"maio\"\"\""},
        {"empty middle cell: two adjacent commas", {"a", "", "c"}, "a,,c"},
        {"one empty cell: two double quotes", {""}, "\"\""},
        {"two empty cells", {"", ""}, ","},
        {"control character is quoted", {"a\tb", "x"}, "\"a\tb\",x"},
        {"leading blank is quoted", {" a"}, "\" a\""},
        {"tags without blanks stay bare", {"<b>Total</b>", "=x;y"}, "<b>Total</b>,=x;y"},
        {"no cells", {}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rowText(c.cells), c.text) << c.what;
}

struct ReadCase {
    const char* what;
    std::string text;
    Cells items;
};

// The splitter accepts more than the writer produces: a blank ends an unquoted item just as a
// comma does, so "a b" gives two items. A cell holding a blank therefore survives only if the
// writer quotes it.
TEST(RowTextTest, SplitsTextIntoItems) {
    const std::vector<ReadCase> cases = {
        {"adjacent commas give an empty item", "a,,c", {"a", "", "c"}},
        {"a final comma adds one empty item", "a,", {"a", ""}},
        {"a final comma followed by blanks adds nothing", "a,  ", {"a"}},
        {"blanks around items are skipped", "  a ,\t b", {"a", "b"}},
        {"a blank ends an unquoted item", "a b", {"a", "b"}},
        {"quoted item with doubled quotes and a comma", "\"x \"\"y\"\", z\",w", {"x \"y\", z", "w"}},
        {"two double quotes are one empty item", "\"\"", {""}},
        {"a missing closing quote runs to the end", "\"open, ended", {"open, ended"}},
        {"text after a closing quote starts a new item", "\"a\"b", {"a", "b"}},
        {"a lone comma gives two empty items", ",", {"", ""}},
        {"empty text gives nothing", "", {}},
        {"only blanks give nothing", " \t ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitRowText(c.text), c.items) << c.what;
}

TEST(RowTextTest, WritingThenSplittingGivesTheCellsBack) {
    const std::vector<Cells> rows = {
        {"Data", "Valor", "Descrição", "Aplicar Juros", "Aplicar Multa", "Aplicar Correção"},
        {"", "", ""},
        {"", "x", ""},
        {"\"", "\"\"", " \" ", ","},
        {"<b>05/2020</b>", "1.000,00", "<b>R$ 1,00</b>", "", "", "", ""},
        {"a\r\nb", "tab\tin", "ç,ã"},
    };
    for (const auto& cells : rows) EXPECT_EQ(splitRowText(rowText(cells)), cells) << rowText(cells);
}

// An empty item inside the text is stored as one blank, while cells past the last item become "",
// so a grid can tell the two apart.
TEST(RowTextTest, ReadingReplacesTheRowAndMarksEmptyItemsWithABlank) {
    TextGrid grid(3, 3);
    for (int c = 0; c < 3; ++c) grid.setCell(c, 1, "old" + std::to_string(c));
    grid.setCell(0, 2, "below");

    setRowText(grid, 1, "a,,c");
    EXPECT_EQ(grid.cell(0, 1), "a");
    EXPECT_EQ(grid.cell(1, 1), " ");
    EXPECT_EQ(grid.cell(2, 1), "c");

    // Fewer items than columns: the rest of the row is emptied.
    setRowText(grid, 1, "only");
    EXPECT_EQ(grid.cell(0, 1), "only");
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(grid.cell(2, 1), "");

    // More items than columns: the extra ones are dropped.
    setRowText(grid, 1, "1,2,3,4,5");
    EXPECT_EQ(grid.cell(2, 1), "3");
    // Column 3 lies outside the three columns, so an empty result here shows that item "4" was not
    // kept out of sight.
    EXPECT_EQ(grid.cell(3, 1), "");

    // Other rows are untouched.
    EXPECT_EQ(grid.cell(0, 2), "below");
}

TEST(RowTextTest, GridRowIsWrittenOverItsColumnCount) {
    TextGrid grid(3, 2);
    grid.setCell(0, 1, "a");
    grid.setCell(2, 1, "c d");
    grid.setCell(3, 1, "hidden");  // beyond the column count
    EXPECT_EQ(rowText(grid, 1), "a,,\"c d\"");

    // A single empty cell needs the two double quotes, because empty text would split into no
    // items at all.
    TextGrid single(1, 1);
    EXPECT_EQ(rowText(single, 0), "\"\"");
}

}  // namespace
}  // namespace revalor
