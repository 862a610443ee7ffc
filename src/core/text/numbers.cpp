/*
 * Reads numbers typed with a comma for decimals and dots for thousands, next to the character
 * filters and digit checks that go with them. RemovePonto first tries one pass over the raw text;
 * what that pass declines is filtered by RemovePontoS and read by StrToFloat, with the chosen
 * reader deciding on missing digits and long decimals. Short plain numbers end in
 * plainDecimalValue on either path, so equal digits give equal values.
 */
#include "core/text/numbers.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "core/text/user_error.h"

namespace revalor {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <typename Keep>
std::string keepOnly(std::string_view text, Keep keep) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (keep(c)) out.push_back(c);
    return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The table utilities' decimal limit: after the first ",", the next
// character always stays, the following seven stay unless they are ",",
// and everything after them is dropped.
std::string limitDecimals(const std::string& rest) {
    const auto comma = rest.find(',');
    if (comma == std::string::npos) return rest;
    std::string out = rest.substr(0, comma + 1);
    // k counts positions, not kept characters, so a skipped comma still uses one up: "1,2,3456789"
    // becomes "1,2345678".
    for (std::size_t i = comma + 1, k = 1; i < rest.size() && k <= 8; ++i, ++k) {
        if (k == 1 || rest[i] != ',') out.push_back(rest[i]);
    }
    return out;
}

// A plain decimal "[-]digits[.digits]" of at most 19 digits.
std::optional<long double> quickDecimal(std::string_view canonical) {
    std::string_view s = canonical;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    unsigned long long digits = 0;
    int count = 0;
    int decimals = -1;
    for (const char c : s) {
        if (c == '.') {
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;  // an exponent: the library reads it
        // Nineteen digits always fit, since 9999999999999999999 is below 2^64; a twentieth could
        // overflow the accumulator. Leading zeros count towards the limit.
        if (++count > 19) return std::nullopt;
        digits = digits * 10 + static_cast<unsigned long long>(c - '0');
        if (decimals >= 0) ++decimals;
    }
    return plainDecimalValue(digits, decimals < 0 ? 0 : decimals, negative);
}

// RemovePonto in one pass without building the rest, for the rests every
// reader takes as they are: an optional leading minus, digits (1 to 19) and
// at most one comma, with at most 8 decimals. Any other rest takes the
// general path.
std::optional<long double> quickRest(std::string_view text) {
    bool negative = false;
    bool comma = false;
    unsigned long long digits = 0;
    int count = 0;
    int decimals = 0;
    // Characters matching no branch are skipped, as RemovePontoS would drop them: "1.234,56"
    // accumulates 123456 with two decimals and yields 1234.56.
    for (const char c : text) {
        if (isDigit(c)) {
            if (++count > 19) return std::nullopt;
            digits = digits * 10 + static_cast<unsigned long long>(c - '0');
            if (comma) ++decimals;
        } else if (c == '-') {
            if (negative || comma || count > 0) return std::nullopt;
            negative = true;
        } else if (c == ',') {
            if (comma) return std::nullopt;
            comma = true;
        }
    }
    // The readers differ on texts without digits and on more than eight decimals, so both are left
    // to the switch in RemovePonto.
    if (count == 0 || decimals > 8) return std::nullopt;
    return plainDecimalValue(digits, decimals, negative);
}

}  // namespace

// The result is a view into the caller's characters, so it must not outlive them. Line breaks are
// not blanks here and stay.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// all_of holds for an empty range, hence the separate test; isGroupedDigits relies on it to refuse
// an empty first group.
bool allDigits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isDigit); }

// The first group has one to three digits and each later one exactly three: "1.234.567" and "123"
// pass, "1234" and "1.23" do not.
bool isGroupedDigits(std::string_view text, char separator) {
    const std::size_t first = text.find(separator);
    const std::string_view head = text.substr(0, first);
    if (head.size() > 3 || !allDigits(head)) return false;
    if (first == std::string_view::npos) return true;
    text.remove_prefix(first);
    while (!text.empty()) {
        if (text.size() < 4 || text[0] != separator || !allDigits(text.substr(1, 3))) return false;
        text.remove_prefix(4);
    }
    return true;
}

