#pragma once
// Whole-file reading and writing. Every file the system writes goes through
// writeFileAtomically: the bytes go to a temporary file beside the target,
// which is flushed and then renamed over it, so a failure never leaves a
// half-written file behind.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace revalor {

bool fileExists(const std::filesystem::path& path);

// The file's bytes; fails with "Não foi possível abrir o arquivo <path>".
std::string readFileBytes(const std::filesystem::path& path);

// The bytes of a regular file of at most `limit` bytes; nothing when the
// path names anything else (nothing at all, a folder, a FIFO, a device), a
// larger file, or a file that cannot be read. A FIFO is never waited on and
// no more than `limit` + 1 bytes are read.
std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t limit);

// Fails with "Não foi possível gravar o arquivo <path>"; the target is then
// left as it was. An existing file the user may not write fails with "Sem
// permissão para gravar <path>". The temporary is created with the final
// permission bits. A symbolic link is written through: its target is
// replaced, through a temporary file in the target's folder, and the link
// stays. A device or a FIFO is written directly. A replaced file keeps its
// permission bits. Temporaries left by a killed save in that folder are
// removed first.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Receives a file's bytes piece by piece, in order.
using ByteSink = std::function<void(std::string_view)>;

// The same, for a file made in pieces: `produce` hands every piece to the
// sink it gets, which writes it to the temporary at once, so a large file
// is never held whole. Should `produce` throw, the temporary is removed,
// the target stays as it was and the exception goes on.
void writeFileAtomically(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& produce);

// A file readied in a temporary beside its target, as writeFileAtomically
// writes it, and put in place only by commit(): several files are put in
// place together once all are ready. Without commit the temporary goes and
// the target stays as it was. A device or a FIFO cannot be readied: it is
// written by commit().
class PreparedFile {
public:
    PreparedFile(const std::filesystem::path& path, const std::function<void(const ByteSink&)>& produce);
    ~PreparedFile();
    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;

    // Fails with "Não foi possível gravar o arquivo <path>".
    void commit();

private:
    std::filesystem::path shown_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::function<void(const ByteSink&)> inPlace_;
};

// Whether `path` can be replaced as a regular file the way
// writeFileAtomically replaces one: an existing regular file (through its
// links) the user may write, or a name its folder can take; either way the
// folder must exist and take the temporary. Nothing is opened (a FIFO would
// block). Fails with "Não é possível gravar em <path>: é uma pasta", with
// "Não é possível gravar em <path>: não é um arquivo comum (dispositivo,
// FIFO ou soquete)", with "Sem permissão para gravar <path>", or with
// "Não foi possível gravar o arquivo <path>" when the folder is missing or
// the user may not write in it.
void checkRegularFileTarget(const std::filesystem::path& path);

// The name of a temporary beside `name`: "<name>.revalor-tmp-<pid>-<hex>",
// recognisable as this program's own while the writing process lives.
std::string temporaryName(const std::string& name);

// Removes the regular files of `folder` whose whole name has the form
// temporaryName gives, whose writing process is not running here and which
// were last written over an hour ago: leftovers of a killed save. Folders,
// links and every other name are left alone; nothing is removed
// recursively. Errors are ignored.
void removeStaleTemporaries(const std::filesystem::path& folder);

// Reads a text file with the system's encoding rules (Windows-1252 unless a
// byte-order mark says otherwise) and splits it into lines: CR LF, a lone CR
// or a lone LF ends a line; a final line end makes no extra line.
std::vector<std::string> readTextLines(const std::filesystem::path& path);
std::vector<std::string> splitLines(std::string_view text);

// Writes lines as Windows-1252 text, each ended by CR LF.
void writeTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace revalor
