/*
 * Settles which folder a command reads its index tables from, reads the catalogue there and
 * reports tables that have no file. The folder is not remembered here: callers take it from
 * chooseDataFolder() and pass it to the other functions. Problems with the folder named or the
 * catalogue are thrown as UserError, while a failed first-start setup or a missing table is only
 * printed.
 */
#include "cli/data_access.h"

#include <iostream>
#include <system_error>

#include "cli/console.h"
#include "core/io/files.h"
#include "core/io/platform.h"
#include "core/startup/data_folder.h"
#include "core/startup/first_start.h"
#include "core/startup/startup_load.h"
#include "core/tables/tab_file.h"
#include "core/text/user_error.h"

namespace revalor::cli {
namespace fs = std::filesystem;

fs::path programFolder() {
    const fs::path executable = platform::executablePath();
    std::error_code ec;
    // With an error_code, current_path() returns an empty path on failure instead of throwing.
    if (executable.empty()) return fs::current_path(ec);
    return executable.parent_path();
}

fs::path chooseDataFolder(const std::optional<std::string>& option) {
    // A folder named by the user must already exist; it is neither created nor filled with the
    // bundled tables.
    if (option) {
        const fs::path folder = platform::pathFromUtf8(*option);
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) throw UserError("A pasta de dados " + *option + " não existe");
        return folder;
    }
    const fs::path folder = programFolder();
    const fs::path dataFolder = dataFolderFromEnvironment(folder);
    // First start: the user's data folder is created with the bundled tables;
    // an existing one is never touched.
    try {
        ensureDataFolder(dataFolder, bundledDataFolder(folder));
    } catch (const UserError& error) {
        // The failure is shown but does not end the command; the folder is returned anyway, and a
        // catalogue missing from it is reported by readCatalogue().
        printMessage(stderr, error.what());
    }
    return dataFolder;
}

std::vector<std::string> readCatalogue(const fs::path& dataFolder) {
    const fs::path catalogue = dataFolder / kCatalogueFile;
    if (!fileExists(catalogue))
        throw UserError("Catálogo de tabelas não encontrado: " + platform::utf8FromPath(catalogue));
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
    // Only missing names are remembered, and without their folder: a table that was found is
    // looked for again on the next call.
    warned_.insert(name);
    printMessage(out_, "Aviso: tabela ausente: " + name + " (" + platform::utf8FromPath(file) + ")");
    std::fflush(out_);
}

void MissingTableWarnings::checkAll(const fs::path& dataFolder, const std::vector<std::string>& names) {
    for (const auto& name : names) check(dataFolder, name);
}

}  // namespace revalor::cli