// Dividing by an exact power rounds once, where multiplying by 0.1 repeatedly would add an error
// at each step. decimals must be 0 to 19, the table's range. A negative zero keeps its sign.
long double plainDecimalValue(unsigned long long digits, int decimals, bool negative) {
    // Every 10^k used here (k at most 19) is exact in long double.
    static constexpr auto kPowers = [] {
        std::array<long double, 20> powers{};
        long double power = 1;
        for (auto& p : powers) {
            p = power;
            power *= 10;
        }
        return powers;
    }();
    assert(decimals >= 0 && decimals < static_cast<int>(kPowers.size()));
    const long double value = static_cast<long double>(digits) / kPowers[static_cast<std::size_t>(decimals)];
    return negative ? -value : value;
}

std::string RemoveChar(std::string_view text) {
    return keepOnly(text, [](char c) { return c == '/' || isDigit(c); });
}

// One digit anywhere is enough, so "a1-" passes; this does not test for a whole number.
bool checkinteiro(std::string_view text) {
    for (const char c : text)
        if (isDigit(c)) return true;
    return false;
}

// Letters go too, so an exponent never reaches StrToFloat through here: "1e3" becomes "13".
std::string RemovePontoS(std::string_view text) {
    return keepOnly(text, [](char c) { return c == ',' || c == '-' || isDigit(c); });
}

std::string RemovePontoX(std::string_view text) {
    return keepOnly(text, [](char c) { return c == ',' || c == '-' || c == '.' || isDigit(c); });
}

int StrToInt(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) failInvalidInteger(std::string(text));
    long long value = 0;
    for (const char c : s) {
        if (!isDigit(c)) failInvalidInteger(std::string(text));
        value = value * 10 + (c - '0');
        // Checked at every digit so that value cannot overflow. The extra one lets 2147483648
        // through for now, as INT_MIN needs it once negated; the test after the loop refuses it
        // without a minus.
        if (value > static_cast<long long>(INT_MAX) + 1) failInvalidInteger(std::string(text));
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) failInvalidInteger(std::string(text));
    return static_cast<int>(value);
}

long double StrToFloat(std::string_view text) {
    const std::string_view s = trimBlanks(text);
    // Rewrite into the form std::from_chars reads, which never depends on
    // the process locale.
    std::string canonical;
    canonical.reserve(s.size());
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        // A plus is dropped because from_chars accepts none in front.
        if (s[i] == '-') canonical.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) {
        canonical.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == ',') {
        canonical.push_back('.');
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            canonical.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits) failInvalidFloat(std::string(text));
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        canonical.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) canonical.push_back(s[i++]);
        bool expDigits = false;
        while (i < s.size() && isDigit(s[i])) {
            canonical.push_back(s[i++]);
            expDigits = true;
        }
        if (!expDigits) failInvalidFloat(std::string(text));
    }
    if (i != s.size()) failInvalidFloat(std::string(text));
    // Exponents and numbers over 19 digits come back empty and go to from_chars.
    if (const auto quick = quickDecimal(canonical)) return *quick;
    long double value = 0;
    const char* first = canonical.data();
    const char* last = first + canonical.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) failInvalidFloat(std::string(text));
    return value;
}

long double RemovePonto(std::string_view text, NumberReader reader) {
    if (const auto quick = quickRest(text)) return *quick;
    const std::string rest = RemovePontoS(text);
    switch (reader) {
        case NumberReader::Current:
            if (rest.empty()) return 0;
            return StrToFloat(rest);
        case NumberReader::Previous:
            return StrToFloat(rest);
        case NumberReader::TableUtility:
            // A rest such as "-" counts as 0 for this reader, while the other two pass it to
            // StrToFloat, which fails.
            if (!checkinteiro(rest)) return 0;
            return StrToFloat(limitDecimals(rest));
    }
    return 0;
}

}  // namespace revalor
