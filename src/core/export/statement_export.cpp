#include "core/export/statement_export.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "core/io/platform.h"
#include "core/statement/closing_lines.h"
#include "core/statement/statement_cells.h"
#include "core/text/codec.h"
#include "core/text/control_characters.h"
#include "core/text/dates.h"

namespace revalor {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmedSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The character an entity stands for; the entity itself when unknown.
std::string entityText(std::string_view entity) {
    static const std::map<std::string_view, std::string_view> kNamed = {
        {"nbsp", " "}, {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    if (const auto found = kNamed.find(entity); found != kNamed.end()) return std::string(found->second);
    if (entity.size() > 1 && entity[0] == '#' && std::all_of(entity.begin() + 1, entity.end(), isDigit) &&
        entity.size() < 8) {
        const auto code = static_cast<char32_t>(std::stoul(std::string(entity.substr(1))));
        // A no-break space is a space; a control character becomes one too.
        if (code == 0xA0 || isControlCharacter(code)) return " ";
        if (code > 0x10FFFF) return "&" + std::string(entity) + ";";
        std::string out;
        appendUtf8(out, code >= 0xD800 && code <= 0xDFFF ? char32_t{0xFFFD} : code);
        return out;
    }
    return "&" + std::string(entity) + ";";
}

// The cell's text without markup, in bold and plain stretches.
std::vector<TextRun> runsOf(std::string_view cell) {
    std::vector<TextRun> runs;
    bool bold = false;
    auto add = [&](const std::string& text) {
        if (text.empty()) return;
        if (!runs.empty() && runs.back().bold == bold)
            runs.back().text += text;
        else
            runs.push_back({text, bold});
    };
    for (std::size_t i = 0; i < cell.size();) {
        if (cell[i] == '<') {
            const std::size_t end = cell.find('>', i);
            if (end != std::string_view::npos) {
                std::string tag(cell.substr(i + 1, end - i - 1));
                std::transform(tag.begin(), tag.end(), tag.begin(), [](char c) {
                    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                });
                if (tag == "b" || tag == "strong") bold = true;
                if (tag == "/b" || tag == "/strong") bold = false;
                if (tag == "br" || tag == "br/" || tag == "br /") add(" ");
                i = end + 1;
                continue;
            }
        }
        if (cell[i] == '&') {
            const std::size_t end = cell.find(';', i);
            // Only a name of letters and digits (or "#" and digits) is an
            // entity; anything else is text, read character by character.
            const auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '#'; };
            if (end != std::string_view::npos && end - i <= 8 && end > i + 1 &&
                std::all_of(cell.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            cell.begin() + static_cast<std::ptrdiff_t>(end), nameChar)) {
                add(entityText(cell.substr(i + 1, end - i - 1)));
                i = end + 1;
                continue;
            }
        }
        // A control character (C0, DEL, or C1 in UTF-8) becomes a space: an
        // escape sequence printed to a terminal would retitle the window or
        // clear the screen, a line break or a TAB would split a row.
        if (const std::size_t length = controlCharacterLength(cell, i)) {
            add(" ");
            i += length;
            continue;
        }
        add(std::string(1, cell[i]));
        ++i;
    }
    // Blanks at the ends of the cell go.
    while (!runs.empty() && isBlankCell(runs.front().text)) runs.erase(runs.begin());
    while (!runs.empty() && isBlankCell(runs.back().text)) runs.pop_back();
    if (!runs.empty()) {
        runs.front().text.erase(0, runs.front().text.find_first_not_of(' '));
        runs.back().text.erase(runs.back().text.find_last_not_of(' ') + 1);
    }
    return runs;
}

// "1.234,56" or "-0,5" or "15" the report's way: the plain decimal value
// ("1234.56"), its decimals and whether it grouped thousands.
bool readReportNumber(std::string_view text, SheetCell& cell) {
    std::string value;
    if (!text.empty() && text.front() == '-') {
        value += '-';
        text.remove_prefix(1);
    }
    const std::size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    const std::string_view fraction = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (whole.empty() || (comma != std::string_view::npos && fraction.empty())) return false;
    if (!std::all_of(fraction.begin(), fraction.end(), isDigit)) return false;
    // Thousands groups: one to three digits first, then groups of three.
    std::size_t group = 0;
    bool grouped = false;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] == '.') {
            if (group == 0 || (grouped && group != 3) || (!grouped && group > 3)) return false;
            grouped = true;
            group = 0;
            continue;
        }
        if (!isDigit(whole[i])) return false;
        value += whole[i];
        ++group;
    }
    if (group == 0 || (grouped && group != 3)) return false;
    if (!fraction.empty()) value += "." + std::string(fraction);
    cell.value = value;
    cell.decimals = static_cast<int>(fraction.size());
    cell.grouped = grouped;
    return true;
}

