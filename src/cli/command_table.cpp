/*
 * Lists the sub-commands in one table, each name with its summary, help text and function; it is
 * built on the first call, and later calls return the same table.
 */
#include "cli/commands.h"

namespace revalor::cli {

const std::vector<Command>& commands() {
    static const std::vector<Command> table{
        {"calcular", "calcula um arquivo de cálculo e grava o relatório", kCalcularUsage, runCalcular},
        {"tabelas", "lista as tabelas de índices do catálogo", kTabelasUsage, runTabelas},
        {"comparar", "compara dois cálculos do mesmo débito, ou um valor alegado, na mesma data", kCompararUsage,
         runComparar},
        {"corrigir", "corrige um valor de uma data até outra por uma tabela", kCorrigirUsage, runCorrigir},
    };
    return table;
}

}  // namespace revalor::cli
