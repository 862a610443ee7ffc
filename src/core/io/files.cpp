#include "core/io/files.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include "core/io/piece_writer.h"
#include "core/io/platform.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"

namespace revalor {
namespace fs = std::filesystem;
using platform::FileDescriptor;
using platform::utf8FromPath;

namespace {

[[noreturn]] void failWrite(const fs::path& path) {
    throw UserError("Não foi possível gravar o arquivo " + utf8FromPath(path));
}

// Temporary files carry the marker, the writer's process id and a random
// part of eight hex digits: "<name>.revalor-tmp-<pid>-<hex>". A file of
// exactly that name whose process is gone and which nobody wrote for an
// hour is left over from a killed save and may be removed.
constexpr std::string_view kTemporaryMarker = ".revalor-tmp-";
constexpr std::size_t kRandomDigits = 8;
// A process id of this machine may be another writer's in another PID
// namespace (a container, another machine on a shared folder): a temporary
// is only taken as abandoned when it has also not been written for so long.
constexpr auto kStaleAge = std::chrono::hours(1);

std::string randomHex() {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, "%08llx", static_cast<unsigned long long>(generator() & 0xFFFFFFFFull));
    return suffix;
}

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The process id of a name of exactly the temporary form (a target name,
// the marker, the digits of a process id, "-" and eight lowercase hex
// digits), or 0 for any other name.
std::int64_t writerOf(const std::string& name) {
    const auto at = name.find(kTemporaryMarker);
    if (at == 0 || at == std::string::npos) return 0;
    const std::string_view rest = std::string_view(name).substr(at + kTemporaryMarker.size());
    const auto dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 10) return 0;
    if (rest.size() - dash - 1 != kRandomDigits) return 0;
    long long pid = 0;
    for (std::size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return 0;
        pid = pid * 10 + (rest[i] - '0');
    }
    if (pid > 0x7fffffff) return 0;
    for (std::size_t i = dash + 1; i < rest.size(); ++i)
        if (!isLowerHex(rest[i])) return 0;
    return static_cast<std::int64_t>(pid);
}

// The file a path names, following symbolic links (a dangling link names
// the file it would create). Fails on a loop.
fs::path followLinks(const fs::path& path) {
    fs::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
        const fs::path link = fs::read_symlink(current, ec);
        if (ec) failWrite(path);
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    failWrite(path);
}

// Hands `produce` a sink that writes to fd (see PieceWriter); false once a
// write failed. An exception of `produce` closes fd and goes on.
bool writePieces(FileDescriptor fd, const std::function<void(const ByteSink&)>& produce, bool startWriteback) {
    try {
        PieceWriter writer(fd, startWriteback);
        produce([&](std::string_view piece) { writer.put(piece); });
        return writer.finish();
    } catch (...) {
        platform::closeFile(fd);
        throw;
    }
}

// A device or a FIFO is written in place: it cannot be replaced by a file.
void writeInPlace(const fs::path& target, const fs::path& shown, const std::function<void(const ByteSink&)>& produce) {
    const FileDescriptor fd = platform::openExistingForWriting(target);
    if (fd == platform::kNoFile) failWrite(shown);
    const bool ok = writePieces(fd, produce, false);
    if (!platform::closeFile(fd) || !ok) failWrite(shown);
}

// A file removed, or left alone when it cannot be.
void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    fs::remove(file, ignored);
}

}  // namespace

std::string temporaryName(const std::string& name) {
    return name + std::string(kTemporaryMarker) + std::to_string(platform::currentProcessId()) + "-" + randomHex();
}

void removeStaleTemporaries(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec) return;
    const auto oldest = fs::file_time_type::clock::now() - kStaleAge;
    for (const fs::directory_entry& entry : it) {
        if (!platform::processGone(writerOf(utf8FromPath(entry.path().filename())))) continue;
        // Never a folder, never through a link, never a file written lately.
        std::error_code ignored;
        if (!fs::is_regular_file(entry.symlink_status(ignored))) continue;
        const auto written = fs::last_write_time(entry.path(), ignored);
        if (ignored || written > oldest) continue;
        fs::remove(entry.path(), ignored);
    }
}

