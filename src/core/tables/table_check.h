#pragma once
// The check every index table passes when it is loaded for a computation,
// listed or saved: a kind line, then consecutive months, each once, with
// values that make sense for the kind. A table that fails it would give a
// wrong factor with no sign of it (a month missing or doubled moves every
// factor that spans it; a value beyond what a report can write drops an
// installment or prints a total of hundreds of digits).
#include <string_view>

#include "core/tables/index_table.h"

namespace revalor {

// The largest value a table cell may hold, and an amount may reach, for the
// report to write it to the cent ("#,##0.00" of a long double is exact in
// cents well beyond it).
inline constexpr long double kLargestWritableAmount = 1e15L;

// Whether an amount is a finite number the report can write.
bool isWritableAmount(long double value);

// Fails, naming the table, with
// - "A tabela <name> não é um arquivo de tabela" when the first row after
//   the kind line is not a month "mm/aaaa", or the file has no month and no
//   kind either (another encoding, another kind of file);
// - "A tabela <name> não tem meses" when it has a kind but no month;
// - "A tabela <name> não tem o mês <mm/aaaa>" at the first month missing
//   after an earlier one (a gap, a blank row, a month out of order);
// - "A tabela <name> repete o mês <mm/aaaa>" at a month listed twice;
// - "Valor inválido na tabela <name>, mês <mm/aaaa>: <value>" at a value
//   that is not a number ("1e400", "1O,00", "INF", "NaN", a word; a blank
//   value reads "em branco"), that is beyond
//   kLargestWritableAmount, a "percentual" or "acumulado" value of -100 or
//   less (the amount would vanish or turn negative), a "moeda" or
//   "multiplicador" value of 0 or below.
// Blank rows at the end are left out (a file ending with empty lines);
// every month before them holds a value, so a month inside the table's
// range never counts as 0 % or as a month the table does not cover.
void checkIndexTable(const IndexTable& table, std::string_view name);

}  // namespace revalor
