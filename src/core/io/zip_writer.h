#pragma once
// A minimal ZIP archive writer for the program's OpenDocument exports: the
// entries are written in the order given, either stored or deflated with
// zlib, with the local headers, the central directory and CRC-32 the ZIP
// format asks for (no ZIP64: every entry and the archive stay under 4 GB).
#include <string>
#include <string_view>

namespace revalor {

class ZipWriter {
public:
    enum class Method { Stored, Deflated };

    // Adds a file entry. Fails with a UserError when the archive would
    // outgrow the format's 4 GB.
    void add(std::string_view name, std::string_view bytes, Method method);
    // The archive bytes: the entries, then the central directory.
    std::string finish();

private:
    std::string archive_;
    std::string directory_;
    int entries_ = 0;
};

}  // namespace revalor
