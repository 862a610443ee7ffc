#pragma once
// The few calls that differ between Linux and Windows, behind one header:
// names between UTF-8 text and the system's paths, the steps of an atomic
// save, process liveness, the program's own file, the per-user data root,
// and the command line's arguments and standard streams. Everything above
// this layer is written once for both systems.
//
// Inside the program every name is UTF-8 text. On Linux a path holds those
// bytes as they are. On Windows a path is wide (UTF-16) and every call here
// uses the system's wide functions, never the ANSI ones, so names with
// accents and spaces work whatever the system's code page.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace revalor::platform {

// A path from UTF-8 text, and the UTF-8 text of a path. A name built from
// program text (a table name, an argument) must go through pathFromUtf8:
// the standard library reads a plain string in the system's code page on
// Windows.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string utf8FromPath(const std::filesystem::path& path);

// A file open for writing: a descriptor of the C runtime on both systems.
using FileDescriptor = int;
inline constexpr FileDescriptor kNoFile = -1;

// What a save finds at its target before it writes.
struct TargetState {
    bool exists = false;
    bool regular = false;        // a plain file (not a folder, device or FIFO)
    unsigned permissions = 0;    // the permission bits (Linux); 0 on Windows
};
TargetState targetState(const std::filesystem::path& path);

// Whether this user may write the existing file `path`: on Linux its access
// rights; on Windows neither the read-only attribute nor the file's access
// control refuses writing it.
bool mayWrite(const std::filesystem::path& path);

// Whether this user may create files in the existing folder `folder` (its
// access rights on Linux; on Windows the creation itself is the answer).
bool mayCreateIn(const std::filesystem::path& folder);

// The bytes of `path` when it is a regular file of at most `limit` bytes;
// nullopt when it is missing, unreadable, larger, or anything but a regular
// file. A FIFO is opened without waiting for a writer, so it never blocks.
std::optional<std::string> readSmallRegularFile(const std::filesystem::path& path, std::size_t limit);

// Creates `path`, which must not exist yet, for writing, with the given
// permission bits from its first byte (Linux; Windows gives a new file its
// folder's rights). kNoFile on failure.
FileDescriptor createNewFile(const std::filesystem::path& path, unsigned permissions);
// Opens an existing file (a device, a FIFO) to write it in place.
FileDescriptor openExistingForWriting(const std::filesystem::path& path);
// Writes every byte (a write cut short goes on); false on a failed write.
bool writeAll(FileDescriptor file, std::string_view bytes);
// Asks the disk to start writing the range just written, so that the final
// flush has little left to wait for (Linux); nothing elsewhere.
void startWriteback(FileDescriptor file, std::int64_t offset, std::int64_t size);
// Gives an open file the permission bits (setuid, setgid and sticky
// included) on Linux; true at once on Windows.
bool setPermissions(FileDescriptor file, unsigned permissions);
// Flushes the file's bytes to the disk.
bool flushToDisk(FileDescriptor file);
bool closeFile(FileDescriptor file);
// Puts the closed file `temporary` in place of `target` in one step,
// replacing a target that exists; on Windows the replaced file's attributes
// go over to the new one and the move is written through. False on failure,
// with both files as they were.
bool replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& target);

// This process's id, and whether no process of the id `pid` runs on this
// machine (false when the answer is unknown, e.g. another user's process).
std::int64_t currentProcessId();
bool processGone(std::int64_t pid);

// The running program's own file; empty when the system does not say.
std::filesystem::path executablePath();

// Windows: the user's roaming application data folder (the known folder
// RoamingAppData, "%APPDATA%"). Linux has no such folder: nullopt.
std::optional<std::filesystem::path> roamingAppDataFolder();

// The command line's arguments after the program name, as UTF-8 text: on
// Windows taken from the wide command line, on Linux argv as it is.
std::vector<std::string> commandLineArguments(int argc, char** argv);
// Readies the standard streams for a command-line program: on Linux a
// closed pipe shows as a failed write instead of ending the process; on
// Windows standard output and error pass their bytes as they are (no CR
// added before LF) and a console shows them as UTF-8.
void prepareStandardStreams();
// Whether the stream is an interactive terminal (a console on Windows).
bool isTerminal(std::FILE* stream);

}  // namespace revalor::platform
