#pragma once
// Where the program keeps its data files (`meudir`): tables, catalogue,
// header and footer, report, autosave and font settings. Decided once at
// start and never changed during a run; the folder is never created here.
#include <filesystem>
#include <optional>
#include <string>

namespace revalor {

// The marker in the program folder that moves the data folder to the
// working directory. Its content is never read.
inline constexpr const char* kDataFolderMarker = "win9.ini";

// The data folder rule on Linux:
// 1. "win9.ini" in the program folder: the working directory.
// 2. Otherwise the per-user data folder + "Torvane/revalor": $XDG_DATA_HOME
//    when it is set to an absolute path, else $HOME/.local/share. Without a
//    usable home either, the working directory.
// The environment values are parameters (empty optional = variable unset),
// so that the rule can be checked without touching the real home.
std::filesystem::path decideDataFolder(const std::filesystem::path& programFolder,
                                       const std::filesystem::path& workingDirectory,
                                       const std::optional<std::string>& xdgDataHome,
                                       const std::optional<std::string>& home);

// The rule on Windows:
// 1. "win9.ini" in the program folder: the working directory.
// 2. Otherwise the user's roaming application data folder ("%APPDATA%",
//    given as a parameter) + "Torvane\revalor" when it is an absolute path;
//    else the working directory.
std::filesystem::path decideWindowsDataFolder(const std::filesystem::path& programFolder,
                                              const std::filesystem::path& workingDirectory,
                                              const std::optional<std::filesystem::path>& roamingAppData);

// The rule of this system with this process's working directory and
// environment (on Windows, the known folder RoamingAppData).
std::filesystem::path dataFolderFromEnvironment(const std::filesystem::path& programFolder);

}  // namespace revalor
