#pragma once
// Reading numbers typed the Brazilian way ("-1.234,56"), and the character
// filters the calculation rules apply before reading.
#include <string>
#include <string_view>

namespace revalor {

// Keeps "/" and the digits (date texts).
std::string RemoveChar(std::string_view text);
// True when the text holds at least one digit: the only emptiness test of
// the calculations ("filled").
bool checkinteiro(std::string_view text);
// Keeps commas, minus signs and digits.
std::string RemovePontoS(std::string_view text);
// Keeps commas, minus signs, points and digits.
std::string RemovePontoX(std::string_view text);

// The plain integer conversion: optional blanks and sign, then digits only.
// Fails with the invalid-integer message.
int StrToInt(std::string_view text);

// The plain number conversion under the fixed conventions: optional blanks,
// sign, digits with "," as decimal point, optional exponent; no grouping.
// Fails with the invalid-number message.
long double StrToFloat(std::string_view text);

// The three readers of number texts. Each drops every character but minus
// signs, commas and digits (so "." is taken as grouping) and converts the
// rest; they differ on an empty rest and on decimals.
enum class NumberReader {
    Current,       // an empty rest reads 0
    Previous,      // an empty rest fails as an invalid number
    TableUtility,  // a rest without digits reads 0; at most 8 decimals
};

long double RemovePonto(std::string_view text, NumberReader reader);

// The text without the spaces and tabs around it.
std::string_view trimBlanks(std::string_view text);
// One digit or more, and nothing else.
bool allDigits(std::string_view text);
// Digits grouped in thousands by `separator` ("1.234.567"): a first group
// of one to three digits, then groups of exactly three.
bool isGroupedDigits(std::string_view text, char separator);

// digits / 10^decimals, negated when asked, for at most 19 digits and 0 to
// 19 decimals: the value every reader gives for a plain decimal text of
// those digits (one exact integer divided by an exact power of ten, which
// IEEE division rounds correctly, as the library's reader does).
long double plainDecimalValue(unsigned long long digits, int decimals, bool negative);

}  // namespace revalor
