/*
 * Follows table data from the bytes of a file up to the answers of a lookup. The codec tests fix
 * how bytes become UTF-8 and back, and the file tests load and save grids through a temporary
 * folder on top of that. The grid tests cover what happens to cells when rows are hidden, cleared,
 * inserted or removed. The lookup tests build index tables in memory and ask for values by date or
 * month, partly by comparing the fast path with a slower way to the same answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/tables/lookup.h"
#include "core/tables/tab_file.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::TempFolder;

// Turns the visible part of a grid into nested vectors, indexed row first although cell() takes
// the column first. Comparing them checks the row and column counts together with the texts; cells
// stored outside the counts do not show up.
std::vector<std::vector<std::string>> cellsOf(const TextGrid& g) {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < g.rowCount(); ++r) {
        out.emplace_back();
        for (int c = 0; c < g.colCount(); ++c) out.back().push_back(g.cell(c, r));
    }
    return out;
}

TEST(Codec, Windows1252RoundTripsAndReplacesWhatItCannotHold) {
    EXPECT_EQ(utf8ToWindows1252("Índice até São"), "\xCDndice at\xE9 S\xE3o");
    EXPECT_EQ(windows1252ToUtf8("\xCDndice at\xE9 S\xE3o"), "Índice até São");
    // The euro sign, the curly quotes and the dash have places between 0x80 and 0x9F in
    // Windows-1252. The check mark has none and becomes a question mark.
    EXPECT_EQ(utf8ToWindows1252("€ “x” — ✓"), "\x80 \x93x\x94 \x97 ?");
    EXPECT_EQ(windows1252ToUtf8("\x80\x81"), "€\xC2\x81");  // undefined byte kept as its C1 control
    EXPECT_EQ(utf8ToWindows1252("\xC2\x81"), "\x81");
    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one. The byte 0xFF cannot occur in UTF-8, so it is replaced and the text after it is kept.
    EXPECT_EQ(utf8ToWindows1252("a\xFF" "b"), "a?b");  // malformed UTF-8
}

// The ASCII check reads eight bytes at a time: a high byte is found at
// every place of texts shorter and longer than a word.
TEST(Codec, AsciiCheckFindsAHighByteAnywhere) {
    EXPECT_TRUE(isAscii(""));
    // Sizes up to 19 cover texts below one word, exact multiples of eight, and two words with
    // three bytes left over.
    for (std::size_t size = 1; size <= 19; ++size) {
        const std::string plain(size, 'a');
        EXPECT_TRUE(isAscii(plain)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string text = plain;
            text[at] = '\xE7';
            EXPECT_FALSE(isAscii(text)) << size << " " << at;
        }
    }
}

TEST(Codec, ByteOrderMarksSelectTheEncoding) {
    EXPECT_EQ(decodeFileText("\xEF\xBB\xBFS\xC3\xA3o"), "São");
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end. Mark and text are four units of two bytes, low byte first here and high byte first in
    // the next check.
    EXPECT_EQ(decodeFileText(std::string("\xFF\xFES\0\xE3\0o\0", 8)), "São");
    EXPECT_EQ(decodeFileText(std::string("\xFE\xFF\0S\0\xE3\0o", 8)), "São");
    // Without a mark the bytes are read as Windows-1252, where 0xE3 is the letter ã.
    EXPECT_EQ(decodeFileText("S\xE3o"), "São");
    // The units are D83D and DE00, low byte first. Together they give the code point 1F600, which
    // takes four bytes in UTF-8.
    EXPECT_EQ(decodeFileText(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "\xF0\x9F\x98\x80");  // surrogate pair
}

// The bytes are exactly what the file holds, and cells is the whole expected grid, including the
// empty cells that fill up short rows.
struct LoadCase {
    const char* name;
    std::string bytes;
    std::vector<std::vector<std::string>> cells;
};

TEST(TabFile, LoadsCellsAsWritten) {
    // A tab ends a cell rather than separating two, so a trailing tab adds no column. The widest
    // row sets the column count: in "ragged rows" the second line has four tabs and thus four
    // cells, and the first is filled up to four. An empty file still gives one row with one empty
    // cell.
    const std::vector<LoadCase> cases = {
        {"empty file", "", {{""}}},
        {"no trailing tab", "01/1990\t12,5", {{"01/1990", "12,5"}}},
        {"trailing tab", "01/1990\t12,5\t", {{"01/1990", "12,5"}}},
        {"empty cells", "01/1990\t\t\t1000\t", {{"01/1990", "", "", "1000"}}},
        {"last line without end", "a\t\r\nb\t", {{"a"}, {"b"}}},
        {"final line end makes no row", "a\t\r\nb\t\r\n", {{"a"}, {"b"}}},
        {"CR, LF and CRLF", "a\rb\nc\r\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"ragged rows", "percentual\t\r\n01/2000\t0,62\tR$\t\t\r\n", {{"percentual", "", "", ""}, {"01/2000", "0,62", "R$", ""}}},
        {"empty line keeps its row", "a\t\r\n\r\nb\t", {{"a"}, {""}, {"b"}}},
        {"windows-1252", "M\xEAs\t", {{"Mês"}}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // The grid starts larger than most of the results, so a load that only filled in cells and
        // kept the old size would fail the comparison.
        TextGrid grid(3, 3);
        grid.setCell(2, 2, "stale");
        LoadFromFile(folder.write("t.tab", c.bytes), grid);
        EXPECT_EQ(cellsOf(grid), c.cells) << c.name;
    }
}

TEST(TabFile, SavesEveryCellTabTerminatedInWindows1252AndRoundTrips) {
    TempFolder folder;
    TextGrid grid;
    LoadFromFile(folder.write("in.tab", "percentual\r\n01/2000\t0,62\tR$\r\n02/2000\t-0,10\tCr$\t1000\t\r\n"),
                 grid);
    // Added after loading, so the save has to encode a letter outside ASCII; it is the byte 0xCD
    // in the expected text below.
    grid.setCell(1, 0, "Índice");
    SaveToFile(folder / "out.tab", grid);
    EXPECT_EQ(folder.read("out.tab"),
              "percentual\t\xCDndice\t\t\t\r\n01/2000\t0,62\tR$\t\t\r\n02/2000\t-0,10\tCr$\t1000\t\r\n");
    TextGrid again;
    LoadFromFile(folder / "out.tab", again);
    EXPECT_EQ(again, grid);
    // Overwriting leaves no temporary file behind.
    SaveToFile(folder / "out.tab", again);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    // The two files are in.tab and out.tab, so a leftover from either save would make it three.
    EXPECT_EQ(files, 2);
}

TEST(TabFile, MissingFileFailsWithAMessage) {
    TempFolder folder;
    TextGrid grid;
    EXPECT_THROW(LoadFromFile(folder / "absent.tab", grid), UserError);
    // Writing into a folder that does not exist fails and creates nothing.
    EXPECT_THROW(SaveToFile(folder / "no" / "x.tab", grid), UserError);
}

TEST(TableNames, OnlyNamesThatStayInTheDataFolder) {
    const std::filesystem::path data = "/data";
    EXPECT_EQ(tableFilePath(data, "INPC (IBGE)"), "/data/INPC (IBGE).tab");
    EXPECT_EQ(tableFilePath(data, "Selic capitalizada"), "/data/Selic capitalizada.tab");
    // The last name is built with its length so that it really contains a zero byte. Names that
    // are only dots are refused as well, even without a separator.
    for (const std::string& bad : std::vector<std::string>{"../etc/passwd", "a/b", "a\\b", ".", "..", std::string("a\0b", 3)}) {
        try {
            tableFilePath(data, bad);
            FAIL() << bad;
        } catch (const UserError& e) {
            // Both sides are compared as C strings. For the name with the zero byte the comparison
            // therefore ends after "a", while the other names are compared in full.
            EXPECT_STREQ(e.what(), ("Nome de tabela inválido: " + bad).c_str());
        }
    }
}

TEST(TextGrid, HiddenRowsKeepTheirCells) {
    TextGrid g(5, 3);
    g.setCell(3, 2, "Sim");
    // Lowering the count only hides row 2; its cells stay stored and show again once the count is
    // raised. Code that must not bring old cells back has to clear them itself.
    g.setRowCount(2);
    EXPECT_EQ(g.rowCount(), 2);
    g.setRowCount(3);
    EXPECT_EQ(g.cell(3, 2), "Sim");
    // Reading outside the grid gives an empty text instead of failing.
    EXPECT_EQ(g.cell(7, 9), "");
}

// A whole row read at once holds what cell() reads, column by column: stored
// cells as written, nothing for rows never written.
TEST(TextGrid, StoredRowHoldsTheRowsCells) {
    TextGrid g(3, 4);
    g.setCell(1, 0, "a");
    g.setCell(4, 2, "b");  // beyond the column count
    // Runs past both ends of the four rows, so rows that do not exist are read as well.
    for (int row = -1; row <= 5; ++row) {
        // The span is only a view of the grid's own cells and may be shorter than the column
        // count, so its size has to be checked before indexing.
        const std::span<const std::string> cells = g.storedRow(row);
        for (std::size_t col = 0; col < cells.size(); ++col)
            EXPECT_EQ(cells[col], g.cell(static_cast<int>(col), row)) << row << " " << col;
        // Columns the span does not reach must read as empty through cell(), so that skipping them
        // loses nothing.
        for (int col = static_cast<int>(cells.size()); col < 6; ++col) EXPECT_EQ(g.cell(col, row), "") << row;
    }
    // The size follows the last cell written, not the column count: column 4 was set, so there are
    // five cells although the grid has three columns. Row 3 was never written and gives an empty
    // span.
    EXPECT_EQ(g.storedRow(2).size(), 5u);
    EXPECT_TRUE(g.storedRow(3).empty());
}

TEST(TextGrid, ClearingKeepsTheAskedCellsOfRowZeroAndBlankCellsShowNothing) {
    TextGrid g(3, 3);
    g.setCell(0, 0, "a");
    g.setCell(2, 0, "c");
    g.setCell(1, 1, "x");
    // The argument is a number of cells, not a column: 2 keeps columns 0 and 1, so "a" stays and
    // "c" in column 2 goes.
    g.clearKeepingRowZero(2);
    EXPECT_EQ(cellsOf(g), (std::vector<std::vector<std::string>>{{"a", "", ""}, {"", "", ""}, {"", "", ""}}));
    TextGrid empty;
    // A grid that was never given a size must accept the call too.
    empty.clearKeepingRowZero(2);
    EXPECT_EQ(empty.cell(0, 0), "");
    for (const char* blank : {"", " ", "   "}) EXPECT_TRUE(isBlankCell(blank)) << "'" << blank << "'";
    // Only spaces make a cell blank. A tab counts as content, and so does the entity, which is
    // compared as plain text.
    for (const char* shown : {"x", " x ", "&nbsp;", "\t"}) EXPECT_FALSE(isBlankCell(shown)) << "'" << shown << "'";
}

TEST(TextGrid, InsertAndRemoveRows) {
    TextGrid g(2, 3);
    g.setCell(0, 0, "Data");
    g.setCell(0, 1, "a");
    g.setCell(0, 2, "b");
    // The new row takes position 1 and pushes "a" and "b" down, while the header stays in row 0.
    InsereLinha(g, 1);
    EXPECT_EQ(cellsOf(g), (std::vector<std::vector<std::string>>{{"Data", ""}, {"", ""}, {"a", ""}, {"b", ""}}));
    InsereLinha(g, 4);  // at the row count: appends
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.cell(0, 4), "");
    // Takes out the empty row inserted first. The rows below move up, and the one appended at the
    // end is now row 3.
    RemoveLinha(g, 1);
    EXPECT_EQ(cellsOf(g), (std::vector<std::vector<std::string>>{{"Data", ""}, {"a", ""}, {"b", ""}, {"", ""}}));
    RemoveLinha(g, 9);  // not an existing row: nothing shrinks
    EXPECT_EQ(g.rowCount(), 4);
}

TEST(Lookup, IndexCurrencyAndDivisor) {
    const IndexTable t = makeTable("percentual", {{"06/1994", "47,43", "CR$"},
                                                   {"07/1994", "6,84", "R$", "2750"},
                                                   {"08/1994", "", "R$"},
                                                   {"09/1994", "-0,35", "R$"},
                                                   {"09/1994", "0,99", "R$"}});
    struct Case {
        const char* date;
        const char* index;
        const char* divisor;
        const char* currency;
    };
    // Value and currency come from the month's own row, the divisor from the row after it. For
    // June 1994 that is the 2750 written in July; for July itself the August row has none, so the
    // answer is 1.
    const std::vector<Case> cases = {
        {"15/06/1994", "47,43", "2750", "CR$"},  // the next month carries the divisor
        {"31/07/1994", "6,84", "1", "R$"},
        {"01/08/1994", "0", "1", "R$"},          // empty value reads "0"
        {"20/09/1994", "0,99", "1", "R$"},       // a month listed twice: last row; last row: divisor 1
        {"01/01/2000", "0", "1", ""},            // absent month
        {"  /  /    ", "0", "1", ""},            // empty date matches nothing
    };
    for (const auto& c : cases) {
        LookupDivisor divisor;
        // Left over on purpose: the lookup must overwrite the divisor even when the month is
        // absent.
        divisor.text = "stale";
        EXPECT_EQ(devolveindice(t, c.date, divisor), c.index) << c.date;
        EXPECT_EQ(divisor.text, c.divisor) << c.date;
        EXPECT_EQ(devolvemoeda(t, c.date), c.currency) << c.date;
    }
    LookupDivisor divisor;
    // A date without leading zeros is an error, unlike the empty date above, which simply finds
    // nothing.
    EXPECT_THROW(devolveindice(t, "1/1/2000", divisor), UserError);
}

// Dates already written "dd/mm/aaaa" find their month directly; every such
// text, valid or not (day or month 00, month 13 to 19, year 0000), must find
// what the same date with a leading blank finds through the full date
// validation.
TEST(Lookup, PlainDatesFindTheMonthFullValidationFinds) {
    std::vector<testing::Row> rows;
    for (int year : {1994, 1995})
        for (int month = 1; month <= 12; ++month) {
            const std::string m = (month < 10 ? "0" : "") + std::to_string(month);
            // The currency text names its own month and year, for example M061994, so the answer
            // shows which row was found and not just that one was.
            rows.push_back({m + "/" + std::to_string(year), "1,00", "M" + m + std::to_string(year)});
        }
    const IndexTable t = makeTable("percentual", rows);
    // The table holds 1994 and 1995 only, so the other two years check that both ways also agree
    // on finding nothing.
    for (const char* year : {"1994", "1995", "0000", "2001"})
        for (int month = 0; month < 20; ++month)
            for (int day : {0, 1, 29, 31, 39}) {
                const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
                const std::string date = two(day) + "/" + two(month) + "/" + year;
                // The leading blank keeps the second date off the direct path, so each comparison
                // sets that path against the full validation.
                ASSERT_EQ(devolvemoeda(t, date), devolvemoeda(t, " " + date)) << date;
            }
    EXPECT_EQ(devolvemoeda(t, "15/14/1995"), "M121995");  // month clamped to December
    // A day of 00 finds nothing although the month is in the table, so the direct path may not
    // look at the month alone.
    EXPECT_EQ(devolvemoeda(t, "00/06/1994"), "");
}

// Months written "mm/aaaa" are found by month number, every other text by
// its exact text: both must answer what a scan of the table answers, for
// repeated months, months that look alike but are not written alike, and
// tables whose months lie too far apart to be numbered.
TEST(Lookup, MonthRowsAreTheRowsWhoseMonthIsThatText) {
    const std::vector<std::vector<std::string>> tables = {
        {"01/2020", "02/2020", "02/2020", "1/2020", " 03/2020", "13/2020", "05/2020", "02/2020", "xx"},
        {"12/1899", "01/1900", "00/1900", "01/19000", "06/2024"},
        {"01/0001", "12/9999", "01/2000", "01/2000"},  // too far apart: the text index alone
        {"aa/bbbb", ""},
    };
    // All texts are asked of all the tables, so most of the questions are misses. Some differ from
    // a listed month only by a blank or a missing zero and must not be taken for it.
    const std::vector<std::string> asked = {"01/2020", "02/2020", "1/2020",  " 03/2020", "03/2020", "13/2020",
                                            "05/2020", "04/2020", "xx",      "12/1899",  "01/1900", "00/1900",
                                            "01/19000", "06/2024", "01/0001", "12/9999", "01/2000", "aa/bbbb",
                                            "",        "12/2019", "01/2021"};
    for (const auto& months : tables) {
        std::vector<testing::Row> rows;
        for (const std::string& month : months) rows.push_back({month, "1,00"});
        const IndexTable t = makeTable("percentual", rows);
        for (const std::string& month : asked) {
            int first = -1;
            int last = -1;
            // The scan starts at row 1, as row 0 is the header, and -1 stands for a month that is
            // not there. In the first table 02/2020 is in rows 2, 3 and 8, so the answers are 2
            // and 8.
            for (int r = 1; r <= t.lastRow(); ++r)
                if (t.cell(0, r) == month) {
                    if (first < 0) first = r;
                    last = r;
                }
            EXPECT_EQ(t.firstRowOf(month), first) << "'" << month << "' in a table from " << months.front();
            EXPECT_EQ(t.lastRowOf(month), last) << "'" << month << "' in a table from " << months.front();
        }
    }
}

TEST(Lookup, IndexFollowsChangesToTheTable) {
    IndexTable t = makeTable("percentual", {{"01/2000", "1,00"}, {"02/2000", "2,00"}});
    LookupDivisor divisor;
    EXPECT_EQ(devolveindice(t, "10/02/2000", divisor), "2,00");
    t.setCell(1, 2, "3,00");
    // Both rows now carry 02/2000. The lookup takes the last of them, row 2, with the value just
    // changed to 3,00, while firstRowOf gives row 1.
    t.setCell(0, 1, "02/2000");
    EXPECT_EQ(devolveindice(t, "10/02/2000", divisor), "3,00");
    EXPECT_EQ(t.firstRowOf("02/2000"), 1);
    // Hides row 2 through modify, so the month index must be renewed after changes made this way
    // too; otherwise the last row would still be 2.
    t.modify([](TextGrid& g) { g.setRowCount(2); });
    EXPECT_EQ(t.lastRowOf("02/2000"), 1);
    // The label names the first and the last month and says nothing of the missing 02/2000 between
    // them.
    EXPECT_EQ(indexCoverageLabel(makeTable("moeda", {{"01/2000", "1"}, {"03/2000", "2"}})),
              "Índice atualizado de: 01/2000 até: 03/2000");
    EXPECT_EQ(IndexTable().kind(), IndexKind::Other);
}

}  // namespace
}  // namespace revalor
