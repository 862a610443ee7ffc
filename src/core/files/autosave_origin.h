#pragma once
// The note kept beside the autosave "atualz.back" while the autosave holds
// only what a calculation file holds (the file was opened and its report
// shown, or the calculation was finished again without a change). The
// autosave outlives a program that did not end cleanly; the note tells the
// next start that such an autosave is no unsaved calculation.
//
// "atualz.back.origem", UTF-8 with its byte-order mark, three lines: the
// calculation file's path, then the digest of the file's bytes and the
// digest of the autosave's bytes as they were when the note was written.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace revalor {

inline constexpr const char* kAutosaveOriginFile = "atualz.back.origem";

// The largest note read (a path of the longest length a system allows and
// two digests fit well within it); a larger note is ignored.
inline constexpr std::size_t kAutosaveOriginLimit = 16 * 1024;

std::filesystem::path autosaveOriginPath(const std::filesystem::path& dataFolder);

// The size, CRC-32 and Adler-32 of some bytes, as "<size> <crc><adler>" (hex).
std::string bytesDigest(std::string_view bytes);

// Notes that the autosave now in the data folder holds the calculation of
// `file`. Without an autosave or without the file, any older note goes
// instead. A failure to write is ignored: without its note the autosave only
// counts as unsaved.
void recordAutosaveOrigin(const std::filesystem::path& dataFolder, const std::filesystem::path& file);

// The same, only when the autosave holds the very bytes of `file` (a
// calculation finished again just as it was saved); otherwise any note
// stays as it was. True when the note was written.
bool recordAutosaveOriginWhenEqual(const std::filesystem::path& dataFolder, const std::filesystem::path& file);

// The calculation file whose calculation the autosave holds unchanged: the
// note is there, and the autosave and the file it names still hold the
// bytes it recorded. Nothing when the autosave or the note is missing, the
// note is damaged, or either file changed or went.
std::optional<std::filesystem::path> autosaveOrigin(const std::filesystem::path& dataFolder);

// Removes the note; errors are ignored.
void forgetAutosaveOrigin(const std::filesystem::path& dataFolder);

// Removes the autosave and its note; errors are ignored.
void removeAutosave(const std::filesystem::path& dataFolder);

// Removes the autosave and its note when the note vouches for the autosave
// (autosaveOrigin): what a program that did not end cleanly left of a
// calculation that is all in its file. True when they were removed; an
// autosave without a matching note stays, as the unsaved calculation it is.
bool dropSettledAutosave(const std::filesystem::path& dataFolder);

}  // namespace revalor
