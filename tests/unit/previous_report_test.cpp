/*
 * Checks the HTML text that reportDocument builds from a PreviousMethodRequest and a SharedState,
 * and the imp.html that impx writes from the same input. Small helpers build the statement grid,
 * the font settings and the expected table rows, and each test compares them with a whole
 * document, with its end, or with fragments that set it apart from the CurrentMethodRequest
 * document. Rendering a month-by-month request changes its Smes grid, so the order of calls
 * matters: cells are checked after rendering, and a request that has been rendered is not reused
 * as fresh input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/current/report.h"
#include "core/previous/report.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::TempFolder;

// Turns row-by-row literals into a TextGrid, whose setCell takes the column first and the row
// second. The row count comes from the literal but the column count is passed in, so no row may
// hold more cells than columns. A shorter row leaves its remaining cells as the constructor made
// them.
TextGrid grid(int columns, const std::vector<std::vector<std::string>>& rows) {
    TextGrid g(columns, static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            g.setCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    return g;
}

// The size is a bare number as text: the documents expect "10" to come out as font-size:10.0pt and
// "8" as 8.0pt.
SharedState fonts(std::string name, std::string size) {
    SharedState s;
    s.fontName = std::move(name);
    s.fontSize = std::move(size);
    return s;
}

// One grid row of the document: "<tr>" CR LF, the cells, CR LF, "</tr>" CR LF.
std::string htmlRow(const std::vector<std::string>& cells, bool allRight) {
    // The last cell is aligned right because it holds the amount; allRight is for the costs table,
    // where each cell is. With seven cells and allRight false, cells 0 to 5 are Left and cell 6 is
    // Right. Cells follow each other with no line break, which matters because whole documents are
    // compared character by character.
    std::string s = "<tr>\r\n";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool right = allRight || i + 1 == cells.size();
        s += (right ? "<td><div align=Right>" : "<td><div align=Left>") + cells[i] + "</div></td>";
    }
    return s + "\r\n</tr>\r\n";
}

const std::vector<std::string> kEmptyRow(7, "");

// An installment statement: rows 0 and 1 empty, the correction line at row 2
// with its amount, the reserved moratory row, the empty row before the next
// block, and the total.
TextGrid installmentStatement() {
    return grid(7, {kEmptyRow,
                    kEmptyRow,
                    {"<b>Aluguel</b> 10/01/2013 <b>R$ 1.000,00</b> X 1,050000", "", "", "", "", "",
                     "<b>1.050,00</b>"},
                    {"<b>Juros Morat\u00f3rios Simples  de: </b>1% de: 10/01/2013 a 01/06/2013 (4,00%)", "", "", "",
                     "", "", "42,00"},
                    kEmptyRow,
                    {"", "", "", "", "", "<b>TOTAL (01/06/2013): </b>", "<b>R$1.092,00</b>"}});
}

// Only the index name, the target date and the statement are set. Each test switches on the
// options it needs, and the rest keep their defaults.
PreviousMethodRequest installmentRequest() {
    PreviousMethodRequest r;
    r.Cindices = "INPC";
    r.Datafinal = "01/06/2013";
    r.Smes = installmentStatement();
    return r;
}

// Bordered tables, a header of two lines, a footer line and moratory
// interest, written out fragment by fragment.
TEST(PreviousReportDocument, WholeDocumentWithGridsHeaderAndFooter) {
    PreviousMethodRequest r = installmentRequest();
    r.CGrades = true;
    r.CAplicajur = true;
    // Each Memo1 line is expected as a bold paragraph above the index line, and the Memo2 line as
    // a justified row after the table.
    r.Memo1 = {"Processo n\u00ba 123", "Autor: Fulano"};
    r.Memo2 = {"S\u00e3o Paulo"};

    const std::string style = "style=\"font-size:10.0pt;font-family:Arial\"";
    // Spelled out without htmlRow, so a mistake in that helper cannot hide here. When editing,
    // remember that a \x escape takes in every hex digit after it: "\xE3o" is fine, but a
    // following digit or letter from a to f would need the literal to be split.
    const std::string expected =
        "<html><head>\r\n<title>Atualiza\xE7\xE3o</title>\r\n</head>\r\n"
        "<body><span " + style + " align= Justify>\r\n"
        "<p><b>Processo n\xBA 123</b></p>\r\n"
        "<p><b>Autor: Fulano</b></p>\r\n"
        "<p>&nbsp;</p>\r\n"
        "<body><span " + style + " align= Justify>\r\n"
        "<p><b>INDEXADOR USADO: INPC - Valores atualizados at\xE9: 01/06/2013</b></p>\r\n"
        "<body>\r\n<table border =1 align=\"center\" " + style + ">\r\n\r\n"
        "<tr>\r\n<td><div align=Left></div></td><td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Left></div></td><td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Right></div></td>\r\n</tr>\r\n"
        "<tr>\r\n<td><div align=Left></div></td><td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Left></div></td><td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Right></div></td>\r\n</tr>\r\n"
        "<tr>\r\n<td><div align=Left><b>Aluguel</b> 10/01/2013 <b>R$ 1.000,00</b> X 1,050000</div></td>"
        "<td><div align=Left></div></td><td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Right><b>1.050,00</b></div></td>\r\n</tr>\r\n"
        "<tr>\r\n<td><div align=Left><b>Juros Morat\xF3rios Simples  de: </b>1% de: 10/01/2013 a 01/06/2013 "
        "(4,00%)</div></td>"
        "<td><div align=Left></div></td><td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Right>42,00</div></td>\r\n</tr>\r\n"
        "<tr>\r\n<td><div align=Left></div></td><td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Left></div></td><td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Right></div></td>\r\n</tr>\r\n"
        "<tr>\r\n<td><div align=Left></div></td><td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Left></div></td><td><div align=Left></div></td>"
        "<td><div align=Left><b>TOTAL (01/06/2013): </b></div></td>"
        "<td><div align=Right><b>R$1.092,00</b></div></td>\r\n</tr>\r\n"
        "<body>\r\n</table>\r\n\r\n"
        "<p>&nbsp;</p>\r\n"
        "<tr><td><div align=Justify>S\xE3o Paulo</div></td></tr>\r\n"
        "</span></body></html>\r\n";
    EXPECT_EQ(reportDocument(r, fonts("Arial", "10")), expected);
}

// No grids, pro rata, a month-by-month statement with the currency of each
// row's month, the costs table, and both kinds of interest (no notes).
TEST(PreviousReportDocument, WholeDocumentMonthByMonthWithCosts) {
    PreviousMethodRequest r;
    r.Cindices = "IPCA";
    r.Datafinal = "01/06/2013";
    r.Ccalprorata = true;
    r.Cmesames = true;
    r.CCustas = true;
    r.CAplicajur = true;
    r.CAplicajurcomp = true;
    // Column 2 is the one that receives a currency, looked up by the month of the date in column
    // 1. Row 2 is dated 05/2013 and gets Cr$, row 3 is dated 06/2013 and gets R$. Row 4 has its
    // date inside bold tags and must still find 06/2013. Rows without a date, and the amounts in
    // column 6, stay as they are.
    r.Smes = grid(7, {kEmptyRow,
                      {"<b>Aluguel</b>", "", "", "", "", "", ""},
                      {"", "15/05/2013", "1.000,00", "X", "0%", "", "1.000,00"},
                      {"", "01/06/2013", "1.000,00", "X", "0,5000%", "", "1.005,00"},
                      {"", "<b>01/06/2013</b>", "1.005,00", "X", "0,0000%", "", "1.005,00"},
                      {"", "", "", "", "", "<b>TOTAL (01/06/2013): </b>", "<b>R$1.005,00</b>"}});
    // Costs amounts get no currency prefix: "100,00" is expected unchanged even though its date
    // falls in a month of the index table.
    r.PlanilhaCustas = grid(6, {{"<b>Data</b>", "<b>Valor</b>", "<b>Descri\u00e7\u00e3o</b>", "", "", "<b>Corrigido</b>"},
                                {"10/05/2013", "100,00", "Taxa", "X 1,004000", "", "=R$100,40"}});
    SharedState shared = fonts("Times New Roman", "8");
    // Each row is month, rate and currency. The two months have different currencies, so using one
    // currency for the whole statement would fail.
    shared.indice = makeTable("percentual", {{"05/2013", "0,50", "Cr$"}, {"06/2013", "0,40", "R$"}});

    const std::string style = "style=\"font-size:8.0pt;font-family:Times New Roman\"";
    // Both tables open with the same text but close differently: the statement has an extra body
    // tag before its table end, the costs table has not.
    const std::string opening = "<body>\r\n<table border =0 center align=\"center\" " + style + ">\r\n\r\n";
    const std::string expected =
        "<html><head>\r\n<title>Atualiza\xE7\xE3o</title>\r\n</head>\r\n"
        "<body><span " + style + " align= Justify>\r\n"
        "<p>&nbsp;</p>\r\n"
        "<body><span " + style + " align= Justify>\r\n"
        "<p><b>INDEXADOR USADO: IPCA (pr\xF3-rata tempore) - Valores atualizados at\xE9: 01/06/2013</b></p>\r\n" +
        opening + htmlRow(kEmptyRow, false) +
        htmlRow({"<b>Aluguel</b>", "", "", "", "", "", ""}, false) +
        htmlRow({"", "15/05/2013", "Cr$1.000,00", "X", "0%", "", "1.000,00"}, false) +
        htmlRow({"", "01/06/2013", "R$1.000,00", "X", "0,5000%", "", "1.005,00"}, false) +
        htmlRow({"", "<b>01/06/2013</b>", "R$1.005,00", "X", "0,0000%", "", "1.005,00"}, false) +
        htmlRow({"", "", "", "", "", "<b>TOTAL (01/06/2013): </b>", "<b>R$1.005,00</b>"}, false) +
        "<body>\r\n</table>\r\n\r\n"
        "<p>&nbsp;</p>\r\n"
        "<center>\r\n"
        "<tr><b>CUSTAS</b></tr>\r\n" +
        opening +
        htmlRow({"<b>Data</b>", "<b>Valor</b>", "<b>Descri\xE7\xE3o</b>", "", "", "<b>Corrigido</b>"}, true) +
        htmlRow({"10/05/2013", "100,00", "Taxa", "X 1,004000", "", "=R$100,40"}, true) +
        "</table>\r\n"
        "<p>&nbsp;</p>\r\n"
        "</span></body></html>\r\n";
    // This call must come before the cell checks below, because rendering is what puts the
    // currency into r.Smes. Cells are addressed as column, row.
    EXPECT_EQ(reportDocument(r, shared), expected);
    // The statement keeps the currency; the empty cells stay empty.
    EXPECT_EQ(r.Smes.cell(2, 2), "Cr$1.000,00");
    EXPECT_EQ(r.Smes.cell(2, 4), "R$1.005,00");
    EXPECT_EQ(r.Smes.cell(0, 0), "");
    EXPECT_EQ(r.PlanilhaCustas.cell(3, 0), "");
}

// The same calculation written by both methods: each case names what one
// method writes and the other does not.
TEST(PreviousReportDocument, DiffersFromCurrentMethodOnlyWhereItsMarkupDoes) {
    struct Case {
        const char* what;
        // Takes the common base, so one function prepares both kinds of request identically and a
        // difference in the documents can come only from the method.
        std::function<void(CalculationRequestCommon&)> setUp;
        std::string current;   // found only in the current method's document
        std::string previous;  // found only in the previous method's document
    };
    const std::string style = "style=\"font-size:10.0pt;font-family:Arial\"";
    // The body case starts at the head's end tag because the previous document repeats its body
    // and span after the header lines; the anchor ties the match to the first one. The costs case
    // fills five cells with letters so that its row cannot be mistaken for a statement row.
    const std::vector<Case> cases = {
        {"body and span", [](CalculationRequestCommon&) {},
         "</head>\r\n<body>\r\n<span " + style + " align= Justify>\r\n",
         "</head>\r\n<body><span " + style + " align= Justify>\r\n"},
        {"bordered tables", [](CalculationRequestCommon& r) { r.CGrades = true; },
         "<table border =1 cellspacing=0 cellpadding=4 bordercolor=#808080 align=\"center\"",
         "<table border =1 align=\"center\""},
        {"empty cells", [](CalculationRequestCommon&) {},
         "<td><div align=Left>&nbsp;</div></td>", "<td><div align=Left></div></td>"},
        {"empty amount cell", [](CalculationRequestCommon&) {},
         "<td><div align=Right>&nbsp;</div></td>", "<td><div align=Right></div></td>"},
        {"empty costs cell",
         [](CalculationRequestCommon& r) {
             r.CCustas = true;
             r.PlanilhaCustas = grid(6, {{"", "a", "b", "c", "d", "e"}});
         },
         htmlRow({"&nbsp;", "a", "b", "c", "d", "e"}, true), htmlRow({"", "a", "b", "c", "d", "e"}, true)},
    };
    for (const Case& c : cases) {
        // Fresh requests for each case keep options such as CGrades or CCustas from leaking into
        // the next one.
        CurrentMethodRequest current;
        PreviousMethodRequest previous;
        // The casts give both list elements the same pointer type, without which the braced list
        // would not compile.
        for (CalculationRequestCommon* r : {static_cast<CalculationRequestCommon*>(&current),
                                            static_cast<CalculationRequestCommon*>(&previous)}) {
            r->Cindices = "INPC";
            r->Datafinal = "01/06/2013";
            r->Smes = installmentStatement();
            c.setUp(*r);
        }
        // Called with the concrete request types, not through the base pointer, since the type is
        // what selects the markup.
        const std::string currentDoc = reportDocument(current, fonts("Arial", "10"));
        const std::string previousDoc = reportDocument(previous, fonts("Arial", "10"));
        // Presence and absence are both needed: absence alone would also hold for an empty
        // document, and presence alone would not show that the methods differ.
        EXPECT_NE(currentDoc.find(c.current), std::string::npos) << c.what;
        EXPECT_EQ(currentDoc.find(c.previous), std::string::npos) << c.what;
        EXPECT_NE(previousDoc.find(c.previous), std::string::npos) << c.what;
        EXPECT_EQ(previousDoc.find(c.current), std::string::npos) << c.what;
    }
}

// Interest of either kind adds nothing between the tables and the footer.
TEST(PreviousReportDocument, NoExplanationRowsWhateverInterestIsApplied) {
    for (const bool moratory : {false, true}) {
        for (const bool compensatory : {false, true}) {
            PreviousMethodRequest r = installmentRequest();
            r.CAplicajur = moratory;
            r.CAplicajurcomp = compensatory;
            r.Memo2 = {"Rodap\u00e9"};
            const std::string doc = reportDocument(r, fonts("Arial", "10"));
            // Starts at the end of the statement table, so a row added between the table and the
            // footer breaks the match.
            const std::string tail =
                "<body>\r\n</table>\r\n\r\n<p>&nbsp;</p>\r\n"
                "<tr><td><div align=Justify>Rodap\xE9</div></td></tr>\r\n</span></body></html>\r\n";
            // Stops the test if the document is shorter than the tail; the unsigned subtraction
            // below would otherwise wrap round and substr would throw.
            ASSERT_GE(doc.size(), tail.size());
            EXPECT_EQ(doc.substr(doc.size() - tail.size()), tail) << moratory << compensatory;
        }
    }
}

TEST(PreviousImpx, WritesTheDocumentAndPrefixesCurrencyOnce) {
    TempFolder folder;
    // The old content is there to show that the file is replaced: if it were overwritten in place
    // without being cut, leftover text would make the comparison fail when the new report is
    // shorter.
    folder.write("imp.html", "an older report, longer than the new one ................................."
                             "...............................................................................");
    SharedState shared = fonts("Arial", "10");
    shared.dataFolder = folder.path();
    shared.indice = makeTable("percentual", {{"05/2013", "0,50", "R$"}});

    // Builds an equal, untouched request on each call. Rendering the expected text already turns
    // "1.000,00" into "R$1.000,00" in its own request, so passing that one to impx would not test
    // the first prefixing.
    auto monthByMonth = [] {
        PreviousMethodRequest r;
        r.Cindices = "IPCA";
        r.Datafinal = "01/06/2013";
        r.Cmesames = true;
        r.Smes = grid(7, {kEmptyRow, {"", "15/05/2013", "1.000,00", "X", "0%", "", "1.000,00"}});
        return r;
    };
    PreviousMethodRequest expectedRequest = monthByMonth();
    const std::string expected = reportDocument(expectedRequest, shared);

    PreviousMethodRequest r = monthByMonth();
    impx(r, shared);
    EXPECT_EQ(folder.read("imp.html"), expected);
    // A prefix applied twice would read "R$R$1.000,00".
    EXPECT_EQ(r.Smes.cell(2, 1), "R$1.000,00");
}

TEST(PreviousImpx, FailedWriteLeavesStatementAsComputed) {
    TempFolder folder;
    SharedState shared = fonts("Arial", "10");
    // This subfolder is never created, so imp.html cannot be opened for writing there.
    shared.dataFolder = folder / "missing folder";
    shared.indice = makeTable("percentual", {{"05/2013", "0,50", "R$"}});
    PreviousMethodRequest r;
    r.Cmesames = true;
    r.Smes = grid(7, {kEmptyRow, {"", "15/05/2013", "1.000,00", "X", "0%", "", "1.000,00"}});
    EXPECT_THROW(impx(r, shared), UserError);
    // The amount must come back without R$, although a successful impx leaves the prefix in the
    // statement. Checked after the throw, this shows that a failed write does not leave the
    // request half changed.
    EXPECT_EQ(r.Smes.cell(2, 1), "1.000,00");
}

}  // namespace
}  // namespace revalor
