#include "core/text/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

PictureMask parseMask(std::string_view mask) {
    PictureMask m;
    const auto point = mask.find('.');
    const std::string_view integerPart = mask.substr(0, point);
    for (const char c : integerPart) {
        if (c == ',') m.grouping = true;
        if (c == '0') ++m.minIntegerDigits;
    }
    if (point != std::string_view::npos) {
        for (const char c : mask.substr(point + 1)) {
            if (c == '0') {
                ++m.minDecimals;
                ++m.maxDecimals;
            } else if (c == '#') {
                ++m.maxDecimals;
            }
        }
    }
    return m;
}

// Significant digits of |value| (18 of them) and the decimal exponent of
// the first one: |value| = 0.d1d2...d18 * 10^(exponent + 1).
struct DecimalExpansion {
    std::string digits;
    int exponent = 0;
};

// The 18 significant digits through the library's correctly rounded
// conversion.
DecimalExpansion expandWithLibrary(long double magnitude) {
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    DecimalExpansion e;
    if (ec != std::errc()) return e;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const auto ePos = text.find('e');
    for (const char c : text.substr(0, ePos))
        if (c >= '0' && c <= '9') e.digits.push_back(c);
    e.exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    return e;
}

constexpr unsigned __int128 kTen18 = static_cast<unsigned __int128>(1000000000000000000ull);
constexpr double kLog10Of2 = 0.30102999566398119521;

constexpr std::array<unsigned long long, 20> kPowersOfTen = [] {
    std::array<unsigned long long, 20> powers{};
    unsigned long long p = 1;
    for (auto& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// A positive value as m * 2^(binaryExponent - 64) with the top bit of m
// set: read straight from the bits of the x87 extended format when long
// double is that format and the value is normal, else by frexp.
void splitBinary(long double magnitude, unsigned long long& m, int& binaryExponent) {
    if constexpr (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) {
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &magnitude, sizeof magnitude);
        std::uint16_t signAndExponent = 0;
        std::memcpy(&m, bytes, 8);
        std::memcpy(&signAndExponent, bytes + 8, 2);
        const int biased = signAndExponent & 0x7FFF;
        if (biased != 0 && biased != 0x7FFF && (m >> 63) != 0) {
            binaryExponent = biased - 16382;
            return;
        }
    }
    const long double fraction = std::frexp(magnitude, &binaryExponent);  // [0.5, 1)
    m = static_cast<unsigned long long>(std::ldexp(fraction, 64));
}

// The same digits computed exactly in 128-bit integers, for the magnitudes
// money and rates have (from about 1e-2 to 1e19): |v| = m * 2^q with a
// 64-bit m, so |v| * 10^k = m * 10^k / 2^-q, rounded to nearest (ties to
// even, as the library rounds). The 18 digits come as one integer in
// [10^17, 10^18) with the decimal exponent of the first one. Returns false
// when the value is outside that range; the library then answers.
bool expandToInteger(long double magnitude, unsigned long long& digitsOut, int& exponentOut) {
    unsigned long long m = 0;
    int binaryExponent = 0;
    splitBinary(magnitude, m, binaryExponent);
    const int shift = 64 - binaryExponent;  // |v| = m / 2^shift
    if (shift <= 0 || shift >= 127) return false;
    // 2^(e-1) <= |v| < 2^e: the first guess of the decimal exponent is at
    // most one off, and the loop below corrects it.
    int decimalExponent = static_cast<int>(std::floor((binaryExponent - 1) * kLog10Of2));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 17 - decimalExponent;
        if (k < 0 || k > 19) return false;
        const unsigned __int128 product = static_cast<unsigned __int128>(m) * kPowersOfTen[k];
        unsigned __int128 digits = product >> shift;
        if (digits < kTen18 / 10) {
            --decimalExponent;  // fewer than 18 digits: the exponent guess was high
            continue;
        }
        if (digits >= kTen18) {
            ++decimalExponent;  // more than 18 digits: the exponent guess was low
            continue;
        }
        const unsigned __int128 remainder = product - (digits << shift);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        if (remainder > half || (remainder == half && (digits & 1) != 0)) ++digits;
        if (digits == kTen18) {
            // Rounded up to the next power of ten.
            digits = kTen18 / 10;
            ++decimalExponent;
        }
        digitsOut = static_cast<unsigned long long>(digits);
        exponentOut = decimalExponent;
        return true;
    }
    return false;
}