// A date "dd/mm/aaaa" that the calendar has; any other text (a cost date
// typed as "31/02/2020") stays text.
bool readReportDate(std::string_view text, SheetCell& cell) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
    if (!typedCalendarDate(text.substr(0, 2), text.substr(3, 2), text.substr(6, 4))) return false;
    cell.value = std::string(text.substr(6, 4)) + "-" + std::string(text.substr(3, 2)) + "-" +
                 std::string(text.substr(0, 2));
    return true;
}

// A value the report writes with a prefix or suffix: "=R$102,51",
// "R$1.234,56", "X1,141700", "0,5900%".
bool readReportAmount(std::string_view text, SheetCell& cell) {
    text = trimmedSpaces(text);
    if (!text.empty() && text.front() == '=') text = trimmedSpaces(text.substr(1));
    if (text.substr(0, 2) == "R$") {
        text = trimmedSpaces(text.substr(2));
    } else if (text.size() > 1 && (text.front() == 'X' || text.front() == 'x') &&
               (isDigit(text[1]) || text[1] == '-' || text[1] == ' ')) {
        text = trimmedSpaces(text.substr(1));
    } else if (!text.empty() && text.back() == '%') {
        cell.kind = SheetCellKind::Percent;
        return readReportNumber(trimmedSpaces(text.substr(0, text.size() - 1)), cell);
    }
    cell.kind = SheetCellKind::Number;
    return readReportNumber(text, cell);
}

// A number the report writes bare ("1.234,56", "1,025100"), bold or not.
std::optional<SheetCell> numberCell(std::string_view text, bool bold) {
    SheetCell cell;
    cell.kind = SheetCellKind::Number;
    cell.bold = bold;
    if (!readReportNumber(trimmedSpaces(text), cell)) return std::nullopt;
    return cell;
}

