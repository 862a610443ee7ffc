#include "core/compare/figures.h"

#include <cctype>

#include "core/text/html_text.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool blank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t') return false;
    return true;
}

// The text without its bold tags and "&nbsp;".
std::string plain(std::string_view cell) {
    std::string text(cell);
    for (std::string_view tag : {std::string_view("<b>"), std::string_view("</b>"), std::string_view("&nbsp;")})
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) text.erase(at, tag.size());
    return text;
}

// "1.234,56" with grouping dots, a comma and two decimals, in cents.
std::optional<Cents> groupedCents(std::string_view text, bool negative) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.size() - comma != 3) return std::nullopt;
    Cents cents = 0;
    int sinceDot = -1;
    bool digits = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == comma) continue;
        if (c == '.' && i < comma) {
            if (!digits || (sinceDot != -1 && sinceDot != 3)) return std::nullopt;
            sinceDot = 0;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        if (i < comma && sinceDot != -1) ++sinceDot;
        if (cents > 9'000'000'000'000'000LL / 10) return std::nullopt;
        cents = cents * 10 + (c - '0');
    }
    if (sinceDot != -1 && sinceDot != 3) return std::nullopt;
    if (!digits || comma == 0) return std::nullopt;
    return negative ? -cents : cents;
}

// A row's label: column 0, or column 5 where column 0 is empty (the
// closing lines, and the fine and month-by-month interest of the previous
// method), without its leading bold tag.
std::string_view labelOf(const std::string& col0, const std::string& col5) {
    std::string_view label = blank(col0) || col0 == "&nbsp;" ? std::string_view(col5) : std::string_view(col0);
    if (startsWith(label, "<b>")) label.remove_prefix(3);
    return label;
}

bool emptyCell(const std::string& cell) { return blank(cell) || cell == "&nbsp;"; }

// The closing lines of an installment statement, which stand in column 5.
bool closingLabel(std::string_view label) {
    for (std::string_view closing : {"Subtotal", "Honorários", "Multa do Art. 475J", "TOTAL"})
        if (startsWith(label, closing)) return true;
    return false;
}

class FiguresReader {
public:
    explicit FiguresReader(const CalculationRequestCommon& r) : r_(r) {}

    AccountFigures read(bool imputation) {
        if (imputation)
            readBalances();
        else
            readInstallments();
        if (r_.CCustas) readCosts();
        Cents sum = 0;
        for (int p = 0; p < kTotalParts; ++p) sum += f_.parts[p];
        if (sum != f_.total) add(TotalPart::Other, f_.total - sum);
        return f_;
    }

private:
    const CalculationRequestCommon& r_;
    AccountFigures f_;

    void add(TotalPart part, Cents amount) {
        f_.parts[static_cast<int>(part)] += amount;
        f_.present[static_cast<int>(part)] = true;
    }

    // The closing line `label` (column 5 of the statement, column 1 of the
    // costs sheet) with its amount.
    void closing(std::string_view label, Cents amount) {
        if (startsWith(label, "TOTAL"))
            f_.total = amount;
        else if (startsWith(label, "Honorários do art. 523"))
            add(TotalPart::Art523Fees, amount);
        else if (startsWith(label, "Honorários"))
            add(TotalPart::Fees, amount);
        else if (startsWith(label, "Multa do Art. 475J") || startsWith(label, "Multa do art. 523"))
            add(TotalPart::Art523Fine, amount);
        else if (startsWith(label, "Custas"))
            add(TotalPart::Costs, amount);
        // "Subtotal" adds nothing.
    }

    // One block per installment, in the order of "Planilha Valores": its
    // first row begins with the description in bold; then the month rows of
    // a month-by-month statement or a regime's explanation rows, the
    // interest lines and the fine. Its corrected value is the last amount
    // that is neither interest nor fine.
    void readInstallments() {
        const TextGrid& smes = r_.Smes;
        const int count = installmentCount(r_);
        std::vector<std::string> heads;
        for (int i = 1; i <= count; ++i) heads.push_back("<b>" + escapeHtml(r_.SValores.cell(2, i)) + "</b>");
        std::vector<Cents> principal(count, 0), others(count, 0);
        std::vector<bool> found(count, false);
        int k = -1;
        bool closingLines = false;
        for (int row = 0; row < smes.rowCount(); ++row) {
            const std::string& col0 = smes.cell(0, row);
            const std::string& col5 = smes.cell(5, row);
            bool head = false;
            if (!closingLines && k + 1 < count && startsWith(col0, heads[k + 1])) {
                head = true;
                found[++k] = true;
            }
            const std::string_view label = labelOf(col0, col5);
            if (!head && emptyCell(col0) && closingLabel(label)) closingLines = true;
            const std::optional<Cents> amount = printedCents(smes.cell(6, row));
            if (!amount) continue;
            if (closingLines) {
                closing(label, *amount);
            } else if (k < 0) {
                continue;  // nothing is printed before the first installment
            } else if (!head && startsWith(label, "Multa de")) {
                add(TotalPart::Fine, *amount);
                others[k] += *amount;
            } else if (!head && startsWith(label, "Juros")) {
                const bool compensatory = label.find("ompensat") != std::string_view::npos;
                add(compensatory ? TotalPart::Compensatory : TotalPart::Moratory, *amount);
                others[k] += *amount;
            } else {
                principal[k] = *amount;
            }
        }
        for (int i = 0; i < count; ++i) {
            if (found[i]) add(TotalPart::Principal, principal[i]);
            f_.installmentTotals.push_back(found[i] ? std::optional<Cents>(principal[i] + others[i]) : std::nullopt);
        }
    }

