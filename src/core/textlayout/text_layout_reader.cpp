/*
 * Turns the lines of a text-layout file into a previous-method request. Abrir2 reads the file,
 * refuses an unknown first line, lets copiax fill the request, checks the typed numbers and then
 * loads the two memos. copiax pulls each value through one LineReader, whose position is the sole
 * link between a line and its field, so the sequence of read calls is itself the format: a call
 * added, dropped or moved shifts what follows. Optional blocks hang on whether their count line
 * holds a digit.
 */
#include "core/textlayout/text_layout_reader.h"

#include <string_view>

#include "core/files/row_text.h"
#include "core/io/files.h"
#include "core/io/platform.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/wizard/header_footer.h"
#include "core/wizard/typed_numbers.h"

namespace revalor {
namespace {

// Walks the lines in order; every value and every row takes one line.
class LineReader {
public:
    explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}

    const std::string& next() {
        if (next_ >= lines_.size()) failMissing(next_);
        return lines_[next_++];
    }
    std::size_t remaining() const { return lines_.size() - next_; }
    std::size_t position() const { return next_; }

    [[noreturn]] static void failMissing(std::size_t index) {
        throw UserError("Arquivo de cálculo incompleto: falta a linha " + std::to_string(index + 1));
    }

private:
    // Held by reference, and next() returns references into it, so the caller's vector must
    // outlive the reader and stay unchanged.
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

// The match is exact: "True" or an empty line gives false.
void readFlag(LineReader& in, bool& flag) { flag = in.next() == "true"; }

// An option of a two-option group: choosing it releases the other one.
void readOption(LineReader& in, bool& option, bool& other) {
    // A false line leaves the partner alone, so two false lines clear both options. With two true
    // lines the later one wins, as it releases the earlier.
    option = in.next() == "true";
    if (option) other = false;
}

void readText(LineReader& in, std::string& text) { text = in.next(); }

// A count line and its rows. The count is checked against what the file
// still holds before the table changes, so that a corrupt count never
// reserves anything.
void readTable(LineReader& in, const std::string& countLine, TextGrid& table) {
    // The count includes the header row: "4" announces three row lines, while "0" or "-2" is
    // raised to 1 and takes none.
    const int count = std::max(StrToInt(countLine), 1);
    const auto rows = static_cast<std::size_t>(count - 1);
    if (rows > in.remaining()) LineReader::failMissing(in.position() + in.remaining());
    table.setRowCount(count);
    for (int r = 1; r < count; ++r) setRowText(table, r, in.next());
}

// The period rates travel inside the period table: row 1 is period 1 when
// its initial date is filled, row 2 is period 2 when the table has exactly
// three rows.
void takePeriods(const TextGrid& table, std::string& ini1, std::string& fim1, std::string& rate1, std::string& ini2,
                 std::string& fim2, std::string& rate2) {
    // Without a digit in the date, the three fields of period 1 keep their earlier values.
    if (checkinteiro(table.cell(0, 1))) {
        ini1 = table.cell(0, 1);
        fim1 = table.cell(1, 1);
        rate1 = table.cell(2, 1);
    }
    // Three rows are the header and two periods; a table of two rows, or of four or more, leaves
    // period 2 untouched.
    if (table.rowCount() == 3) {
        ini2 = table.cell(0, 2);
        fim2 = table.cell(1, 2);
        rate2 = table.cell(2, 2);
    }
}

void readCompensatoryOptions(LineReader& in, PreviousMethodRequest& r, TextLayout layout) {
    readFlag(in, r.Cproratacomp);
    readFlag(in, r.CJurosVencimentocomp);
    readFlag(in, r.CPeriodocomp);
    readFlag(in, r.CAplicajurcomp);
    // The two groups are interleaved in the file, so the options of a pair stand two lines apart
    // and each call must name its own partner.
    readOption(in, r.jurossimplescomp, r.Juroscompostoscomp);
    readOption(in, r.jurossimples, r.juroscompostos);
    readOption(in, r.Juroscompostoscomp, r.jurossimplescomp);
    readOption(in, r.juroscompostos, r.jurossimples);
    // V1 has no such line; reading one there would shift the flags after it.
    if (layout == TextLayout::V2) readFlag(in, r.Ccalprorata);
    readFlag(in, r.CAplcajursatual);
    readFlag(in, r.CAplcajursatualcomp);
    if (layout == TextLayout::V2) {
        readFlag(in, r.Cmulta475);
        readFlag(in, r.Cdataunicajur);
        readFlag(in, r.C475JSH);
    }
}

void loadWhenPresent(const std::filesystem::path& file, std::vector<std::string>& lines) {
    if (fileExists(file)) lines = readTextLines(file);
}

}  // namespace

TextLayout textLayoutOf(const std::vector<std::string>& lines) {
    if (lines.empty()) return TextLayout::None;
    if (lines.front() == kTextLayoutV1) return TextLayout::V1;
    if (lines.front() == kTextLayoutV2) return TextLayout::V2;
    return TextLayout::None;
}

TextLayout copiax(const std::vector<std::string>& lines, PreviousMethodRequest& r) {
    const TextLayout layout = textLayoutOf(lines);
    if (layout == TextLayout::None) return layout;
    LineReader in(lines);
    in.next();  // the layout line

    readText(in, r.Cindices);
    readText(in, r.Datafinal);
    readFlag(in, r.Cmesames);
    readTable(in, in.next(), r.SValores);
    readTable(in, in.next(), r.STJuros);
    takePeriods(r.STJuros, r.Dateini1, r.Datefinal1, r.juros1, r.Dateini2, r.Datefinal2, r.juros2);

    readFlag(in, r.Cprorata);
    readFlag(in, r.CJurosVencimento);
    readFlag(in, r.CPeriodo);
    readFlag(in, r.Chonrarios);
    readOption(in, r.Rhonopredefinido, r.Rhonoporcentagen);
    readOption(in, r.Rhonoporcentagen, r.Rhonopredefinido);
    readText(in, r.Ehonorarios);
    readFlag(in, r.Cmultas);
    readFlag(in, r.Cmultassobrejuros);
    readText(in, r.Emulta);
    readFlag(in, r.CAplicajur);
    readFlag(in, r.CGrades);
    readFlag(in, r.CCustas);
    readFlag(in, r.CIndiceN);

    // Court costs and compensatory interest: a count line without a digit
    // means the block is not in the file.
    const std::string& costs = in.next();
    if (checkinteiro(costs)) readTable(in, costs, r.SCustas);

    // These two lines follow the costs block whether or not it held a table.
    if (layout == TextLayout::V2) {
        readText(in, r.Mselicini);
        readText(in, r.Mselicfim);
    }

    const std::string& compensatory = in.next();
    // A count of "1" has a digit, so the option lines are still read after an empty table. Without
    // a digit the reading ends here and the compensatory fields stay as they were.
    if (checkinteiro(compensatory)) {
        readTable(in, compensatory, r.STJuroscomp);
        takePeriods(r.STJuroscomp, r.Dateini1comp, r.Datefinal1comp, r.Juros1comp, r.Dateini2comp, r.Datefinal2comp,
                    r.Juros2comp);
        readCompensatoryOptions(in, r, layout);
    }
    return layout;
}

TextLayout Abrir2(const std::filesystem::path& file, const std::filesystem::path& dataFolder,
                  PreviousMethodRequest& request) {
    const std::vector<std::string> lines = readTextLines(file);
    // Tested before copiax, which would merely return None and let the opening go on.
    if (textLayoutOf(lines) == TextLayout::None)
        throw UserError("O arquivo " + platform::utf8FromPath(file.filename()) + " não é um arquivo de cálculo");
    const TextLayout layout = copiax(lines, request);
    checkTypedNumbers(request);
    loadWhenPresent(dataFolder / kHeaderFile, request.Memo1);
    loadWhenPresent(dataFolder / kFooterFile, request.Memo2);
    return layout;
}

}  // namespace revalor
