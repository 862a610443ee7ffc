// `revalor tabelas`: the catalogue of index tables, one line per table.
#include <cstdio>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/data_access.h"
#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/tables/table_check.h"
#include "core/text/dates.h"
#include "core/text/user_error.h"

namespace revalor::cli {

const char* const kTabelasUsage =
    "Uso: revalor tabelas [--dados PASTA]\n"
    "\n"
    "Lista as tabelas do catálogo \"tabela.tab\", uma por linha, com os campos\n"
    "separados por TAB: nome, tipo (moeda, multiplicador, acumulado, percentual\n"
    "ou outro), primeiro e último mês. Uma tabela sem arquivo aparece como\n"
    "\"arquivo ausente\"; um arquivo que não é uma tabela, como \"arquivo inválido\";\n"
    "uma tabela que os cálculos recusam (sem meses, mês ausente ou repetido, valor\n"
    "inválido), com o motivo.\n"
    "\n"
    "  --dados PASTA  pasta de dados (padrão: a pasta de dados do usuário)\n";

namespace {

const char* kindName(IndexKind kind) {
    switch (kind) {
        case IndexKind::Moeda:
            return "moeda";
        case IndexKind::Multiplicador:
            return "multiplicador";
        case IndexKind::Acumulado:
            return "acumulado";
        case IndexKind::Percentual:
            return "percentual";
        case IndexKind::Other:
            break;
    }
    return "outro";
}

constexpr const char* kInvalidFile = "arquivo inválido";

// What the line of one catalogue entry says after its name. A file that is
// not a table says so instead of echoing its bytes.
std::string describeTable(const std::filesystem::path& dataFolder, const std::string& name) {
    try {
        const auto file = tableFilePath(dataFolder, name);
        if (!fileExists(file)) return "arquivo ausente";
        IndexTable table;
        try {
            LoadFromFile(file, table);
        } catch (const UserError&) {
            return kInvalidFile;
        }
        if (table.rowCount() < 2 ? table.kind() == IndexKind::Other : !plainMonthNumber(table.firstMonth()))
            return kInvalidFile;
        // A table the computations would refuse shows why.
        checkIndexTable(table, name);
        return std::string(kindName(table.kind())) + "\t" + table.firstMonth() + "\t" + table.lastMonth();
    } catch (const UserError& error) {
        return error.what();
    }
}

}  // namespace

int runTabelas(const std::vector<std::string>& args) {
    const ParsedArguments parsed = parseArguments(args, {{"--dados"}, {}, 0, 0});
    if (parsed.help) {
        std::fputs(kTabelasUsage, stdout);
        return kExitSuccess;
    }
    const auto dataFolder = chooseDataFolder(parsed.value("--dados"));
    for (const auto& name : readCatalogue(dataFolder))
        std::printf("%s\t%s\n", name.c_str(), describeTable(dataFolder, name).c_str());
    return kExitSuccess;
}

}  // namespace revalor::cli
