#include "core/export/statement_export.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/io/zip_writer.h"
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

// The character an entity stands for; the entity itself when unknown.
std::string entityText(std::string_view entity) {
    static const std::map<std::string_view, std::string_view> kNamed = {
        {"nbsp", " "}, {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    if (const auto found = kNamed.find(entity); found != kNamed.end()) return std::string(found->second);
    if (entity.size() > 1 && entity[0] == '#' && std::all_of(entity.begin() + 1, entity.end(), isDigit) &&
        entity.size() < 8) {
        const auto code = static_cast<char32_t>(std::stoul(std::string(entity.substr(1))));
        // A no-break space is a space; a control character (a line break or
        // a TAB would split a row of the delimited files) becomes one too.
        if (code == 0xA0 || code < 0x20) return " ";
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
            if (end != std::string_view::npos && end - i <= 8) {
                add(entityText(cell.substr(i + 1, end - i - 1)));
                i = end + 1;
                continue;
            }
        }
        add(std::string(1, cell[i] == '\t' || cell[i] == '\n' || cell[i] == '\r' ? ' ' : cell[i]));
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

SheetCell textCell(std::string text, bool bold) {
    SheetCell cell;
    if (text.empty()) return cell;
    cell.kind = SheetCellKind::Text;
    cell.value = text;
    cell.runs = {{std::move(text), bold}};
    cell.bold = bold;
    return cell;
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

void appendRows(Sheet& sheet, const TextGrid& grid, int columns, bool splitsInstallments) {
    for (int row = 0; row < grid.rowCount(); ++row) {
        std::vector<SheetCell> cells;
        for (int column = 0; column < columns; ++column) cells.push_back(cleanStatementCell(grid.cell(column, row)));
        if (splitsInstallments) splitInstallmentLine(cells);
        sheet.rows.push_back(std::move(cells));
    }
}

// --- Delimited text ---

std::string plainText(const SheetCell& cell) {
    std::string text;
    for (const TextRun& run : cell.runs) text += run.text;
    return text;
}

std::string withDecimalComma(const std::string& value) {
    std::string out = value;
    std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

std::string delimitedCell(const SheetCell& cell, char separator) {
    switch (cell.kind) {
        case SheetCellKind::Empty: return {};
        case SheetCellKind::Number: return withDecimalComma(cell.value);
        case SheetCellKind::Percent: return withDecimalComma(cell.value) + "%";
        case SheetCellKind::Date:
            return cell.value.substr(8, 2) + "/" + cell.value.substr(5, 2) + "/" + cell.value.substr(0, 4);
        case SheetCellKind::Text: break;
    }
    std::string text = plainText(cell);
    // A text that a spreadsheet would take for a formula ("=", "+", "-",
    // "@") is written as text: descriptions come from calculation files,
    // which travel between machines.
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos)
        text.insert(text.begin(), '\'');
    if (separator == '\t') return text;  // cells hold no TAB or line break
    if (text.find_first_of(std::string("\"\n\r") + separator) == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// --- OpenDocument ---

std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // XML 1.0 has no place for the other control characters.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
        }
    }
    return out;
}

// "1234.5" shown as the report shows it: "1.234,50".
std::string shownNumber(const SheetCell& cell) {
    std::string digits = cell.value;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    const std::size_t point = digits.find('.');
    const std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    std::string out = negative ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (cell.grouped && i > 0 && (whole.size() - i) % 3 == 0) out += '.';
        out += whole[i];
    }
    if (!fraction.empty()) out += "," + fraction;
    return out;
}

// A percentage's value as the spreadsheet keeps it: the written number
// divided by 100 ("0.59" becomes "0.0059"), worked in decimal digits.
std::string hundredth(const std::string& value) {
    std::string digits = value;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.erase(0, 1);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    while (whole.size() < 3) whole.insert(0, "0");
    const std::string newWhole = whole.substr(0, whole.size() - 2);
    return (negative ? "-" : "") + newWhole + "." + whole.substr(whole.size() - 2) + fraction;
}

// Numbers and dates shown the Brazilian way whatever the reader's language.
const char* const kBrazil = " number:language=\"pt\" number:country=\"BR\"";

// The cell and data styles a spreadsheet needs, named as they are first
// used.
class OdsStyles {
public:
    // The table-cell style of a cell; empty when the cell needs none.
    std::string cellStyle(const SheetCell& cell) {
        const bool numeric = cell.kind == SheetCellKind::Number || cell.kind == SheetCellKind::Percent;
        const bool date = cell.kind == SheetCellKind::Date;
        if (!numeric && !date && !cell.bold) return {};
        const auto key = std::make_tuple(static_cast<int>(cell.kind), numeric ? cell.decimals : 0,
                                         cell.kind == SheetCellKind::Number && cell.grouped, cell.bold);
        if (const auto found = cellStyles_.find(key); found != cellStyles_.end()) return found->second;
        const std::string name = "ce" + std::to_string(cellStyles_.size() + 1);
        cellStyles_.emplace(key, name);
        std::string dataStyle;
        if (numeric || date) {
            dataStyle = "N" + std::to_string(cellStyles_.size());
            xml_ += dataStyleXml(cell, dataStyle);
        }
        xml_ += "<style:style style:name=\"" + name + "\" style:family=\"table-cell\"" +
                (dataStyle.empty() ? "" : " style:data-style-name=\"" + dataStyle + "\"") + ">";
        if (cell.bold) xml_ += "<style:text-properties fo:font-weight=\"bold\"/>";
        xml_ += "</style:style>";
        return name;
    }

    const std::string& xml() const { return xml_; }

private:
    static std::string dataStyleXml(const SheetCell& cell, const std::string& name) {
        if (cell.kind == SheetCellKind::Date)
            return "<number:date-style style:name=\"" + name + "\"" + kBrazil +
                   "><number:day number:style=\"long\"/><number:text>/</number:text>"
                   "<number:month number:style=\"long\"/><number:text>/</number:text>"
                   "<number:year number:style=\"long\"/></number:date-style>";
        const std::string decimals = std::to_string(cell.decimals);
        const std::string number = "<number:number number:decimal-places=\"" + decimals +
                                   "\" number:min-decimal-places=\"" + decimals +
                                   "\" number:min-integer-digits=\"1\"" +
                                   (cell.grouped ? " number:grouping=\"true\"" : "") + "/>";
        if (cell.kind == SheetCellKind::Percent)
            return "<number:percentage-style style:name=\"" + name + "\"" + kBrazil + ">" + number +
                   "<number:text>%</number:text></number:percentage-style>";
        return "<number:number-style style:name=\"" + name + "\"" + kBrazil + ">" + number +
               "</number:number-style>";
    }

    std::map<std::tuple<int, int, bool, bool>, std::string> cellStyles_;
    std::string xml_;
};

void appendOdsCell(std::string& out, const SheetCell& cell, OdsStyles& styles) {
    const std::string style = styles.cellStyle(cell);
    out += "<table:table-cell";
    if (!style.empty()) out += " table:style-name=\"" + style + "\"";
    switch (cell.kind) {
        case SheetCellKind::Empty: out += "/>"; return;
        case SheetCellKind::Number:
            out += " office:value-type=\"float\" office:value=\"" + cell.value + "\"><text:p>" + shownNumber(cell);
            break;
        case SheetCellKind::Percent:
            out += " office:value-type=\"percentage\" office:value=\"" + hundredth(cell.value) + "\"><text:p>" +
                   shownNumber(cell) + "%";
            break;
        case SheetCellKind::Date:
            out += " office:value-type=\"date\" office:date-value=\"" + cell.value + "\"><text:p>" +
                   delimitedCell(cell, ';');
            break;
        case SheetCellKind::Text:
            out += " office:value-type=\"string\"><text:p>";
            for (const TextRun& run : cell.runs) {
                if (run.bold && !cell.bold)
                    out += "<text:span text:style-name=\"B\">" + xmlEscaped(run.text) + "</text:span>";
                else
                    out += xmlEscaped(run.text);
            }
            break;
    }
    out += "</text:p></table:table-cell>";
}

const char* const kOdsMime = "application/vnd.oasis.opendocument.spreadsheet";

const char* const kOdsNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " office:version=\"1.3\"";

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

std::vector<Sheet> statementSheets(const CalculationRequestCommon& request) {
    std::vector<Sheet> sheets(1);
    sheets[0].name = "Demonstrativo";
    appendRows(sheets[0], request.Smes, kStatementColumns, true);
    if (request.CCustas) {
        sheets.push_back({"Custas", {}});
        appendRows(sheets[1], request.PlanilhaCustas, request.PlanilhaCustas.colCount(), false);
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

std::string statementDelimited(const std::vector<Sheet>& sheets, StatementFormat format) {
    const char separator = format == StatementFormat::Tsv ? '\t' : ';';
    std::string out = format == StatementFormat::Csv ? "\xEF\xBB\xBF" : "";
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        if (s > 0) out += '\n';
        for (const auto& row : sheets[s].rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c > 0) out += separator;
                out += delimitedCell(row[c], separator);
            }
            out += '\n';
        }
    }
    return out;
}

std::string statementOds(const std::vector<Sheet>& sheets) {
    OdsStyles styles;
    std::string body;
    for (const Sheet& sheet : sheets) {
        body += "<table:table table:name=\"" + xmlEscaped(sheet.name) + "\">";
        std::size_t columns = 1;
        for (const auto& row : sheet.rows) columns = std::max(columns, row.size());
        body += "<table:table-column table:number-columns-repeated=\"" + std::to_string(columns) + "\"/>";
        for (const auto& row : sheet.rows) {
            body += "<table:table-row>";
            if (row.empty()) body += "<table:table-cell/>";
            for (const SheetCell& cell : row) appendOdsCell(body, cell, styles);
            body += "</table:table-row>";
        }
        body += "</table:table>";
    }
    std::string content = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") +
                          kOdsNamespaces + "><office:automatic-styles>" +
                          "<style:style style:name=\"B\" style:family=\"text\">"
                          "<style:text-properties fo:font-weight=\"bold\"/></style:style>" +
                          styles.xml() + "</office:automatic-styles><office:body><office:spreadsheet>";
    content += body;
    body.clear();
    content += "</office:spreadsheet></office:body></office:document-content>\n";

    const std::string manifest = std::string(
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:"
                                     "manifest:1.0\" manifest:version=\"1.3\">"
                                     "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
                                     "manifest:media-type=\"") +
                                 kOdsMime +
                                 "\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
                                 "manifest:media-type=\"text/xml\"/></manifest:manifest>\n";
    ZipWriter zip;
    // The media type first and stored, as OpenDocument readers look for it.
    zip.add("mimetype", kOdsMime, ZipWriter::Method::Stored);
    zip.add("META-INF/manifest.xml", manifest, ZipWriter::Method::Deflated);
    zip.add("content.xml", content, ZipWriter::Method::Deflated);
    return zip.finish();
}

std::string statementFile(const std::vector<Sheet>& sheets, StatementFormat format) {
    return format == StatementFormat::Ods ? statementOds(sheets) : statementDelimited(sheets, format);
}

}  // namespace revalor
