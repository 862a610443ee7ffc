#pragma once
// Whole-file reading and writing. Every file the system writes goes through
// writeFileAtomically: the bytes go to a temporary file beside the target,
// which is flushed and then renamed over it, so a failure never leaves a
// half-written file behind.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace revalor {

bool fileExists(const std::filesystem::path& path);

// The file's bytes; fails with "Não foi possível abrir o arquivo <path>".
std::string readFileBytes(const std::filesystem::path& path);

// Fails with "Não foi possível gravar o arquivo <path>"; the target is then
// left as it was.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Reads a text file with the system's encoding rules (Windows-1252 unless a
// byte-order mark says otherwise) and splits it into lines: CR LF, a lone CR
// or a lone LF ends a line; a final line end makes no extra line.
std::vector<std::string> readTextLines(const std::filesystem::path& path);
std::vector<std::string> splitLines(std::string_view text);

// Writes lines as Windows-1252 text, each ended by CR LF.
void writeTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace revalor
