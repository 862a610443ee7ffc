/*
 * Checks typed dates and names the field in the refusal. typedDateError returns the message while
 * checkedTypedDate throws it, and both build it in invalidDate so the wording stays the same.
 */
#include "core/wizard/typed_dates.h"

#include <array>

#include "core/request/common_request.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/wizard/finish_checks.h"

namespace revalor {
namespace {

struct TypedDateField {
    std::string_view caption;
    std::string CurrentMethodRequest::*text;
};

using Current = CurrentMethodRequest;
constexpr std::array<TypedDateField, 5> kCurrentFields = {{
    {"data do ajuizamento da ação", &Current::DAjuizamento},
    {"data da citação", &Current::DCitacao},
    {"data-base da conta", &Current::DDataBase},
    {"data da apresentação (expedição)", &Current::DApresentacao},
    {"último dia do prazo do art. 523", &Current::Dprazo523},
}};

// " 31/02/2024 " with the caption "data da citação" gives "Data inválida: 31/02/2024 (data da
// citação)".
std::string invalidDate(std::string_view text, std::string_view caption) {
    std::string error = "Data inválida: " + std::string(trimBlanks(text));
    if (!caption.empty()) error += " (" + std::string(caption) + ")";
    return error;
}

}  // namespace

std::string typedDateError(std::string_view text, std::string_view caption) {
    if (typedDateError(text).empty()) return {};
    return invalidDate(text, caption);
}

std::string_view typedDateCaption(const CurrentMethodRequest& request, const std::string& field) {
    // Compares addresses, not text: two fields holding the same date stay distinct, and a copy of
    // a field finds no caption.
    for (const TypedDateField& f : kCurrentFields)
        if (&(request.*f.text) == &field) return f.caption;
    return {};
}

// The empty caption makes checkTypedDate pass over every field of this request.
std::string_view typedDateCaption(const PreviousMethodRequest&, const std::string&) { return {}; }

Date checkedTypedDate(std::string_view text, std::string_view caption) {
    if (const std::optional<Date> date = typedDate(text)) return *date;
    throw UserError(invalidDate(text, caption));
}

std::string checkedTypedDateText(std::string_view text, std::string_view caption) {
    // Tested first, so a blank field becomes the mask and is not refused; "5/3/2024" goes on and
    // comes back as "05/03/2024".
    if (!checkinteiro(text)) return std::string(kBlankDate);
    return DateToStr(checkedTypedDate(text, caption));
}

}  // namespace revalor
