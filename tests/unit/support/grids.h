#pragma once
// Wizard grids built from rows of cells, and a row read back, for the tests
// of the grid rules.
#include <string>
#include <vector>

#include "core/tables/text_grid.h"

namespace revalor::testing {

// An installments grid: header row 0, then one row per entry of `rows`, each
// {date, value, description, juros, multa, correção}.
inline TextGrid installments(const std::vector<std::vector<std::string>>& rows) {
    TextGrid grid(6, static_cast<int>(rows.size()) + 1);
    const char* headers[] = {"Data", "Valor", "Descrição", "Aplicar Juros", "Aplicar Multa", "Aplicar Correção"};
    for (int c = 0; c < 6; ++c) grid.setCell(c, 0, headers[c]);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.setCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    return grid;
}

inline std::vector<std::string> rowOf(const TextGrid& grid, int row) {
    std::vector<std::string> out;
    for (int c = 0; c < grid.colCount(); ++c) out.push_back(grid.cell(c, row));
    return out;
}

}  // namespace revalor::testing
