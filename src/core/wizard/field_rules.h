#pragma once
// What both wizards do to a field's text when the user leaves the field.
#include <string>
#include <string_view>

namespace revalor {

// Which rule a field follows.
enum class FieldRule {
    // Its normalised form "dd/mm/yyyy"; a text that is not a date shows the
    // mask's blanks again. A day, month or year that is not a number fails
    // with the conversion message.
    Date,
    // Read as a number (the table utilities' reader: no digits reads 0) and
    // written "#,##0.00######".
    Rate,
    // Fine and fees: read the same way and written "#,##0.00".
    Amount,
};

// The field's text after its rule.
std::string normalisedField(std::string_view text, FieldRule rule);

}  // namespace revalor
