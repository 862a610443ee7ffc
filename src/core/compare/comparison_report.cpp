/*
 * Builds the comparison of two calculations as one HTML page and encodes it for the file.
 * comparisonHtml takes rows, captions and sentences from the Comparison and appends them in
 * reading order to a Document, which holds the growing text. Text is escaped before it reaches a
 * table row, while amounts stay whole cents until a cell is formatted. The result is UTF-8 until
 * comparisonReport converts it in one last step.
 */
#include "core/compare/comparison_report.h"

#include "core/report/report_writer.h"
#include "core/session/font_settings.h"
#include "core/text/codec.h"
#include "core/text/html_text.h"

namespace revalor {
namespace {

// The tag is left open: openTable adds the style and the closing bracket.
constexpr const char* kTableOpening =
    "<table border =1 cellspacing=0 cellpadding=4 bordercolor=#808080 align=\"center\" ";

// Collects the page in html_. Only heading escapes its argument; line and row write theirs as
// given, so callers escape plain text and may pass tags such as bold.
class Document {
public:
    explicit Document(std::string style) : style_(std::move(style)) {}
    void line(const std::string& text) { html_ += text + "\r\n"; }
    void heading(const std::string& text) {
        line("<p>&nbsp;</p>");
        line("<p><b>" + escapeHtml(text) + "</b></p>");
    }
    void openTable() { line(std::string(kTableOpening) + style_ + ">"); }
    void closeTable() { line("</table>"); }
    // One row: texts already escaped; `right` from column `firstRight` on.
    void row(const std::vector<std::string>& cells, int firstRight, bool bold = false) {
        std::string text = "<tr>";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Columns count from 0: with firstRight 2 in a four-column row, the first two cells go
            // left and the last two right. A firstRight equal to the number of cells keeps the
            // whole row left.
            const std::string align = static_cast<int>(c) >= firstRight ? "Right" : "Left";
            const std::string cell = cells[c].empty() ? "&nbsp;" : cells[c];
            text += "<td><div align=" + align + ">" + (bold ? "<b>" + cell + "</b>" : cell) + "</div></td>";
        }
        line(text + "</tr>");
    }
    // The minus sign of "A − B" is not in Windows-1252: the document names it.
    std::string take() {
        const std::string minus = "\u2212";
        // The search resumes at the same position, which ends because the replacement does not
        // contain the character sought.
        for (auto at = html_.find(minus); at != std::string::npos; at = html_.find(minus, at))
            html_.replace(at, minus.size(), "&minus;");
        // Moves the text out, so this must be the last call on the document.
        return std::move(html_);
    }

private:
    std::string style_;
    std::string html_;
};

// The dash marks a missing amount, as distinct from a zero. Windows-1252 has this character, so it
// needs no entity.
std::string amountCell(const std::optional<Cents>& amount) { return amount ? centsAmount(*amount) : "—"; }

// A minus B in cents: 123456 and 100000 give 23456, and a larger B gives a negative amount. With
// either side missing there is no difference to show.
std::string differenceCell(const std::optional<Cents>& a, const std::optional<Cents>& b) {
    return a && b ? centsAmount(*a - *b) : "—";
}


// Lists one side's installments; any letter other than "A" selects B's amounts.
void installmentTable(Document& doc, const std::vector<InstallmentRow>& rows, const std::string& letter) {
    doc.openTable();
    doc.row({"Data", "Descrição", "Valor original", "Valor atualizado"}, 2, true);
    for (const InstallmentRow& r : rows)
        doc.row({escapeHtml(r.date), escapeHtml(r.description), centsAmount(r.original),
                 amountCell(letter == "A" ? r.a : r.b)},
                2);
    doc.closeTable();
}

}  // namespace

