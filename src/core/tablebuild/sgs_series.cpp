/*
 * Reads the Central Bank's JSON answers into dated values and reshapes them into the forms the
 * table code uses. parseSgsJson runs an AnswerReader over the text, then checks the date and value
 * of each object. The resulting points go on to toMonthlySeries or firstDayOfMonthSeries for one
 * value per month, or through joinWindows and targetHistory for a daily series fetched in pieces.
 * Values stay text until targetHistory, so equality between them means equal text. dateWindows and
 * sgsSeriesUrl prepare the requests whose answers joinWindows puts together.
 */
#include "core/tablebuild/sgs_series.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

#include "core/text/user_error.h"

namespace revalor {

namespace {

[[noreturn]] void failAnswer(const std::string& label, const std::string& reason) {
    throw UserError("Resposta inválida do Banco Central para " + label + ": " + reason);
}

// A reader of the JSON subset the series answers use: one array of flat
// objects whose members are strings, numbers or null. Anything else
// (nested values, true/false, bad escapes, trailing text) is rejected.
class AnswerReader {
public:
    // Holds a view of the text and a reference to the label, not copies, so both must outlive the
    // reader.
    AnswerReader(std::string_view text, const std::string& label) : text_(text), label_(label) {}

    std::vector<std::vector<std::pair<std::string, std::optional<std::string>>>> readArray() {
        std::vector<std::vector<std::pair<std::string, std::optional<std::string>>>> objects;
        skipSpace();
        if (!consume('[')) fail("a resposta não é uma lista de valores");
        skipSpace();
        // The empty list is settled before the loop, because the loop expects an object first. For
        // the same reason "[{...},]" fails: after the comma readObject finds "]" instead of "{".
        if (consume(']')) return finish(std::move(objects));
        while (true) {
            objects.push_back(readObject());
            skipSpace();
            if (consume(']')) break;
            if (!consume(',')) fail("lista de valores malformada");
        }
        return finish(std::move(objects));
    }

private:
    // Ends both ways out of readArray: only white space may follow the closing bracket, so an
    // answer with anything appended is refused whole.
    template <typename T>
    T finish(T value) {
        skipSpace();
        if (pos_ != text_.size()) fail("texto após o fim da lista");
        return value;
    }

    // Members are returned as a list in the order read, with repeated keys kept; parseSgsJson
    // decides which one counts. A comma before "}" fails, as readString then finds no opening
    // quote.
    std::vector<std::pair<std::string, std::optional<std::string>>> readObject() {
        std::vector<std::pair<std::string, std::optional<std::string>>> members;
        skipSpace();
        if (!consume('{')) fail("item da lista não é um objeto");
        skipSpace();
        if (consume('}')) return members;
        while (true) {
            skipSpace();
            std::string key = readString();
            skipSpace();
            if (!consume(':')) fail("objeto malformado");
            skipSpace();
            members.emplace_back(std::move(key), readScalar());
            skipSpace();
            if (consume('}')) break;
            if (!consume(',')) fail("objeto malformado");
        }
        return members;
    }

    // A string or number as text; null as no value.
    std::optional<std::string> readScalar() {
        if (pos_ < text_.size() && text_[pos_] == '"') return readString();
        // pos_ never passes the end of the text, so substr cannot throw; near the end it just
        // gives fewer characters, which do not match.
        if (text_.substr(pos_, 4) == "null") {
            pos_ += 4;
            return std::nullopt;
        }
        const std::size_t start = pos_;
        // Gathers the characters a number may have without checking their order: "1-2" passes as
        // one token and is refused later by isPlainDecimal. A word such as true takes no character
        // at all and fails just below.
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '-' ||
                                       text_[pos_] == '+' || text_[pos_] == '.' || text_[pos_] == 'e' ||
                                       text_[pos_] == 'E'))
            ++pos_;
        if (pos_ == start) fail("valor malformado");
        return std::string(text_.substr(start, pos_ - start));
    }

