/*
 * Compares the HTML report with text written out fragment by fragment. The ReportDocument tests
 * fill a CurrentMethodRequest through the small grid helpers, hand it with a SharedState holding
 * the font and the index table to reportDocument, and examine the Windows-1252 bytes that come
 * back. That call also rewrites the request's own grids, filling blank cells and adding
 * currencies, so a request that has been through it is no longer the input it was. The writer's
 * layout options are tested directly on reportHtml, which gives UTF-8. The Impx tests cover the
 * file on disk and the state of the grids after a failed write.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/current/report.h"
#include "core/report/report_writer.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::TempFolder;

// TextGrid takes the column before the row. Columns past the end of the list are left as they
// were.
void setRow(TextGrid& grid, int row, const std::vector<std::string>& cells) {
    for (std::size_t col = 0; col < cells.size(); ++col) grid.setCell(static_cast<int>(col), row, cells[col]);
}

TextGrid grid(int columns, const std::vector<std::vector<std::string>>& rows) {
    TextGrid g(columns, static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) setRow(g, static_cast<int>(r), rows[r]);
    return g;
}

// A calculation with one corrected installment and its total, nothing else.
CurrentMethodRequest plainRequest() {
    CurrentMethodRequest r;
    r.Cindices = "INPC";
    r.Datafinal = "01/06/2013";
    // Seven columns, as in the statements of the other tests: the amount sits in the last one and
    // the label of the total in the one before it.
    r.Smes = grid(7, {{"<b>Parcela</b> X 1,050000", "", "", "", "", "", "1.050,00"},
                      {"", "", "", "", "", "<b>TOTAL(01/06/2013): </b>", "<b>R$1.050,00</b>"}});
    return r;
}

// The index table and the data folder stay at their defaults; tests that look up currencies or
// write a file set them afterwards.
SharedState fonts(std::string name, std::string size) {
    SharedState s;
    s.fontName = std::move(name);
    s.fontSize = std::move(size);
    return s;
}

// "<tr>" CR LF, the cells, CR LF, "</tr>" CR LF: one grid row of the document.
std::string htmlRow(const std::vector<std::string>& cells, bool allRight) {
    std::string s = "<tr>\r\n";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // In the statement just the last column is right-aligned, so seven cells give six Left and
        // one Right. The costs table passes allRight and has its six cells on the right.
        const bool right = allRight || i + 1 == cells.size();
        s += (right ? "<td><div align=Right>" : "<td><div align=Left>") + cells[i] + "</div></td>";
    }
    return s + "\r\n</tr>\r\n";
}

const std::string kNbsp = "&nbsp;";

// Steps over the whole match, so matches do not overlap. The part must not be empty, or the search
// would never move on.
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Bordered statement, one header of two lines, one footer line, moratory
// interest with an explanation block; written out fragment by fragment.
TEST(ReportDocument, WholeDocumentWithGridsHeaderFooterAndMoratoryBlock) {
    CurrentMethodRequest r = plainRequest();
    r.CGrades = true;
    r.CAplicajur = true;
    // The text of the mode selects the block: this one gives the title and two periods below it.
    r.Cjurmor = "Juros JF - Repetição de Indébito Tributário";
    r.Memo1 = {"Processo nº 123", "Autor: Fulano"};
    r.Memo2 = {"São Paulo"};
    // A cell of blanks alone, which the document must show as &nbsp; like the empty cells beside
    // it.
    r.Smes.setCell(1, 0, "   ");

    // The repeated body tags and the line breaks are part of the expected bytes. Accented letters
    // are single Windows-1252 bytes, and no \x escape is followed by a hex digit, which it would
    // otherwise swallow.
    const std::string expected =
        "<html><head>\r\n<title>Atualiza\xE7\xE3o</title>\r\n</head>\r\n"
        "<body>\r\n"
        "<span style=\"font-size:10.0pt;font-family:Arial\" align= Justify>\r\n"
        "<p><b>Processo n\xBA 123</b></p>\r\n"
        "<p><b>Autor: Fulano</b></p>\r\n"
        "<p>&nbsp;</p>\r\n"
        "<body><span style=\"font-size:10.0pt;font-family:Arial\" align= Justify>\r\n"
        "<p><b>INDEXADOR USADO: INPC - Valores atualizados at\xE9: 01/06/2013</b></p>\r\n"
        "<body>\r\n<table border =1 cellspacing=0 cellpadding=4 bordercolor=#808080 align=\"center\" "
        "style=\"font-size:10.0pt;font-family:Arial\">\r\n\r\n"
        "<tr>\r\n<td><div align=Left><b>Parcela</b> X 1,050000</div></td>"
        "<td><div align=Left>&nbsp;</div></td><td><div align=Left>&nbsp;</div></td>"
        "<td><div align=Left>&nbsp;</div></td><td><div align=Left>&nbsp;</div></td>"
        "<td><div align=Left>&nbsp;</div></td><td><div align=Right>1.050,00</div></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n<td><div align=Left>&nbsp;</div></td><td><div align=Left>&nbsp;</div></td>"
        "<td><div align=Left>&nbsp;</div></td><td><div align=Left>&nbsp;</div></td>"
        "<td><div align=Left>&nbsp;</div></td><td><div align=Left><b>TOTAL(01/06/2013): </b></div></td>"
        "<td><div align=Right><b>R$1.050,00</b></div></td>\r\n"
        "</tr>\r\n"
        "<body>\r\n</table>\r\n\r\n"
        "<p>&nbsp;</p>\r\n"
        "<tr><td><div align=Justify>JUROS MORAT\xD3RIOS</div></td></tr>\r\n"
        "<tr><td><div align=Justify>At\xE9 31/12/1995 1% simples</div></td></tr>\r\n"
        "<tr><td><div align=Justify>A partir de 01/01/1996 Selic</div></td></tr>\r\n"
        "<p>&nbsp;</p>\r\n"
        "<tr><td><div align=Justify>S\xE3o Paulo</div></td></tr>\r\n"
        "</span></body></html>\r\n";
    EXPECT_EQ(reportDocument(r, fonts("Arial", "10")), expected);
}

// No grids, pro-rata, month-by-month statement with currencies, costs table,
// a moratory mode without a block and a compensatory mode with one, no
// header or footer lines.
TEST(ReportDocument, WholeDocumentMonthByMonthWithCostsAndCompensatoryBlock) {
    CurrentMethodRequest r;
    r.Cindices = "IPCA";
    r.Datafinal = "01/06/2013";
    r.Ccalprorata = true;
    // Month by month, the amount in column 2 gets the currency of the month in column 1. The blank
    // row and the total row have no date there and stay without one.
    r.Cmesames = true;
    r.CCustas = true;
    r.CAplicajur = true;  // "Juros moratórios simples de 0,5% ao mês": no block
    r.CAplicajurcomp = true;
    r.Cjurcomp = "Juros Compensatórios JF - Desapropriações diretas";
    r.Smes = grid(7, {{"<b>Aluguel</b>", "15/05/2013", "1.000,00", "X", "0,5000%", "", "1.005,00"},
                      {"", "<b>01/06/2013</b>", "1.005,00", "X", "0%", "", "<b>1.005,00</b>"},
                      {"", "", "", "", "", "", ""},
                      {"", "", "", "", "", "<b>TOTAL (01/06/2013): </b>", "<b>R$1.005,00</b>"}});
    r.PlanilhaCustas = grid(6, {{"<b>Data</b>", "<b>Valor</b>", "<b>Descrição</b>", "", "", "<b>Corrigido</b>"},
                                {"10/05/2013", "100,00", "Taxa", "X 1,004000", "", "=R$100,40"}});
    SharedState shared = fonts("Times New Roman", "8");
    // The third text of an index row is the currency of that month: 15/05/2013 finds Cr$ and
    // 01/06/2013 finds R$.
    shared.indice = makeTable("percentual", {{"05/2013", "0,50", "Cr$"}, {"06/2013", "0,40", "R$"}});

    const std::string style = "style=\"font-size:8.0pt;font-family:Times New Roman\"";
    // The statement and the costs open with the same text, so one string serves both.
    const std::string opening = "<body>\r\n<table border =0 center align=\"center\" " + style + ">\r\n\r\n";
    const std::string n = kNbsp;
    // Two empty paragraphs follow the costs table: the first belongs to the moratory interest,
    // whose mode has no block, and the second opens the compensatory block. The last one comes
    // before the footer and is written even though the footer has no lines.
    const std::string expected =
        "<html><head>\r\n<title>Atualiza\xE7\xE3o</title>\r\n</head>\r\n"
        "<body>\r\n"
        "<span " + style + " align= Justify>\r\n"
        "<p>&nbsp;</p>\r\n"
        "<body><span " + style + " align= Justify>\r\n"
        "<p><b>INDEXADOR USADO: IPCA (pr\xF3-rata tempore) - Valores atualizados at\xE9: 01/06/2013</b></p>\r\n" +
        opening +
        htmlRow({"<b>Aluguel</b>", "15/05/2013", "Cr$1.000,00", "X", "0,5000%", n, "1.005,00"}, false) +
        htmlRow({n, "<b>01/06/2013</b>", "R$1.005,00", "X", "0%", n, "<b>1.005,00</b>"}, false) +
        htmlRow({n, n, n, n, n, n, n}, false) +
        htmlRow({n, n, n, n, n, "<b>TOTAL (01/06/2013): </b>", "<b>R$1.005,00</b>"}, false) +
        "<body>\r\n</table>\r\n\r\n"
        "<p>&nbsp;</p>\r\n"
        "<center>\r\n"
        "<tr><b>CUSTAS</b></tr>\r\n" +
        opening +
        htmlRow({"<b>Data</b>", "<b>Valor</b>", "<b>Descri\xE7\xE3o</b>", n, n, "<b>Corrigido</b>"}, true) +
        htmlRow({"10/05/2013", "100,00", "Taxa", "X 1,004000", n, "=R$100,40"}, true) +
        "</table>\r\n"
        "<p>&nbsp;</p>\r\n"
        "<p>&nbsp;</p>\r\n"
        "<tr><td><div align=Justify>JUROS COMPENSAT\xD3RIOS</div></td></tr>\r\n"
        "<tr><td><div align=Justify>At\xE9 10/06/1997 1% simples</div></td></tr>\r\n"
        "<tr><td><div align=Justify>De 11/06/1997 at\xE9 13/09/2001 0,5% simples</div></td></tr>\r\n"
        "<tr><td><div align=Justify>A partir de 14/09/2001 1% simples</div></td></tr>\r\n"
        "<p>&nbsp;</p>\r\n"
        "</span></body></html>\r\n";
    EXPECT_EQ(reportDocument(r, shared), expected);
}

TEST(ReportDocument, TableOpeningsFollowGridsChoiceForBothTables) {
    const std::string style = " align=\"center\" style=\"font-size:12.0pt;font-family:Verdana\">\r\n\r\n";
    const std::string bordered =
        "<body>\r\n<table border =1 cellspacing=0 cellpadding=4 bordercolor=#808080" + style;
    const std::string plain = "<body>\r\n<table border =0 center" + style;
    struct Case {
        bool grids;
        // References to the two strings above, which have to outlive the cases.
        const std::string& wanted;
        const std::string& unwanted;
    };
    for (const Case& c : {Case{true, bordered, plain}, Case{false, plain, bordered}}) {
        CurrentMethodRequest r = plainRequest();
        r.CGrades = c.grids;
        r.CCustas = true;
        const std::string doc = reportDocument(r, fonts("Verdana", "12"));
        // One opening for the statement and one for the costs. The costs grid is never filled
        // here, yet its table is still opened.
        EXPECT_EQ(occurrences(doc, c.wanted), 2) << c.grids;
        // Ties one of the two openings to the costs title, so that two openings before it would
        // not pass.
        EXPECT_NE(doc.find("<tr><b>CUSTAS</b></tr>\r\n" + c.wanted), std::string::npos) << c.grids;
        EXPECT_EQ(occurrences(doc, c.unwanted), 0) << c.grids;
    }
}

TEST(ReportDocument, IndexerLineNamesProRataOnlyWhenAsked) {
    for (const bool prorata : {false, true}) {
        CurrentMethodRequest r = plainRequest();
        r.Cindices = "IGP-M";
        r.Datafinal = "1/6/13";  // written as typed
        r.Ccalprorata = prorata;
        // The line break at the front makes sure that the paragraph starts its own line.
        const std::string line = prorata
            ? "\r\n<p><b>INDEXADOR USADO: IGP-M (pr\xF3-rata tempore) - Valores atualizados at\xE9: 1/6/13</b></p>\r\n"
            : "\r\n<p><b>INDEXADOR USADO: IGP-M - Valores atualizados at\xE9: 1/6/13</b></p>\r\n";
        const std::string doc = reportDocument(r, fonts("Arial", "10"));
        EXPECT_NE(doc.find(line), std::string::npos) << prorata;
        // Searches the whole document, so the words may not turn up elsewhere when pro-rata is
        // off.
        EXPECT_EQ(doc.find("tempore") != std::string::npos, prorata);
    }
}

// The part of a document without costs that follows the statement table.
std::string tailAfterStatement(const std::string& doc) {
    // Only the statement closes with a body tag before the end of the table; the costs table does
    // not. If the closing is missing the result is empty, which cannot equal an expected tail that
    // ends in the closing tags.
    const std::string close = "<body>\r\n</table>\r\n\r\n";
    const auto at = doc.find(close);
    return at == std::string::npos ? std::string() : doc.substr(at + close.size());
}

// Gives UTF-8 like the texts it wraps; the caller converts the finished tail in one go.
std::string rows(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "<tr><td><div align=Justify>" + l + "</div></td></tr>\r\n";
    return s;
}

TEST(ReportDocument, ExplanationBlocksFollowTheChosenModes) {
    const std::string savings =
        "A partir de mai/2012 O mesmo percentual de juros incidentes sobre a cardeneta de poupança";
    // Direct and indirect expropriations share the same moratory block, and likewise the same
    // compensatory one, so each list serves two cases.
    const std::vector<std::string> expropriation = {
        "JUROS MORATÓRIOS", "Até dez/2009 0,5% simples", "De jan/2010 até abr/2012 0,5% simples", savings};
    const std::vector<std::string> compensatory = {
        "JUROS COMPENSATÓRIOS", "Até 10/06/1997 1% simples", "De 11/06/1997 até 13/09/2001 0,5% simples",
        "A partir de 14/09/2001 1% simples"};
    const std::string gap = "<p>&nbsp;</p>\r\n";
    struct Case {
        bool moratory;
        std::string cjurmor;
        bool compensatoryOn;
        std::string cjurcomp;
        std::string tail;  // UTF-8, up to the end of the document
    };
    // The whole text of the mode counts. The first two cases differ only inside the brackets, yet
    // from 2003 on one has three periods and the other a single one.
    const std::vector<Case> cases = {
        {true, "Juros JF - Ações Condenatórias em Geral (Devedor não enquadra como Fazenda Pública)", false, "",
         gap + rows({"JUROS MORATÓRIOS", "Até dez/2002 0,5% simples", "De jan/2003 até jun/2009 Selic",
                     "De jul/2009 até abr/2012 0,5% simples", savings})},
        {true, "Juros JF - Ações Condenatórias em Geral (Devedor Fazenda Pública)", false, "",
         gap + rows({"JUROS MORATÓRIOS", "Até dez/2002 0,5% simples", "A partir de jan/2003 Selic"})},
        {true, "Juros JF - Benefícios Previdenciários", false, "",
         gap + rows({"JUROS MORATÓRIOS", "Até jun/2009 1% simples", "De jul/2009 até abr/2012 0,5% simples",
                     savings})},
        {true, "Juros JF - Repetição de Indébito Tributário", false, "",
         gap + rows({"JUROS MORATÓRIOS", "Até 31/12/1995 1% simples", "A partir de 01/01/1996 Selic"})},
        {true, "Juros JF - Desapropriações Diretas", false, "", gap + rows(expropriation)},
        {true, "Juros JF - Desapropriações Indiretas", false, "", gap + rows(expropriation)},
        {false, "", true, "Juros Compensatórios JF - Desapropriações indiretas", gap + rows(compensatory)},
        {false, "", true, "Juros Compensatórios JF - Desapropriações diretas", gap + rows(compensatory)},
        // Modes without a block still get the empty paragraph of their kind.
        {true, "Juros moratórios Selic", true, "Juros compensatórios simples de 1% ao mês", gap + gap},
        // Interest not applied: no paragraph and no block, whatever the mode.
        {false, "Juros JF - Benefícios Previdenciários", false,
         "Juros Compensatórios JF - Desapropriações diretas", ""},
        // Both kinds: moratory block first.
        {true, "Juros JF - Desapropriações Diretas", true, "Juros Compensatórios JF - Desapropriações diretas",
         gap + rows(expropriation) + gap + rows(compensatory)},
        // A block belongs to its own kind of interest.
        {false, "", true, "Juros JF - Desapropriações Diretas", gap},
    };
    // A kind of interest adds its empty paragraph when its flag is set, and its block when the
    // mode is also one that has a block. The two kinds are independent, which is why four fields
    // are set for each case.
    for (const Case& c : cases) {
        CurrentMethodRequest r = plainRequest();
        r.CAplicajur = c.moratory;
        r.Cjurmor = c.cjurmor;
        r.CAplicajurcomp = c.compensatoryOn;
        r.Cjurcomp = c.cjurcomp;
        // A known footer line marks where the explanation blocks end, so an extra row or paragraph
        // before it would show.
        r.Memo2 = {"Rodapé"};
        // The tags are plain ASCII and pass through the conversion unchanged, so tail and markup
        // can be converted together.
        const std::string expected =
            utf8ToWindows1252(c.tail + gap + rows({"Rodapé"}) + "</span></body></html>\r\n");
        EXPECT_EQ(tailAfterStatement(reportDocument(r, fonts("Arial", "10"))), expected)
            << c.cjurmor << " / " << c.cjurcomp;
    }
}

TEST(ReportDocument, CostsTableOnlyWithCostsChosen) {
    for (const bool costs : {false, true}) {
        CurrentMethodRequest r = plainRequest();
        r.CCustas = costs;
        // The costs are filled in both rounds, so the flag alone decides whether they appear.
        r.PlanilhaCustas = grid(6, {{"a", "b", "c", "d", "e", "f"}});
        // Starts at the end of the statement table and runs to the paragraph after the costs,
        // which fixes the place of the block as well as its text.
        const std::string block =
            "<body>\r\n</table>\r\n\r\n<p>&nbsp;</p>\r\n<center>\r\n<tr><b>CUSTAS</b></tr>\r\n"
            "<body>\r\n<table border =0 center align=\"center\" style=\"font-size:10.0pt;font-family:Arial\">"
            "\r\n\r\n" +
            htmlRow({"a", "b", "c", "d", "e", "f"}, true) + "</table>\r\n<p>&nbsp;</p>\r\n";
        const std::string doc = reportDocument(r, fonts("Arial", "10"));
        EXPECT_EQ(doc.find(block) != std::string::npos, costs);
        // With costs off, neither the title nor the centring tag may be left behind by itself.
        EXPECT_EQ(doc.find("CUSTAS") != std::string::npos, costs);
        EXPECT_EQ(doc.find("<center>") != std::string::npos, costs);
    }
}

TEST(ReportDocument, BlankCellsOfBothGridsBecomeNbspAndStaySo) {
    CurrentMethodRequest r = plainRequest();
    r.CCustas = true;
    // Cells that are empty or hold just spaces are replaced. A tab does not count as blank, spaces
    // around text are kept, and a cell that already holds &nbsp; is not changed again.
    r.Smes = grid(7, {{"", " ", "   ", " x ", "\t", "&nbsp;", "1,00"}});
    r.PlanilhaCustas = grid(6, {{"  ", "", "10,00", "", " 0 ", ""}});
    const std::string doc = reportDocument(r, fonts("Arial", "10"));
    const std::string n = kNbsp;
    EXPECT_NE(doc.find(htmlRow({n, n, n, " x ", "\t", n, "1,00"}, false)), std::string::npos);
    EXPECT_NE(doc.find(htmlRow({n, n, "10,00", n, " 0 ", n}, true)), std::string::npos);
    // The replacement is made in the request's own grids, not in a copy, so the caller sees it
    // after the call.
    EXPECT_EQ(r.Smes, grid(7, {{n, n, n, " x ", "\t", n, "1,00"}}));
    EXPECT_EQ(r.PlanilhaCustas, grid(6, {{n, n, "10,00", n, " 0 ", n}}));
}

TEST(ReportDocument, EmptyStatementStillOpensAndClosesTable) {
    CurrentMethodRequest r;  // a grid keeps at least one row: one row of empty cells
    const std::string doc = reportDocument(r, fonts("Arial", "10"));
    const std::string n = kNbsp;
    // With no costs and no interest, a single empty paragraph stands between the table and the
    // closing tags: the one that comes before the footer.
    EXPECT_NE(doc.find("font-family:Arial\">\r\n\r\n" + htmlRow({n, n, n, n, n, n, n}, false) +
                       "<body>\r\n</table>\r\n\r\n<p>&nbsp;</p>\r\n</span>"),
              std::string::npos);
}

// The date is freed of its bold tags and normalised before its month is looked up, so 05/07/94
// finds 07/1994 and gives R$. The amount must be a filled one and the month must be in the table;
// otherwise the cell is left without a currency, with no error.
TEST(ReportDocument, MonthByMonthPutsCurrencyOfEachRowsMonthBeforeItsAmount) {
    struct Case {
        std::string date;    // column 1
        std::string amount;  // column 2
        bool monthByMonth;
        std::string written;  // column 2 afterwards
    };
    const std::vector<Case> cases = {
        {"15/03/1994", "1.000,00", true, "Cr$1.000,00"},
        {"01/07/1994", "2,00", true, "R$2,00"},
        {"<b>01/07/1994</b>", "3,00", true, "R$3,00"},  // final row: date in bold
        {"05/07/94", "4,00", true, "R$4,00"},            // as typed: normalised first
        {"01/01/1990", "5,00", true, "5,00"},            // month not in the table
        {"01/07/1994", "", true, "&nbsp;"},              // no amount, no currency
        {"01/07/1994", "abc", true, "abc"},              // not a filled amount
        {"01/07/1994", "6,00", false, "6,00"},           // ordinary statement
    };
    SharedState shared = fonts("Arial", "10");
    // The two months have different currencies, so a lookup that took the wrong row would be seen.
    shared.indice = makeTable("percentual", {{"03/1994", "40,00", "Cr$"}, {"07/1994", "6,00", "R$"}});
    for (const Case& c : cases) {
        CurrentMethodRequest r = plainRequest();
        r.Cmesames = c.monthByMonth;
        r.Smes = grid(7, {{"x", c.date, c.amount, "X", "0%", "", "1,00"}});
        const std::string doc = reportDocument(r, shared);
        // The currency is written into the request's cell, not just into the document.
        EXPECT_EQ(r.Smes.cell(2, 0), c.written) << c.date << " " << c.amount;
        EXPECT_NE(doc.find("<td><div align=Left>" + c.written + "</div></td>"), std::string::npos) << c.date;
    }
}

TEST(ReportDocument, WritesWindows1252BytesAndQuestionMarksForOtherCharacters) {
    CurrentMethodRequest r = plainRequest();
    // The arrow has no place in Windows-1252 and becomes a question mark, while the euro sign has
    // one, the byte 0x80.
    r.Smes = grid(7, {{"<b>Honorários de: </b>10%", "", "", "", "", "ç → €", "1,00"}});
    r.Memo1 = {"AÇÃO"};
    const std::string doc = reportDocument(r, fonts("Arial", "10"));
    EXPECT_NE(doc.find("<b>Honor\xE1rios de: </b>10%"), std::string::npos);
    EXPECT_NE(doc.find("\xE7 ? \x80"), std::string::npos);
    EXPECT_NE(doc.find("<p><b>A\xC7\xC3O</b></p>"), std::string::npos);
    EXPECT_NE(doc.find("<title>Atualiza\xE7\xE3o</title>"), std::string::npos);
    // These two bytes are "ç" in UTF-8; finding them would mean that some text had skipped the
    // conversion.
    EXPECT_EQ(doc.find("\xC3\xA7"), std::string::npos);  // no UTF-8 left
}

TEST(ReportDocument, HeaderLinesGiveOneParagraphEachThenAnEmptyOne) {
    CurrentMethodRequest r = plainRequest();
    // An empty line in the middle still takes a paragraph of its own, so the line count of the
    // header is kept.
    r.Memo1 = {"Um", "", "Três"};
    const std::string doc = reportDocument(r, fonts("Arial", "10"));
    // The search starts at the end of the opening span and runs to the next one, so nothing else
    // can stand between them and the header.
    EXPECT_NE(doc.find("Justify>\r\n<p><b>Um</b></p>\r\n<p><b></b></p>\r\n<p><b>Tr\xEAs</b></p>\r\n"
                       "<p>&nbsp;</p>\r\n<body><span"),
              std::string::npos);
}

// Header, footer and index name are escaped as text. Statement cells are not, because they carry
// the program's own bold tags, so whatever is put in them reaches the document as markup.
TEST(ReportDocument, UserTextIsEscapedAndTheFontCannotLeaveItsAttribute) {
    CurrentMethodRequest r = plainRequest();
    r.Cindices = "INPC <b>&";
    r.Memo1 = {"Autor: A & B <script>"};
    r.Memo2 = {"</table><img src=x>"};
    // The font comes straight from the shared state here, without the start-up loader, so the
    // writer itself has to refuse it: a name with quotes becomes Arial, and a size that is not a
    // plain number becomes 8.
    const std::string doc = reportDocument(r, fonts("Arial\"><img src=x>", "10pt\"><img src=x>1"));
    EXPECT_NE(doc.find("<p><b>Autor: A &amp; B &lt;script&gt;</b></p>"), std::string::npos);
    // The ampersand has to be replaced before the angle brackets, or in a later pass the &lt; just
    // written would turn into &amp;lt;.
    EXPECT_NE(doc.find("INDEXADOR USADO: INPC &lt;b&gt;&amp; - "), std::string::npos);
    EXPECT_NE(doc.find("<div align=Justify>&lt;/table&gt;&lt;img src=x&gt;</div>"), std::string::npos);
    EXPECT_EQ(doc.find("<img"), std::string::npos);
    EXPECT_EQ(doc.find("<script"), std::string::npos);
    EXPECT_NE(doc.find("style=\"font-size:8.0pt;font-family:Arial\""), std::string::npos);
    // The program's own tags in the statement stay.
    EXPECT_NE(doc.find("<b>Parcela</b> X 1,050000"), std::string::npos);
}

TEST(TextRow, WrapsTextInJustifiedRow) {
    // The row has no line break at its end and stays in UTF-8; callers add the break and convert.
    EXPECT_EQ(textRow("Rodapé"), "<tr><td><div align=Justify>Rodapé</div></td></tr>");
    EXPECT_EQ(textRow(""), "<tr><td><div align=Justify></div></td></tr>");
}

// The method-specific choices of the writer, as another method would set them.
TEST(ReportWriter, LayoutOptionsChangeOnlyTheirFragments) {
    const std::vector<std::string> none;
    TextGrid statement = grid(7, {{"a", "", "", "", "", "", ""}});
    TextGrid costs = grid(6, {{"", "x", "", "", "", ""}});
    // The table option holds the attributes of a bordered table as a whole, so here the spacing
    // and border colour used by the other tests are gone.
    const ReportLayout layout{.fillEmptyCells = false, .bodyAndSpanApart = false, .borderedTable = "border =1"};
    prepareStatements(statement, costs, layout, false, IndexTable());
    // With filling turned off the blank cells stay empty, where the other tests get &nbsp;.
    EXPECT_EQ(statement.cell(1, 0), "");
    EXPECT_EQ(costs.cell(0, 0), "");
    const ReportContent content{.fontSize = "9", .fontName = "Arial", .header = none, .footer = none,
                                .tableName = "T", .targetDate = "01/01/2014", .grids = true, .costs = true,
                                .statement = statement, .costsSheet = costs};
    const std::string style = "style=\"font-size:9.0pt;font-family:Arial\"";
    const std::string opening = "<body>\r\n<table border =1 align=\"center\" " + style + ">\r\n\r\n";
    // Not setting body and span apart puts both on one line, and empty cells give empty div tags.
    // The accents are UTF-8 here because reportHtml returns the text before the conversion to
    // Windows-1252.
    const std::string expected =
        "<html><head>\r\n<title>Atualização</title>\r\n</head>\r\n"
        "<body><span " + style + " align= Justify>\r\n"
        "<p>&nbsp;</p>\r\n"
        "<body><span " + style + " align= Justify>\r\n"
        "<p><b>INDEXADOR USADO: T - Valores atualizados até: 01/01/2014</b></p>\r\n" +
        opening + htmlRow({"a", "", "", "", "", "", ""}, false) + "<body>\r\n</table>\r\n\r\n" +
        "<p>&nbsp;</p>\r\n<center>\r\n<tr><b>CUSTAS</b></tr>\r\n" + opening +
        htmlRow({"", "x", "", "", "", ""}, true) + "</table>\r\n" +
        "<p>&nbsp;</p>\r\n</span></body></html>\r\n";
    EXPECT_EQ(reportHtml(content, layout), expected);
}

// A statement of several megabytes goes out in pieces: each piece ends a
// line (no character split between pieces, accented ones included), the
// pieces make the very bytes of the whole document, and the statement is
// readied as the whole document readies it.
TEST(ReportDocument, LargeDocumentInPiecesGivesTheWholeDocumentsBytes) {
    SharedState shared = fonts("Arial", "10");
    shared.indice = makeTable("percentual", {{"03/1994", "40,00", "Cr$"}, {"07/1994", "6,00", "R$"}});
    CurrentMethodRequest whole = plainRequest();
    whole.Cmesames = true;
    whole.Memo1 = {"AÇÃO ORDINÁRIA"};
    whole.Smes.setRowCount(30000);
    // Rows alternate between two months, even ones with R$ and odd ones with Cr$, so the currency
    // lookup runs across the borders between pieces.
    for (int row = 0; row < 30000; ++row)
        setRow(whole.Smes, row,
               {"<b>Correção</b> X 1,050000", row % 2 ? "15/03/1994" : "01/07/1994", std::to_string(row) + ",00", "",
                "0,5000%", "", "1.050,00"});
    // The copy must be taken before the first call, which writes currencies and &nbsp; into the
    // grid; both ways have to start from the same input.
    CurrentMethodRequest streamed = whole;
    const std::string expected = reportDocument(whole, shared);

    std::vector<std::string> pieces;
    // The piece is a view into text owned by the writer, so it is copied into a string before the
    // callback returns.
    reportDocument(streamed, shared, [&](std::string_view piece) { pieces.emplace_back(piece); });
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_TRUE(piece.ends_with("\r\n"));
        joined += piece;
    }
    // More than two pieces show that the document was really divided and not passed on in one go.
    EXPECT_GT(pieces.size(), 2u);
    EXPECT_EQ(joined, expected);
    EXPECT_NE(joined.find("Corre\xE7\xE3o"), std::string::npos);
    EXPECT_EQ(streamed.Smes, whole.Smes);
    // Row 1 is odd and so dated March 1994, and its amount "1,00" gets one Cr$.
    EXPECT_EQ(streamed.Smes.cell(2, 1), "Cr$1,00");
}

TEST(Impx, WritesReportInDataFolderReplacingOldOneWithoutLeftovers) {
    TempFolder folder;
    // The old text must not show through after the new report; the comparison with the expected
    // bytes below would catch a remainder.
    folder.write("imp.html", "an older report that is much longer than the new one ...........");
    SharedState shared = fonts("Arial", "10");
    shared.dataFolder = folder.path();
    CurrentMethodRequest r = plainRequest();
    const std::string expected = reportDocument(r, shared);

    // A fresh request, since producing the expected text has already changed the grids of the
    // first one.
    CurrentMethodRequest fresh = plainRequest();
    impx(fresh, shared);
    EXPECT_EQ(folder.read("imp.html"), expected);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // A second name in the folder would be a working file left behind by the write.
    EXPECT_EQ(names, std::vector<std::string>{"imp.html"});
}

TEST(Impx, FailedWriteLeavesStatementsAsComputedSoRetryDoesNotRepeatCurrency) {
    TempFolder folder;
    SharedState shared = fonts("Arial", "10");
    shared.indice = makeTable("percentual", {{"07/1994", "6,00", "R$"}});
    // The folder does not exist, so the write fails after the request has been handed over.
    shared.dataFolder = folder / "missing";
    CurrentMethodRequest r = plainRequest();
    r.Cmesames = true;
    r.Smes = grid(7, {{"x", "01/07/1994", "2,00", "X", "0%", "", "1,00"}});
    // Kept as a copy, because a successful call changes the grid in place.
    const TextGrid computed = r.Smes;

    EXPECT_THROW(impx(r, shared), UserError);
    // If the failed attempt left R$2,00 in the cell, the retry would start from a text that
    // already has its currency. The cell must be back to 2,00.
    EXPECT_EQ(r.Smes, computed);

    shared.dataFolder = folder.path();
    impx(r, shared);
    // After the retry the currency stands once, in the request as well as in the file.
    EXPECT_EQ(r.Smes.cell(2, 0), "R$2,00");
    EXPECT_NE(folder.read("imp.html").find("<td><div align=Left>R$2,00</div></td>"), std::string::npos);
}

}  // namespace
}  // namespace revalor
