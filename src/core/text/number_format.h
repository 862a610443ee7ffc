#pragma once
// Writing numbers with picture masks under the fixed conventions ("," for
// decimals, "." for thousands), and the till-style entry of rate fields.
#include <string>
#include <string_view>

namespace revalor {

// Writes value with a picture mask such as "#,##0.00", "0.00",
// "#,##0.00######" or "#,#0.0000": "0" is a digit always written, "#" a
// digit written when significant, a "," in the integer part asks for
// thousands grouping and "." marks the decimal point. The value is taken to
// 18 significant digits and rounded to the mask's last decimal with halves
// away from zero. A result that rounds to zero carries no minus sign.
// Masks with a fixed number of decimals are written from the value's digits
// as one integer; formatfloatxDigitByDigit, which places and rounds digit by
// digit, writes every other mask and must give the same text for those.
std::string formatfloatx(std::string_view mask, long double value);
std::string formatfloatxDigitByDigit(std::string_view mask, long double value);

// Till-style entry: an empty text becomes "0,00"; then every digit of the
// text, in order, is read as a whole number of hundredths and written back
// with the mask. A text without digits fails as an invalid number.
std::string formatafloat(std::string_view mask, std::string_view text);

// The 18 significant digits and decimal exponent of a positive value
// ("123450000000000000e3"), computed exactly in integers (empty when the
// value is outside the range that way serves) or by the library. Both must
// agree; the tests hold them to it.
std::string significantDigitsExact(long double magnitude);
std::string significantDigitsLibrary(long double magnitude);

}  // namespace revalor
