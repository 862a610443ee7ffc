// The platform calls on Linux (and any other POSIX system).
#ifndef _WIN32

#include "core/io/platform.h"

#include <cerrno>
#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace revalor::platform {
namespace fs = std::filesystem;

fs::path pathFromUtf8(std::string_view text) { return fs::path(std::string(text)); }

std::string utf8FromPath(const fs::path& path) { return path.string(); }

// stat follows symbolic links, so a link reports on what it points to. Any failure of stat, not
// only a missing name, comes back as a state that does not exist. The mask drops the file type:
// mode 0100644 gives 0644.
TargetState targetState(const fs::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) return {};
    return {true, S_ISREG(existing.st_mode), static_cast<unsigned>(existing.st_mode & 07777)};
}

bool mayWrite(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// Adding a name to a folder takes the search right (X_OK) as well as the write right.
bool mayCreateIn(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

std::optional<std::string> readSmallRegularFile(const fs::path& path, std::size_t limit) {
    // The type and size are checked on the open descriptor, so they belong to the very file that
    // is read, even if the name is replaced meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::string> bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) <= limit) {
        // The extra byte makes growth visible: with a limit of 10 the buffer holds 11, and a file
        // that fills it ends with size 11 and is refused.
        std::string read(limit + 1, '\0');
        std::size_t size = 0;
        bool ok = true;
        while (ok && size < read.size()) {
            const ssize_t n = ::read(fd, read.data() + size, read.size() - size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Zero is the end of the file and keeps what was read; a negative count is a real
                // error and discards it.
                ok = n == 0;
                break;
            }
            size += static_cast<std::size_t>(n);
        }
        // A file that grew past the limit since it was measured is refused too.
        if (ok && size <= limit) bytes = read.substr(0, size);
    }
    ::close(fd);
    return bytes;
}

FileDescriptor createNewFile(const fs::path& path, unsigned permissions) {
    // The process umask may take bits away from these permissions; setPermissions, through fchmod,
    // is not subject to it.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
}

FileDescriptor openExistingForWriting(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); }

bool writeAll(FileDescriptor file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing counts as failed, so the loop cannot spin. Empty input never
        // reaches write and succeeds.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void startWriteback(FileDescriptor file, std::int64_t offset, std::int64_t size) {
#ifdef __linux__
    ::sync_file_range(file, static_cast<off_t>(offset), static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
#else
    (void)file, (void)offset, (void)size;
#endif
}

bool setPermissions(FileDescriptor file, unsigned permissions) {
    return ::fchmod(file, static_cast<mode_t>(permissions)) == 0;
}

bool flushToDisk(FileDescriptor file) { return ::fsync(file) == 0; }

bool closeFile(FileDescriptor file) { return ::close(file) == 0; }

bool replaceFile(const fs::path& temporary, const fs::path& target) {
    // rename replaces in one step only within one file system, which is why the temporary has to
    // lie beside its target.
    return std::rename(temporary.c_str(), target.c_str()) == 0;
}

std::int64_t currentProcessId() { return ::getpid(); }

bool processGone(std::int64_t pid) {
    // Signal 0 delivers nothing and only tests the id. Ids of zero and below are excluded because
    // kill takes them for process groups. EPERM means that the process exists, so only ESRCH
    // counts as gone.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

fs::path executablePath() {
    std::error_code ec;
    // With the error code, a failed read of the link gives an empty path instead of an exception.
    return fs::read_symlink("/proc/self/exe", ec);
}

std::optional<fs::path> roamingAppDataFolder() { return std::nullopt; }

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void prepareStandardStreams() { std::signal(SIGPIPE, SIG_IGN); }

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

}  // namespace revalor::platform

#endif  // !_WIN32
