/*
 * Checks and repairs what the user typed before a calculation is finished. Text predicates judge
 * single cells, the grid functions run them over the data rows and join the results into one
 * message, and the finish functions show that message through UserDialogs. Unreadable dates and
 * values stop the finish, late or missing lines only warn, and unmarked rows are either confirmed
 * or just reported. The Windows-1252 fitting is the one part that changes the request, in place.
 */
#include "core/wizard/finish_checks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "core/text/codec.h"
#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/wizard/grid_rules.h"

namespace revalor {
namespace {

// Both bytes are cast to unsigned char because toupper is undefined for the negative values a
// plain char takes on accented UTF-8 text.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The integer part: plain digits, or digits grouped by ".".
bool isIntegerPart(std::string_view text) { return allDigits(text) || isGroupedDigits(text, '.'); }

// The common characters without a Windows-1252 form and what stands for them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kCloseCharacters = {{
    {"\u2265", ">="}, {"\u2264", "<="}, {"\u2260", "<>"}, {"\u2192", "->"}, {"\u2190", "<-"},
    {"\u21D2", "=>"}, {"\u2212", "-"}, {"\u2010", "-"}, {"\u2011", "-"}, {"\u202F", " "},
    {"\u2248", "~"}, {"\u2713", "v"}, {"\u2116", "n\u00BA"}, {"\u2032", "'"},
}};

// Gives the byte length announced by a UTF-8 lead byte. A stray continuation byte (0x80 to 0xBF)
// counts as 1, so a caller stepping by the result moves forward even on malformed text.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The rows a message lists one by one; a calculation of a million lines
// would otherwise be told in megabytes of row numbers.
constexpr std::size_t kListedRows = 15;

// Row numbers as "2, 5, 7", the first kListedRows of them, then
// " e mais <n>" for the rest.
class RowList {
public:
    void add(int row) {
        // The count goes on after the text stops growing, and text() needs it for the remainder:
        // 18 rows list 15 and end in " e mais 3".
        if (count_++ < kListedRows) text_ += (text_.empty() ? "" : ", ") + std::to_string(row);
    }
    bool empty() const { return count_ == 0; }
    std::string text() const {
        if (count_ <= kListedRows) return text_;
        return text_ + " e mais " + std::to_string(count_ - kListedRows);
    }

private:
    std::size_t count_ = 0;
    std::string text_;
};

// One line per row, the first kListedRows of them, then "(e mais <n>
// linhas)" for the rest.
class LineList {
public:
    void add(const std::string& line) {
        if (count_++ < kListedRows) text_ += (text_.empty() ? "" : "\n") + line;
    }
    std::string text() const {
        if (count_ <= kListedRows) return text_;
        return text_ + "\n(e mais " + std::to_string(count_ - kListedRows) + " linhas)";
    }

private:
    std::size_t count_ = 0;
    std::string text_;
};

}  // namespace

std::string typedDateError(std::string_view text) {
    if (!checkinteiro(text) || typedDate(text)) return {};
    return "Data inválida: " + std::string(trimBlanks(text));
}

bool isAmountText(std::string_view text) {
    text = trimBlanks(text);
    // At most one prefix is removed, and it has to come before the minus sign: "R$ -5" is an
    // amount, "-R$ 5" is not.
    for (std::string_view prefix : {"NCz$", "NCr$", "Cz$", "Cr$", "R$"}) {
        if (startsWithNoCase(text, prefix)) {
            text = trimBlanks(text.substr(prefix.size()));
            break;
        }
    }
    if (text.empty()) return true;
    if (text.front() == '-') text = trimBlanks(text.substr(1));
    // Splits at the first comma, so a second one lands in the decimals and fails there. "1.234,50"
    // gives "1.234" and "50"; "12," passes with empty decimals. Without a comma the whole text
    // must be an integer part, which refuses "1234.56".
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return isIntegerPart(text);
    const std::string_view decimals = text.substr(comma + 1);
    return isIntegerPart(text.substr(0, comma)) && (decimals.empty() || allDigits(decimals));
}