bool expandExactly(long double magnitude, DecimalExpansion& e) {
    unsigned long long digits = 0;
    if (!expandToInteger(magnitude, digits, e.exponent)) return false;
    char buffer[18];
    for (int i = 17; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + static_cast<int>(digits % 10));
        digits /= 10;
    }
    e.digits.assign(buffer, 18);
    return true;
}

DecimalExpansion expand(long double magnitude) {
    DecimalExpansion e;
    if (expandExactly(magnitude, e)) return e;
    return expandWithLibrary(magnitude);
}

}  // namespace

// Exposed for the tests that compare both ways of expanding.
std::string significantDigitsExact(long double magnitude) {
    DecimalExpansion e;
    if (!expandExactly(magnitude, e)) return {};
    return e.digits + "e" + std::to_string(e.exponent);
}

std::string significantDigitsLibrary(long double magnitude) {
    const DecimalExpansion e = expandWithLibrary(magnitude);
    return e.digits + "e" + std::to_string(e.exponent);
}

namespace {

std::string groupThousands(const std::string& integerDigits) {
    std::string out;
    const std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(integerDigits[i]);
        const std::size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) out.push_back('.');
    }
    return out;
}

}  // namespace

std::string formatfloatxDigitByDigit(std::string_view mask, long double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const PictureMask m = parseMask(mask);
    const bool negative = std::signbit(value);

    // Integer and decimal digits after rounding to maxDecimals.
    std::string integerDigits;
    std::string decimalDigits;
    if (value != 0) {
        DecimalExpansion e = expand(std::fabs(value));
        // Number of expansion digits that stay: those before the point plus
        // maxDecimals after it.
        const long keep = static_cast<long>(e.exponent) + 1 + m.maxDecimals;
        if (keep >= 0 && keep < static_cast<long>(e.digits.size())) {
            const bool roundUp = e.digits[static_cast<std::size_t>(keep)] >= '5';
            e.digits.resize(static_cast<std::size_t>(keep));
            if (roundUp) {
                long i = keep - 1;
                for (; i >= 0; --i) {
                    char& d = e.digits[static_cast<std::size_t>(i)];
                    if (d == '9') {
                        d = '0';
                    } else {
                        ++d;
                        break;
                    }
                }
                if (i < 0) {  // carried past the first digit: 99.9 -> 100
                    e.digits.insert(e.digits.begin(), '1');
                    ++e.exponent;
                }
            }
        } else if (keep < 0) {
            e.digits.clear();
        }
        // Place the digits around the decimal point.
        const long pointAt = static_cast<long>(e.exponent) + 1;  // digits before the point
        for (long i = 0; i < static_cast<long>(e.digits.size()); ++i) {
            if (i < pointAt)
                integerDigits.push_back(e.digits[static_cast<std::size_t>(i)]);
            else
                break;
        }
        if (pointAt > static_cast<long>(e.digits.size()))
            integerDigits.append(static_cast<std::size_t>(pointAt - static_cast<long>(e.digits.size())), '0');
        if (pointAt < 0) decimalDigits.append(static_cast<std::size_t>(-pointAt), '0');
        for (long i = std::max(pointAt, 0L); i < static_cast<long>(e.digits.size()); ++i)
            decimalDigits.push_back(e.digits[static_cast<std::size_t>(i)]);
        if (static_cast<int>(decimalDigits.size()) > m.maxDecimals)
            decimalDigits.resize(static_cast<std::size_t>(m.maxDecimals));
    }
    // Drop leading zeros of the integer part, trailing zeros beyond the
    // minimum of decimals, then pad to the mask's minimums.
    const auto firstNonZero = integerDigits.find_first_not_of('0');
    integerDigits = firstNonZero == std::string::npos ? std::string() : integerDigits.substr(firstNonZero);
    const bool isZero = integerDigits.empty() && decimalDigits.find_first_not_of('0') == std::string::npos;
    while (static_cast<int>(decimalDigits.size()) > m.minDecimals && decimalDigits.back() == '0')
        decimalDigits.pop_back();
    if (static_cast<int>(decimalDigits.size()) < m.minDecimals)
        decimalDigits.append(static_cast<std::size_t>(m.minDecimals) - decimalDigits.size(), '0');
    if (static_cast<int>(integerDigits.size()) < m.minIntegerDigits)
        integerDigits.insert(0, static_cast<std::size_t>(m.minIntegerDigits) - integerDigits.size(), '0');

    std::string out;
    if (negative && !isZero) out.push_back('-');
    out += m.grouping ? groupThousands(integerDigits) : integerDigits;
    if (!decimalDigits.empty()) {
        out.push_back(',');
        out += decimalDigits;
    }
    return out;
}

