#pragma once
// The report's header and footer lines, kept by "Gravar" in the data folder
// as "cabecalho.dat" and "rodape.dat" and loaded again by a new calculation.
// Both calculation methods share the two files.
#include <filesystem>
#include <string>
#include <vector>

namespace revalor {

inline constexpr const char* kHeaderFile = "cabecalho.dat";
inline constexpr const char* kFooterFile = "rodape.dat";

// Writes the header lines to "cabecalho.dat" and the footer lines to
// "rodape.dat", one line of text per line. Fails with the file-write message.
void saveHeaderFooter(const std::filesystem::path& dataFolder, const std::vector<std::string>& header,
                      const std::vector<std::string>& footer);

// Empties both, then fills each from its file when the file exists. Fails
// with the file-open message when an existing file cannot be read (the lines
// read so far stay).
void loadHeaderFooter(const std::filesystem::path& dataFolder, std::vector<std::string>& header,
                      std::vector<std::string>& footer);

}  // namespace revalor
