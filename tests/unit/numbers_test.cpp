#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/text/power.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

std::string failureOf(auto&& action) {
    try {
        action();
    } catch (const UserError& e) {
        return e.what();
    }
    return "no failure";
}

TEST(CharacterFilters, KeepOnlyTheirCharacters) {
    EXPECT_EQ(RemoveChar(" 1a5/0-3/2013 "), "15/03/2013");
    EXPECT_EQ(RemovePontoS("R$ -1.234,56%"), "-1234,56");
    EXPECT_EQ(RemovePontoX("R$ -1.234,56%"), "-1.234,56");
    EXPECT_FALSE(checkinteiro("  /  /    "));
    EXPECT_TRUE(checkinteiro("R$ 0"));
    EXPECT_FALSE(checkinteiro(""));
}

struct ReadCase {
    const char* text;
    NumberReader reader;
    long double expected;
};

TEST(RemovePonto, ReadsBrazilianNumbers) {
    const std::vector<ReadCase> cases = {
        {"1.234,56", NumberReader::Current, 1234.56L},
        {"1.5", NumberReader::Current, 15},
        {"R$ 2.000,00", NumberReader::Current, 2000},
        {"0,5%", NumberReader::Current, 0.5L},
        {"-0,5", NumberReader::Current, -0.5L},
        {"1.234.567,891", NumberReader::Previous, 1234567.891L},
        {"", NumberReader::Current, 0},
        {"abc", NumberReader::TableUtility, 0},
        {"2,1234567890", NumberReader::TableUtility, 2.12345678L},
        {"1,123456789", NumberReader::TableUtility, 1.12345678L},
        {"1,1,5", NumberReader::TableUtility, 1.15L},  // later commas dropped within the 8 decimals
        {"-", NumberReader::TableUtility, 0},            // no digit at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemovePonto(c.text, c.reader), c.expected) << c.text << " reader " << int(c.reader);
}

TEST(RemovePonto, UnreadableRestsFailInEveryReader) {
    EXPECT_EQ(failureOf([] { RemovePonto("", NumberReader::Previous); }),
              "'' is not a valid floating point value");
    for (auto reader : {NumberReader::Current, NumberReader::Previous}) {
        EXPECT_EQ(failureOf([&] { RemovePonto("1,2,3", reader); }), "'1,2,3' is not a valid floating point value");
    }
    for (auto reader : {NumberReader::Current, NumberReader::Previous, NumberReader::TableUtility})
        EXPECT_EQ(failureOf([&] { RemovePonto("5-", reader); }), "'5-' is not a valid floating point value");
    // The table utilities keep the first character after the comma whatever it is.
    EXPECT_EQ(failureOf([] { RemovePonto("1,,2", NumberReader::TableUtility); }),
              "'1,,2' is not a valid floating point value");
    EXPECT_EQ(failureOf([] { RemovePonto("-", NumberReader::Current); }), "'-' is not a valid floating point value");
}

TEST(PlainConversions, RejectGroupingAndGarbage) {
    EXPECT_EQ(StrToFloat(" 0,51 "), 0.51L);
    EXPECT_EQ(StrToFloat("-0,12"), -0.12L);
    EXPECT_EQ(StrToFloat("1000"), 1000);
    EXPECT_EQ(StrToFloat("1,5E2"), 150);
    EXPECT_EQ(failureOf([] { StrToFloat("1.000"); }), "'1.000' is not a valid floating point value");
    EXPECT_EQ(failureOf([] { StrToFloat(","); }), "',' is not a valid floating point value");
    EXPECT_EQ(StrToInt(" 42"), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(failureOf([] { StrToInt("1/"); }), "''1/'' is not a valid integer value");
    EXPECT_EQ(failureOf([] { StrToInt("99999999999"); }), "''99999999999'' is not a valid integer value");
}

struct FormatCase {
    const char* mask;
    long double value;
    const char* expected;
};

TEST(Formatfloatx, WritesEveryMaskWithHalvesAwayFromZero) {
    const std::vector<FormatCase> cases = {
        {"#,##0.00", 0.125L, "0,13"},
        {"#,##0.00", -0.125L, "-0,13"},
        {"#,##0.00", -1234.5L, "-1.234,50"},
        {"#,##0.00", 1234.5L, "1.234,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", -0.001L, "0,00"},  // rounds to zero: no sign
        {"#,##0.00", 999.995L, "1.000,00"},
        {"#,##0.00", 1234567890.126L, "1.234.567.890,13"},
        {"#,##0.00", 2.675L, "2,68"},  // the binary value is below 2.675; 18 digits round it back up
        {"#,##0.00######", 0.486755056534L, "0,48675506"},
        {"#,##0.00######", 1.5L, "1,50"},
        {"#,##0.00######", 1234.123456789L, "1.234,12345679"},
        {"0.00", 12.345L, "12,35"},
        {"0.00", 1234.5L, "1234,50"},
        {"0.000000000000", 6, "6,000000000000"},
        {"#,##0.000000000000", 1000.5L, "1.000,500000000000"},
        {"0.000000", 1.2345675L, "1,234568"},
        {"#,##0.000000", 1234.5678904L, "1.234,567890"},
        {"#,#0.0000", 1234.56785L, "1.234,5679"},
        {"#,#0.0000", 0.5L, "0,5000"},
        {"#,##0.00", 1e-20L, "0,00"},
        {"#,##0.00", 123456789012345678901.0L, "123.456.789.012.345.679.000,00"},  // 18 significant digits
        {"#,##0.00", 0.005L, "0,01"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatfloatx(c.mask, c.value), c.expected) << c.mask << " " << double(c.value);
}

TEST(Formatafloat, TillStyleEntry) {
    EXPECT_EQ(formatafloat("#,##0.00", ""), "0,00");
    std::string field = "0,00";
    const std::vector<std::string> shown = {"0,01", "0,12", "1,23", "12,34", "123,45", "1.234,56"};
    const char keys[] = "123456";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        field = formatafloat("#,##0.00", field + keys[i]);
        EXPECT_EQ(field, shown[i]);
    }
    EXPECT_EQ(formatafloat("#,##0.00", "1.234,5"), "123,45");  // a removed digit shifts right
    EXPECT_EQ(failureOf([] { formatafloat("#,##0.00", "abc"); }), "'' is not a valid floating point value");
}

TEST(Powers, PotAndRaizN) {
    EXPECT_DOUBLE_EQ(Pot(1.01, 12), 1.1268250301319698);
    EXPECT_DOUBLE_EQ(Pot(2, 0.5), std::sqrt(2.0));
    EXPECT_EQ(RaizN(8, 0), 0);
    EXPECT_DOUBLE_EQ(RaizN(8, 3), 2);
    EXPECT_EQ(RaizN(5, 1), 5);
    EXPECT_THROW(Pot(0, 2), UserError);
    EXPECT_EQ(Iif(true, 1, 2), 1);
    EXPECT_EQ(Iif(false, 1, 2), 2);
}

}  // namespace
}  // namespace revalor