namespace {

// A mask with a fixed number of decimals and one integer digit always
// written ("#,##0.00", "#,#0.0000", "0.000000"), written straight from the
// value's 18 digits taken as one integer: cut after the mask's last decimal,
// up when the first digit cut is 5 or more, as the digit-by-digit writer
// rounds; `written` gets the value of the text. False when the value is
// outside the range that way serves.
bool formatFixedDecimals(const PictureMask& m, long double value, std::string& out, long double& written) {
    if (!std::isfinite(value) || m.minIntegerDigits != 1 || m.minDecimals != m.maxDecimals || m.maxDecimals > 18)
        return false;
    const int decimals = m.maxDecimals;
    unsigned long long scaled = 0;  // |value| * 10^decimals, rounded
    if (value != 0) {
        unsigned long long digits = 0;
        int exponent = 0;
        if (!expandToInteger(std::fabs(value), digits, exponent)) return false;
        const int keep = exponent + 1 + decimals;  // expansion digits up to the last decimal
        if (keep > 18) return false;
        if (keep == 18) {
            scaled = digits;
        } else if (keep >= 0) {
            const unsigned long long cut = kPowersOfTen[static_cast<std::size_t>(18 - keep)];
            scaled = digits / cut;
            if (digits % cut >= cut / 10 * 5) ++scaled;
        }
    }
    const bool zero = scaled == 0;  // rounds to zero: no minus sign
    written = plainDecimalValue(scaled, decimals, std::signbit(value) && !zero);
    // Written from the right: the decimals, the comma, then the integer
    // digits, grouped in threes when the mask asks for it.
    char buffer[48];
    char* p = buffer + sizeof buffer;
    for (int i = 0; i < decimals; ++i) {
        *--p = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    if (decimals > 0) *--p = ',';
    for (int integerDigits = 0;; ++integerDigits) {
        if (m.grouping && integerDigits > 0 && integerDigits % 3 == 0) *--p = '.';
        *--p = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
        if (scaled == 0) break;
    }
    if (std::signbit(value) && !zero) *--p = '-';
    out.assign(p, static_cast<std::size_t>(buffer + sizeof buffer - p));
    return true;
}

// The number with its mask read: the fixed-decimal writer where it serves,
// else the digit-by-digit one.
WrittenNumber writeNumber(std::string_view mask, const PictureMask& parsed, long double value) {
    WrittenNumber out;
    long double written = 0;
    if (formatFixedDecimals(parsed, value, out.text, written)) {
        // The table utility's reader keeps eight decimals at most.
        if (parsed.maxDecimals <= 8) out.value = written;
        return out;
    }
    out.text = formatfloatxDigitByDigit(mask, value);
    return out;
}

}  // namespace

std::string formatfloatx(std::string_view mask, long double value) {
    return std::move(writeNumber(mask, parseMask(mask), value).text);
}

NumberMask::NumberMask(std::string_view mask) : mask_(mask), parsed_(parseMask(mask)) {}

std::string NumberMask::write(long double value) const { return std::move(writeWithValue(value).text); }

WrittenNumber NumberMask::writeWithValue(long double value) const { return writeNumber(mask_, parsed_, value); }

std::string formatafloat(std::string_view mask, std::string_view text) {
    const std::string_view source = text.empty() ? std::string_view("0,00") : text;
    std::string digits;
    for (const char c : source)
        if (c >= '0' && c <= '9') digits.push_back(c);
    const long double hundredths = StrToFloat(digits);
    return formatfloatx(mask, hundredths / 100);
}

}  // namespace revalor