bool fileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string readFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UserError("Não foi possível abrir o arquivo " + utf8FromPath(path));
    // Read in blocks: a character-by-character read is far too slow for the
    // tens of megabytes of a month-by-month calculation file.
    std::string bytes;
    std::error_code sizeError;
    const auto size = fs::file_size(path, sizeError);
    if (!sizeError) bytes.reserve(static_cast<std::size_t>(size));
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw UserError("Não foi possível abrir o arquivo " + utf8FromPath(path));
    return bytes;
}

std::optional<std::string> readSmallFile(const fs::path& path, std::size_t limit) {
    return platform::readSmallRegularFile(path, limit);
}

void checkRegularFileTarget(const fs::path& path) {
    const fs::path target = followLinks(path);
    const std::string shown = utf8FromPath(path);
    const platform::TargetState existing = platform::targetState(target);
    if (existing.exists) {
        std::error_code ec;
        if (fs::is_directory(target, ec)) throw UserError("Não é possível gravar em " + shown + ": é uma pasta");
        if (!existing.regular)
            throw UserError("Não é possível gravar em " + shown + ": não é um arquivo comum (dispositivo, FIFO ou soquete)");
        if (!platform::mayWrite(target)) throw UserError("Sem permissão para gravar " + shown);
    }
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec) || !platform::mayCreateIn(folder)) failWrite(path);
}

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
    writeFileAtomically(path, [bytes](const ByteSink& sink) { sink(bytes); });
}

void writeFileAtomically(const fs::path& path, const std::function<void(const ByteSink&)>& produce) {
    PreparedFile(path, produce).commit();
}

PreparedFile::PreparedFile(const fs::path& path, const std::function<void(const ByteSink&)>& produce)
    : shown_(path), target_(followLinks(path)) {
    const platform::TargetState existing = platform::targetState(target_);
    if (existing.exists && !existing.regular) {
        inPlace_ = produce;  // nothing can be readied: written when put in place
        return;
    }
    // A file the user may not write is not replaced behind his back, as a
    // plain write to it would fail.
    if (existing.exists && !platform::mayWrite(target_))
        throw UserError("Sem permissão para gravar " + utf8FromPath(path));
    const fs::path folder = target_.parent_path();
    removeStaleTemporaries(folder);
    const fs::path temp = folder / platform::pathFromUtf8(temporaryName(utf8FromPath(target_.filename())));
    // The temporary has the final permission bits from its first byte (the
    // target's, or those a new file gets), so a private file is never
    // readable by others while it is written.
    const unsigned mode = existing.exists ? (existing.permissions & 0777) : 0666;
    const FileDescriptor fd = platform::createNewFile(temp, mode);
    if (fd == platform::kNoFile) failWrite(path);
    bool ok = false;
    try {
        ok = writePieces(fd, produce, true);
    } catch (...) {
        removeQuietly(temp);
        throw;
    }
    // A replaced file keeps its permission bits.
    ok = ok && (!existing.exists || platform::setPermissions(fd, existing.permissions));
    ok = platform::flushToDisk(fd) && ok;
    ok = platform::closeFile(fd) && ok;
    if (!ok) {
        removeQuietly(temp);
        failWrite(path);
    }
    temporary_ = temp;
}

PreparedFile::~PreparedFile() {
    if (!temporary_.empty()) removeQuietly(temporary_);
}

void PreparedFile::commit() {
    if (inPlace_) {
        writeInPlace(target_, shown_, inPlace_);
        inPlace_ = nullptr;
        return;
    }
    if (temporary_.empty()) return;
    const fs::path temp = std::exchange(temporary_, fs::path());
    if (!platform::replaceFile(temp, target_)) {
        removeQuietly(temp);
        failWrite(shown_);
    }
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> readTextLines(const fs::path& path) {
    return splitLines(decodeFileText(readFileBytes(path)));
}

void writeTextLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    writeFileAtomically(path, utf8ToWindows1252(text));
}

}  // namespace revalor