    // The statement of balances: the payments before the block at the
    // target date; that block's lines, then its closing lines from the
    // subtotal on.
    void readBalances() {
        const TextGrid& smes = r_.Smes;
        int last = 0;
        for (int row = 0; row < smes.rowCount(); ++row)
            if (startsWith(smes.cell(0, row), "<b>Saldo em ")) last = row;
        for (int row = 0; row < last; ++row)
            if (startsWith(smes.cell(0, row), "Pagamento em "))
                if (const auto paid = printedCents(smes.cell(6, row)))
                    f_.payments = f_.payments.value_or(0) + *paid;
        bool closingLines = false;
        for (int row = last + 1; row < smes.rowCount(); ++row) {
            std::string_view label = smes.cell(0, row);
            if (startsWith(label, "<b>")) label.remove_prefix(3);
            const std::optional<Cents> amount = printedCents(smes.cell(6, row));
            if (!amount) continue;
            if (startsWith(label, "Subtotal")) closingLines = true;
            if (closingLines) {
                // The debtor's credit below the subtotal only says what the
                // subtotal already holds.
                if (!startsWith(label, "Saldo credor")) closing(label, *amount);
            } else if (startsWith(label, "Juros")) {
                add(TotalPart::Moratory, *amount);
            } else if (startsWith(label, "Saldo credor")) {
                add(TotalPart::Credit, *amount);
            } else {
                add(TotalPart::Principal, *amount);
            }
        }
        f_.installmentTotals.assign(installmentCount(r_), std::nullopt);
    }

    void readCosts() {
        const TextGrid& sheet = r_.PlanilhaCustas;
        for (int row = 0; row < sheet.rowCount(); ++row) {
            std::string_view label = sheet.cell(1, row);
            if (!startsWith(label, "<b>")) continue;
            label.remove_prefix(3);
            if (const auto amount = printedCents(sheet.cell(5, row))) closing(label, *amount);
        }
    }
};

}  // namespace

std::string_view partCaption(TotalPart part) {
    switch (part) {
        case TotalPart::Principal: return "Principal corrigido";
        case TotalPart::Moratory: return "Juros moratórios";
        case TotalPart::Compensatory: return "Juros compensatórios";
        case TotalPart::Fine: return "Multa";
        case TotalPart::Fees: return "Honorários";
        case TotalPart::Art523Fine: return "Multa do art. 523, §1º, do CPC (art. 475-J)";
        case TotalPart::Art523Fees: return "Honorários do art. 523, §1º, do CPC";
        case TotalPart::Costs: return "Custas corrigidas";
        case TotalPart::Credit: return "Saldo credor do devedor";
        case TotalPart::Other: return "Outros valores do demonstrativo";
    }
    return {};
}

std::optional<Cents> printedCents(std::string_view cell) {
    std::string text = plain(cell);
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '=')) ++at;
    // The currency in front: letters and "$" ("R$", "Cr$", "NCz$").
    while (at < text.size() && (std::isalpha(static_cast<unsigned char>(text[at])) || text[at] == '$')) ++at;
    while (at < text.size() && text[at] == ' ') ++at;
    std::size_t end = text.size();
    while (end > at && text[end - 1] == ' ') --end;
    std::string_view number(text.data() + at, end - at);
    const bool negative = startsWith(number, "-");
    if (negative) number.remove_prefix(1);
    if (number.empty()) return std::nullopt;
    return groupedCents(number, negative);
}

int installmentCount(const CalculationRequestCommon& request) {
    int count = 0;
    for (int i = 1; i < request.SValores.rowCount() && checkinteiro(request.SValores.cell(1, i)); ++i) ++count;
    return count;
}

AccountFigures readFigures(const CalculationRequestCommon& request, bool imputation) {
    return FiguresReader(request).read(imputation);
}

}  // namespace revalor
