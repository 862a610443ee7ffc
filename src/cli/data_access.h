#pragma once
// The data folder of a command and what the commands read from it: the
// catalogue "tabela.tab" and the index tables, with the warnings for tables
// that are missing.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace revalor::cli {

// The folder of the running executable (where "win9.ini" is looked for).
std::filesystem::path programFolder();

// "--dados PASTA" when given, else the data folder by the program's rule.
std::filesystem::path chooseDataFolder(const std::optional<std::string>& option);

// The catalogue's entries. Fails with "Catálogo de tabelas não encontrado:
// <path>" when the data folder has none.
std::vector<std::string> readCatalogue(const std::filesystem::path& dataFolder);

// Warns once per table name: "Aviso: tabela ausente: <name> (<path>)".
class MissingTableWarnings {
public:
    explicit MissingTableWarnings(std::FILE* out = stderr) : out_(out) {}
    // Warns for `name` when its file is not in the data folder; a name that
    // is not a valid table name is left to the message that rejects it.
    void check(const std::filesystem::path& dataFolder, const std::string& name);
    void checkAll(const std::filesystem::path& dataFolder, const std::vector<std::string>& names);

private:
    std::FILE* out_;
    std::set<std::string> warned_;
};

}  // namespace revalor::cli
