/*
 * Checks how text from outside becomes grid rows. Cell readers turn one spreadsheet cell into the
 * grid's own form or give nullopt, pasting applies the same forms to whole rows or to the selected
 * cell, and a series of due dates is generated and appended as rows. A last test sets and clears a
 * whole mark column. Cells are addressed as column, then row, and row 0 is the header, so a grid
 * with four data rows has a rowCount of 5. Each test builds its own grid, but steps inside a test
 * often continue from the state left by the step before.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/text/user_error.h"
#include "core/wizard/grid_input.h"
#include "support/grids.h"

namespace revalor {
namespace {

using testing::installments;
using testing::rowOf;

TEST(SpreadsheetCells, DatesInTheFormsSpreadsheetsGive) {
    // Two-digit years land in either century: 20 gives 2020 and 95 gives 1995. Slash, dot, hyphen
    // and year-first forms all come out as dd/mm/yyyy.
    const std::vector<std::pair<std::string, std::string>> read = {
        {"15/03/2020", "15/03/2020"}, {"5/3/20", "05/03/2020"},   {"5/3/95", "05/03/1995"},
        {"2020-03-15", "15/03/2020"}, {" 29.02.2024 ", "29/02/2024"}, {"31-12-1999", "31/12/1999"},
    };
    for (const auto& [text, date] : read) EXPECT_EQ(readSpreadsheetDate(text), date) << text;
    // A day that does not exist is refused, not moved to a near one: 29/02/2023 fails because 2023
    // is no leap year. A three-digit year, a missing year and a trailing time are refused too.
    for (const std::string text : {"", "31/02/2021", "29/02/2023", "15/13/2020", "15/03", "abc", "15/03/202",
                                   "1234", "15/03/2020 10:00", "0/03/2020"})
        EXPECT_EQ(readSpreadsheetDate(text), std::nullopt) << text;
}

// With both separators present, the last one is the decimal mark. A lone dot is ambiguous and the
// digits after it decide: "1.234" is 1234 because three follow, "1234.56" has decimals because two
// do.
TEST(SpreadsheetCells, AmountsBrazilianAndEnglishKeepEveryDecimal) {
    // Decimals are padded to two but never cut, so "0,125" keeps three. The \xC2\xA0 pair is a
    // UTF-8 no-break space; its literal is split from "1.000,00" because a hex escape would
    // otherwise swallow the digit 1.
    const std::vector<std::pair<std::string, std::string>> read = {
        {"1234,5", "1.234,50"},       {"1.234,56", "1.234,56"},      {"R$ 1.234,56", "1.234,56"},
        {"R$1.234,56", "1.234,56"},   {"1234.56", "1.234,56"},       {"1,234.56", "1.234,56"},
        {"1.234", "1.234,00"},        {"1.234.567", "1.234.567,00"}, {"0,125", "0,125"},
        {"-1.234,56", "-1.234,56"},   {"R$ -12,00", "-12,00"},       {"100", "100,00"},
        {"1234567,891", "1.234.567,891"}, {"\xC2\xA0" "1.000,00", "1.000,00"}, {"007,10", "7,10"},
        {"-0,00", "0,00"},
    };
    for (const auto& [text, value] : read) EXPECT_EQ(readSpreadsheetValue(text), value) << text;
    // Groups must have three digits, so "1.23.456" fails, and a space between digits is not taken
    // as a separator.
    for (const std::string text : {"", "R$", "abc", "12a", "1.23.456", "1,234,56.7.8", "1.234,56,7", "--5",
                                   "1 234", "12,3.4,5"})
        EXPECT_EQ(readSpreadsheetValue(text), std::nullopt) << text;
}

TEST(SpreadsheetCells, Marks) {
    for (const std::string text : {"Sim", "sim", "SIM", "S", "X", "x"}) EXPECT_EQ(readSpreadsheetMark(text), "Sim");
    // An empty string is a successful reading meaning "not marked"; nullopt is kept for text that
    // is neither a yes nor a no, so callers must not treat the two alike.
    for (const std::string text : {"", " ", "Não", "NÃO", "nao", "N"}) EXPECT_EQ(readSpreadsheetMark(text), "");
    for (const std::string text : {"talvez", "1", "Yes"}) EXPECT_EQ(readSpreadsheetMark(text), std::nullopt);
}

TEST(GridPaste, FillsFromTheSelectedRowGrowsAndSkipsUnreadLines) {
    TextGrid grid = installments({{"10/01/2013", "100", "kept", "Sim", "", ""},
                                  {"10/02/2013", "200", "overwritten", "Sim", "Sim", "Sim"}});
    const std::string text =
        "15/03/2020\tR$ 1.234,56\tAluguel março\tSim\tNão\tX\r\n"
        "31/02/2020\t100\tbad date\r\n"
        "\r\n"
        "1/4/20\t1234.5\t\"Aluguel \"\"abril\"\"\"\r\n"
        "01/05/2020\tmil\tbad value\r\n"
        "01/06/2020\t10\tbad mark\ttalvez\r\n"
        "01/07/2020\t7,5\tlast\t\t\tsim\textra\r\n";

    const PasteOutcome outcome = pasteRows(grid, kInstallmentsGrid, 2, text);

    EXPECT_EQ(outcome.pastedRows, 3);
    // The three accepted lines fill rows 2 to 4 without gaps for the refused ones: the header, the
    // kept row 1 and three pasted rows make 5.
    ASSERT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(rowOf(grid, 1), (std::vector<std::string>{"10/01/2013", "100", "kept", "Sim", "", ""}));
    EXPECT_EQ(rowOf(grid, 2),
              (std::vector<std::string>{"15/03/2020", "1.234,56", "Aluguel março", "Sim", "", "Sim"}));
    // A line without any mark cell gets the marks of a new row; one with
    // mark cells, even empty ones, keeps what it gives.
    EXPECT_EQ(rowOf(grid, 3),
              (std::vector<std::string>{"01/04/2020", "1.234,50", "Aluguel \"abril\"", "Sim", "", "Sim"}));
    EXPECT_EQ(rowOf(grid, 4), (std::vector<std::string>{"01/07/2020", "7,50", "last", "", "", "Sim"}));

    ASSERT_EQ(outcome.refusedLines.size(), 3u);
    EXPECT_EQ(outcome.refusedLines[0].first, 2);
    EXPECT_EQ(outcome.refusedLines[1].first, 5);
    EXPECT_EQ(outcome.refusedLines[2].first, 6);
    const std::string message = outcome.message();
    EXPECT_NE(message.find("3 linhas não puderam ser lidas e não foram coladas"), std::string::npos) << message;
    EXPECT_NE(message.find("Linha 2: data \"31/02/2020\" não reconhecida"), std::string::npos) << message;
    EXPECT_NE(message.find("Linha 5: valor \"mil\" não reconhecido"), std::string::npos) << message;
    EXPECT_NE(message.find("Linha 6: marca \"talvez\""), std::string::npos) << message;
}

TEST(GridPaste, CostsGridTakesThreeColumnsAndAListOfManyRefusalsIsCut) {
    TextGrid costs(3, 2);
    std::string text = "02/01/2021\t50,00\tCustas iniciais\tSim\n";
    // "x" is no date, so these 20 lines are all refused. The message spells out 15 of them and
    // sums up the other 5.
    for (int i = 0; i < 20; ++i) text += "x\t1\n";
    const PasteOutcome outcome = pasteRows(costs, kCostsGrid, 1, text);
    EXPECT_EQ(outcome.pastedRows, 1);
    EXPECT_EQ(costs.rowCount(), 2);
    EXPECT_EQ(costs.cell(0, 1), "02/01/2021");
    EXPECT_EQ(costs.cell(1, 1), "50,00");
    EXPECT_EQ(costs.cell(2, 1), "Custas iniciais");
    EXPECT_EQ(outcome.refusedLines.size(), 20u);
    EXPECT_NE(outcome.message().find("(e mais 5 linhas)"), std::string::npos);
    // Blank lines alone are no refusal, so there is nothing to tell the user.
    EXPECT_EQ(pasteRows(costs, kCostsGrid, 1, "\n\n").message(), "");
}

TEST(GridPaste, OneCellGoesIntoTheSelectedCellReadAsItsColumnAsks) {
    TextGrid grid = installments({{"10/01/2013", "100", "a", "", "", ""}});
    // A trailing line break does not turn a single cell into a row, and a semicolon is plain text,
    // not a cell separator.
    const std::vector<std::tuple<int, std::string, std::string>> pasted = {
        {0, "5/3/20\r\n", "05/03/2020"}, {1, "R$ 1.234,5", "1.234,50"}, {2, "Aluguel; março", "Aluguel; março"},
        {3, "X", "Sim"}, {4, "Não", ""}};
    for (const auto& [column, text, cell] : pasted) {
        const PasteOutcome outcome = pasteAtCursor(grid, kInstallmentsGrid, {column, 1}, text);
        EXPECT_EQ(outcome.pastedRows, 1) << text;
        EXPECT_EQ(grid.cell(column, 1), cell) << text;
    }
    EXPECT_EQ(grid.rowCount(), 2);

    const TextGrid before = grid;
    for (const auto& [column, text] : std::vector<std::pair<int, std::string>>{{0, "ontem"}, {1, "mil"}, {5, "talvez"}}) {
        const PasteOutcome outcome = pasteAtCursor(grid, kInstallmentsGrid, {column, 1}, text);
        EXPECT_EQ(outcome.pastedRows, 0);
        ASSERT_EQ(outcome.refusedLines.size(), 1u);
        // The searched text stops before the last letter because the ending follows the gender of
        // the noun: "data ... reconhecida", "valor ... reconhecido".
        EXPECT_NE(outcome.message().find("\"" + text + "\" não reconhecid"), std::string::npos) << outcome.message();
    }
    EXPECT_EQ(grid, before);

    // A row (with TABs) goes in as a row from the cursor's row, with the
    // marks of a new row since it brings none.
    EXPECT_EQ(pasteAtCursor(grid, kInstallmentsGrid, {2, 1}, "01/02/2013\t7\n").pastedRows, 1);
    // The cursor's column 2 is ignored and the date goes to column 0. The row is replaced, not
    // merged: the description pasted earlier is gone because the new line brings none.
    EXPECT_EQ(rowOf(grid, 1), (std::vector<std::string>{"01/02/2013", "7,00", "", "Sim", "", "Sim"}));
}

TEST(GenerateInstallments, MonthEndsClampAndTheDayComesBack) {
    InstallmentSeries series;
    series.firstDue = "31/01/2024";
    series.count = "4";
    // Each date is worked out from the wanted day 31, not from the previous date; otherwise the
    // clamp to 29/02 would carry on into 29/03.
    EXPECT_EQ(seriesDueDates(series),
              (std::vector<std::string>{"31/01/2024", "29/02/2024", "31/03/2024", "30/04/2024"}));

    // The count has to be emptied first, since a series takes either a count or a last date, not
    // both.
    series.count.clear();
    series.firstDue = "10/11/2023";
    series.lastDue = "15/02/2024";
    series.dayOfMonth = "15";
    EXPECT_EQ(seriesDueDates(series),
              (std::vector<std::string>{"15/11/2023", "15/12/2023", "15/01/2024", "15/02/2024"}));
    // The last date is inclusive: 15/02 still gave a fourth instalment, and one day less leaves
    // three.
    series.lastDue = "14/02/2024";
    EXPECT_EQ(seriesDueDates(series).size(), 3u);

    // A day before the first due date's day starts the next month.
    series.lastDue.clear();
    series.count = "2";
    series.dayOfMonth = "5";
    EXPECT_EQ(seriesDueDates(series), (std::vector<std::string>{"05/12/2023", "05/01/2024"}));
}

TEST(GenerateInstallments, FieldsThatDoNotReadAreRefusedWithTheirName) {
    struct Case {
        InstallmentSeries series;
        std::string messagePart;
    };
    auto make = [](std::string first, std::string last, std::string count, std::string day) {
        InstallmentSeries s;
        s.firstDue = std::move(first);
        s.lastDue = std::move(last);
        s.count = std::move(count);
        s.dayOfMonth = std::move(day);
        s.value = "100";
        return s;
    };
    // Giving both a count and a last date is refused with the same message as giving neither. Up
    // to 2200 there would be 2113 monthly dates, over the limit of 1200. In the last case day 10
    // is before the 20th, so the first due date would be 10/02, already past 25/01.
    const std::vector<Case> cases = {
        {make("", "", "3", ""), "primeira parcela"},
        {make("31/02/2024", "", "3", ""), "primeira parcela"},
        {make("01/01/2024", "", "", ""), "um dos dois"},
        {make("01/01/2024", "01/06/2024", "3", ""), "um dos dois"},
        {make("01/01/2024", "01/01/2023", "", ""), "antes da primeira"},
        {make("01/01/2024", "99/99/2024", "", ""), "última parcela não é uma data"},
        {make("01/01/2024", "", "0", ""), "de 1 a 1200"},
        {make("01/01/2024", "", "1201", ""), "de 1 a 1200"},
        {make("01/01/2024", "", "3", "32"), "dia do vencimento"},
        {make("01/01/2024", "01/01/2200", "", ""), "passaria de 1200"},
        {make("20/01/2024", "10/01/2024", "", ""), "antes da primeira"},
        {make("20/01/2024", "25/01/2024", "", "10"), "Nenhuma parcela"},
    };
    for (const Case& c : cases) {
        try {
            seriesDueDates(c.series);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.messagePart;
        } catch (const UserError& error) {
            EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
        }
    }
}

TEST(GenerateInstallments, AppendsBelowTheLastDatedRowWithNumberedDescriptionsAndMarks) {
    // Row 2 has a value but no date, so it does not count as used: the series starts there and
    // overwrites "stray".
    TextGrid grid = installments({{"10/01/2013", "100", "own", "", "", ""}, {"", "stray", "", "", "", ""}});
    InstallmentSeries series;
    series.firstDue = "05/02/2013";
    series.count = "3";
    series.value = "R$ 1.500";
    series.description = "Aluguel";
    series.numbered = true;  // the marks stay as a new series starts: those of a new row

    EXPECT_EQ(appendSeries(grid, kInstallmentsGrid, series), 3);
    ASSERT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(rowOf(grid, 1), (std::vector<std::string>{"10/01/2013", "100", "own", "", "", ""}));
    EXPECT_EQ(rowOf(grid, 2), (std::vector<std::string>{"05/02/2013", "1.500,00", "Aluguel 1", "Sim", "", "Sim"}));
    EXPECT_EQ(rowOf(grid, 4), (std::vector<std::string>{"05/04/2013", "1.500,00", "Aluguel 3", "Sim", "", "Sim"}));

    const TextGrid before = grid;
    // The refusal must come before any row is written, or a failed append would leave half a
    // series behind.
    series.value = "mil";
    EXPECT_THROW(appendSeries(grid, kInstallmentsGrid, series), UserError);
    EXPECT_EQ(grid, before);
}

TEST(MarkColumnHeader, SetsTheMarkOnEveryFilledRowThenClearsIt) {
    TextGrid grid = installments({{"10/01/2013", "100", "", "Sim", "", ""},
                                  {"", "200", "", "", "", ""},
                                  {"10/03/2013", "300", "", "", "", ""}});
    // One dated row is marked and one is not, so the first press marks both. Row 2 has no date: it
    // is left alone and does not stop the next press from finding the column fully marked and
    // clearing it.
    EXPECT_TRUE(toggleMarkColumn(grid, kInstallmentsGrid, 3));
    EXPECT_EQ(grid.cell(3, 1), "Sim");
    EXPECT_EQ(grid.cell(3, 2), "");
    EXPECT_EQ(grid.cell(3, 3), "Sim");
    EXPECT_TRUE(toggleMarkColumn(grid, kInstallmentsGrid, 3));
    EXPECT_EQ(grid.cell(3, 1), "");
    EXPECT_EQ(grid.cell(3, 3), "");
    // Column 1 holds values, not marks, so the call reports false and changes nothing.
    EXPECT_FALSE(toggleMarkColumn(grid, kInstallmentsGrid, 1));
    EXPECT_EQ(grid.cell(1, 1), "100");
}

}  // namespace
}  // namespace revalor
