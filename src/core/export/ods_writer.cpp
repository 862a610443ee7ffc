/*
 * Builds a zip archive whose content.xml holds the sheets as OpenDocument tables. Each sheet's
 * rows are walked twice: the first walk registers cell styles in a shared OdsStyles and measures
 * widths, the second writes the cells and looks the same styles up again. The style definitions
 * are written between the two walks, so the sources must deliver the same rows both times. Text is
 * escaped on the way, and the document goes to the zip entry in pieces.
 */
#include "core/export/ods_writer.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/io/zip_writer.h"

namespace revalor {
namespace {

std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // The cast matters where char is signed: the bytes of a UTF-8 accented letter would be
            // negative there, compare below 0x20 and be dropped.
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
    // Without a point, find gives npos and substr takes the whole string, so an integer has an
    // empty fraction and gets no comma.
    const std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    std::string out = negative ? "-" : "";
    // A dot goes before each digit that has a multiple of three digits left, itself included:
    // "1234567" gets dots at i = 1 (six left) and i = 4 (three left), giving "1.234.567". The sign
    // was taken off first so that it does not count as a digit. The fraction is copied as it
    // stands, neither padded nor rounded to cell.decimals.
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
    // The point moves two places left by cutting strings, which avoids binary rounding. Padding
    // the whole part to three digits leaves at least one before the new point: "12.5" has whole
    // "012", split into "0" and "12", and gives "0.125"; "-150" gives "-1.50".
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
        // Fields that do not affect the look of a kind are set to a fixed value in the key, so
        // that cells differing only in those share one style: decimals count for numbers and
        // percentages, grouping for numbers alone.
        const auto key = std::make_tuple(static_cast<int>(cell.kind), numeric ? cell.decimals : 0,
                                         cell.kind == SheetCellKind::Number && cell.grouped, cell.bold);
        if (const auto found = cellStyles_.find(key); found != cellStyles_.end()) return found->second;
        // The name is taken before the insertion and the data style's number after it, so both
        // carry the same number: a first numeric style is "ce1" with "N1". A bold text style uses
        // up a number without a data style, so the N numbers may have gaps.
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
    // Returns the definition of how a value is displayed. The value itself stays in the cell's
    // attributes, so this affects only what the reader sees.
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

    // The map's size supplies the next style number, so entries must not be removed: a name
    // already written into xml_ could be given out again.
    std::map<std::tuple<int, int, bool, bool>, std::string> cellStyles_;
    std::string xml_;
};

// Writes the typed value as attributes for calculation and the displayed text as a paragraph. An
// empty cell closes its own tag and returns; the other kinds leave the paragraph open for the
// shared closing line at the end.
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
            out += " office:value-type=\"date\" office:date-value=\"" + cell.value + "\"><text:p>" + dateText(cell);
            break;
        case SheetCellKind::Text:
            out += " office:value-type=\"string\"><text:p>";
            for (const TextRun& run : cell.runs) {
                // A run gets its own bold span only in a cell that is not bold as a whole, since
                // the cell style already covers that case. The style "B" is defined in the
                // document head by writeOds.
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

const char* const kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.3\"><manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>\n";

// The first pass: every style the cells use, and each sheet's width.
std::vector<std::size_t> gatherStyles(const std::vector<SheetSource>& sheets, OdsStyles& styles) {
    std::vector<std::size_t> widths;
    for (const SheetSource& sheet : sheets) {
        // Starting at one gives a sheet without rows a column count of 1 instead of 0 in its
        // column declaration.
        std::size_t columns = 1;
        sheet.rows([&](const SheetRow& row) {
            columns = std::max(columns, row.size());
            // The returned name is ignored here; the call is made to register the style.
            for (const SheetCell& cell : row) styles.cellStyle(cell);
        });
        widths.push_back(columns);
    }
    return widths;
}

}  // namespace

void writeOds(const std::vector<SheetSource>& sheets, const ByteSink& sink) {
    OdsStyles styles;
    // This must finish before styles.xml() is read below. A style first met in the second pass
    // would be named by its cell but have no definition in the document.
    const std::vector<std::size_t> widths = gatherStyles(sheets, styles);

    ZipWriter zip(sink);
    // The media type first and stored, as OpenDocument readers look for it.
    zip.add("mimetype", kOdsMime, ZipWriter::Method::Stored);
    zip.add("META-INF/manifest.xml", kManifest, ZipWriter::Method::Deflated);
    zip.beginEntry("content.xml");
    std::string piece = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content") +
                        kOdsNamespaces + "><office:automatic-styles>" +
                        "<style:style style:name=\"B\" style:family=\"text\">"
                        "<style:text-properties fo:font-weight=\"bold\"/></style:style>" +
                        styles.xml() + "</office:automatic-styles><office:body><office:spreadsheet>";
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        piece += "<table:table table:name=\"" + xmlEscaped(sheets[s].name) + "\">";
        piece += "<table:table-column table:number-columns-repeated=\"" + std::to_string(widths[s]) + "\"/>";
        sheets[s].rows([&](const SheetRow& row) {
            piece += "<table:table-row>";
            // A table row in OpenDocument needs at least one cell, so an empty row is given a
            // blank one.
            if (row.empty()) piece += "<table:table-cell/>";
            for (const SheetCell& cell : row) appendOdsCell(piece, cell, styles);
            piece += "</table:table-row>";
            // Handing on the text between rows keeps the buffer near kExportPiece bytes plus one
            // row, however long the sheet is.
            if (piece.size() >= kExportPiece) {
                zip.write(piece);
                piece.clear();
            }
        });
        piece += "</table:table>";
    }
    piece += "</office:spreadsheet></office:body></office:document-content>\n";
    // The closing tags were just added, so there is always a last piece to write. The entry has to
    // be ended before the archive is finished.
    zip.write(piece);
    zip.endEntry();
    zip.finish();
}

std::string statementOds(const std::vector<Sheet>& sheets) {
    std::string out;
    writeOds(sourcesOf(sheets), [&out](std::string_view piece) { out += piece; });
    return out;
}

}  // namespace revalor
