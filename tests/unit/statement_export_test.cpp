/*
 * Tests how the report's HTML-marked cells become typed sheet cells, and how the resulting sheets
 * are written as CSV, TSV and ODS. Small builders make the expected cells, and a request builder
 * fills the statement and cost grids. From there a request goes through statementSheets, and its
 * sheets go on to statementDelimited or statementOds; writeStatement takes the request itself and
 * hands out the bytes in pieces. The ODS tests read the bytes back with a small ZIP reader, which
 * does its own checks while it unpacks. Expected outputs are spelled out byte by byte, so a change
 * to a title, a separator or an escape shows up here.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/export/statement_export.h"
#include "core/request/common_request.h"

namespace revalor {
namespace {

// The value is the plain form of the number: a dot as decimal mark, no thousands marks, trailing
// zeros kept. "1.025,10" is expected as "1025.10" with 2 decimals and grouped true, while "102,51"
// is ungrouped because its source has no thousands mark. A percentage keeps the figure as shown,
// so "0,5900%" is "0.5900", not 0.0059.
SheetCell number(SheetCellKind kind, std::string value, int decimals, bool grouped, bool bold) {
    SheetCell cell;
    cell.kind = kind;
    cell.value = std::move(value);
    cell.decimals = decimals;
    cell.grouped = grouped;
    cell.bold = bold;
    return cell;
}

// Takes the date in year-month-day order, so the report's 01/03/2020 (1 March) is given as
// "2020-03-01".
SheetCell date(std::string value, bool bold) {
    SheetCell cell;
    cell.kind = SheetCellKind::Date;
    cell.value = std::move(value);
    cell.bold = bold;
    return cell;
}

// The cell's value is the text of its runs joined, and the cell is bold just when each run is
// bold: "Parcela" in bold followed by a plain date gives a cell that is not bold. The runs are
// moved into the cell last, because both loops still read them. With no runs the cell would come
// out bold, so callers pass at least one.
SheetCell text(std::vector<TextRun> runs) {
    SheetCell cell;
    cell.kind = SheetCellKind::Text;
    for (const TextRun& run : runs) cell.value += run.text;
    cell.bold = true;
    for (const TextRun& run : runs) cell.bold = cell.bold && run.bold;
    cell.runs = std::move(runs);
    return cell;
}

TEST(StatementCells, ReportMarkupBecomesNumbersDatesAndTexts) {
    using K = SheetCellKind;
    // Pairs a report cell with the cell expected from it. The near misses matter as much as the
    // matches: "12.34" and "1.2345,00" stay text because a dot counts only before groups of three
    // digits, and a date that is malformed or not in the calendar stays text as well. Expected
    // texts also show the trimming: the spaces around "TOTAL (01/06/2024):" go, but those between
    // runs stay.
    const std::vector<std::pair<std::string, SheetCell>> cases = {
        {"&nbsp;", SheetCell{}},
        {"", SheetCell{}},
        {"<b> &nbsp; </b>", SheetCell{}},
        {"<b>1.025,10</b>", number(K::Number, "1025.10", 2, true, true)},
        {"R$1.234,56", number(K::Number, "1234.56", 2, true, false)},
        {"<b>R$1.127,61</b>", number(K::Number, "1127.61", 2, true, true)},
        {"=R$102,51", number(K::Number, "102.51", 2, false, false)},
        {"X1,141700", number(K::Number, "1.141700", 6, false, false)},
        {"X 1,025100", number(K::Number, "1.025100", 6, false, false)},
        {"-1.234.567,8", number(K::Number, "-1234567.8", 1, true, false)},
        {"15", number(K::Number, "15", 0, false, false)},
        {"0,5900%", number(K::Percent, "0.5900", 4, false, false)},
        {"-0,0400%", number(K::Percent, "-0.0400", 4, false, false)},
        {"0%", number(K::Percent, "0", 0, false, false)},
        {"01/03/2020", date("2020-03-01", false)},
        {"<b>01/06/2024</b>", date("2024-06-01", true)},
        {"<b>TOTAL (01/06/2024): </b>", text({{"TOTAL (01/06/2024):", true}})},
        {"<b>Parcela</b> 15/02/2013 <b>R$ 1.000,00</b> X 1,025100",
         text({{"Parcela", true}, {" 15/02/2013 ", false}, {"R$ 1.000,00", true}, {" X 1,025100", false}})},
        {"<b>Aluguel &quot;maio&quot; &amp; cia&#233;</b>", text({{"Aluguel \"maio\" & ciaé", true}})},
        {"a&#10;b&#9;c", text({{"a b c", false}})},     // no line break or TAB inside a cell
        // Control characters typed into a description (an escape sequence
        // that retitles a terminal, a bell, C1 controls, DEL) become spaces.
        {"x\x1b]0;janela\x07y", text({{"x ]0;janela y", false}})},
        {"a\xC2\x9B" "2Jb\x7F" "c&#127;d&#155;e", text({{"a 2Jb c d e", false}})},
        // A control character between "&" and ";" is no entity's name.
        {"&\x01\x02;", text({{"&  ;", false}})},
        // The bytes of other characters are not controls: "—", "€", "ção".
        {"a \xE2\x80\x94 \xE2\x82\xAC \xC3\xA7\xC3\xA3o", text({{"a \xE2\x80\x94 \xE2\x82\xAC \xC3\xA7\xC3\xA3o", false}})},
        {"&#55296;&#128512;", text({{"\xEF\xBF\xBD\xF0\x9F\x98\x80", false}})},  // surrogate, emoji
        {"X", text({{"X", false}})},
        {"12.34", text({{"12.34", false}})},
        {"1.2345,00", text({{"1.2345,00", false}})},
        {"R$ abc", text({{"R$ abc", false}})},
        {"31/2/2020", text({{"31/2/2020", false}})},
        {"31/02/2020", text({{"31/02/2020", false}})},  // not in the calendar
        {"00/13/2020", text({{"00/13/2020", false}})},
        {"Custas iniciais", text({{"Custas iniciais", false}})},
    };
    // The report cell is streamed into the message, since a failure in a table of cases would
    // otherwise not say which one broke; EXPECT lets the remaining cases run.
    for (const auto& [reportCell, expected] : cases) EXPECT_EQ(cleanStatementCell(reportCell), expected) << reportCell;
}

// A request with a statement of `rows` and, when `costs` is not empty, court
// costs.
CalculationRequestCommon requestWith(const std::vector<std::vector<std::string>>& rows,
                                     const std::vector<std::vector<std::string>>& costs) {
    CalculationRequestCommon request;
    // The statement grid is 7 columns wide whatever the rows hold. A shorter row leaves its last
    // cells as the grid made them; a longer one would address columns the grid does not have.
    // setCell takes the column first, then the row.
    request.Smes = TextGrid(7, static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            request.Smes.setCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    // The flag and the grid are set together: without costs the flag is false and the grid is a
    // bare 1 by 1, which also keeps costs[0] from being read when there is no such row.
    request.CCustas = !costs.empty();
    // The width comes from the first cost row, so no later row may be wider than that one.
    request.PlanilhaCustas = TextGrid(costs.empty() ? 1 : static_cast<int>(costs[0].size()),
                                      costs.empty() ? 1 : static_cast<int>(costs.size()));
    for (std::size_t r = 0; r < costs.size(); ++r)
        for (std::size_t c = 0; c < costs[r].size(); ++c)
            request.PlanilhaCustas.setCell(static_cast<int>(c), static_cast<int>(r), costs[r][c]);
    return request;
}

// One full line and one total line, shared by the delimited and the ODS tests. The text has a
// semicolon and quotes to force CSV quoting, and 1.234,07 appears twice in bold, once with "R$",
// which the test of shared styles relies on.
const std::vector<std::vector<std::string>> kStatement = {
    {"<b>Aluguel; \"maio\"</b>", "10/02/2020", "R$1.234,56", "X", "-0,0400%", "&nbsp;", "<b>1.234,07</b>"},
    {"&nbsp;", "&nbsp;", "&nbsp;", "&nbsp;", "&nbsp;", "<b>TOTAL: </b>", "<b>R$1.234,07</b>"},
};
const std::vector<std::vector<std::string>> kCosts = {{"Custas iniciais", "02/01/2021", "=R$102,51"}};

// CSV opens with the UTF-8 byte order mark and TSV does not. Numbers lose "R$" and their thousands
// marks but keep the decimal comma and the percent sign, so "R$1.234,56" is written 1234,56. A
// cell with the separator or a quote is quoted and its inner quotes are doubled. The fourth column
// has no title because it holds just the bare "X"; the percentage beside it gives the fifth its
// title.
TEST(StatementDelimited, CsvHasSemicolonsDecimalCommaQuotesAndTheCostsAfterAnEmptyLine) {
    const CalculationRequestCommon request = requestWith(kStatement, kCosts);
    const std::string csv = statementDelimited(statementSheets(request), StatementFormat::Csv);
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "Descrição;Data;Valor;;Fator / Percentual;;Valor atualizado\n"
              "\"Aluguel; \"\"maio\"\"\";10/02/2020;1234,56;X;-0,0400%;;1234,07\n"
              ";;;;;TOTAL:;1234,07\n"
              "\n"
              "Descrição;Data;\n"
              "Custas iniciais;02/01/2021;102,51\n");

    // With no costs there is neither an empty line nor a second block of titles. In TSV the same
    // description needs no quotes, as neither a semicolon nor a quote is special there.
    const CalculationRequestCommon withoutCosts = requestWith(kStatement, {});
    const std::string tsv = statementDelimited(statementSheets(withoutCosts), StatementFormat::Tsv);
    EXPECT_EQ(tsv,
              "Descrição\tData\tValor\t\tFator / Percentual\t\tValor atualizado\n"
              "Aluguel; \"maio\"\t10/02/2020\t1234,56\tX\t-0,0400%\t\t1234,07\n"
              "\t\t\t\t\tTOTAL:\t1234,07\n");
}

// A description a spreadsheet would read as a formula stays text in CSV and
// TSV; numbers, negative ones too, stay numbers.
TEST(StatementDelimited, TextThatLooksLikeAFormulaIsWrittenAsText) {
    // One row holds the four leading characters =, +, @ and -, next to a real negative number. The
    // number is recognised first and stays -1234,56, while "-nota" gets an apostrophe. In CSV the
    // apostrophe goes inside the quotes, before the text.
    const CalculationRequestCommon request =
        requestWith({{"=HIPERLINK(\"x\")", "", "-1.234,56", "+55 11", "@soma", "-nota", "1,00"}}, {});
    EXPECT_EQ(statementDelimited(statementSheets(request), StatementFormat::Csv),
              "\xEF\xBB\xBF" "Descrição;Data;Valor;;;;Valor atualizado\n"
              "\"'=HIPERLINK(\"\"x\"\")\";;-1234,56;'+55 11;'@soma;'-nota;1,00\n");
    EXPECT_EQ(statementDelimited(statementSheets(request), StatementFormat::Tsv),
              "Descrição\tData\tValor\t\t\t\tValor atualizado\n"
              "'=HIPERLINK(\"x\")\t\t-1234,56\t'+55 11\t'@soma\t'-nota\t1,00\n");
}

// The first cell of an installment line of a statement with one line per
// installment, split into description, date, amount and factor; an amount
// in an older currency stays text with its currency. The other lines keep
// their cells.
TEST(StatementSheets, InstallmentLineGetsItsPartsInTheirOwnCells) {
    using K = SheetCellKind;
    const SheetCell none;
    // The cell expected from the "<b>13.808,30</b>" that each case's request has in cell 6; the
    // split must leave it alone.
    const SheetCell amount = number(K::Number, "13808.30", 2, true, true);
    struct Case {
        std::string first;               // the report's first cell
        std::vector<SheetCell> expected;  // cells 0 to 5 of the sheet's row
    };
    // The split works from the end of the line: the description is the bold text before the last
    // date, so "Aluguel 03/2020 R$ 500,00 n.º 2" stays whole. With ":2,75 X 0,000001" both figures
    // are kept, the divisor in cell 3 and the multiplier in cell 4. Anything left over after the
    // factor, such as " a mais", stops the split, and the line stays one text cell with its runs.
    const std::vector<Case> cases = {
        {"<b>Parcela</b> 15/03/2020 <b>R$ 10.000,00</b> X 1,380830",
         {text({{"Parcela", true}}), date("2020-03-15", false),
          number(K::Number, "10000.00", 2, true, true), number(K::Number, "1.380830", 6, false, false), none, none}},
        // Digits, a date and "R$" in the description stay in its text.
        {"<b>Aluguel 03/2020 R$ 500,00 n.&#186; 2</b> 15/03/2020 <b>R$ 1.000,00</b> X 1,025100",
         {text({{"Aluguel 03/2020 R$ 500,00 n.º 2", true}}), date("2020-03-15", false),
          number(K::Number, "1000.00", 2, true, true), number(K::Number, "1.025100", 6, false, false), none, none}},
        // An older currency, its index at the date and at the target.
        {"<b>Parcela</b> 15/03/1990 <b>Cr$ 10.000,00</b> :2,75 X 0,000001",
         {text({{"Parcela", true}}), date("1990-03-15", false), text({{"Cr$ 10.000,00", true}}),
          number(K::Number, "2.75", 2, false, false), number(K::Number, "0.000001", 6, false, false), none}},
        // A multiplier, written next to its "X".
        {"<b>Parcela</b> 01/07/1994 <b>R$ 5,00</b> X1,0251",
         {text({{"Parcela", true}}), date("1994-07-01", false),
          number(K::Number, "5.00", 2, false, true), number(K::Number, "1.0251", 4, false, false), none, none}},
        // At face value, without a factor or with "X 1"; without description.
        {"<b>Parcela</b> 15/03/2020 <b>R$ 10.000,00</b>",
         {text({{"Parcela", true}}), date("2020-03-15", false),
          number(K::Number, "10000.00", 2, true, true), none, none, none}},
        {"<b></b> 15/03/1990 <b>Cr$ 7,00</b> X 1",
         {none, date("1990-03-15", false), text({{"Cr$ 7,00", true}}), number(K::Number, "1", 0, false, false),
          none, none}},
        // Other lines keep their one text cell.
        {"Juros Legais de: 15/03/2020 a 15/10/2025: 62,0900%",
         {text({{"Juros Legais de: 15/03/2020 a 15/10/2025: 62,0900%", false}}), none, none, none, none, none}},
        {"<b>Custas</b> 02/01/2021 <b>Custas iniciais</b>",
         {text({{"Custas", true}, {" 02/01/2021 ", false}, {"Custas iniciais", true}}), none, none, none, none,
          none}},
        {"<b>Parcela</b> 15/03/2020 <b>R$ 10.000,00</b> X 1,3808 a mais",
         {text({{"Parcela", true}, {" 15/03/2020 ", false}, {"R$ 10.000,00", true}, {" X 1,3808 a mais", false}}),
          none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        // Cells 1 to 5 mix empty strings and "&nbsp;" on purpose: both count as empty, so the line
        // still qualifies for the split.
        const std::vector<Sheet> sheets =
            statementSheets(requestWith({{c.first, "", "&nbsp;", "", "", "", "<b>13.808,30</b>"}}, {}));
        // Stops the test here if the line is missing, because the next check indexes rows[1].
        ASSERT_EQ(sheets[0].rows.size(), 2u);  // the titles, then the line
        std::vector<SheetCell> expected = c.expected;
        expected.push_back(amount);
        // Compares the whole row, so a wrong number of cells fails as well as a wrong cell; the
        // seventh expected cell is the amount added just above.
        EXPECT_EQ(sheets[0].rows[1], expected) << c.first;
    }

    // A line with another cell filled (a month-by-month line) keeps its cells.
    const std::vector<Sheet> monthly = statementSheets(
        requestWith({{"<b>Parcela</b> 15/03/2020 <b>R$ 10.000,00</b> X 1,380830", "15/03/2020", "", "", "", "",
                      "<b>13.808,30</b>"}},
                    {}));
    // The first cell has the same form as one that is split above. What holds the split back is
    // the date in cell 1, so the text stays in cell 0 and the amount's cell stays empty.
    EXPECT_EQ(monthly[0].rows[1][0].kind, K::Text);
    EXPECT_EQ(monthly[0].rows[1][2].kind, K::Empty);

    // The text forms hold the same cells; a cost line keeps its own cells.
    const CalculationRequestCommon request =
        requestWith({{"<b>Parcela</b> 15/03/1990 <b>Cr$ 10.000,00</b> :2,75 X 0,000001", "", "", "", "", "",
                      "<b>13.808,30</b>"}},
                    {{"<b>Parcela</b> 02/01/2021 <b>R$ 1,00</b> X 1,0", "02/01/2021", "", "<b>R$102,51</b>",
                      "X1,000000", "&nbsp;", "<b>102,51</b>"}});
    // The statement line is split and so gets two factor columns, both titled, while "Cr$
    // 10.000,00" keeps its thousands mark because it is text. The cost line has an installment's
    // form in its first cell but is written as one text: the split is for the statement grid.
    EXPECT_EQ(statementDelimited(statementSheets(request), StatementFormat::Csv),
              "\xEF\xBB\xBF"
              "Descrição;Data;Valor;Fator / Percentual;Fator / Percentual;;Valor atualizado\n"
              "Parcela;15/03/1990;Cr$ 10.000,00;2,75;0,000001;;13808,30\n"
              "\n"
              "Descrição;Data;;Valor;Fator / Percentual;Valor atualizado;\n"
              "Parcela 02/01/2021 R$ 1,00 X 1,0;02/01/2021;;102,51;1,000000;;102,51\n");
}

// Each sheet starts with its column titles, by what its columns hold: a
// month-by-month statement has its percentages in column 4, a statement of
// one line per installment its factors in column 3.
TEST(StatementSheets, EachSheetStartsWithTheTitlesOfItsColumns) {
    // The percentage 0,2100% is in column 4 and the column before it holds the bare "X", so the
    // title goes to column 4 alone. The cost grid brings a heading row of its own, which is kept
    // as an ordinary row under the titles the sheet adds.
    const CalculationRequestCommon monthly = requestWith(
        {{"<b>Parcela</b>", "15/01/2020", "1.000,00", "", "", "", "1.000,00"},
         {"", "01/02/2020", "1.000,00", "X", "0,2100%", "", "1.002,10"},
         {"", "", "", "", "", "<b>TOTAL: </b>", "<b>R$1.002,10</b>"}},
        {{"Descrição", "Data", "", "", "", ""}, {"Custas", "02/01/2021", "", "<b>R$100,00</b>", "X1,000000", "=R$100,00"}});
    EXPECT_EQ(statementDelimited(statementSheets(monthly), StatementFormat::Tsv),
              "Descrição\tData\tValor\t\tFator / Percentual\t\tValor atualizado\n"
              "Parcela\t15/01/2020\t1000,00\t\t\t\t1000,00\n"
              "\t01/02/2020\t1000,00\tX\t0,2100%\t\t1002,10\n"
              "\t\t\t\t\tTOTAL:\t1002,10\n"
              "\n"
              "Descrição\tData\t\tValor\tFator / Percentual\tValor atualizado\n"
              "Descrição\tData\t\t\t\t\n"
              "Custas\t02/01/2021\t\t100,00\t1,000000\t100,00\n");
    const std::vector<Sheet> sheets = statementSheets(monthly);
    // One sheet for the statement and one for the costs; the count is asserted before the first
    // title is read.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_TRUE(sheets[0].rows[0][0].bold);  // the titles are bold
}

// A statement with payments writes its texts in cell 0 and its amounts in
// cell 6; the sheet gives its lines the other statements' columns. Only the
// balance at the target, the fees and the fines are updated values, so that
// column adds up to the total; what a payment date shows, the payment
// (negative) and the art. 523 base are values at their dates. Installments
// under a regime get their description, date and amount, and their interest
// line its percentage.
TEST(StatementSheets, PaymentsAndRegimeLinesGetTheColumnsOfTheOthers) {
    // The rows as the report gives them and the whole TSV text expected; the name picks the target
    // date further down and labels a failure.
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;  // cells 0 and 6 or all seven
        std::string tsv;
    };
    // Empty cells as the report readies them.
    auto line = [](std::string text, std::string amount = "&nbsp;") {
        // Fills cells 1 to 5 with "&nbsp;", so that text and amount land in cells 0 and 6. The
        // default amount is blank, for headings and notes that carry no figure.
        return std::vector<std::string>{std::move(text), "&nbsp;", "&nbsp;", "&nbsp;", "&nbsp;", "&nbsp;",
                                        std::move(amount)};
    };
    // In the payments case column 6 can be added up by hand: 8543,46 - 5000,00 gives the subtotal
    // 3543,46, and with fees of 354,35 and the fine of 850,00 the total is 4747,81. Figures at
    // earlier dates go to column 4, titled "Valor na data", so they stay out of that sum. The
    // payment is written 5.000,00 in the report but expected as -5000,00. In the regime case no
    // line has a value at its date, so that column has no title.
    const std::vector<Case> cases = {
        {"payments",
         {line("Pagamentos imputados primeiro nos juros e depois no principal."),
          line("<b>Saldo em 15/08/2023</b>"),
          line("<b>Aluguel</b> 10/01/2022: 10.000,00 corrigido até 15/08/2023 (X 1,086812)", "10.868,12"),
          line("Juros de 01/03/2022 a 15/08/2023 (17,47%)", "1.898,66"),
          line("Saldo devedor em 15/08/2023:", "12.766,78"),
          line("Pagamento em 15/08/2023: 5.000,00 — imputado aos juros 1.898,66, ao principal 3.101,34 (Depósito)",
               "5.000,00"),
          line("Saldo após o pagamento: principal 7.766,78; juros não pagos 0,00", "7.766,78"),
          line("<b>Art. 523 do CPC:</b> prazo em 05/03/2025; saldo no prazo 8.500,00; base 8.500,00; multa 850,00 e "
               "honorários 850,00 (10% cada)",
               "8.500,00"),
          line("Juros não pagos em 15/08/2023: 100,00 corrigidos até 20/03/2025 (X 1,050000)", "105,00"),
          line("Saldo credor do devedor em 15/08/2023: 10,00 corrigido até 20/03/2025 (X 1,050000)", "-10,50"),
          line("<b>Saldo em 15/12/2025</b>"),
          line("<b>Saldo do principal em 15/08/2023</b>: 7.766,78 corrigido até 15/12/2025 (X 1,100000)", "8.543,46"),
          line("<b></b> 10/02/2022: -5.000,00 sem correção", "-5.000,00"),
          line("<b>Subtotal: </b>", "<b>3.543,46</b>"),
          line("<b>Honorários de: </b>10,00%", "<b>354,35</b>"),
          line("<b>Multa do art. 523, §1º, do CPC (10%): </b>", "<b>850,00</b>"),
          line("<b>TOTAL (15/12/2025) = </b>", "<b>R$4.747,81</b>")},
         "Descrição\tData\tValor\tFator / Percentual\tValor na data\t\tValor atualizado\n"
         "Pagamentos imputados primeiro nos juros e depois no principal.\t\t\t\t\t\t\n"
         "Saldo em 15/08/2023\t\t\t\t\t\t\n"
         "Aluguel\t10/01/2022\t10000,00\t1,086812\t10868,12\t\t\n"
         "Juros de 01/03/2022 a 15/08/2023\t\t\t17,47%\t1898,66\t\t\n"
         "Saldo devedor em 15/08/2023:\t15/08/2023\t\t\t12766,78\t\t\n"
         "Pagamento: imputado aos juros 1.898,66, ao principal 3.101,34 (Depósito)\t15/08/2023\t-5000,00\t\t"
         "-5000,00\t\t\n"
         "Saldo após o pagamento: principal 7.766,78; juros não pagos 0,00\t\t\t\t7766,78\t\t\n"
         "Art. 523 do CPC: prazo em 05/03/2025; saldo no prazo 8.500,00; base 8.500,00; multa 850,00 e honorários "
         "850,00 (10% cada)\t05/03/2025\t\t\t8500,00\t\t\n"
         "Juros não pagos\t15/08/2023\t100,00\t1,050000\t105,00\t\t\n"
         "Saldo credor do devedor\t15/08/2023\t-10,00\t1,050000\t-10,50\t\t\n"
         "Saldo em 15/12/2025\t\t\t\t\t\t\n"
         "Saldo do principal\t15/08/2023\t7766,78\t1,100000\t\t\t8543,46\n"
         "\t10/02/2022\t-5000,00\t\t\t\t-5000,00\n"
         "\t\t\t\t\tSubtotal:\t3543,46\n"
         "\t\t\t\t\tHonorários de: 10,00%\t354,35\n"
         "\t\t\t\t\tMulta do art. 523, §1º, do CPC (10%):\t850,00\n"
         "\t\t\t\t\tTOTAL (15/12/2025) =\t4747,81\n"},
        {"regime",
         {line("<b>Salários</b> 10/01/2018 <b>R$&nbsp;1.500,00</b> - Trabalhista", "<b>2.471,69</b>"),
          line("&nbsp;&nbsp;&nbsp;&nbsp;IPCA-E (01/2018 a 02/2019): fator 1,040000; principal ao fim: "
               "R$\u00A01.560,00."),
          line("<b>Juros (TRD + taxa legal) sobre o valor corrigido: 17,8177%</b>", "440,41"),
          {"", "", "", "", "", "<b>TOTAL (15/10/2026) = </b>", "<b>R$2.912,10</b>"}},
         "Descrição\tData\tValor\tFator / Percentual\t\t\tValor atualizado\n"
         "Salários - Trabalhista\t10/01/2018\t1500,00\t\t\t\t2471,69\n"
         "IPCA-E (01/2018 a 02/2019): fator 1,040000; principal ao fim: R$\u00A01.560,00.\t\t\t\t\t\t\n"
         "Juros (TRD + taxa legal) sobre o valor corrigido\t\t\t17,8177%\t\t\t440,41\n"
         "\t\t\t\t\tTOTAL (15/10/2026) =\t2912,10\n"},
    };
    for (const Case& c : cases) {
        CalculationRequestCommon request = requestWith(c.rows, {});
        // The target date has to match the rows: the balance corrected to 15/12/2025 is expected
        // in column 6, the one corrected to 15/08/2023 in column 4. Building a std::string makes
        // the comparison one of characters; two char pointers would compare addresses.
        request.Datafinal = c.name == std::string("payments") ? "15/12/2025" : "15/10/2026";
        EXPECT_EQ(statementDelimited(statementSheets(request), StatementFormat::Tsv), c.tsv) << c.name;
    }
}

// The extension is matched without regard to case. A bare "ods" has no dot, hence no extension,
// and gives no format just as an unknown one does.
TEST(StatementDelimited, FormatFollowsTheExtension) {
    EXPECT_EQ(statementFormatOf("a/b.ods"), StatementFormat::Ods);
    EXPECT_EQ(statementFormatOf("b.CSV"), StatementFormat::Csv);
    EXPECT_EQ(statementFormatOf("b.tsv"), StatementFormat::Tsv);
    EXPECT_EQ(statementFormatOf("b.txt"), std::nullopt);
    EXPECT_EQ(statementFormatOf("ods"), std::nullopt);
    EXPECT_EQ(unknownStatementFormatMessage("r.txt"), "Formato de demonstrativo desconhecido: r.txt. Use .ods, .csv ou .tsv");
}

// --- Reading the ZIP archive back ---

std::uint32_t read16(const std::string& bytes, std::size_t at) {
    // ZIP stores numbers with the low byte first, so the bytes 0x50 0x4B read as 0x4B50. The casts
    // to unsigned char are needed where char is signed: a byte of 0x80 or more would turn negative
    // and fill the upper bits. There is no bounds check, so at + 1 must lie inside the data.
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
// Joins two 16-bit halves, low half first: 50 4B 05 06 gives 0x06054b50. read16 returns 32 bits,
// so the shift by 16 loses nothing.
std::uint32_t read32(const std::string& bytes, std::size_t at) { return read16(bytes, at) | read16(bytes, at + 2) << 16; }

// The archive's entries by name, in order, inflated; reads them through the
// central directory (an entry written as it is made has its sizes in a data
// descriptor after its data, which must agree), checks every CRC and that
// the local headers follow one another up to the directory.
std::vector<std::pair<std::string, std::string>> unzip(const std::string& zip) {
    std::vector<std::pair<std::string, std::string>> entries;
    // The end record is 22 bytes long when the archive has no comment, so it is looked for exactly
    // there. Data shorter than that would make the subtraction wrap around.
    const std::size_t end = zip.size() - 22;
    // The checks in this function are EXPECT because ASSERT returns without a value, which a
    // function returning a vector cannot do. A bad archive is therefore reported, and reading goes
    // on with whatever the fields hold.
    EXPECT_EQ(read32(zip, end), 0x06054b50u);
    const std::uint32_t count = read16(zip, end + 10);
    const std::uint32_t directory = read32(zip, end + 16);
    std::size_t at = directory;
    // Where the next local header must start. It moves past each entry's data and descriptor,
    // while "at" walks the directory, and the two are compared entry by entry.
    std::size_t local = 0;
    for (std::uint32_t e = 0; e < count; ++e) {
        EXPECT_EQ(read32(zip, at), 0x02014b50u);
        const std::uint32_t flags = read16(zip, at + 8);
        const std::uint32_t method = read16(zip, at + 10);
        const std::uint32_t crc = read32(zip, at + 16);
        // Sizes come from the directory because the local header of an entry written as it is made
        // need not know them yet.
        const std::uint32_t packed = read32(zip, at + 20);
        const std::uint32_t size = read32(zip, at + 24);
        const std::uint32_t nameLength = read16(zip, at + 28);
        const std::uint32_t extra = read16(zip, at + 30);
        const std::uint32_t comment = read16(zip, at + 32);
        const std::uint32_t offset = read32(zip, at + 42);
        const std::string name = zip.substr(at + 46, nameLength);
        // Moves to the next directory record: 46 fixed bytes, then the name, the extra field and
        // the comment, whose lengths vary. It can be done this early because the fields needed
        // from this record are already copied.
        at += 46 + nameLength + extra + comment;

        EXPECT_EQ(offset, local) << name;
        EXPECT_EQ(read32(zip, offset), 0x04034b50u) << name;
        EXPECT_EQ(zip.substr(offset + 30, read16(zip, offset + 26)), name);
        // Uses the name and extra lengths of the local header itself, since an extra field there
        // may differ in length from the one in the directory.
        const std::size_t dataAt = offset + 30 + read16(zip, offset + 26) + read16(zip, offset + 28);
        const std::string data = zip.substr(dataAt, packed);
        local = dataAt + packed;
        // Bit 3 of the flags says that a data descriptor follows the data. The format allows it
        // without a signature, but this reader expects one, which makes it four 32-bit fields, or
        // 16 bytes, to step over.
        if (flags & 8) {
            EXPECT_EQ(read32(zip, local), 0x08074b50u) << name;
            EXPECT_EQ(read32(zip, local + 4), crc) << name;
            EXPECT_EQ(read32(zip, local + 8), packed) << name;
            EXPECT_EQ(read32(zip, local + 12), size) << name;
            local += 16;
        } else {
            // Without a descriptor the local header must hold the CRC itself.
            EXPECT_EQ(read32(zip, offset + 14), crc) << name;
        }
        std::string content;
        if (method == 0) {
            content = data;
        } else {
            EXPECT_EQ(method, 8u);
            // The buffer gets exactly the size the directory states, so a stream that unpacks to
            // more cannot end and fails the inflate check, while a shorter one leaves zero bytes
            // that the CRC check catches.
            content.assign(size, '\0');
            z_stream stream{};
            // Negative window bits select raw deflate data. ZIP entries have no zlib header, and a
            // positive value would make inflate look for one.
            inflateInit2(&stream, -MAX_WBITS);
            // zlib's input pointer is not const by default, hence the cast; inflate just reads
            // from it.
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
            stream.avail_in = static_cast<uInt>(data.size());
            stream.next_out = reinterpret_cast<Bytef*>(content.data());
            stream.avail_out = static_cast<uInt>(content.size());
            EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END) << name;
            inflateEnd(&stream);
        }
        // The CRC is taken over the unpacked content, so this one check covers stored and deflated
        // entries alike.
        EXPECT_EQ(crc32(0L, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())), crc)
            << name;
        entries.emplace_back(name, content);
    }
    EXPECT_EQ(local, directory);  // the central directory follows the entries
    return entries;
}

// Advances by one character after a match, so overlapping matches count too; the tags and
// attributes searched for here cannot overlap themselves.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Follows the same two grids into the spreadsheet file. OpenDocument wants the media type as the
// first entry, so the order of entries is checked along with their content.
TEST(StatementOds, ArchiveHoldsTheMediaTypeFirstAndTypedCells) {
    const CalculationRequestCommon request = requestWith(kStatement, kCosts);
    const auto entries = unzip(statementOds(statementSheets(request)));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, "mimetype");
    EXPECT_EQ(entries[0].second, "application/vnd.oasis.opendocument.spreadsheet");
    EXPECT_EQ(entries[1].first, "META-INF/manifest.xml");
    EXPECT_NE(entries[1].second.find("manifest:full-path=\"content.xml\""), std::string::npos);
    ASSERT_EQ(entries[2].first, "content.xml");
    const std::string& content = entries[2].second;

    EXPECT_NE(content.find("<table:table table:name=\"Demonstrativo\">"), std::string::npos);
    EXPECT_NE(content.find("<table:table table:name=\"Custas\">"), std::string::npos);
    // Three rows for the statement (titles, line, total) and two for the costs (titles, line) make
    // five.
    EXPECT_EQ(count(content, "<table:table-row>"), 5u);  // each sheet under its titles
    // A cell holds its number twice: the plain value for calculation and the text as shown, with
    // its thousands mark.
    EXPECT_NE(content.find("office:value-type=\"float\" office:value=\"1234.56\"><text:p>1.234,56</text:p>"),
              std::string::npos);
    // A percentage's value is the fraction, so -0,0400% is stored as -0.000400: divided by 100,
    // with two more decimals to keep the same digits.
    EXPECT_NE(content.find("office:value-type=\"percentage\" office:value=\"-0.000400\"><text:p>-0,0400%"),
              std::string::npos);
    EXPECT_NE(content.find("office:value-type=\"date\" office:date-value=\"2020-02-10\"><text:p>10/02/2020"),
              std::string::npos);
    EXPECT_NE(content.find("office:value-type=\"float\" office:value=\"102.51\""), std::string::npos);
    EXPECT_NE(content.find("<text:p>Aluguel; &quot;maio&quot;</text:p>"), std::string::npos);
    // The bold total shares one bold, grouped two-decimal style with the
    // bold amount above it; the plain amount has its own.
    const std::size_t total = content.find("office:value=\"1234.07\"");
    ASSERT_NE(total, std::string::npos);
    // Searches backwards from the first 1234.07 to the style attribute of its own cell. The 18
    // skipped next is the length of the attribute's name with its equals sign and opening quote,
    // which leaves the style's name alone.
    const std::size_t styleAt = content.rfind("table:style-name=\"", total);
    const std::string style = content.substr(styleAt + 18, content.find('"', styleAt + 18) - styleAt - 18);
    // Exactly two cells may use the style, the bold amount and the bold total. A count of one
    // would mean a style per cell, a higher one that the plain amount shares it.
    EXPECT_EQ(count(content, "table:style-name=\"" + style + "\" office:value-type=\"float\""), 2u);
    const std::size_t definition = content.find("<style:style style:name=\"" + style + "\"");
    ASSERT_NE(definition, std::string::npos);
    // Looks for the bold weight within 200 characters of the definition's start, so that a match
    // in some distant style does not count.
    EXPECT_NE(content.substr(definition, 200).find("fo:font-weight=\"bold\""), std::string::npos);
}

TEST(StatementOds, PartlyBoldTextKeepsItsBoldStretches) {
    // The "&" between date and amount keeps this line from being split as an installment, so its
    // runs reach the file as one text. The entity is decoded on the way in and escaped again on
    // the way out.
    const CalculationRequestCommon request = requestWith({{"<b>Parcela</b> 15/02/2013 &amp; <b>R$ 1,00</b>"}}, {});
    const auto entries = unzip(statementOds(statementSheets(request)));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_NE(entries[2].second.find("<text:p><text:span text:style-name=\"B\">Parcela</text:span> 15/02/2013 &amp; "
                                     "<text:span text:style-name=\"B\">R$ 1,00</text:span></text:p>"),
              std::string::npos);
    // With no costs there must be no second sheet; the word does not occur in the row, so a match
    // could come from nothing else.
    EXPECT_EQ(entries[2].second.find("Custas"), std::string::npos);
}

// The export is written as it is made: a statement of megabytes reaches the
// sink in pieces of a bounded size, and the pieces make the same bytes
// as the statement held whole.
TEST(StatementExport, LargeStatementsAreWrittenInBoundedPieces) {
    std::vector<std::vector<std::string>> rows;
    // Enough rows for each format to fill several pieces; the number in the description makes the
    // rows differ. Each row is an installment line that is also split into its cells.
    for (int i = 0; i < 15000; ++i)
        rows.push_back({"<b>Parcela " + std::to_string(i) + "</b> 15/03/2020 <b>R$ 10.000,00</b> X 1,380830", "", "",
                        "", "", "", "<b>13.808,30</b>"});
    const CalculationRequestCommon request = requestWith(rows, kCosts);
    for (const StatementFormat format : {StatementFormat::Csv, StatementFormat::Tsv, StatementFormat::Ods}) {
        std::string joined;
        std::size_t largest = 0;
        int pieces = 0;
        // The sink appends each piece during the call, as a string_view does not own its bytes,
        // and notes the largest size and the number of pieces.
        writeStatement(request, format, [&](std::string_view piece) {
            joined += piece;
            largest = std::max(largest, piece.size());
            ++pieces;
        });
        const std::vector<Sheet> sheets = statementSheets(request);
        // Compares with the export made in one go, byte for byte, for ODS too, so the archive must
        // not depend on when or in what pieces it is written.
        EXPECT_EQ(joined, format == StatementFormat::Ods ? statementOds(sheets) : statementDelimited(sheets, format));
        EXPECT_GT(pieces, 2) << static_cast<int>(format);
        // A piece may run past kExportPiece, but must stay under twice that size. The check above,
        // for more than two pieces, rules out an export that collects everything and hands it over
        // at the end.
        EXPECT_LT(largest, 2 * kExportPiece) << static_cast<int>(format);
        if (format == StatementFormat::Ods) {
            // Reading the joined archive back also runs unzip's own checks of offsets, sizes and
            // CRCs on a large file.
            EXPECT_EQ(unzip(joined).size(), 3u);
        }
    }
}

}  // namespace
}  // namespace revalor