    // Gives the text between the quotes with its escapes resolved, so a date sent as
    // "01\/09\/2024" comes out as 01/09/2024. The end of the text is tested before each read, once
    // for a plain character and once for the one after a backslash.
    std::string readString() {
        if (!consume('"')) fail("texto esperado");
        std::string out;
        while (true) {
            if (pos_ >= text_.size()) fail("texto sem fim");
            const char c = text_[pos_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) fail("caractere de controle em texto");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (pos_ >= text_.size()) fail("texto sem fim");
            const char e = text_[pos_++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    // Only the ASCII range is meaningful in dates and numbers;
                    // anything else can only make the value invalid.
                    if (pos_ + 4 > text_.size()) fail("escape malformado");
                    // Each hex digit moves the code four bits up and fills the low ones: "002f"
                    // ends as 0x2f, the slash. The range test above guarantees that four
                    // characters are there to read.
                    unsigned code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const char h = text_[pos_++];
                        code <<= 4;
                        if (h >= '0' && h <= '9') code |= static_cast<unsigned>(h - '0');
                        else if (h >= 'a' && h <= 'f') code |= static_cast<unsigned>(h - 'a' + 10);
                        else if (h >= 'A' && h <= 'F') code |= static_cast<unsigned>(h - 'A' + 10);
                        else fail("escape malformado");
                    }
                    // The '?' stands in for codes from 0x80 up; it is neither a digit nor a
                    // separator, so a date or value that contains one is refused later.
                    out.push_back(code < 0x80 ? static_cast<char>(code) : '?');
                    break;
                }
                default: fail("escape malformado");
            }
        }
    }

    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    // Moves on only when the character matches, so callers can try one character after another at
    // the same position.
    bool consume(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    [[noreturn]] void fail(const std::string& reason) const { failAnswer(label_, reason); }

    std::string_view text_;
    const std::string& label_;
    std::size_t pos_ = 0;
};

bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// "dd/mm/yyyy" with a real calendar date.
std::optional<Date> readSgsDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    const std::string_view d = text.substr(0, 2), m = text.substr(3, 2), y = text.substr(6, 4);
    if (!allDigits(d) || !allDigits(m) || !allDigits(y)) return std::nullopt;
    // The digit tests and fixed lengths above leave std::stoi at most four digits, so it cannot
    // throw.
    const int day = std::stoi(std::string(d)), month = std::stoi(std::string(m)), year = std::stoi(std::string(y));
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DiasPorMes(year, month)) return std::nullopt;
    return Date::fromYmd(year, month, day);
}

// "-"? digits ("." digits)?
bool isPlainDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return allDigits(text);
    return allDigits(text.substr(0, dot)) && allDigits(text.substr(dot + 1));
}

// Steps back over month and year ends: 01/03/2024 gives 29/02/2024, and 01/01/2024 gives
// 31/12/2023.
Date dayBefore(const Date& date) {
    if (date.day() > 1) return Date::fromYmd(date.year(), date.month(), date.day() - 1);
    if (date.month() > 1) return Date::fromYmd(date.year(), date.month() - 1, DiasPorMes(date.year(), date.month() - 1));
    return Date::fromYmd(date.year() - 1, 12, 31);
}

}  // namespace

// Checks the objects one at a time and keeps them in the order of the answer; ascending order is
// left to toMonthlySeries and joinWindows.
std::vector<SgsPoint> parseSgsJson(std::string_view json, const std::string& seriesLabel) {
    AnswerReader reader(json, seriesLabel);
    const auto objects = reader.readArray();
    std::vector<SgsPoint> points;
    points.reserve(objects.size());
    for (const auto& members : objects) {
        // These pointers lead into objects, which stays unchanged through the loop. A null pointer
        // means the key is absent, an empty optional means it was null; both are refused. With a
        // repeated key the last one counts, and other keys are ignored.
        const std::optional<std::string>* data = nullptr;
        const std::optional<std::string>* valor = nullptr;
        for (const auto& [key, value] : members) {
            if (key == "data") data = &value;
            if (key == "valor") valor = &value;
        }
        if (data == nullptr || !data->has_value()) failAnswer(seriesLabel, "item sem data");
        const auto date = readSgsDate(**data);
        if (!date) failAnswer(seriesLabel, "data inválida \"" + **data + "\"");
        if (valor == nullptr || !valor->has_value() || !isPlainDecimal(**valor))
            failAnswer(seriesLabel, "valor não numérico em " + **data);
        // isPlainDecimal checks only the shape, so a number with far too many digits still has to
        // be caught here.
        if (!readSourceNumber(**valor)) failAnswer(seriesLabel, "valor fora do alcance em " + **data);
        points.push_back({*date, **valor});
    }
    return points;
}

