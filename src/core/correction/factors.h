#pragma once
// Correction factors: how an amount dated D is brought to the target date T
// with the current index table, by the table's kind.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/tables/index_table.h"
#include "core/tables/lookup.h"
#include "core/text/numbers.h"

namespace revalor {

// What a calculation method hands to the factors: its table, target date,
// reader, pro-rata choice and lookup divisor.
struct CorrectionContext {
    const IndexTable& indice;
    std::string tableName;   // for messages
    std::string datafinal;   // T
    NumberReader reader;
    bool prorata;            // "Pró-rata tempore"
    LookupDivisor& divisor;
};

// Factor of an "acumulado" table from `data` to T: 1 in T's month, else
// 1 + (1 + the rates of the months strictly between) / 100 (0 when that sum
// is exactly 0). Sets the lookup divisor to "1".
long double devolveacumulado(const IndexTable& indice, std::string_view data, std::string_view datafinal,
                             NumberReader reader, LookupDivisor& divisor);

// Factor of a "percentual" table from dataini to datafim, with or without
// pro rata (the first and last months counted by their days). Only the
// months the table has enter: a start after its last month or a target up
// to its first month gives 1; a target after its last month takes every
// month up to and including the last one (whole, also with pro rata).
long double percentualFactor(const IndexTable& indice, std::string_view dataini, std::string_view datafim,
                             bool prorata);

// Percentage for the days of dta's month from its day to the month's end.
long double devolveprorata(std::string_view dta, long double ind);
// Percentage for the first days of dta's month up to its day, measured in
// the length of the month before.
long double devolveprorata2(std::string_view dta, long double ind);

// v corrected from D to T by the table's kind; nullopt for a table of no
// known kind (each method decides what that means). A "moeda" month without
// an index fails with "Não há índice na tabela <name> para o mês <mm/yyyy>".
std::optional<long double> correctAmount(long double v, std::string_view D, const CorrectionContext& ctx);

// The index value of a "moeda" or "multiplicador" month, read with the
// method's reader; a month without an index (reading 0) fails as above.
long double moedaIndex(const CorrectionContext& ctx, std::string_view date);

// Whether correcting an amount dated `from` to `target` needs months the
// table does not have: the start before its first month or after its last
// month, or the target more than one month after its last month.
bool needsMonthsOutside(const IndexTable& indice, std::string_view from, std::string_view target);

// "A tabela <name> tem índices de <first> a <last>: os meses fora desse
// intervalo não foram corrigidos."
std::string coverageWarning(const IndexTable& indice, std::string_view tableName);

// What the negative-index step leaves for the wizard to show.
struct NegativeIndexOutcome {
    std::string label;         // "Índice atualizado de: ... até: ..."
    bool mesamesEnabled = false;  // whether "Demonstração mês a mês" may stay
};

// Loads a table from the data folder and checks its values
// (checkIndexTable). A table whose file is not there fails with
// "A tabela <name> não foi encontrada na pasta de dados".
void loadDataTable(const std::filesystem::path& dataFolder, std::string_view tableName, IndexTable& table);

// Reloads the current index table from its file, checks its values
// (checkIndexTable), zeroes the negative months when CIndiceN is set (in
// memory only) and tells whether the month-by-month statement is allowed
// for the table's kind.
// A table whose file is not in the data folder fails with "A tabela <name>
// não foi encontrada na pasta de dados".
NegativeIndexOutcome Nnegativo(const std::filesystem::path& dataFolder, std::string_view tableName,
                               bool CIndiceN, IndexTable& indice);

}  // namespace revalor
