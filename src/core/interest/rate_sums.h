#pragma once
// Sums of monthly rates taken from a rate table (month in column 0, rate in
// percent in column 1), written "#,##0.00".
#include <string>
#include <string_view>

#include "core/tables/index_table.h"

namespace revalor {

// Sum of the Selic rates from the start month (included) to the end month
// (excluded). `selicCapitalizada` is "Selic capitalizada.tab" as loaded at
// start-up, whatever the interest-rate table holds now. "1" when either
// date is not filled.
std::string soma(const IndexTable& selicCapitalizada, std::string_view dtaini, std::string_view dtafim);

// 1 + the sum of the loaded rate table's rates over the same months.
std::string somaselic(const IndexTable& rates, std::string_view dtaini, std::string_view dtafim);

// The interest start dates that decide the special months of soma2.
struct InterestStartDates {
    std::string Dateini1;      // moratory
    std::string Dateini1comp;  // compensatory
};

// Writes the special months of the mode `cjc` into the rate table (first,
// whatever the dates), then sums as soma does.
std::string soma2(IndexTable& rates, std::string_view dtaini, std::string_view dtafim, std::string_view cjc,
                  const InterestStartDates& startDates);

// The special months alone (part of soma2).
void writeSpecialMonths(IndexTable& rates, std::string_view cjc, const InterestStartDates& startDates);

}  // namespace revalor
