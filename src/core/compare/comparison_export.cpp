/*
 * Lays a comparison out as spreadsheet sheets and writes them in the chosen format.
 * comparisonSheet builds one sheet in memory from the rows and texts the comparison supplies;
 * comparisonSources lists the statement sheets of each computed account and puts that sheet last;
 * writeComparison hands the list to the ODS or the delimited writer. The source of the comparison
 * sheet only refers to the held sheet, so that sheet has to stay alive until writing ends.
 */
#include "core/compare/comparison_export.h"

#include "core/export/delimited_writer.h"
#include "core/export/ods_writer.h"
#include "core/export/statement_export.h"
#include "core/text/dates.h"

namespace revalor {
namespace {

SheetCell amountCell(Cents cents, bool bold = false) {
    SheetCell cell;
    cell.kind = SheetCellKind::Number;
    const bool negative = cents < 0;
    const unsigned long long whole = static_cast<unsigned long long>(negative ? -cents : cents);
    const unsigned long long fraction = whole % 100;
    // The cell takes plain digits with a dot, built from integers so that no cent is lost: 123456
    // gives "1234.56". The sign is written apart because the whole part of -5 cents is 0 and could
    // not carry it: "-0.05".
    cell.value = (negative ? "-" : "") + std::to_string(whole / 100) + "." + (fraction < 10 ? "0" : "") +
                 std::to_string(fraction);
    cell.decimals = 2;
    cell.grouped = true;
    cell.bold = bold;
    return cell;
}

SheetCell optionalAmount(const std::optional<Cents>& cents) { return cents ? amountCell(*cents) : textCell("—", false); }

SheetCell dateCell(const std::string& typed) {
    const std::string date = validadata(typed);
    // The fixed positions below need the ten characters of dd/mm/aaaa. Anything else stays in the
    // sheet as typed, as text.
    if (date.size() != 10) return textCell(typed, false);
    SheetCell cell;
    cell.kind = SheetCellKind::Date;
    // Reorders to year, month, day: "10/03/2025" becomes "2025-03-10".
    cell.value = date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2);
    return cell;
}

SheetRow titles(const std::vector<std::string>& texts) {
    SheetRow row;
    for (const std::string& text : texts) row.push_back(textCell(text, true));
    return row;
}

// A sheet name a spreadsheet takes: without the characters it refuses, at
// most 31 characters.
std::string sheetName(const std::string& text) {
    std::string name;
    for (char c : text)
        if (std::string_view("[]*?:/\\'").find(c) == std::string_view::npos) name += c;
    // Cut on a character boundary.
    std::size_t count = 0, at = 0;
    // Counts characters, not bytes: a UTF-8 continuation byte is skipped, so "á" counts once. The
    // loop stops at the first byte of the 32nd character, and the cut keeps 31 whole ones.
    for (; at < name.size(); ++at) {
        if ((static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) continue;
        if (++count > 31) break;
    }
    return name.substr(0, at);
}

// `a` chooses which side's total fills the last column; it must match the side the rows were built
// from, or the column shows dashes.
void installmentRows(Sheet& sheet, const std::vector<InstallmentRow>& rows, bool a) {
    sheet.rows.push_back(titles({"Data", "Descrição", "Valor original", "Valor atualizado"}));
    for (const InstallmentRow& r : rows)
        sheet.rows.push_back({dateCell(r.date), textCell(r.description, false), amountCell(r.original),
                              optionalAmount(a ? r.a : r.b)});
}

}  // namespace

Sheet comparisonSheet(const Comparison& c) {
    Sheet sheet{kComparisonSheet, {}};
    auto& rows = sheet.rows;
    const std::string a = c.caption("A"), b = c.caption("B");
    rows.push_back({textCell("Comparação de cálculos - valores atualizados até", true), dateCell(c.date)});
    for (const std::string& note : c.dateNotes()) rows.push_back({textCell(note, false)});
    rows.emplace_back();
    rows.push_back(titles({"Critério", a, b}));
    for (const CriterionRow& row : c.criteria())
        rows.push_back({textCell(row.caption, true), textCell(row.a, false), textCell(row.b, false)});
    rows.emplace_back();
    // Rows can share one table only when the installments match one to one; otherwise a difference
    // per row would set unrelated installments against each other.
    if (c.sameInstallments()) {
        rows.push_back(titles({"Parcelas (as mesmas nos dois cálculos)"}));
        rows.push_back(titles({"Data", "Descrição", "Valor original", "Atualizado - " + a, "Atualizado - " + b,
                               "Diferença (A − B)"}));
        for (const InstallmentRow& r : c.pairedInstallments())
            rows.push_back({dateCell(r.date), textCell(r.description, false), amountCell(r.original),
                            optionalAmount(r.a), optionalAmount(r.b),
                            r.a && r.b ? amountCell(*r.a - *r.b) : textCell("—", false)});
    } else {
        // With a claimed total there is no A to list, and B's table stands alone.
        if (c.a) {
            rows.push_back(titles({"Parcelas - " + a}));
            installmentRows(sheet, c.installments(*c.a), true);
        }
        rows.push_back(titles({"Parcelas - " + b}));
        installmentRows(sheet, c.installments(*c.b), false);
    }
    rows.emplace_back();
    rows.push_back(titles({"Componente", a, b, "Diferença (A − B)"}));
    for (const PartRow& row : c.parts())
        rows.push_back({textCell(row.caption, row.total), optionalAmount(row.a), optionalAmount(row.b),
                        row.a && row.b ? amountCell(*row.a - *row.b, row.total) : textCell("—", false)});
    rows.emplace_back();
    for (const ClosingLine& line : c.closingLines()) {
        SheetRow row{textCell(line.label, true)};
        // The sentence goes between label and amount, so the excess line has three cells and the
        // others two.
        if (!line.sentence.empty()) row.push_back(textCell(line.sentence, false));
        row.push_back(amountCell(line.amount.value_or(0), true));
        rows.push_back(row);
    }
    return sheet;
}

std::vector<SheetSource> comparisonSources(const Comparison& c, Sheet& held) {
    std::vector<SheetSource> sources;
    for (const ComputedAccount* side : {c.a.get(), c.b.get()}) {
        // A is null with a claimed total, which leaves only B's statement sheets.
        if (side == nullptr) continue;
        const std::string caption = c.caption(side->letter);
        for (SheetSource source : statementSources(side->request())) {
            // The caption tells the two sides' sheets apart, as both accounts can bring sheets of
            // the same name.
            source.name = sheetName(source.name == "Custas" ? caption + " - Custas" : caption);
            sources.push_back(std::move(source));
        }
    }
    held = comparisonSheet(c);
    // Captures `held` by reference and reads its rows when a writer calls it, so the caller must
    // keep the sheet alive and unchanged until then.
    sources.push_back(SheetSource{held.name, [&held](const RowSink& sink) {
                                      for (const SheetRow& row : held.rows) sink(row);
                                  }});
    return sources;
}

void writeComparison(const Comparison& comparison, StatementFormat format, const ByteSink& sink) {
    // Lives in this function, beside the sources that refer to it, until the writer has returned.
    Sheet held;
    const std::vector<SheetSource> sources = comparisonSources(comparison, held);
    if (format == StatementFormat::Ods)
        writeOds(sources, sink);
    else
        writeDelimited(sources, format, sink);
}

}  // namespace revalor
