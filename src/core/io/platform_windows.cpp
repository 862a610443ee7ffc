// The platform calls on Windows: wide (UTF-16) paths and the wide system
// functions only, so that no name passes through the ANSI code page.
#ifdef _WIN32

#include "core/io/platform.h"

#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

namespace revalor::platform {
namespace fs = std::filesystem;

namespace {

std::wstring wideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int wide = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    if (wide > 0) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), wide);
    return result;
}

std::string utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int narrow = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(narrow), '\0');
    if (narrow > 0) ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), narrow, nullptr, nullptr);
    return result;
}

// A handle to `path` that asks for no access: enough to learn what the name
// stands for (a folder too), and refused by nothing but a missing name.
HANDLE openForQuery(const fs::path& path) {
    return ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The console's output code page as the program found it, given back when
// the program ends: the console outlives the program.
UINT originalConsoleCodePage = 0;

void restoreConsoleCodePage() {
    // What is still buffered is shown in UTF-8 first: the runtime flushes
    // the streams only after the exit handlers.
    std::fflush(stdout);
    std::fflush(stderr);
    if (originalConsoleCodePage != 0) ::SetConsoleOutputCP(originalConsoleCodePage);
}

bool isConsole(int descriptor) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

fs::path pathFromUtf8(std::string_view text) { return fs::path(wideFromUtf8(text)); }

std::string utf8FromPath(const fs::path& path) { return utf8FromWide(path.native()); }

TargetState targetState(const fs::path& path) {
    const HANDLE handle = openForQuery(path);
    if (handle == INVALID_HANDLE_VALUE) return {};
    TargetState state{true, false, 0};
    if (::GetFileType(handle) == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION info{};
        state.regular = ::GetFileInformationByHandle(handle, &info) != 0 &&
                        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    ::CloseHandle(handle);
    return state;
}

bool mayWrite(const fs::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
    // Opening for writing without changing anything asks the file's access
    // control; a file another program holds open is no question of rights.
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return ::GetLastError() != ERROR_ACCESS_DENIED;
    ::CloseHandle(handle);
    return true;
}

bool mayCreateIn(const fs::path&) { return true; }

std::optional<std::string> readSmallRegularFile(const fs::path& path, std::size_t limit) {
    const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> bytes;
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    if (::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && ::GetFileSizeEx(handle, &size) &&
        static_cast<std::uint64_t>(size.QuadPart) <= limit) {
        std::string read(limit + 1, '\0');
        std::size_t done = 0;
        bool ok = true;
        while (done < read.size()) {
            DWORD n = 0;
            const std::size_t left = read.size() - done;
            const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
            if (!::ReadFile(handle, read.data() + done, chunk, &n, nullptr)) {
                ok = false;
                break;
            }
            if (n == 0) break;
            done += n;
        }
        // A file that grew past the limit since it was measured is refused too.
        if (ok && done <= limit) bytes = read.substr(0, done);
    }
    ::CloseHandle(handle);
    return bytes;
}

FileDescriptor createNewFile(const fs::path& path, unsigned) {
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

FileDescriptor openExistingForWriting(const fs::path& path) {
    return ::_wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

bool writeAll(FileDescriptor file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        const unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
        const int n = ::_write(file, bytes.data() + done, chunk);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void startWriteback(FileDescriptor, std::int64_t, std::int64_t) {}

bool setPermissions(FileDescriptor, unsigned) { return true; }

bool flushToDisk(FileDescriptor file) { return ::_commit(file) == 0; }

bool closeFile(FileDescriptor file) { return ::_close(file) == 0; }

bool replaceFile(const fs::path& temporary, const fs::path& target) {
    // ReplaceFileW keeps the replaced file's attributes and access control;
    // it needs a target that exists. Where it cannot, the move replaces.
    if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                       nullptr) != 0)
        return true;
    return ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::int64_t currentProcessId() { return static_cast<std::int64_t>(::GetCurrentProcessId()); }

bool processGone(std::int64_t pid) {
    if (pid <= 0 || pid > static_cast<std::int64_t>(ULONG_MAX)) return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // No process has that id: the system calls the id itself invalid.
    if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD exitCode = 0;
    const bool gone = ::GetExitCodeProcess(process, &exitCode) != 0 && exitCode != STILL_ACTIVE;
    ::CloseHandle(process);
    return gone;
}

fs::path executablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return fs::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::optional<fs::path> roamingAppDataFolder() {
    PWSTR folder = nullptr;
    std::optional<fs::path> result;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK && folder != nullptr)
        result = fs::path(folder);
    ::CoTaskMemFree(folder);
    return result;
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void prepareStandardStreams() {
    // The bytes a program writes reach a file or a pipe as they are, as on
    // Linux; the C runtime's text mode would put CR before every LF.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // The program's text is UTF-8; a console shows it so once told. The C
    // runtime hands a console's output to the system a character at a time,
    // which could split a character's bytes: a buffer gives it whole lines
    // (the program flushes its messages and progress line as it writes them).
    const bool outputConsole = isConsole(::_fileno(stdout));
    const bool errorConsole = isConsole(::_fileno(stderr));
    if (outputConsole) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 14);
    if (errorConsole) std::setvbuf(stderr, nullptr, _IOFBF, 1 << 12);
    if (outputConsole || errorConsole) {
        const UINT current = ::GetConsoleOutputCP();
        if (current != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8) != 0) {
            originalConsoleCodePage = current;
            std::atexit(restoreConsoleCodePage);
        }
    }
}

bool isTerminal(std::FILE* stream) { return isConsole(::_fileno(stream)); }

}  // namespace revalor::platform

#endif  // _WIN32
