#include "core/files/autosave_origin.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

#include "core/files/calculation_file.h"
#include "core/io/files.h"
#include "core/text/codec.h"
#include "core/io/platform.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

// The digest of a file's bytes; nothing when it cannot be read.
std::optional<std::string> fileDigest(const std::filesystem::path& path) {
    if (!fileExists(path)) return std::nullopt;
    try {
        return bytesDigest(readFileBytes(path));
    } catch (const UserError&) {
        return std::nullopt;
    }
}

// Whether the file holds bytes of the recorded digest; a file of another
// size is not read.
bool holdsDigest(const std::filesystem::path& path, const std::string& recorded) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || !recorded.starts_with(std::to_string(size) + " ")) return false;
    return fileDigest(path) == recorded;
}

void removeIgnoringErrors(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Writes the note from digests already taken. A failure to write removes
// any older note instead: it can no longer match the new autosave.
void writeNote(const std::filesystem::path& dataFolder, const std::filesystem::path& file,
               const std::string& fileDigest, const std::string& autosaveDigest) {
    // UTF-8 with its mark, so that any path survives the round trip.
    const std::string text = "\xEF\xBB\xBF" + platform::utf8FromPath(file) + "\r\n" + fileDigest + "\r\n" + autosaveDigest + "\r\n";
    try {
        writeFileAtomically(autosaveOriginPath(dataFolder), text);
    } catch (const UserError&) {
        forgetAutosaveOrigin(dataFolder);
    }
}

}  // namespace

std::filesystem::path autosaveOriginPath(const std::filesystem::path& dataFolder) {
    return dataFolder / kAutosaveOriginFile;
}

std::string bytesDigest(std::string_view bytes) {
    // Two checksums zlib computes fast, over pieces zlib's length type holds:
    // a large autosave is read on every look at the caption.
    uLong crc = crc32(0L, Z_NULL, 0);
    uLong sum = adler32(0L, Z_NULL, 0);
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t n = std::min<std::size_t>(rest.size(), 1u << 30);
        const auto* data = reinterpret_cast<const Bytef*>(rest.data());
        crc = crc32(crc, data, static_cast<uInt>(n));
        sum = adler32(sum, data, static_cast<uInt>(n));
        rest.remove_prefix(n);
    }
    char hex[18];
    std::snprintf(hex, sizeof hex, "%08lx%08lx", static_cast<unsigned long>(crc), static_cast<unsigned long>(sum));
    return std::to_string(bytes.size()) + " " + hex;
}

void recordAutosaveOrigin(const std::filesystem::path& dataFolder, const std::filesystem::path& file) {
    const std::optional<std::string> autosave = fileDigest(autosavePath(dataFolder));
    const std::optional<std::string> calculation = fileDigest(file);
    if (!autosave || !calculation) {
        forgetAutosaveOrigin(dataFolder);
        return;
    }
    writeNote(dataFolder, file, *calculation, *autosave);
}

bool recordAutosaveOriginWhenEqual(const std::filesystem::path& dataFolder, const std::filesystem::path& file) {
    // Files of other sizes differ without being read.
    std::error_code autosaveError, fileError;
    const std::uintmax_t size = std::filesystem::file_size(autosavePath(dataFolder), autosaveError);
    if (autosaveError || size != std::filesystem::file_size(file, fileError) || fileError) return false;
    const std::optional<std::string> autosave = fileDigest(autosavePath(dataFolder));
    if (!autosave || !holdsDigest(file, *autosave)) return false;
    // The same bytes: one digest serves both lines, each file read once.
    writeNote(dataFolder, file, *autosave, *autosave);
    return true;
}

std::optional<std::filesystem::path> autosaveOrigin(const std::filesystem::path& dataFolder) {
    const std::filesystem::path note = autosaveOriginPath(dataFolder);
    if (!fileExists(note) || !fileExists(autosavePath(dataFolder))) return std::nullopt;
    // Read with a bound: a note is a path and two digests, and anything
    // larger, or anything but a regular file, is no note of this program.
    const std::optional<std::string> bytes = readSmallFile(note, kAutosaveOriginLimit);
    if (!bytes) return std::nullopt;
    const std::vector<std::string> lines = splitLines(decodeFileText(*bytes));
    if (lines.size() != 3 || lines[0].empty()) return std::nullopt;
    const std::filesystem::path file = platform::pathFromUtf8(lines[0]);
    if (!holdsDigest(file, lines[1]) || !holdsDigest(autosavePath(dataFolder), lines[2])) return std::nullopt;
    return file;
}

void forgetAutosaveOrigin(const std::filesystem::path& dataFolder) {
    removeIgnoringErrors(autosaveOriginPath(dataFolder));
}

void removeAutosave(const std::filesystem::path& dataFolder) {
    removeIgnoringErrors(autosavePath(dataFolder));
    forgetAutosaveOrigin(dataFolder);
}

bool dropSettledAutosave(const std::filesystem::path& dataFolder) {
    if (!autosaveOrigin(dataFolder)) return false;
    removeAutosave(dataFolder);
    return true;
}

}  // namespace revalor