std::string comparisonHtml(const Comparison& c, const SharedState& shared) {
    // The style goes on the span and again on each table, since a page without a doctype is shown
    // in quirks mode, where tables do not inherit the font size.
    const std::string style = "style=\"font-size:" + reportFontSize(shared.fontSize) +
                              ".0pt;font-family:" + reportFontName(shared.fontName) + "\"";
    Document doc(style);
    // Escaped here for table cells only. Headings get the plain caption, because escaping twice
    // would show entities as text.
    const std::string a = escapeHtml(c.caption("A")), b = escapeHtml(c.caption("B"));
    // B must be present, as it is dereferenced unchecked; A may be null and is tested before use.
    const CalculationRequestCommon& rb = c.b->request();

    doc.line("<html><head>");
    doc.line("<title>Comparação de cálculos</title>");
    doc.line("</head>");
    doc.line("<body>");
    doc.line("<span " + style + " align= Justify>");
    for (const std::string& line : rb.Memo1) doc.line("<p><b>" + escapeHtml(line) + "</b></p>");
    doc.line("<p>&nbsp;</p>");
    doc.line("<p><b>COMPARAÇÃO DE CÁLCULOS - Valores atualizados até: " + escapeHtml(c.date) + "</b></p>");
    for (const std::string& note : c.dateNotes()) doc.line("<p>" + escapeHtml(note) + "</p>");

    doc.heading("CRITÉRIOS");
    doc.openTable();
    doc.row({"Critério", a, b}, 3, true);
    for (const CriterionRow& row : c.criteria())
        doc.row({"<b>" + escapeHtml(row.caption) + "</b>", escapeHtml(row.a), escapeHtml(row.b)}, 3);
    doc.closeTable();

    // With the same installments on both sides, one table can pair them and show differences;
    // otherwise each side gets its own table without a difference column.
    if (c.sameInstallments()) {
        doc.heading("PARCELAS (as mesmas nos dois cálculos)");
        doc.openTable();
        doc.row({"Data", "Descrição", "Valor original", "Atualizado - " + a, "Atualizado - " + b,
                 "Diferença (A − B)"},
                2, true);
        for (const InstallmentRow& r : c.pairedInstallments())
            doc.row({escapeHtml(r.date), escapeHtml(r.description), centsAmount(r.original), amountCell(r.a),
                     amountCell(r.b), differenceCell(r.a, r.b)},
                    2);
        doc.closeTable();
    } else {
        if (c.a) {
            doc.heading("PARCELAS - " + c.caption("A"));
            installmentTable(doc, c.installments(*c.a), "A");
        }
        doc.heading("PARCELAS - " + c.caption("B"));
        installmentTable(doc, c.installments(*c.b), "B");
    }
    // Explains the dashes above: a statement of balances gives no updated total per installment.
    if ((c.a && c.a->imputation) || c.b->imputation)
        doc.line("<p>Nos cálculos com pagamentos ou com a multa do art. 523, o demonstrativo apresenta saldos, e "
                 "não o valor atualizado de cada parcela (—).</p>");

    doc.heading("COMPOSIÇÃO DOS TOTAIS EM " + c.date);
    doc.openTable();
    doc.row({"Componente", a, b, "Diferença (A − B)"}, 1, true);
    for (const PartRow& row : c.parts())
        doc.row({escapeHtml(row.caption), amountCell(row.a), amountCell(row.b), differenceCell(row.a, row.b)}, 1,
                row.total);
    doc.closeTable();

    doc.heading("CONCLUSÃO");
    doc.openTable();
    // A closing line without an amount prints as zero here, not as a dash.
    for (const ClosingLine& line : c.closingLines())
        doc.row({"<b>" + escapeHtml(line.label) + "</b>", "<b>" + reais(line.amount.value_or(0)) + "</b>"}, 1);
    doc.closeTable();
    // A second pass, so that the sentences follow the closed table instead of falling between its
    // rows.
    for (const ClosingLine& line : c.closingLines())
        if (!line.sentence.empty()) doc.line("<p><b>" + escapeHtml(line.sentence) + "</b></p>");

    // Gathered first, A's before B's, so that the spacing paragraph appears only when there is a
    // notice. The name in front tells which calculation it concerns.
    std::vector<std::string> notices;
    for (const ComputedAccount* side : {c.a.get(), c.b.get()})
        if (side != nullptr)
            for (const std::string& notice : side->notices) notices.push_back(side->name + ": " + notice);
    if (!notices.empty()) {
        doc.line("<p>&nbsp;</p>");
        for (const std::string& notice : notices) doc.line(textRow(escapeHtml(notice)));
    }
    doc.line("<p>&nbsp;</p>");
    for (const std::string& line : rb.Memo2) doc.line(textRow(escapeHtml(line)));
    doc.line("</span></body></html>");
    return doc.take();
}

std::string comparisonReport(const Comparison& comparison, const SharedState& shared) {
    return utf8ToWindows1252(comparisonHtml(comparison, shared));
}

}  // namespace revalor
