/*
 * Wraps the rejected text in the message of its conversion and throws a UserError that names no
 * field, with row 0.
 */
#include "core/text/user_error.h"

namespace revalor {

void failInvalidInteger(const std::string& text) {
    throw UserError("''" + text + "'' is not a valid integer value");
}

void failInvalidFloat(const std::string& text) {
    throw UserError("'" + text + "' is not a valid floating point value");
}

void failInvalidDate(const std::string& text) {
    throw UserError("''" + text + "'' is not a valid date");
}

}  // namespace revalor