// The day of the month plays no part: 01/09/2024 and 15/09/2024 both become September 2024, and
// the second is refused as repeated. The tests for an empty series guard last(), which needs an
// entry.
MonthlySeries toMonthlySeries(const std::vector<SgsPoint>& points, const std::string& name,
                              const std::string& seriesLabel) {
    MonthlySeries series;
    series.name = name;
    for (const SgsPoint& point : points) {
        const MonthNumber month = monthNumber(point.date.year(), point.date.month());
        if (!series.empty() && month == series.last())
            failAnswer(seriesLabel, "mês " + monthText(month) + " repetido");
        if (!series.empty() && month < series.last())
            failAnswer(seriesLabel, "mês " + monthText(month) + " fora de ordem");
        series.values.emplace(month, point.value);
    }
    return series;
}

// The filter must run before toMonthlySeries, which would refuse the second day of a month as a
// repeated month.
MonthlySeries firstDayOfMonthSeries(const std::vector<SgsPoint>& points, const std::string& name,
                                    const std::string& seriesLabel) {
    std::vector<SgsPoint> firstDays;
    for (const SgsPoint& point : points)
        if (point.date.day() == 1) firstDays.push_back(point);
    return toMonthlySeries(firstDays, name, seriesLabel);
}

// Each point is compared with the last one joined. If one window ends and the next begins on the
// same day with the same value, the second copy is skipped; an earlier date fails even when its
// value was seen before. Values are compared as text, so "1.0" and "1.00" count as different.
std::vector<SgsPoint> joinWindows(const std::vector<std::vector<SgsPoint>>& windows, const std::string& seriesLabel) {
    std::vector<SgsPoint> joined;
    for (const auto& window : windows) {
        for (const auto& point : window) {
            if (!joined.empty() && point.date <= joined.back().date) {
                if (point.date == joined.back().date && point.value == joined.back().value) continue;
                failAnswer(seriesLabel, "data " + DateToStr(point.date) + " fora de ordem ou com dois valores");
            }
            joined.push_back(point);
        }
    }
    return joined;
}

std::vector<SgsPoint> changePoints(const std::vector<SgsPoint>& daily) {
    std::vector<SgsPoint> changes;
    // Compares with the last point kept, whose value still holds: daily values "10.50", "10.50",
    // "10.75" keep the first and the third.
    for (const auto& point : daily)
        if (changes.empty() || changes.back().value != point.value) changes.push_back(point);
    return changes;
}

std::vector<TargetChange> targetHistory(const std::vector<SgsPoint>& daily) {
    std::vector<TargetChange> history;
    // Values from parseSgsJson have already passed readSourceNumber, so the 0 is not used for
    // them.
    for (const SgsPoint& change : changePoints(daily))
        history.push_back({change.date, readSourceNumber(change.value).value_or(0)});
    return history;
}

// Cuts [first, last] into adjoining windows without overlap. From 01/01/2000 to 15/06/2025 with 10
// years, they start on 01/01 of 2000, 2010 and 2020, and the last ends on 15/06/2025. The result
// is empty when first is after last. years must be at least 1, or start would not advance and the
// loop would not end.
std::vector<DateWindow> dateWindows(Date first, Date last, int years) {
    std::vector<DateWindow> windows;
    Date start = first;
    while (start <= last) {
        // The same day `years` years later (29/02 becoming 28/02); the window
        // ends the day before.
        const Date next = IncMonth(start, 12 * years);
        const Date end = dayBefore(next);
        windows.push_back({start, end < last ? end : last});
        start = next;
    }
    return windows;
}

std::string sgsSeriesUrl(std::string_view base, int code) {
    std::string url(base);
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url + "/dados/serie/bcdata.sgs." + std::to_string(code) + "/dados?formato=json";
}

// The address without a window already carries a "?" query, so the dates are added with "&".
std::string sgsSeriesUrl(std::string_view base, int code, const DateWindow& window) {
    return sgsSeriesUrl(base, code) + "&dataInicial=" + DateToStr(window.start) + "&dataFinal=" + DateToStr(window.end);
}

}  // namespace revalor
