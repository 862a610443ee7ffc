/*
 * Installs the bundled data folder for a user who has none. The copy is built under a temporary
 * name and only a finished one is renamed to the real name, so the presence of the real name can
 * serve as the sign that nothing is left to do. Stale temporaries are cleared before that test,
 * and failures in copying or renaming remove the temporary folder.
 */
#include "core/startup/first_start.h"

#include <string>
#include <system_error>

#include "core/io/files.h"
#include "core/io/platform.h"
#include "core/text/user_error.h"

namespace revalor {
namespace fs = std::filesystem;

namespace {

bool isDirectory(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool pathExists(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // existing and is not replaced.
    return fs::exists(fs::symlink_status(path, ec));
}

[[noreturn]] void failCreate(const fs::path& dataFolder) {
    throw UserError("Não foi possível criar a pasta de dados " + platform::utf8FromPath(dataFolder));
}

fs::path temporaryBeside(const fs::path& folder) {
    // Sharing the parent folder lets the final step be a plain rename, which cannot move a folder
    // across file systems.
    return folder.parent_path() /
           platform::pathFromUtf8(temporaryName("." + platform::utf8FromPath(folder.filename())));
}

// Every file and folder under `from` recreated under `to`; every file is
// written through the system's one file writer.
void copyTree(const fs::path& from, const fs::path& to) {
    fs::create_directory(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        // The iterator yields a folder before its contents, so a target's parent is already there:
        // "tree/a/b.tab" under "tree" becomes "a/b.tab" under the new root.
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) fs::create_directory(target);
        else if (entry.is_regular_file()) writeFileAtomically(target, readFileBytes(entry.path()));
    }
}

void removeQuietly(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace

FirstStartResult ensureDataFolder(const fs::path& dataFolder, const fs::path& bundledFolder) {
    // Every start clears the files a killed save left behind.
    removeStaleTemporaries(dataFolder.parent_path());
    if (isDirectory(dataFolder)) removeStaleTemporaries(dataFolder);
    if (pathExists(dataFolder)) return FirstStartResult::AlreadyThere;
    if (!isDirectory(bundledFolder)) return FirstStartResult::NoBundledFolder;

    std::error_code ec;
    // A bare relative name has an empty parent, for which there is nothing to create; ec then
    // stays clear.
    if (dataFolder.has_parent_path()) fs::create_directories(dataFolder.parent_path(), ec);
    if (ec) failCreate(dataFolder);
    const fs::path temporary = temporaryBeside(dataFolder);
    try {
        copyTree(bundledFolder, temporary);
    } catch (const std::exception&) {
        removeQuietly(temporary);
        failCreate(dataFolder);
    }
    // The error_code form reports failure here instead of throwing, so that the temporary copy can
    // be removed before the outcome is decided.
    fs::rename(temporary, dataFolder, ec);
    if (ec) {
        removeQuietly(temporary);
        // Another start made the folder meanwhile: it is kept as it is.
        if (pathExists(dataFolder)) return FirstStartResult::AlreadyThere;
        failCreate(dataFolder);
    }
    return FirstStartResult::Created;
}

fs::path bundledDataFolder(const fs::path& programFolder) {
#ifdef _WIN32
    const fs::path installed = programFolder / "dados";
#else
    const fs::path installed = (programFolder / ".." / "share" / "revalor" / "data").lexically_normal();
#endif
    if (isDirectory(installed)) return installed;
#ifdef REVALOR_SOURCE_DATA_DIR
    const fs::path sourceTree(REVALOR_SOURCE_DATA_DIR);
    if (isDirectory(sourceTree)) return sourceTree;
#endif
    // ensureDataFolder takes an empty path as no folder and answers NoBundledFolder.
    return {};
}

}  // namespace revalor