namespace revalor {
namespace {

// The exact integer expansion must give the library's digits for every
// value it accepts: a sweep over money-like values, rates, exact halves and
// random bit patterns across its range.
TEST(Formatfloatx, ExactExpansionAgreesWithTheLibrary) {
    std::vector<long double> values = {0.125L, 2.675L, 999.995L, 1234.5L, 0.01L, 0.005L, 1e-2L, 9.999999999999999999e17L,
                                       1e18L, 12345678901234567890.0L, 0.486755056534L, 1.0L / 3, 2.0L / 3};
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 200000; ++i) {
        const long double mantissa = static_cast<long double>(next()) / 18446744073709551616.0L;  // [0, 1)
        const int exponent = static_cast<int>(next() % 70) - 10;                                  // 1e-10 .. 1e60
        values.push_back(std::ldexp(mantissa + 0.5L, static_cast<int>(exponent * 3.3219)));
        values.push_back(static_cast<long double>(next() % 100000000000ull) / 100);  // cents
    }
    int compared = 0;
    for (const long double v : values) {
        if (!(v > 0)) continue;
        const std::string exact = significantDigitsExact(v);
        if (exact.empty()) continue;
        ++compared;
        ASSERT_EQ(exact, significantDigitsLibrary(v)) << static_cast<double>(v);
    }
    EXPECT_GT(compared, 200000);
}

}  // namespace
}  // namespace revalor

namespace revalor {
namespace {

// Plain decimals are read through a quick exact path; it must give the very
// value the general reader gives (written here with an exponent, which
// always takes the general path).
TEST(PlainConversions, QuickDecimalsMatchTheGeneralReader) {
    std::uint64_t state = 0xD1B54A32D192ED03ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 100000; ++i) {
        std::string digits = std::to_string(next() % 10000000000000000000ull);
        const std::size_t point = next() % (digits.size() + 1);
        std::string text = digits.substr(0, point) + "," + digits.substr(point);
        if (point == digits.size()) text += "0";
        if (next() % 2) text = "-" + text;
        ASSERT_EQ(StrToFloat(text), StrToFloat(text + "E0")) << text;
    }
    EXPECT_EQ(StrToFloat("0,1"), StrToFloat("1E-1"));
    EXPECT_EQ(StrToFloat("-0,00"), 0);
}

}  // namespace
}  // namespace revalor

