#include "core/export/statement_export.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "core/statement/closing_lines.h"
#include "core/statement/statement_cells.h"
#include "core/text/codec.h"
#include "core/text/dates.h"

namespace revalor {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmedSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F).
bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// The character an entity stands for; the entity itself when unknown.
std::string entityText(std::string_view entity) {
    static const std::map<std::string_view, std::string_view> kNamed = {
        {"nbsp", " "}, {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    if (const auto found = kNamed.find(entity); found != kNamed.end()) return std::string(found->second);
    if (entity.size() > 1 && entity[0] == '#' && std::all_of(entity.begin() + 1, entity.end(), isDigit) &&
        entity.size() < 8) {
        const auto code = static_cast<char32_t>(std::stoul(std::string(entity.substr(1))));
        // A no-break space is a space; a control character becomes one too.
        if (code == 0xA0 || isControl(code)) return " ";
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
        const auto byte = static_cast<unsigned char>(cell[i]);
        if (byte == 0xC2 && i + 1 < cell.size() && isControl(static_cast<unsigned char>(cell[i + 1]))) {
            add(" ");
            i += 2;
            continue;
        }
        add(byte < 0x20 || byte == 0x7F ? " " : std::string(1, cell[i]));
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

// A statement row whose first cell is an installment line and whose other
// cells but the amount are empty gets the line's parts in their own cells.
void splitInstallmentLine(std::vector<SheetCell>& row) {
    if (row.size() != kStatementColumns || row[0].kind != SheetCellKind::Text) return;
    for (int column = 1; column < kAmountColumn; ++column)
        if (row[static_cast<std::size_t>(column)].kind != SheetCellKind::Empty) return;
    const auto parts = installmentParts(row[0]);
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
};

// With court costs the costs sheet ends with the calculation's total
// "TOTAL (dd/mm/aaaa) =", costs and what the costs step charges on top
// included, while the report labels the statement's last line, the amount
// before all that, "TOTAL (dd/mm/aaaa):" too (or "Subtotal:", like the
// installments' subtotal above it). The report stays as it is; the sheet
// names that line for what it is, the same in both methods.
RowCleaning statementCleaning(const CalculationRequestCommon& request) {
    RowCleaning cleaning{true, request.Datafinal, {}};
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
        if (cleaning.splitsInstallments) splitInstallmentLine(cells);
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
    sources.push_back(
        gridSource("Demonstrativo", request.Smes, kStatementColumns, statementCleaning(request), kStatementLayout));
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
    return "Formato de demonstrativo desconhecido: " + file.string() + ". Use .ods, .csv ou .tsv";
}

void writeStatement(const CalculationRequestCommon& request, StatementFormat format, const ByteSink& sink) {
    const std::vector<SheetSource> sources = statementSources(request);
    if (format == StatementFormat::Ods)
        writeOds(sources, sink);
    else
        writeDelimited(sources, format, sink);
}

}  // namespace revalor
