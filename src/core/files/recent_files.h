#pragma once
// The calculation files opened or saved last, newest first, kept in the data
// folder as "recentes.dat" (UTF-8 with its byte-order mark, one path a line)
// for the main window's "Arquivos" menu.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace revalor {

inline constexpr const char* kRecentFilesFile = "recentes.dat";
inline constexpr std::size_t kRecentFilesKept = 8;

// The remembered paths (UTF-8); none when the file is missing or unreadable.
std::vector<std::string> loadRecentFiles(const std::filesystem::path& dataFolder);

// Puts `file` first (once), keeps the newest kRecentFilesKept and writes the
// list; returns it. A failure to write is ignored: the list is a help, not
// part of any calculation.
std::vector<std::string> rememberRecentFile(const std::filesystem::path& dataFolder, const std::string& file);

}  // namespace revalor