std::string invalidValueLines(const TextGrid& grid) {
    LineList lines;
    // Row 0 is not a data row, so the loop index is also the row number told to the user.
    for (int row = 1; row < grid.rowCount(); ++row) {
        const std::string& value = grid.cell(1, row);
        if (isAmountText(value)) continue;
        lines.add("Valor inválido na linha " + std::to_string(row) + ": " + std::string(trimBlanks(value)));
    }
    return lines.text();
}

std::string invalidDateLines(const TextGrid& grid) {
    LineList lines;
    for (int row = 1; row < grid.rowCount(); ++row) {
        const std::string& date = grid.cell(0, row);
        if (typedDateError(date).empty()) continue;
        lines.add("Data inválida na linha " + std::to_string(row) + ": " + std::string(trimBlanks(date)));
    }
    return lines.text();
}

namespace {

// The lines `linesOf` gives for the installments grid and, with court costs
// chosen, for the costs grid after "Custas:".
template <class Lines>
std::string requestGridLines(const CalculationRequestCommon& request, Lines linesOf) {
    std::string text = linesOf(request.SValores);
    // Without court costs chosen the costs grid is not looked at, so bad cells left in it cannot
    // block the calculation.
    if (request.CCustas) {
        const std::string costs = linesOf(request.SCustas);
        if (!costs.empty()) text += (text.empty() ? "Custas:\n" : "\nCustas:\n") + costs;
    }
    return text;
}

}  // namespace

std::string invalidGridDates(const CalculationRequestCommon& request) {
    return requestGridLines(request, invalidDateLines);
}

std::string fitToWindows1252(std::string_view text, std::vector<std::string>& replaced) {
    if (isAscii(text)) return std::string(text);  // nearly every cell: nothing to fit
    std::string out;
    out.reserve(text.size());
    std::size_t p = 0;
    while (p < text.size()) {
        // Cut to the bytes that remain, so a sequence truncated at the end of the text is still
        // taken as one piece.
        const std::size_t length = std::min(sequenceLength(static_cast<unsigned char>(text[p])), text.size() - p);
        const std::string_view character = text.substr(p, length);
        p += length;
        // A character is kept only if it survives the trip to Windows-1252 and back unchanged;
        // this comparison is the whole test for what the files can hold.
        if (windows1252ToUtf8(utf8ToWindows1252(character)) == character) {
            out += character;
            continue;
        }
        std::string_view standIn = "?";
        for (const auto& [from, to] : kCloseCharacters)
            if (from == character) standIn = to;
        out += standIn;
        const std::string note = std::string(character) + " por " + std::string(standIn);
        // The list belongs to the caller and is carried from one text to the next, so a character
        // met in many cells is noted once.
        if (std::find(replaced.begin(), replaced.end(), note) == replaced.end()) replaced.push_back(note);
    }
    return out;
}

void fitRequestToWindows1252(CalculationRequestCommon& request, UserDialogs& dialogs,
                             const std::vector<TextGrid*>& methodGrids) {
    std::vector<std::string> replaced;
    for (std::vector<std::string>* lines : {&request.Memo1, &request.Memo2})
        for (std::string& line : *lines) line = fitToWindows1252(line, replaced);
    std::vector<TextGrid*> grids{&request.SValores, &request.SCustas};
    grids.insert(grids.end(), methodGrids.begin(), methodGrids.end());
    // Starts at row 0, so the heading cells are fitted too. The pointers in methodGrids are
    // dereferenced unchecked and must not be null.
    for (TextGrid* grid : grids)
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->colCount(); ++column) {
                const std::string& cell = grid->cell(column, row);
                const std::string fitted = fitToWindows1252(cell, replaced);
                // Only cells that changed are written back.
                if (fitted != cell) grid->setCell(column, row, fitted);
            }
    if (replaced.empty()) return;
    std::string list;
    for (const std::string& note : replaced) list += (list.empty() ? "" : ", ") + note;
    dialogs.message("Alguns caracteres não podem ser gravados nos arquivos do programa e foram trocados: " + list +
                    ".");
}

