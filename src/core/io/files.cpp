#include "core/io/files.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/text/codec.h"
#include "core/text/user_error.h"

namespace revalor {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void failWrite(const fs::path& path) {
    throw UserError("Não foi possível gravar o arquivo " + path.string());
}

std::string temporarySibling(const fs::path& target) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp%08llx",
                  static_cast<unsigned long long>(generator() & 0xFFFFFFFFull));
    return target.string() + suffix;
}

}  // namespace

bool fileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string readFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UserError("Não foi possível abrir o arquivo " + path.string());
    // Read in blocks: a character-by-character read is far too slow for the
    // tens of megabytes of a month-by-month calculation file.
    std::string bytes;
    std::error_code sizeError;
    const auto size = fs::file_size(path, sizeError);
    if (!sizeError) bytes.reserve(static_cast<std::size_t>(size));
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw UserError("Não foi possível abrir o arquivo " + path.string());
    return bytes;
}

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
    const std::string temp = temporarySibling(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) failWrite(path);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            failWrite(path);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temp.c_str());
        failWrite(path);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        failWrite(path);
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