// The first cell of an installment line of a statement with one line per
// installment holds the bold description, the date, the bold currency and
// amount as entered, then the factor: " X 1,025100", " X1,0251" (a
// multiplier), " :2,75 X 0,0001" (the currency index at the date and at the
// target), " X 1", or nothing at face value. These parts go to cells 0 to 4
// (description, date, amount, factor or the two indexes), as a
// month-by-month statement has its description, date and amount; nothing
// when the cell is not such a line, and it then stays as it is.
std::optional<std::vector<SheetCell>> installmentParts(const SheetCell& first) {
    const std::vector<TextRun>& runs = first.runs;
    std::size_t at = 0;
    std::vector<SheetCell> parts;
    // The description: bold, absent when the installment has none.
    parts.push_back(at < runs.size() && runs[at].bold ? textCell(std::string(trimmedSpaces(runs[at++].text)), true)
                                                      : SheetCell{});
    SheetCell date;
    date.kind = SheetCellKind::Date;
    if (at >= runs.size() || runs[at].bold || !readReportDate(trimmedSpaces(runs[at++].text), date))
        return std::nullopt;
    parts.push_back(date);
    // "R$ 1.000,00" is a number as the report's other amounts in reais are;
    // an amount in an older currency ("Cr$ 10.000,00") stays text with its
    // currency, so no column of numbers mixes currencies.
    if (at >= runs.size() || !runs[at].bold) return std::nullopt;
    const std::string_view money = trimmedSpaces(runs[at++].text);
    const std::size_t space = money.rfind(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const auto amount = numberCell(money.substr(space + 1), true);
    if (!amount) return std::nullopt;
    parts.push_back(trimmedSpaces(money.substr(0, space)) == "R$" ? *amount : textCell(std::string(money), true));
    // A regime's installment names the regime after a dash; its factors are
    // on the segment lines below, one per segment.
    if (at + 1 == runs.size() && !runs[at].bold && trimmedSpaces(runs[at].text).substr(0, 2) == "- ") {
        if (parts[0].kind == SheetCellKind::Empty) return std::nullopt;
        parts[0].runs.push_back({" " + std::string(trimmedSpaces(runs[at].text)), false});
        parts[0].value = plainText(parts[0]);
        parts[0].bold = false;
        parts.resize(kAmountColumn);
        return parts;
    }
    if (at < runs.size()) {
        if (runs[at].bold) return std::nullopt;
        const std::string_view factor = trimmedSpaces(runs[at++].text);
        if (!factor.empty() && factor.front() == ':') {
            const std::size_t times = factor.find(" X ");
            if (times == std::string_view::npos) return std::nullopt;
            const auto atDate = numberCell(factor.substr(1, times - 1), false);
            const auto atTarget = numberCell(factor.substr(times + 3), false);
            if (!atDate || !atTarget) return std::nullopt;
            parts.push_back(*atDate);
            parts.push_back(*atTarget);
        } else {
            if (factor.empty() || factor.front() != 'X') return std::nullopt;
            const auto read = numberCell(factor.substr(1), false);
            if (!read) return std::nullopt;
            parts.push_back(*read);
        }
    }
    if (at != runs.size()) return std::nullopt;
    parts.resize(kAmountColumn);
    return parts;
}

// The interest line of an installment under a regime, "Juros (<rates>)
// sobre o valor corrigido: 12,3456%", bold: its description in cell 0 and
// its percentage in cell 3.
std::optional<std::vector<SheetCell>> regimeInterestParts(const SheetCell& first) {
    constexpr std::string_view kLead = "Juros (", kOn = ") sobre o valor corrigido: ";
    if (!first.bold || first.kind != SheetCellKind::Text) return std::nullopt;
    const std::string text = plainText(first);
    const std::size_t on = text.rfind(kOn);
    if (text.substr(0, kLead.size()) != kLead || on == std::string::npos) return std::nullopt;
    SheetCell percent;
    if (!readReportAmount(std::string_view(text).substr(on + kOn.size()), percent) ||
        percent.kind != SheetCellKind::Percent)
        return std::nullopt;
    std::vector<SheetCell> parts(kAmountColumn);
    parts[0] = textCell(text.substr(0, on + kOn.size() - 2), true);
    parts[3] = percent;
    return parts;
}

// A statement row whose first cell is an installment line and whose other
// cells but the amount are empty gets the line's parts in their own cells.
void splitInstallmentLine(std::vector<SheetCell>& row) {
    if (row.size() != kStatementColumns || row[0].kind != SheetCellKind::Text) return;
    for (int column = 1; column < kAmountColumn; ++column)
        if (row[static_cast<std::size_t>(column)].kind != SheetCellKind::Empty) return;
    auto parts = installmentParts(row[0]);
    if (!parts) parts = regimeInterestParts(row[0]);
    if (!parts) return;
    std::copy(parts->begin(), parts->end(), row.begin());
}

// How a grid's rows are cleaned beyond their cells: a statement's
// installment lines split into their parts, and its closing total named
// anew (`closingTotal` not empty).
struct RowCleaning {
    bool splitsInstallments = false;
    std::string target;        // the target date "dd/mm/aaaa" of the closing total
    std::string closingTotal;  // the label the closing total gets in the sheet
    // A statement with payments or the art. 523 fine: the row of its last
    // "Saldo em" heading, the balance at the target; -1 for other statements.
    int targetBalanceRow = -1;
};

// ---------------------------------------------------------------------------
// A statement with payments or the art. 523 fine writes every text in cell 0
// and every amount in cell 6: the balance line by line at each payment date,
// the payment and the balance after it, the art. 523 line, then the balance
// at the target with the subtotal, the fees, the art. 523 fine and fees and
// the total. In the sheet its lines get the columns the other statements
// have: description, date, amount as of its date, factor or percentage, and
// in "Valor atualizado" only what makes up the total at the target. What
// each payment date shows (the lines there, the balance, the payment,
// negative, the balance after it) and the art. 523 base go to "Valor na
// data", so the column of updated values adds up to the total.

constexpr std::size_t kAtDateColumn = 4;
constexpr std::size_t kClosingLabelColumn = 5;

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

std::optional<SheetCell> dateCellOf(std::string_view text) {
    SheetCell cell;
    cell.kind = SheetCellKind::Date;
    if (!readReportDate(text, cell)) return std::nullopt;
    return cell;
}

// "Saldo em dd/mm/aaaa": the heading of a balance.
std::optional<std::string> balanceHeadingDate(std::string_view cell) {
    constexpr std::string_view kOpen = "<b>Saldo em ", kClose = "</b>";
    if (!startsWith(cell, kOpen) || !endsWith(cell, kClose) || cell.size() != kOpen.size() + 10 + kClose.size())
        return std::nullopt;
    const std::string_view date = cell.substr(kOpen.size(), 10);
    if (!dateCellOf(date)) return std::nullopt;
    return std::string(date);
}

// The row of the last balance heading at the target, when the statement is
// one with payments or the art. 523 fine (its closing label in cell 0, no
// label in cell 5; a statement readied for the report has "&nbsp;" in its
// empty cells); -1 otherwise.
int targetBalanceRow(const TextGrid& smes, const std::string& target) {
    const int last = smes.rowCount() - 1;
    const auto shows = [&](int column) {
        return cleanStatementCell(smes.cell(column, last)).kind != SheetCellKind::Empty;
    };
    if (last < 0 || !shows(0) || shows(static_cast<int>(kClosingLabelColumn))) return -1;
    for (int row = last; row >= 0; --row)
        if (balanceHeadingDate(smes.cell(0, row)) == target) return row;
    return -1;
}

SheetCell negated(SheetCell cell) {
    if (cell.kind != SheetCellKind::Number) return cell;
    cell.value = cell.value.front() == '-' ? cell.value.substr(1) : "-" + cell.value;
    return cell;
}

// "<description>[ dd/mm/aaaa]": the description (without a last " em") and
// the date, as a description cell bold as the line's first stretch.
std::pair<SheetCell, SheetCell> describedDate(std::string_view label, bool bold) {
    SheetCell date;
    if (auto only = dateCellOf(label)) return {SheetCell{}, *only};  // an installment without description
    if (label.size() > 11 && label[label.size() - 11] == ' ') {
        if (auto read = dateCellOf(label.substr(label.size() - 10))) {
            date = *read;
            label.remove_suffix(11);
            if (endsWith(label, " em")) label.remove_suffix(3);
        }
    }
    return {textCell(std::string(trimmedSpaces(label)), bold), date};
}

// "<label>: <amount> corrigido até dd/mm/aaaa (X <factor>)" (or corrigida,
// corrigidos), "<label>: <amount> sem correção": a line of a balance, its
// parts in cells 0 to 3.
std::optional<std::vector<SheetCell>> balanceLineParts(std::string_view text, bool bold) {
    SheetCell factor;
    if (endsWith(text, " sem correção")) {
        text.remove_suffix(std::string_view(" sem correção").size());
    } else {
        const std::size_t times = text.rfind(" (X ");
        if (times == std::string_view::npos || !endsWith(text, ")")) return std::nullopt;
        const auto read = numberCell(text.substr(times + 4, text.size() - times - 5), false);
        if (!read) return std::nullopt;
        factor = *read;
        text = text.substr(0, times);
        constexpr std::string_view kUntil = " até ";
        if (text.size() < kUntil.size() + 10 || !dateCellOf(text.substr(text.size() - 10)) ||
            !endsWith(text.substr(0, text.size() - 10), kUntil))
            return std::nullopt;
        text.remove_suffix(kUntil.size() + 10);
        const std::size_t word = text.rfind(' ');
        if (word == std::string_view::npos || !startsWith(text.substr(word + 1), "corrigid")) return std::nullopt;
        text = text.substr(0, word);
    }
    const std::size_t colon = text.rfind(": ");
    if (colon == std::string_view::npos) return std::nullopt;
    const auto amount = numberCell(text.substr(colon + 2), false);
    if (!amount) return std::nullopt;
    auto [description, date] = describedDate(text.substr(0, colon), bold);
    return std::vector<SheetCell>{description, date, *amount, factor};
}

// One row of a statement with payments, placed as the comment above says;
// `atTarget` when the row is part of the balance at the target or after it.
void placePaymentsRow(SheetRow& row, bool atTarget) {
    // Headings and notes, without an amount, stay as they are.
    if (row.size() != kStatementColumns || row[0].kind != SheetCellKind::Text ||
        row[kAmountColumn].kind != SheetCellKind::Number)
        return;
    for (std::size_t c = 1; c < kAmountColumn; ++c)
        if (row[c].kind != SheetCellKind::Empty) return;
    const std::string text = plainText(row[0]);
    const bool firstBold = !row[0].runs.empty() && row[0].runs.front().bold;
    const SheetCell amount = row[kAmountColumn];
    SheetRow out(kStatementColumns);
    auto put = [&](std::size_t column, SheetCell cell) { out[column] = std::move(cell); };
    const std::size_t valueColumn = atTarget ? kAmountColumn : kAtDateColumn;

    if (auto parts = balanceLineParts(text, firstBold)) {
        // A credit is written as a positive amount and a negative value: the
        // amount takes the value's sign.
        const auto negative = [](const SheetCell& cell) { return !cell.value.empty() && cell.value.front() == '-'; };
        const bool credit = negative(amount) != negative((*parts)[2]);
        put(0, (*parts)[0]);
        put(1, (*parts)[1]);
        put(2, credit ? negated((*parts)[2]) : (*parts)[2]);
        put(3, (*parts)[3]);
        put(valueColumn, amount);
    } else if (startsWith(text, "Juros de ") && endsWith(text, "%)")) {
        // "Juros de dd/mm/aaaa a dd/mm/aaaa (p%)"
        const std::size_t open = text.rfind(" (");
        SheetCell percent;
        if (!readReportAmount(text.substr(open + 2, text.size() - open - 3), percent) ||
            percent.kind != SheetCellKind::Percent)
            return;
        put(0, textCell(text.substr(0, open), firstBold));
        put(3, percent);
        put(valueColumn, amount);
    } else if (startsWith(text, "Pagamento em ") && text.size() > 24 && text.substr(23, 2) == ": ") {
        // "Pagamento em dd/mm/aaaa: <amount> — imputado ...": the payment
        // is negative, dated, its imputation in its description.
        const auto date = dateCellOf(std::string_view(text).substr(13, 10));
        const std::size_t dash = text.find(" — ");
        if (!date || dash == std::string::npos) return;
        put(0, textCell("Pagamento: " + text.substr(dash + std::string_view(" — ").size()), firstBold));
        put(1, *date);
        put(2, negated(amount));
        put(kAtDateColumn, negated(amount));
    } else if (text == "Subtotal:" || startsWith(text, "Honorários de: ") || text == "Honorários:" ||
               startsWith(text, "Multa do art. 523, §1º") || startsWith(text, "Honorários do art. 523, §1º") ||
               (startsWith(text, "TOTAL (") && endsWith(text, ") ="))) {
        // The closing lines: their labels where the other statements have them.
        put(kClosingLabelColumn, row[0]);
        put(kAmountColumn, amount);
    } else {
        // A balance at a payment date or at the deadline, the balance after
        // a payment, the art. 523 line and its base, a credit applied or the
        // credit left at the target: the text, its date, the amount at it.
        put(0, row[0]);
        for (std::string_view lead : {"Saldo devedor em ", "Art. 523 do CPC: prazo em ", "Saldo credor do devedor em "})
            if (startsWith(text, lead))
                if (auto date = dateCellOf(std::string_view(text).substr(lead.size(), 10))) put(1, *date);
        put(kAtDateColumn, amount);
    }
    row = std::move(out);
}

// With court costs the costs sheet ends with the calculation's total
// "TOTAL (dd/mm/aaaa) =", costs and what the costs step charges on top
// included, while the report labels the statement's last line, the amount
// before all that, "TOTAL (dd/mm/aaaa):" too (or "Subtotal:", like the
// installments' subtotal above it). The report stays as it is; the sheet
// names that line for what it is, the same in both methods.
RowCleaning statementCleaning(const CalculationRequestCommon& request) {
    RowCleaning cleaning{true, request.Datafinal, {}, targetBalanceRow(request.Smes, request.Datafinal)};
    if (request.CCustas) cleaning.closingTotal = "Total do demonstrativo, antes das custas (" + request.Datafinal + "):";
    return cleaning;
}

// The statement's closing total in the label column of the last row gets
// the cleaning's label: "TOTAL (dd/mm/aaaa):" (or "TOTAL(", as the previous
// method writes it when nothing but the correction is charged), or the
// "Subtotal:" the current method's statement with one line per installment
// ends with when there are costs.
void renameClosingTotal(SheetRow& row, const RowCleaning& cleaning) {
    constexpr std::size_t kLabelColumn = kAmountColumn - 1;
    if (row.size() <= kLabelColumn || row[kLabelColumn].kind != SheetCellKind::Text) return;
    const std::string label = plainText(row[kLabelColumn]);
    for (const std::string& closing :
         {totalLabel(cleaning.target, true), totalLabel(cleaning.target, false), std::string(kSubtotalLabel)}) {
        if (label == plainText(cleanStatementCell(closing))) {
            row[kLabelColumn] = textCell(cleaning.closingTotal, true);
            return;
        }
    }
}

// Cleans every row of a grid and hands it on, cleaned as `cleaning` asks.
void forEachRow(const TextGrid& grid, int columns, const RowCleaning& cleaning, const RowSink& sink) {
    SheetRow cells;
    for (int row = 0; row < grid.rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < columns; ++column) cells.push_back(cleanStatementCell(grid.cell(column, row)));
        if (cleaning.targetBalanceRow >= 0)
            placePaymentsRow(cells, row >= cleaning.targetBalanceRow);
        else if (cleaning.splitsInstallments)
            splitInstallmentLine(cells);
        if (!cleaning.closingTotal.empty() && row == grid.rowCount() - 1) renameClosingTotal(cells, cleaning);
        sink(cells);
    }
}

