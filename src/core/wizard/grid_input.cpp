/*
 * Turns spreadsheet text and a described series of installments into rows of the user's grids.
 * Pasted text is split into lines and cells, each cell goes through the reader for its column
 * (date, value or mark), and a line is written only when all its cells were read; the others are
 * collected with a reason in PasteOutcome. A generated series computes its due dates first and
 * then appends them after the last dated row. The readers return the normalised text to store, or
 * nullopt when the cell cannot be understood.
 */
#include "core/wizard/grid_input.h"

#include <algorithm>
#include <cctype>

#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// The exact text of a set mark: toggleMarkColumn compares cells with it, so the writers must use
// the same spelling.
const char* const kYes = "Sim";
// At most this many refused lines are named one by one in the message.
constexpr std::size_t kListedRefusals = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks around a cell: spaces, tabs and the no-break space (UTF-8) that
// spreadsheets put into formatted amounts.
std::string_view trimmed(std::string_view text) {
    for (;;) {
        // The carriage return is removed as well, because splitting Windows text at "\n" leaves
        // one at the end of each line.
        if (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
            text.remove_prefix(1);
        else if (text.size() >= 2 && text.substr(0, 2) == "\xC2\xA0")
            text.remove_prefix(2);
        else
            break;
    }
    for (;;) {
        if (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
            text.remove_suffix(1);
        else if (text.size() >= 2 && text.substr(text.size() - 2) == "\xC2\xA0")
            text.remove_suffix(2);
        else
            break;
    }
    return text;
}

// Empty parts are kept, so cells hold their column positions: "a\t\tb" gives three parts, and an
// empty text gives one. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A spreadsheet cell copied with quotes ("a ""b""") loses them.
std::string unquoted(std::string_view cell) {
    cell = trimmed(cell);
    if (cell.size() < 2 || cell.front() != '"' || cell.back() != '"') return std::string(cell);
    std::string out;
    for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
        out += cell[i];
        // A doubled quote is written once and its twin skipped. The bound on i + 2 keeps the
        // closing quote from being taken as the twin.
        if (cell[i] == '"' && i + 2 < cell.size() && cell[i + 1] == '"') ++i;
    }
    return out;
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The capital "Ã" of "NÃO" as its small letter.
    for (std::size_t at = out.find("\xC3\x83"); at != std::string::npos; at = out.find("\xC3\x83", at))
        out[at + 1] = '\xA3';
    return out;
}

// "1234567" as "1.234.567".
std::string grouped(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A point goes in wherever the digits still to come are a multiple of three: for "1234567"
        // before the digits at index 1 and 4.
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::optional<std::string> readSpreadsheetDate(std::string_view text) {
    text = trimmed(text);
    char separator = 0;
    // The first of these signs found anywhere in the text is the only separator, so a mixed
    // "05/03-2024" splits into two parts and is refused.
    for (const char c : {'/', '-', '.'})
        if (text.find(c) != std::string_view::npos) {
            separator = c;
            break;
        }
    if (separator == 0) return std::nullopt;
    const std::vector<std::string_view> parts = split(text, separator);
    if (parts.size() != 3) return std::nullopt;
    // Four characters in front mean the year comes first: "2024-03-05" is read as day 05, month
    // 03, year 2024. Otherwise the order is day, month, year.
    const bool yearFirst = parts[0].size() == 4;  // aaaa-mm-dd
    const std::optional<Date> date =
        typedCalendarDate(yearFirst ? parts[2] : parts[0], parts[1], yearFirst ? parts[0] : parts[2]);
    if (!date) return std::nullopt;
    return DateToStr(*date);
}

std::optional<std::string> readSpreadsheetValue(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text = trimmed(text.substr(1));
    }
    if (text.size() >= 2 && (text.substr(0, 2) == "R$" || text.substr(0, 2) == "r$")) text = trimmed(text.substr(2));
    // The sign may stand before or after the currency, but only once; a second minus stays in the
    // text and fails the digit checks.
    if (!negative && !text.empty() && text.front() == '-') {  // "R$ -12,00"
        negative = true;
        text = trimmed(text.substr(1));
    }
    if (text.empty()) return std::nullopt;

    const std::size_t lastComma = text.rfind(',');
    const std::size_t lastPoint = text.rfind('.');
    const std::size_t commas = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    const std::size_t points = static_cast<std::size_t>(std::count(text.begin(), text.end(), '.'));
    char decimal = 0;  // the decimal point, when there is one
    if (commas > 0 && points > 0) {
        // With both signs present the later one is the decimal: "1.234,56" takes the comma and
        // "1,234.56" the point. It may occur only once.
        decimal = lastComma > lastPoint ? ',' : '.';
        if (std::count(text.begin(), text.end(), decimal) != 1) return std::nullopt;
    } else if (commas == 1) {
        // A single comma is always decimal, even before three digits: "1,234" keeps three decimals
        // and is not read as a thousand.
        decimal = ',';
    } else if (points == 1) {
        // A single point before exactly three characters is grouping, so "1.234" becomes
        // "1.234,00", while "12.5" becomes "12,50". Several points or several commas alone leave
        // decimal at 0 and are grouping too.
        decimal = text.size() - lastPoint - 1 == 3 ? 0 : '.';
    }
    std::string_view whole = text;
    std::string_view fraction;
    if (decimal != 0) {
        const std::size_t at = text.rfind(decimal);
        whole = text.substr(0, at);
        fraction = text.substr(at + 1);
        if (!allDigits(fraction)) return std::nullopt;
    }
    const char grouping = decimal == ',' ? '.' : ',';
    std::string digits;
    // The second condition catches texts with grouping but no decimal, such as "1.234", where
    // `grouping` is set to the comma and would not be found.
    if (whole.find(grouping) != std::string_view::npos || (decimal == 0 && points + commas > 0)) {
        const char separator = whole.find('.') != std::string_view::npos ? '.' : ',';
        if (!isGroupedDigits(whole, separator)) return std::nullopt;
        for (const char c : whole)
            if (isDigit(c)) digits += c;
    } else {
        if (!allDigits(whole)) return std::nullopt;
        digits = std::string(whole);
    }
    // Drops leading zeros but keeps the last digit: "007" becomes "7" and "000" becomes "0".
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    // Decimals are filled up to two and never cut, so "1,2345" keeps all four.
    std::string decimals(fraction);
    while (decimals.size() < 2) decimals += '0';
    // Zero loses its minus sign: "-0,00" is stored as "0,00".
    const bool zero = digits == "0" && decimals.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + grouped(digits) + "," + decimals;
}

std::optional<std::string> readSpreadsheetMark(std::string_view text) {
    const std::string lower = lowerAscii(trimmed(text));
    if (lower == "sim" || lower == "s" || lower == "x") return std::string(kYes);
    // An empty cell is a valid "not marked" and returns an empty string, which differs from the
    // nullopt of an unreadable mark.
    if (lower.empty() || lower == "n\xC3\xA3o" || lower == "nao" || lower == "n") return std::string();
    return std::nullopt;
}

std::string PasteOutcome::message() const {
    if (refusedLines.empty()) return {};
    std::string text = refusedLines.size() == 1
                           ? "Uma linha não pôde ser lida e não foi colada:"
                           : std::to_string(refusedLines.size()) + " linhas não puderam ser lidas e não foram coladas:";
    for (std::size_t i = 0; i < refusedLines.size() && i < kListedRefusals; ++i)
        text += "\nLinha " + std::to_string(refusedLines[i].first) + ": " + refusedLines[i].second;
    if (refusedLines.size() > kListedRefusals)
        text += "\n(e mais " + std::to_string(refusedLines.size() - kListedRefusals) + " linhas)";
    return text;
}

PasteOutcome pasteRows(TextGrid& grid, const GridShape& shape, int fromRow, std::string_view text) {
    PasteOutcome outcome;
    // Row 0 is never written; a start before the first data row is moved to it.
    int row = fromRow < 1 ? 1 : fromRow;
    const std::vector<std::string_view> lines = split(text, '\n');
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        const std::vector<std::string_view> raw = split(lines[index], '\t');
        std::vector<std::string> cells;
        for (const std::string_view cell : raw) cells.push_back(unquoted(cell));
        // Blank lines are skipped without a refusal, but they still count in lineNumber, so the
        // message matches the pasted text.
        if (std::all_of(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); })) continue;
        // Short lines are padded so the fixed indexes below exist, which relies on lastColumn
        // being at least 2 and not below lastFlagColumn. Cells beyond lastColumn are never
        // written.
        cells.resize(static_cast<std::size_t>(std::max<int>(shape.lastColumn + 1, static_cast<int>(cells.size()))));

        auto refuse = [&](const std::string& why) { outcome.refusedLines.emplace_back(lineNumber, why); };
        const auto date = readSpreadsheetDate(cells[0]);
        if (!date) {
            refuse(cells[0].empty() ? "sem data" : "data \"" + cells[0] + "\" não reconhecida");
            continue;
        }
        const auto value = readSpreadsheetValue(cells[1]);
        if (!value) {
            refuse(cells[1].empty() ? "sem valor" : "valor \"" + cells[1] + "\" não reconhecido");
            continue;
        }
        // The marks are all read before the grid is touched, so a refused line changes nothing and
        // the next accepted line takes the same row.
        std::vector<std::string> marks;
        bool marksRead = true;
        for (int c = shape.firstFlagColumn; c <= shape.lastFlagColumn; ++c) {
            const auto mark = readSpreadsheetMark(cells[static_cast<std::size_t>(c)]);
            if (!mark) {
                refuse("marca \"" + cells[static_cast<std::size_t>(c)] + "\" não reconhecida (use Sim, Não ou X)");
                marksRead = false;
                break;
            }
            marks.push_back(*mark);
        }
        if (!marksRead) continue;

        if (row >= grid.rowCount()) grid.setRowCount(row + 1);
        grid.clearRow(row);
        grid.setCell(0, row, *date);
        grid.setCell(1, row, *value);
        grid.setCell(2, row, cells[2]);
        for (int c = shape.firstFlagColumn; c <= shape.lastFlagColumn; ++c)
            grid.setCell(c, row, marks[static_cast<std::size_t>(c - shape.firstFlagColumn)]);
        // Tests raw, not the padded cells: only a line that ended before the first mark column
        // goes through markNewRow. A mark column that is present but empty stays unmarked.
        if (static_cast<int>(raw.size()) <= shape.firstFlagColumn) markNewRow(grid, shape, row);
        ++row;
        ++outcome.pastedRows;
    }
    return outcome;
}

