#pragma once
// Small index tables built in memory for tests: a kind and rows of
// (month, value, currency, divisor).
#include <string>
#include <vector>

#include "core/tables/index_table.h"

namespace revalor::testing {

struct Row {
    std::string month;
    std::string value;
    std::string currency = "R$";
    std::string divisor = "";
};

inline IndexTable makeTable(const std::string& kind, const std::vector<Row>& rows) {
    TextGrid grid(4, static_cast<int>(rows.size()) + 1);
    grid.setCell(0, 0, kind);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setCell(0, r, rows[i].month);
        grid.setCell(1, r, rows[i].value);
        grid.setCell(2, r, rows[i].currency);
        grid.setCell(3, r, rows[i].divisor);
    }
    return IndexTable(std::move(grid));
}

}  // namespace revalor::testing
