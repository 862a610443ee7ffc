#pragma once
// The date fields of the regimes and of the art. 523 fine (current method):
// "Data do ajuizamento da ação", "Data da citação", "Data-base da conta",
// "Data da apresentação (expedição)" and the last day of the art. 523
// deadline. They are read as the grids read their dates (typedDate: the
// forms "d/m/yy" to "dd/mm/yyyy"), and a date that does not exist is
// refused naming the field, never brought into range, where the field is
// left, before a computation and wherever the computation reads it.
#include <string>
#include <string_view>

#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/text/dates.h"

namespace revalor {

// "Data inválida: <text> (<caption>)", without the parenthesis for an empty
// caption, when `text` has a digit and is no date; empty otherwise (the
// blank mask included).
std::string typedDateError(std::string_view text, std::string_view caption);

// The caption the messages give the checked date field `field`, one of the
// request's own members; empty when `field` is not one of them (the
// previous method has none).
std::string_view typedDateCaption(const CurrentMethodRequest& request, const std::string& field);
std::string_view typedDateCaption(const PreviousMethodRequest& request, const std::string& field);

// The date of a filled text; fails with typedDateError's message when it is
// no date.
Date checkedTypedDate(std::string_view text, std::string_view caption);

// The text as a date field keeps it: "dd/mm/yyyy", or the blank mask for a
// text without a digit; fails with typedDateError's message when it is no
// date.
std::string checkedTypedDateText(std::string_view text, std::string_view caption);

// Fails with typedDateError's message when `field` is a checked date field
// of `request` and holds no date.
template <class Request>
void checkTypedDate(const Request& request, const std::string& field) {
    const std::string_view caption = typedDateCaption(request, field);
    if (!caption.empty()) checkedTypedDateText(field, caption);
}

}  // namespace revalor
