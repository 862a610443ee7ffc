/*
 * Rewrites a field's text into its normal form by the rule chosen for it. Dates go through the
 * date check, while rates and amounts share one number reader and differ just in the format mask.
 */
#include "core/wizard/field_rules.h"

#include "core/request/common_request.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

std::string normalisedDateField(std::string_view text) {
    std::string date = validadata(text);
    return date.empty() ? std::string(kBlankDate) : date;
}

std::string normalisedRateField(std::string_view text) {
    return formatfloatx("#,##0.00######", RemovePonto(text, NumberReader::TableUtility));
}

std::string normalisedAmountField(std::string_view text) {
    return formatfloatx("#,##0.00", RemovePonto(text, NumberReader::TableUtility));
}

}  // namespace

std::string normalisedField(std::string_view text, FieldRule rule) {
    switch (rule) {
        case FieldRule::Date: return normalisedDateField(text);
        case FieldRule::Rate: return normalisedRateField(text);
        case FieldRule::Amount: return normalisedAmountField(text);
    }
    // Reached only by a value outside the three enumerators, whose text passes through unchanged.
    return std::string(text);
}

}  // namespace revalor
