#include "cli/data_access.h"

#include <system_error>

#include "cli/console.h"
#include "core/io/files.h"
#include "core/startup/data_folder.h"
#include "core/startup/first_start.h"
#include "core/startup/startup_load.h"
#include "core/tables/tab_file.h"
#include "core/text/user_error.h"

namespace revalor::cli {
namespace fs = std::filesystem;

fs::path programFolder() {
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec || executable.empty()) return fs::current_path(ec);
    return executable.parent_path();
}

fs::path chooseDataFolder(const std::optional<std::string>& option) {
    if (option) {
        std::error_code ec;
        if (!fs::is_directory(*option, ec)) throw UserError("A pasta de dados " + *option + " não existe");
        return fs::path(*option);
    }
    const fs::path folder = programFolder();
    const fs::path dataFolder = dataFolderFromEnvironment(folder);
    // First start: the user's data folder is created with the bundled tables;
    // an existing one is never touched.
    try {
        ensureDataFolder(dataFolder, bundledDataFolder(folder));
    } catch (const UserError& error) {
        printMessage(stderr, error.what());
    }
    return dataFolder;
}

std::vector<std::string> readCatalogue(const fs::path& dataFolder) {
    const fs::path catalogue = dataFolder / kCatalogueFile;
    if (!fileExists(catalogue)) throw UserError("Catálogo de tabelas não encontrado: " + catalogue.string());
    return readTextLines(catalogue);
}

void MissingTableWarnings::check(const fs::path& dataFolder, const std::string& name) {
    if (warned_.count(name) != 0) return;
    fs::path file;
    try {
        file = tableFilePath(dataFolder, name);
    } catch (const UserError&) {
        return;
    }
    if (fileExists(file)) return;
    warned_.insert(name);
    printMessage(out_, "Aviso: tabela ausente: " + name + " (" + file.string() + ")");
    std::fflush(out_);
}

void MissingTableWarnings::checkAll(const fs::path& dataFolder, const std::vector<std::string>& names) {
    for (const auto& name : names) check(dataFolder, name);
}

}  // namespace revalor::cli
