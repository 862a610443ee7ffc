#pragma once
// An index table: a TextGrid whose cell (0, 0) names its kind and whose rows
// from 1 hold month "mm/yyyy", value, currency name and currency divisor.
// The table keeps a month -> row index and the plain readings of its value
// and divisor cells, rebuilt whenever the content changes, so that the
// month-by-month computations never scan the table.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/tables/text_grid.h"

namespace revalor {

enum class IndexKind { Moeda, Multiplicador, Acumulado, Percentual, Other };

IndexKind indexKindOf(std::string_view text);

class IndexTable {
public:
    IndexTable() = default;
    explicit IndexTable(TextGrid grid) : grid_(std::move(grid)) {}

    const TextGrid& grid() const { return grid_; }
    const std::string& cell(int column, int row) const { return grid_.cell(column, row); }
    int rowCount() const { return grid_.rowCount(); }
    int lastRow() const { return grid_.rowCount() - 1; }

    // Every change goes through these, so the indexes stay true.
    void assign(TextGrid grid);
    void setCell(int column, int row, std::string text);
    template <typename F>
    void modify(F&& change) {
        change(grid_);
        invalidate();
    }

    IndexKind kind() const { return indexKindOf(grid_.cell(0, 0)); }
    const std::string& kindText() const { return grid_.cell(0, 0); }
    // Cell (0, 1) and cell (0, last row).
    const std::string& firstMonth() const { return grid_.cell(0, 1); }
    const std::string& lastMonth() const { return grid_.cell(0, lastRow()); }

    // First and last row (from 1) whose column 0 is exactly `month`;
    // -1 when there is none.
    int firstRowOf(std::string_view month) const;
    int lastRowOf(std::string_view month) const;

    // Column 1 and column 3 of a row read by the plain number conversion
    // (the divisor is 1 when column 3 is not filled). A cell that is not a
    // number fails with the conversion message.
    long double plainValue(int row) const;
    long double plainDivisor(int row) const;

private:
    struct RowSpan {
        int first;
        int last;
    };
    struct CachedNumber {
        bool known = false;
        long double value = 0;
    };

    void invalidate();
    void buildMonthIndex() const;
    const RowSpan* spanOf(std::string_view month) const;

    TextGrid grid_;
    mutable bool monthIndexBuilt_ = false;
    mutable std::unordered_map<std::string, RowSpan> monthIndex_;
    // The same spans for the months written exactly "mm/yyyy", by month
    // number from the first such month: the month-by-month statements look
    // a month up for every row.
    mutable std::vector<RowSpan> plainMonths_;
    mutable int firstPlainMonth_ = 0;
    mutable std::vector<CachedNumber> values_;
    mutable std::vector<CachedNumber> divisors_;
};

// "Índice atualizado de: <first month> até: <last month>", as the wizards
// show a table's coverage.
std::string indexCoverageLabel(const IndexTable& table);

}  // namespace revalor