PasteOutcome pasteAtCursor(TextGrid& grid, const GridShape& shape, const GridCursor& cursor, std::string_view text) {
    std::string_view single = text;
    while (!single.empty() && (single.back() == '\n' || single.back() == '\r')) single.remove_suffix(1);
    const bool oneCell = single.find_first_of("\t\n") == std::string_view::npos;
    // A single cell goes to the cursor only if the cursor is on an existing data cell; otherwise
    // the text is pasted as rows, which need a date and a value.
    if (!oneCell || cursor.row < 1 || cursor.row >= grid.rowCount() || cursor.column < 0 ||
        cursor.column > shape.lastColumn)
        return pasteRows(grid, shape, cursor.row, text);

    PasteOutcome outcome;
    const std::string cell = unquoted(single);
    // Starts out as the cell itself, so a column that is neither date, value nor mark accepts any
    // text.
    std::optional<std::string> read = cell;
    std::string what;
    if (cursor.column == 0) {
        read = readSpreadsheetDate(cell);
        what = "data";
    } else if (cursor.column == 1) {
        read = readSpreadsheetValue(cell);
        what = "valor";
    } else if (shape.isFlagColumn(cursor.column)) {
        read = readSpreadsheetMark(cell);
        what = "marca";
    }
    if (!read) {
        outcome.refusedLines.emplace_back(1, what + " \"" + cell + "\" não reconhecid" + (what == "valor" ? "o" : "a"));
        return outcome;
    }
    grid.setCell(cursor.column, cursor.row, *read);
    outcome.pastedRows = 1;
    return outcome;
}

