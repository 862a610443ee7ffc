/*
 * Chooses the data folder without creating it. The entry point collects the working directory and
 * the user's folders from the system and hands them to the rule of the platform it was built for.
 * Both rules test the marker file first, then the per-user locations, and fall back on the working
 * directory.
 */
#include "core/startup/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "core/io/files.h"
#include "core/io/platform.h"

namespace revalor {
namespace fs = std::filesystem;

namespace {

// An environment value counts only when it is an absolute path: a relative
// one would depend on where the program happens to be started.
std::optional<fs::path> absoluteSetting(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    fs::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

#ifndef _WIN32
std::optional<std::string> environmentValue(const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null, so
    // that case becomes an empty optional.
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}
#endif

// Without a trailing separator, as every data file is named folder + name.
fs::path withoutTrailingSeparator(fs::path folder) {
    // "/srv/data/" has an empty file name and becomes "/srv/data"; the root "/" has one too, but
    // must stay as it is.
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path())
        folder = folder.parent_path();
    return folder;
}

}  // namespace

fs::path decideDataFolder(const fs::path& programFolder, const fs::path& workingDirectory,
                          const std::optional<std::string>& xdgDataHome, const std::optional<std::string>& home) {
    if (fileExists(programFolder / kDataFolderMarker)) return withoutTrailingSeparator(workingDirectory);
    // With XDG_DATA_HOME set to the relative "data" this branch is skipped, and a HOME of
    // "/home/u" gives "/home/u/.local/share/Torvane/revalor".
    if (const auto xdg = absoluteSetting(xdgDataHome))
        return withoutTrailingSeparator(*xdg) / "Torvane" / "revalor";
    if (const auto h = absoluteSetting(home))
        return withoutTrailingSeparator(*h) / ".local" / "share" / "Torvane" / "revalor";
    return withoutTrailingSeparator(workingDirectory);
}

fs::path decideWindowsDataFolder(const fs::path& programFolder, const fs::path& workingDirectory,
                                 const std::optional<fs::path>& roamingAppData) {
    if (fileExists(programFolder / kDataFolderMarker)) return withoutTrailingSeparator(workingDirectory);
    if (roamingAppData && roamingAppData->is_absolute())
        return withoutTrailingSeparator(*roamingAppData) / "Torvane" / "revalor";
    return withoutTrailingSeparator(workingDirectory);
}

fs::path dataFolderFromEnvironment(const fs::path& programFolder) {
    std::error_code ec;
    // The error_code form does not throw when the working directory cannot be determined, for
    // instance because it was deleted; "." then takes its place.
    fs::path working = fs::current_path(ec);
    if (ec) working = ".";
#ifdef _WIN32
    return decideWindowsDataFolder(programFolder, working, platform::roamingAppDataFolder());
#else
    return decideDataFolder(programFolder, working, environmentValue("XDG_DATA_HOME"), environmentValue("HOME"));
#endif
}

}  // namespace revalor
