#pragma once
// Writing numbers with picture masks under the fixed conventions ("," for
// decimals, "." for thousands), and the till-style entry of rate fields.
#include <optional>
#include <string>
#include <string_view>

namespace revalor {

// A picture mask as the writers read it.
struct PictureMask {
    bool grouping = false;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
};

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

// A number as written, with the value its text stands for when it was
// written from the fixed-decimal digits: exactly what every number reader
// (RemovePonto) gives for that text, so a writer that reads its own text
// back may take it instead. Empty for texts written digit by digit.
struct WrittenNumber {
    std::string text;
    std::optional<long double> value;
};

// A mask read once, for writers that write every row of a statement with
// the same mask. write() gives formatfloatx's text.
class NumberMask {
public:
    explicit NumberMask(std::string_view mask);
    std::string write(long double value) const;
    WrittenNumber writeWithValue(long double value) const;

private:
    std::string mask_;
    PictureMask parsed_;
};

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