constexpr const char* kFactorTitle = "Fator / Percentual";

// The titles of a sheet's columns by what they hold: fixed ones for the
// description, date, amount and corrected amount; a factor column is
// titled only when some row holds a number or a percentage there.
struct SheetLayout {
    std::vector<const char*> fixed;     // by column; nullptr for a factor column
};

const SheetLayout kStatementLayout{{"Descrição", "Data", "Valor", nullptr, nullptr, "", "Valor atualizado"}};
const SheetLayout kPaymentsLayout{{"Descrição", "Data", "Valor", nullptr, "Valor na data", "", "Valor atualizado"}};
const SheetLayout kCostsLayout{{"Descrição", "Data", "", "Valor", nullptr, "Valor atualizado"}};

SheetRow headerRow(const SheetLayout& layout, int columns, const std::vector<bool>& numeric) {
    SheetRow header;
    for (int c = 0; c < columns; ++c) {
        const auto at = static_cast<std::size_t>(c);
        const char* title = at < layout.fixed.size() ? layout.fixed[at] : "";
        if (title == nullptr) title = numeric[at] ? kFactorTitle : "";
        header.push_back(textCell(title, true));
    }
    return header;
}

// A sheet of a grid under its title row. The titles need one look at every
// row (until every factor column is seen to hold a number); they are worked
// out once however often the rows are handed over.
SheetSource gridSource(std::string name, const TextGrid& grid, int columns, RowCleaning cleaning,
                       const SheetLayout& layout) {
    auto header = std::make_shared<std::optional<SheetRow>>();
    return {std::move(name), [&grid, columns, cleaning = std::move(cleaning), &layout, header](const RowSink& sink) {
                if (!header->has_value()) {
                    std::vector<bool> numeric(static_cast<std::size_t>(columns), false);
                    std::size_t open = 0;
                    for (std::size_t c = 0; c < numeric.size(); ++c)
                        if (c < layout.fixed.size() && layout.fixed[c] == nullptr) ++open;
                    forEachRow(grid, columns, cleaning, [&](const SheetRow& row) {
                        if (open == 0) return;
                        for (std::size_t c = 0; c < row.size() && c < layout.fixed.size(); ++c) {
                            const bool holdsNumber =
                                row[c].kind == SheetCellKind::Number || row[c].kind == SheetCellKind::Percent;
                            if (layout.fixed[c] == nullptr && holdsNumber && !numeric[c]) {
                                numeric[c] = true;
                                --open;
                            }
                        }
                    });
                    *header = headerRow(layout, columns, numeric);
                }
                sink(**header);
                forEachRow(grid, columns, cleaning, sink);
            }};
}

}  // namespace

