// `revalor tabelas`: the catalogue of index tables, one line per table.
#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>
#include <utility>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/data_access.h"
#include "core/io/files.h"
#include "core/io/platform.h"
#include "core/tables/catalogue.h"
#include "core/tables/tab_file.h"
#include "core/tables/table_check.h"
#include "core/text/control_characters.h"
#include "core/text/dates.h"
#include "core/text/user_error.h"

namespace revalor::cli {

const char* const kTabelasUsage =
    "Uso: revalor tabelas [--dados PASTA]\n"
    "\n"
    "Lista as tabelas do catálogo \"tabela.tab\" e depois, em ordem alfabética,\n"
    "as demais tabelas da pasta de dados (as taxas de juros e as tabelas que os\n"
    "regimes leem), uma por linha, com os campos separados por TAB: nome, tipo\n"
    "(moeda, multiplicador, acumulado, percentual ou outro), primeiro e último\n"
    "mês. Uma tabela do catálogo sem arquivo aparece como\n"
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
        // The reason may quote the file's text: shown as the messages are.
        return controlCharactersAsSpaces(error.what());
    }
}

// The tables of the data folder the catalogue does not name (the rate
// tables of the interest modes and the tables the regimes read), by name:
// the computations read them as they read the chosen table.
std::vector<std::string> otherTables(const std::filesystem::path& dataFolder, const std::vector<std::string>& catalogue) {
    const std::set<std::string> listed(catalogue.begin(), catalogue.end());
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
        const std::filesystem::path& file = entry.path();
        std::error_code ignored;
        if (file.extension() != ".tab" || file.filename() == kCatalogueFile || !entry.is_regular_file(ignored))
            continue;
        const std::string name = platform::utf8FromPath(file.stem());
        if (listed.count(name) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int runTabelas(const std::vector<std::string>& args) {
    const ParsedArguments parsed = parseArguments(args, {{"--dados"}, {}, 0, 0});
    if (parsed.help) {
        std::fputs(kTabelasUsage, stdout);
        return kExitSuccess;
    }
    const auto dataFolder = chooseDataFolder(parsed.value("--dados"));
    const std::vector<std::string> catalogue = readCatalogue(dataFolder);
    std::vector<std::string> names = catalogue;
    for (auto& name : otherTables(dataFolder, catalogue)) names.push_back(std::move(name));
    for (const auto& name : names)
        std::printf("%s\t%s\n", controlCharactersAsSpaces(name).c_str(), describeTable(dataFolder, name).c_str());
    return kExitSuccess;
}

}  // namespace revalor::cli