std::vector<std::string> seriesDueDates(const InstallmentSeries& series) {
    const auto first = readSpreadsheetDate(series.firstDue);
    if (!first) throw UserError("Informe a data de vencimento da primeira parcela (dd/mm/aaaa).");
    const Date firstDate = StrToDate(*first);

    int day = firstDate.day();
    if (!trimmed(series.dayOfMonth).empty()) {
        const std::string_view dayText = trimmed(series.dayOfMonth);
        // The length test comes before StrToInt, so a long run of digits is refused without being
        // converted.
        if (!allDigits(dayText) || dayText.size() > 2 || StrToInt(dayText) < 1 || StrToInt(dayText) > 31)
            throw UserError("O dia do vencimento deve ser um número de 1 a 31.");
        day = StrToInt(dayText);
    }

    const bool byLastDate = !trimmed(series.lastDue).empty();
    const bool byCount = !trimmed(series.count).empty();
    // Equal flags mean both or neither were filled in, and exactly one must end the series.
    if (byLastDate == byCount)
        throw UserError("Informe a data de vencimento da última parcela ou o número de parcelas (um dos dois).");
    std::optional<Date> lastDate;
    int count = kMaxGeneratedInstallments;
    if (byLastDate) {
        const auto last = readSpreadsheetDate(series.lastDue);
        if (!last) throw UserError("A data de vencimento da última parcela não é uma data válida (dd/mm/aaaa).");
        lastDate = StrToDate(*last);
        if (*lastDate < firstDate)
            throw UserError("A última parcela não pode vencer antes da primeira.");
    } else {
        const std::string_view countText = trimmed(series.count);
        if (!allDigits(countText) || countText.size() > 5 || StrToInt(countText) < 1 ||
            StrToInt(countText) > kMaxGeneratedInstallments)
            throw UserError("O número de parcelas deve ser de 1 a " + std::to_string(kMaxGeneratedInstallments) +
                            ".");
        count = StrToInt(countText);
    }

    // Months are counted from the first day and the due day is cut to each month's length
    // afterwards, so a short month does not shift the later ones: 31/01/2023 is followed by
    // 28/02/2023 and 31/03/2023.
    const Date firstOfMonth = Date::fromYmd(firstDate.year(), firstDate.month(), 1);
    std::vector<std::string> dates;
    for (int i = 0; lastDate || static_cast<int>(dates.size()) < count; ++i) {
        const Date month = IncMonth(firstOfMonth, i);
        const Date due =
            Date::fromYmd(month.year(), month.month(), std::min(day, DiasPorMes(month.year(), month.month())));
        // From 20/01/2024 with day 10 the series begins on 10/02/2024. The skipped month does not
        // use up the count, since the loop counts the dates collected.
        if (due < firstDate) continue;  // the chosen day falls before the first due date
        if (lastDate && due > *lastDate) break;
        // Can be met only in a series bounded by its last date: exactly the maximum passes, one
        // more date throws.
        if (static_cast<int>(dates.size()) == kMaxGeneratedInstallments)
            throw UserError("A série passaria de " + std::to_string(kMaxGeneratedInstallments) + " parcelas.");
        dates.push_back(DateToStr(due));
    }
    if (dates.empty()) throw UserError("Nenhuma parcela vence entre as duas datas informadas.");
    return dates;
}