bool checkBeforeFinish(const CalculationRequestCommon& request, UserDialogs& dialogs) {
    const std::string invalid = requestGridLines(request, [](const TextGrid& grid) {
        std::string dates = invalidDateLines(grid);
        const std::string values = invalidValueLines(grid);
        // With one list empty, plain concatenation yields the other; the line break is needed only
        // between two filled lists. Each list has its own limit of 15 rows.
        return dates.empty() || values.empty() ? dates + values : dates + "\n" + values;
    });
    if (!invalid.empty()) {
        dialogs.message(invalid);
        return false;
    }

    std::vector<std::string> warnings;
    bool anyLine = false;
    RowList late;
    for (int row = 1; row < request.SValores.rowCount(); ++row) {
        const std::string& date = request.SValores.cell(0, row);
        // A row without a date is not a line of the calculation: it is neither compared nor
        // counted for the "nenhuma parcela" warning.
        if (!checkinteiro(date)) continue;
        anyLine = true;
        try {
            // The row's date has passed the check above, but Datafinal has not been checked here
            // and may make StrToDate throw. When it is blank nothing can be late.
            if (checkinteiro(request.Datafinal) && StrToDate(date) > StrToDate(request.Datafinal)) late.add(row);
        } catch (const UserError&) {
            // A date that cannot be read is the calculation's to report.
        }
    }
    if (!late.empty())
        warnings.push_back("Parcela com data posterior à data de atualização (" + request.Datafinal +
                           ") na linha " + late.text() + ".");
    // Cost lines can make the calculation non-empty only when court costs are chosen.
    if (request.CCustas)
        for (int row = 1; row < request.SCustas.rowCount(); ++row)
            if (checkinteiro(request.SCustas.cell(0, row))) anyLine = true;
    if (!anyLine) warnings.push_back("O cálculo não tem nenhuma parcela nem custas.");
    if (!warnings.empty()) {
        std::string text = "Atenção:";
        for (const std::string& warning : warnings) text += "\n" + warning;
        dialogs.message(text);
    }
    return true;
}

namespace {

// One row reads in the singular ("A parcela da linha 3 não está marcada ...").
std::string uncorrectedSentence(const std::string& rows) {
    // The comma tells one row from several: RowList gives "3" for one and "2, 5" for two, and its
    // " e mais" ending comes only after 15 listed rows.
    if (rows.find(',') == std::string::npos)
        return "A parcela da linha " + rows + " não está marcada para correção: o valor entra sem atualização";
    return "As parcelas das linhas " + rows + " não estão marcadas para correção: os valores entram sem atualização";
}

}  // namespace

std::string uncorrectedRows(const TextGrid& installments) {
    RowList rows;
    for (int row = 1; row < installments.rowCount(); ++row) {
        if (!checkinteiro(installments.cell(0, row))) continue;
        // The mark must be exactly "Sim"; any other text leaves the row uncorrected.
        if (installments.cell(kCorrectionMarkColumn, row) == "Sim") continue;
        rows.add(row);
    }
    return rows.text();
}

bool confirmUncorrectedRows(const CalculationRequestCommon& request, UserDialogs& dialogs) {
    const std::string rows = uncorrectedRows(request.SValores);
    // Nothing to ask about, so the finish may go on.
    if (rows.empty()) return true;
    return dialogs.confirm(uncorrectedSentence(rows) + ". Continuar?");
}

void warnUncorrectedRows(const CalculationRequestCommon& request, UserDialogs& dialogs) {
    const std::string rows = uncorrectedRows(request.SValores);
    if (!rows.empty()) dialogs.message("Atenção:\n" + uncorrectedSentence(rows) + ".");
}

}  // namespace revalor
