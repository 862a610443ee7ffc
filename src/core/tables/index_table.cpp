/*
 * Finds the rows of a month and reads value and divisor cells as numbers over a grid of text.
 * Lookups are const yet fill mutable caches on first use: the month index whole, the numbers one
 * row at a time. Each content change drops all of them together, so a span pointer from spanOf
 * holds only until the next change.
 */
#include "core/tables/index_table.h"

#include <optional>

#include "core/text/dates.h"
#include "core/text/numbers.h"

namespace revalor {
namespace {

// Plain months further apart than this are left to the text index alone.
constexpr int kMostPlainMonths = 12 * 1000;

}  // namespace

IndexKind indexKindOf(std::string_view text) {
    if (text == "moeda") return IndexKind::Moeda;
    if (text == "multiplicador") return IndexKind::Multiplicador;
    if (text == "acumulado") return IndexKind::Acumulado;
    if (text == "percentual") return IndexKind::Percentual;
    return IndexKind::Other;
}

void IndexTable::assign(TextGrid grid) {
    grid_ = std::move(grid);
    invalidate();
}

void IndexTable::setCell(int column, int row, std::string text) {
    grid_.setCell(column, row, std::move(text));
    invalidate();
}

// Emptying the number caches is enough: their size then differs from the row count, which makes
// the next reading allocate fresh slots.
void IndexTable::invalidate() {
    monthIndexBuilt_ = false;
    monthIndex_.clear();
    plainMonths_.clear();
    values_.clear();
    divisors_.clear();
}

void IndexTable::buildMonthIndex() const {
    monthIndex_.clear();
    // Row 0 holds the kind, so it is not indexed. A month in rows 5 and 8 gets the span 5 to 8,
    // even if other months lie between.
    for (int r = 1; r <= lastRow(); ++r) {
        const std::string& month = grid_.cell(0, r);
        auto [it, inserted] = monthIndex_.try_emplace(month, RowSpan{r, r});
        if (!inserted) it->second.last = r;
    }
    plainMonths_.clear();
    std::optional<int> lowest;
    std::optional<int> highest;
    for (const auto& [month, span] : monthIndex_) {
        const std::optional<int> number = plainMonthNumber(month);
        if (!number) continue;
        if (!lowest || *number < *lowest) lowest = number;
        if (!highest || *number > *highest) highest = number;
    }
    // The vector has one slot per month number: lowest 100 and highest 104 give five slots, with
    // -1 marking the absent ones. A wider spread leaves it empty, and spanOf then uses the map.
    if (lowest && *highest - *lowest < kMostPlainMonths) {
        firstPlainMonth_ = *lowest;
        plainMonths_.assign(static_cast<std::size_t>(*highest - *lowest + 1), RowSpan{-1, -1});
        for (const auto& [month, span] : monthIndex_)
            if (const std::optional<int> number = plainMonthNumber(month))
                plainMonths_[static_cast<std::size_t>(*number - *lowest)] = span;
    }
    monthIndexBuilt_ = true;
}

const IndexTable::RowSpan* IndexTable::spanOf(std::string_view month) const {
    if (!monthIndexBuilt_) buildMonthIndex();
    if (!plainMonths_.empty()) {
        if (const std::optional<int> number = plainMonthNumber(month)) {
            const int at = *number - firstPlainMonth_;
            // A plain month outside the range or in a -1 slot is absent for certain, since the
            // vector covers every plain month of the map.
            if (at < 0 || at >= static_cast<int>(plainMonths_.size())) return nullptr;
            const RowSpan& span = plainMonths_[static_cast<std::size_t>(at)];
            return span.first < 0 ? nullptr : &span;
        }
    }
    const auto it = monthIndex_.find(std::string(month));
    return it == monthIndex_.end() ? nullptr : &it->second;
}

int IndexTable::firstRowOf(std::string_view month) const {
    const RowSpan* span = spanOf(month);
    return span == nullptr ? -1 : span->first;
}

int IndexTable::lastRowOf(std::string_view month) const {
    const RowSpan* span = spanOf(month);
    return span == nullptr ? -1 : span->last;
}

long double IndexTable::plainValue(int row) const {
    // A row outside the grid has no cache slot, so the grid and the conversion decide the outcome.
    if (row < 0 || row > lastRow()) return StrToFloat(grid_.cell(1, row));
    if (values_.size() != static_cast<std::size_t>(rowCount())) values_.assign(static_cast<std::size_t>(rowCount()), {});
    CachedNumber& c = values_[static_cast<std::size_t>(row)];
    if (!c.known) {
        c.value = StrToFloat(grid_.cell(1, row));
        // Set only after the conversion succeeds, so a cell that fails to convert fails again on
        // the next call.
        c.known = true;
    }
    return c.value;
}

long double IndexTable::plainDivisor(int row) const {
    const std::string& text = grid_.cell(3, row);
    // Tested before the cache, so an unfilled divisor gives 1 without taking a slot.
    if (!checkinteiro(text)) return 1;
    if (row < 0 || row > lastRow()) return StrToFloat(text);
    if (divisors_.size() != static_cast<std::size_t>(rowCount())) divisors_.assign(static_cast<std::size_t>(rowCount()), {});
    CachedNumber& c = divisors_[static_cast<std::size_t>(row)];
    if (!c.known) {
        c.value = StrToFloat(text);
        c.known = true;
    }
    return c.value;
}

std::string indexCoverageLabel(const IndexTable& table) {
    return "Índice atualizado de: " + table.firstMonth() + " até: " + table.lastMonth();
}

}  // namespace revalor