SheetCell cleanStatementCell(std::string_view reportCell) {
    SheetCell cell;
    cell.runs = runsOf(reportCell);
    if (cell.runs.empty()) {
        cell.runs.clear();
        return cell;
    }
    cell.bold = std::all_of(cell.runs.begin(), cell.runs.end(),
                            [](const TextRun& run) { return run.bold || isBlankCell(run.text); });
    const std::string text = plainText(cell);
    SheetCell read = cell;
    read.runs.clear();
    if (readReportAmount(text, read)) return read;
    read.kind = SheetCellKind::Date;
    if (readReportDate(text, read)) return read;
    cell.kind = SheetCellKind::Text;
    cell.value = text;
    return cell;
}

std::vector<SheetSource> statementSources(const CalculationRequestCommon& request) {
    std::vector<SheetSource> sources;
    RowCleaning cleaning = statementCleaning(request);
    const SheetLayout& layout = cleaning.targetBalanceRow >= 0 ? kPaymentsLayout : kStatementLayout;
    sources.push_back(gridSource("Demonstrativo", request.Smes, kStatementColumns, std::move(cleaning), layout));
    if (request.CCustas)
        sources.push_back(gridSource("Custas", request.PlanilhaCustas, request.PlanilhaCustas.colCount(),
                                     RowCleaning{}, kCostsLayout));
    return sources;
}

std::vector<Sheet> statementSheets(const CalculationRequestCommon& request) {
    std::vector<Sheet> sheets;
    for (const SheetSource& source : statementSources(request)) {
        Sheet& sheet = sheets.emplace_back(Sheet{source.name, {}});
        source.rows([&sheet](const SheetRow& row) { sheet.rows.push_back(row); });
    }
    return sheets;
}

std::optional<StatementFormat> statementFormatOf(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (extension == ".ods") return StatementFormat::Ods;
    if (extension == ".csv") return StatementFormat::Csv;
    if (extension == ".tsv") return StatementFormat::Tsv;
    return std::nullopt;
}

std::string unknownStatementFormatMessage(const std::filesystem::path& file) {
    return "Formato de demonstrativo desconhecido: " + platform::utf8FromPath(file) + ". Use .ods, .csv ou .tsv";
}

void writeStatement(const CalculationRequestCommon& request, StatementFormat format, const ByteSink& sink) {
    const std::vector<SheetSource> sources = statementSources(request);
    if (format == StatementFormat::Ods)
        writeOds(sources, sink);
    else
        writeDelimited(sources, format, sink);
}

}  // namespace revalor
