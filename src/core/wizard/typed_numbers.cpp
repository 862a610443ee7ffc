#include "core/wizard/typed_numbers.h"

#include <array>

#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/wizard/finish_checks.h"

namespace revalor {
namespace {

template <class Request>
struct TypedNumberField {
    std::string_view caption;
    std::string Request::*text;
};

// The current method's typed number fields in page order. Its hidden
// "juros1" and "juros2" take part in no computation and are not checked.
using Current = CurrentMethodRequest;
constexpr std::array<TypedNumberField<Current>, 4> kCurrentFields = {{
    {"Juros (Juros Moratórios)", &Current::Ejurmor},
    {"Juros (Juros Compensatórios)", &Current::Ejurcomp},
    {"Valor/porcentagem dos honorários %", &Current::Ehonorarios},
    {"Porcentagem da multa", &Current::Emulta},
}};

// The previous method's, in page order. "juros1" and "juros2" are the
// hidden working copies of the two periods' rates and carry their captions.
using Previous = PreviousMethodRequest;
constexpr std::array<TypedNumberField<Previous>, 8> kPreviousFields = {{
    {"Percentual% (1º período)", &Previous::Edit1},
    {"Percentual% (2º período)", &Previous::Edit2},
    {"Percentual% (1º período)", &Previous::juros1},
    {"Percentual% (2º período)", &Previous::juros2},
    {"Juros% (1º período)", &Previous::Juros1comp},
    {"Juros% (2º período)", &Previous::Juros2comp},
    {"Valor/porcentagem dos honorários %", &Previous::Ehonorarios},
    {"Porcentagem da multa", &Previous::Emulta},
}};

template <class Request, std::size_t N>
std::string_view captionOf(const std::array<TypedNumberField<Request>, N>& fields, const Request& request,
                           const std::string& field) {
    for (const TypedNumberField<Request>& f : fields)
        if (&(request.*f.text) == &field) return f.caption;
    return {};
}

template <class Request, std::size_t N>
void checkAll(const std::array<TypedNumberField<Request>, N>& fields, const Request& request) {
    for (const TypedNumberField<Request>& f : fields)
        if (std::string error = typedNumberError(request.*f.text, f.caption); !error.empty()) throw UserError(error);
}

}  // namespace

std::string typedNumberError(std::string_view text, std::string_view caption) {
    // The fields hold percentages: a "%" typed after the number is allowed.
    std::string_view number = trimBlanks(text);
    if (!number.empty() && number.back() == '%') number.remove_suffix(1);
    if (isAmountText(number)) return {};
    return "Valor inválido em " + std::string(caption) + ": " + std::string(trimBlanks(text));
}

std::string_view typedNumberCaption(const CurrentMethodRequest& request, const std::string& field) {
    return captionOf(kCurrentFields, request, field);
}

std::string_view typedNumberCaption(const PreviousMethodRequest& request, const std::string& field) {
    return captionOf(kPreviousFields, request, field);
}

void checkTypedNumbers(const CurrentMethodRequest& request) { checkAll(kCurrentFields, request); }

void checkTypedNumbers(const PreviousMethodRequest& request) { checkAll(kPreviousFields, request); }

}  // namespace revalor
