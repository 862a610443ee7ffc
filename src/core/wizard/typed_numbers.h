#pragma once
// The number fields the user types on the wizard pages: fine and fee
// percentages (or the fees' fixed amount) and interest rates. Their readers
// skip every character that is not a digit, a comma or a minus sign, so a
// letter typed for a digit ("1O,00") would silently give another number;
// each field is therefore held to the rule of a value cell (isAmountText)
// where it is left, where a calculation file is read and before a
// computation.
#include <string>
#include <string_view>

#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/text/user_error.h"

namespace revalor {

// "Valor inválido em <caption>: <text>" when `text` is not a number as a
// value cell takes it, a "%" after it allowed; empty when it is one (a blank
// text included).
std::string typedNumberError(std::string_view text, std::string_view caption);

// The caption the user sees for the typed number field `field`, one of the
// request's own members; empty when `field` is not a typed number field.
std::string_view typedNumberCaption(const CurrentMethodRequest& request, const std::string& field);
std::string_view typedNumberCaption(const PreviousMethodRequest& request, const std::string& field);

// Fails with typedNumberError's message when `field` is a typed number field
// of `request` and does not hold a number.
template <class Request>
void checkTypedNumber(const Request& request, const std::string& field) {
    const std::string_view caption = typedNumberCaption(request, field);
    if (caption.empty()) return;
    if (std::string error = typedNumberError(field, caption); !error.empty()) throw UserError(error);
}

// Fails with the message of the first typed number field of the request, in
// the order of the wizard's pages, that does not hold a number.
void checkTypedNumbers(const CurrentMethodRequest& request);
void checkTypedNumbers(const PreviousMethodRequest& request);

}  // namespace revalor