namespace revalor {
namespace {

constexpr long double kScales[] = {1, 100, 10000, 1000000};

struct XorShift {
    std::uint64_t state;
    std::uint64_t operator()() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

// Masks with fixed decimals take a quicker writer; it must give the
// digit-by-digit writer's text for every value: exact halves of the last
// decimal on both sides, carries into a new group, values that round to
// zero, the limits of its range (beyond which it hands over), and random
// values.
TEST(Formatfloatx, FixedDecimalsAgreeWithTheDigitByDigitWriter) {
    std::vector<long double> values = {0,        -0.0L,   0.005L,  0.004999L, 0.0049999999999999999L, 999.995L,
                                       -999.995L, 2.675L, 1.005L,  99999.995L, 9999999999999999.99L,   1e16L,
                                       1e17L,     1e18L,  1e19L,   1e25L,      -1e-30L,                 1e-3000L,
                                       0.01L,     0.1L,   1234.5L, std::nanl(""), INFINITY,             -INFINITY};
    XorShift next{0x9E3779B97F4A7C15ull};
    for (int i = 0; i < 100000; ++i) {
        const long double sign = next() % 2 ? -1 : 1;
        const auto units = static_cast<long double>(next() % 100000000000000ull);
        const long double scale = kScales[next() % 4];
        values.push_back(sign * units / scale);               // exact last decimals
        values.push_back(sign * (units + 0.5L) / scale);      // half of the last decimal
        values.push_back(sign * (units * 10 + 5) / scale / 10);  // a decimal half as text writes it
        const long double mantissa = static_cast<long double>(next()) / 18446744073709551616.0L;
        values.push_back(sign * std::ldexp(mantissa + 0.5L, static_cast<int>(next() % 80) - 20));
    }
    for (const char* mask : {"#,##0.00", "#,#0.0000", "0.00", "0.000000", "#,##0.000000000000", "0", "#,##0"})
        for (const long double v : values)
            ASSERT_EQ(formatfloatx(mask, v), formatfloatxDigitByDigit(mask, v)) << mask << " " << static_cast<double>(v);
}

// A statement row takes the value of its written amount and percentage from
// the writer instead of reading the text back: that value must be the one
// every reader gives for the text, sign of zero included, and none is given
// where the table utility's reader would cut decimals or the digit-by-digit
// writer wrote the text.
TEST(NumberMask, WrittenValueIsWhatEveryReaderReadsFromTheText) {
    std::vector<long double> values = {0, -0.0L, 0.004L, -0.004L, 0.005L, 999.995L, -999.995L, 2.675L,
                                       1e15L, 9999999999999999.99L, 1e-30L, 0.1L, 1234.5L};
    XorShift next{0x2545F4914F6CDD1Dull};
    for (int i = 0; i < 50000; ++i) {
        const long double sign = next() % 2 ? -1 : 1;
        const auto units = static_cast<long double>(next() % 100000000000000ull);
        values.push_back(sign * units / kScales[next() % 4]);
        values.push_back(sign * (units + 0.5L) / kScales[next() % 4]);
    }
    for (const char* mask : {"#,##0.00", "#,#0.0000", "0.000000", "0.00"}) {
        const NumberMask writer(mask);
        for (const long double v : values) {
            const WrittenNumber written = writer.writeWithValue(v);
            ASSERT_EQ(written.text, formatfloatx(mask, v)) << mask << " " << static_cast<double>(v);
            if (!written.value) continue;  // beyond the integer writer's range
            for (auto reader : {NumberReader::Current, NumberReader::Previous, NumberReader::TableUtility}) {
                const long double read = RemovePonto(written.text, reader);
                ASSERT_EQ(*written.value, read) << written.text;
                ASSERT_EQ(std::signbit(*written.value), std::signbit(read)) << written.text;
            }
        }
    }
    EXPECT_TRUE(NumberMask("#,##0.00").writeWithValue(1234.5L).value.has_value());
    EXPECT_FALSE(NumberMask("#,##0.00").writeWithValue(1e25L).value.has_value());  // written digit by digit
    EXPECT_FALSE(NumberMask("0.000000000000").writeWithValue(1.5L).value.has_value());  // twelve decimals
}

// The number readers read their plain rests in one pass; every reader must
// give the value of the general conversion (forced through the library by
// an exponent) for amounts as statements print them, bold or with a
// currency sign, and for rates with up to eight decimals.
TEST(RemovePonto, QuickReadingMatchesTheGeneralConversion) {
    XorShift next{0xD1B54A32D192ED03ull};
    const std::pair<const char*, const char*> wrappers[] = {{"", ""}, {"<b>", "</b>"}, {"R$ ", ""}, {"", "%"}};
    for (int i = 0; i < 100000; ++i) {
        const long double value = static_cast<long double>(next() % 10000000000000ull) / 100 * (next() % 2 ? -1 : 1);
        const std::string texts[] = {formatfloatx("#,##0.00", value), formatfloatx("#,##0.00######", value / 1000)};
        const auto& wrapper = wrappers[next() % 4];
        for (const std::string& printed : texts) {
            const std::string text = wrapper.first + printed + wrapper.second;
            const long double general = StrToFloat(RemovePontoS(text) + "E0");
            for (auto reader : {NumberReader::Current, NumberReader::Previous, NumberReader::TableUtility})
                ASSERT_EQ(RemovePonto(text, reader), general) << text << " reader " << int(reader);
        }
    }
    // Nineteen digits still read in one pass; twenty go to the library.
    EXPECT_EQ(RemovePonto("9.999.999.999.999.999.999", NumberReader::Current), StrToFloat("9999999999999999999E0"));
    EXPECT_EQ(RemovePonto("99.999.999.999.999.999.999", NumberReader::Current), StrToFloat("99999999999999999999E0"));
    EXPECT_TRUE(std::signbit(RemovePonto("-0,00", NumberReader::Current)));
}

}  // namespace
}  // namespace revalor