int appendSeries(TextGrid& grid, const GridShape& shape, const InstallmentSeries& series) {
    // Dates and value are worked out before the grid is changed, so an error in either leaves it
    // as it was.
    const std::vector<std::string> dates = seriesDueDates(series);
    const auto value = readSpreadsheetValue(series.value);
    if (!value) throw UserError("Informe o valor da parcela (por exemplo 1.234,56).");

    // Steps back over trailing rows without a date, which are then cleared and reused whatever
    // else they hold. Gaps above the last dated row stay.
    int row = grid.rowCount();
    while (row > 1 && !checkinteiro(grid.cell(0, row - 1))) --row;
    const bool marks[] = {series.interest, series.fine, series.correction};
    for (std::size_t i = 0; i < dates.size(); ++i, ++row) {
        if (row >= grid.rowCount()) grid.setRowCount(row + 1);
        grid.clearRow(row);
        grid.setCell(0, row, dates[i]);
        grid.setCell(1, row, *value);
        std::string description = series.description;
        if (series.numbered) description += (description.empty() ? "" : " ") + std::to_string(i + 1);
        grid.setCell(2, row, description);
        // The limit of 3 matches the size of marks, whose order (interest, fine, correction) must
        // be that of the grid's mark columns.
        for (int c = shape.firstFlagColumn; c <= shape.lastFlagColumn && c - shape.firstFlagColumn < 3; ++c)
            grid.setCell(c, row, marks[c - shape.firstFlagColumn] ? kYes : "");
    }
    return static_cast<int>(dates.size());
}

bool toggleMarkColumn(TextGrid& grid, const GridShape& shape, int column) {
    if (!shape.isFlagColumn(column)) return false;
    std::vector<int> filled;
    for (int r = 1; r < grid.rowCount(); ++r)
        if (checkinteiro(grid.cell(0, r))) filled.push_back(r);
    if (filled.empty()) return false;
    // One unmarked dated row is enough to mark them all; only a fully marked column is cleared.
    // Rows without a date are left alone.
    const bool allMarked =
        std::all_of(filled.begin(), filled.end(), [&](int r) { return grid.cell(column, r) == kYes; });
    for (const int r : filled) grid.setCell(column, r, allMarked ? "" : kYes);
    return true;
}

}  // namespace revalor
