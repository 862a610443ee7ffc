#include "core/tables/table_check.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// A value as a table file writes it: blanks around, an optional minus sign,
// digits (grouped by "." in thousands or not), an optional "," and
// decimals. Nothing for any other text, an exponent or a letter included.
std::optional<long double> tableNumber(std::string_view text) {
    std::string_view s = trimBlanks(text);
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    const std::size_t comma = s.find(',');
    std::string_view whole = s.substr(0, comma);
    const std::string_view decimals = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
    if (whole.empty() && decimals.empty()) return std::nullopt;
    if (!whole.empty() && !allDigits(whole) && !isGroupedDigits(whole, '.')) return std::nullopt;
    if (comma != std::string_view::npos && !decimals.empty() && !allDigits(decimals)) return std::nullopt;
    std::string plain;
    for (char c : whole)
        if (c != '.') plain.push_back(c);
    if (plain.empty()) plain = "0";
    if (!decimals.empty()) plain += "," + std::string(decimals);
    const long double value = StrToFloat(plain);
    return negative ? -value : value;
}

bool blankRow(const TextGrid& grid, int row) {
    for (int c = 0; c < grid.colCount(); ++c)
        if (!trimBlanks(grid.cell(c, row)).empty()) return false;
    return true;
}

bool valueMakesSense(IndexKind kind, long double value) {
    if (!isWritableAmount(value)) return false;
    switch (kind) {
        case IndexKind::Percentual:
        case IndexKind::Acumulado:
            return value > -100;
        case IndexKind::Moeda:
        case IndexKind::Multiplicador:
            return value > 0;
        case IndexKind::Other:
            break;
    }
    return true;
}

}  // namespace

bool isWritableAmount(long double value) { return std::isfinite(value) && std::fabs(value) <= kLargestWritableAmount; }

void checkIndexTable(const IndexTable& table, std::string_view name) {
    const std::string tableName(name);
    const TextGrid& grid = table.grid();
    int last = table.lastRow();
    while (last >= 1 && blankRow(grid, last)) --last;
    if (last < 1) {
        if (table.kind() == IndexKind::Other) throw UserError("A tabela " + tableName + " não é um arquivo de tabela");
        throw UserError("A tabela " + tableName + " não tem meses");
    }
    std::optional<int> previous;
    for (int r = 1; r <= last; ++r) {
        const std::string& month = table.cell(0, r);
        const std::optional<int> number = plainMonthNumber(month);
        if (!previous) {
            if (!number) throw UserError("A tabela " + tableName + " não é um arquivo de tabela");
        } else if (number && *number == *previous) {
            throw UserError("A tabela " + tableName + " repete o mês " + month);
        } else if (!number || *number != *previous + 1) {
            throw UserError("A tabela " + tableName + " não tem o mês " + monthText(*previous + 1));
        }
        previous = number;
        // Every month holds a value: a blank or a word ("INF", "NaN") would
        // count as 0 % or stop a later step with a message in English.
        const std::string& text = table.cell(1, r);
        bool sensible = false;
        try {
            const std::optional<long double> value = tableNumber(text);
            sensible = value && valueMakesSense(table.kind(), *value);
        } catch (const UserError&) {
            sensible = false;  // digits beyond what a number can hold
        }
        if (!sensible)
            throw UserError("Valor inválido na tabela " + tableName + ", mês " + month + ": " +
                            (trimBlanks(text).empty() ? std::string("em branco") : text));
    }
}

}  // namespace revalor
