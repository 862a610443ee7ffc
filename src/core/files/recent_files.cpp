/*
 * Keeps the recent list in its file alone: each update loads the stored paths, moves one to the
 * front and rewrites the whole file, so a path whose write failed is absent from the next load.
 */
#include "core/files/recent_files.h"

#include <algorithm>

#include "core/io/files.h"
#include "core/text/user_error.h"

namespace revalor {

std::vector<std::string> loadRecentFiles(const std::filesystem::path& dataFolder) {
    const auto path = dataFolder / kRecentFilesFile;
    std::vector<std::string> files;
    try {
        if (fileExists(path)) files = readTextLines(path);
    } catch (const UserError&) {
        return {};
    }
    // Blank lines go before the cut, so they take none of the eight places.
    files.erase(std::remove(files.begin(), files.end(), std::string()), files.end());
    if (files.size() > kRecentFilesKept) files.resize(kRecentFilesKept);
    return files;
}

std::vector<std::string> rememberRecentFile(const std::filesystem::path& dataFolder, const std::string& file) {
    std::vector<std::string> files = loadRecentFiles(dataFolder);
    // Paths are compared byte for byte: the same file spelled in another case stays as a second
    // entry.
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
    files.insert(files.begin(), file);
    if (files.size() > kRecentFilesKept) files.resize(kRecentFilesKept);
    // UTF-8 with its mark, so that any path survives the round trip.
    std::string text = "\xEF\xBB\xBF";
    for (const std::string& line : files) text += line + "\r\n";
    try {
        writeFileAtomically(dataFolder / kRecentFilesFile, text);
    } catch (const UserError&) {
        // The menu still shows the list of this session.
    }
    return files;
}

}  // namespace revalor
