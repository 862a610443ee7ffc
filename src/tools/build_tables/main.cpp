// revalor-tabelas-construir PASTA_DAS_SERIES PASTA_DE_DADOS
//
// Reads the monthly series files (".csv") of the first folder, builds the
// index tables, the rate tables, the catalogue "tabela.tab" and "LEIAME.md"
// into the second folder and lists each table with its first and last
// month. A table whose series lack months is not written; the command says
// which table and which months, and ends with status 2.
#include <iostream>
#include <string>

#include "core/tablebuild/table_builder.h"
#include "core/text/user_error.h"

namespace {

constexpr const char* kUsage =
    "Uso: revalor-tabelas-construir PASTA_DAS_SERIES PASTA_DE_DADOS\n"
    "Constrói as tabelas de índices e de juros a partir das séries mensais (.csv) de PASTA_DAS_SERIES\n"
    "e as grava em PASTA_DE_DADOS, com o catálogo \"tabela.tab\" e o \"LEIAME.md\".\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << kUsage;
        return 1;
    }
    try {
        const revalor::SeriesSet series = revalor::readSeriesFolder(argv[1]);
        const revalor::TableBuild build = revalor::buildTables(series);
        revalor::writeDataFolder(build, argv[2]);
        for (const auto& table : build.tables)
            std::cout << table.name << ".tab: " << table.table.firstMonth() << " a " << table.table.lastMonth()
                      << " (" << table.table.lastRow() << " meses)\n";
        for (const auto& refused : build.refused)
            std::cout << "Tabela não construída: " << refused.name << ": " << refused.reason << "\n";
        return build.refused.empty() ? 0 : 2;
    } catch (const revalor::UserError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
