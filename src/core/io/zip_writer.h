#pragma once
// A minimal ZIP archive writer for the program's OpenDocument exports: the
// entries are written in the order given, straight to a byte sink, either
// stored whole or deflated with zlib as their bytes come, with the local
// headers, the central directory and CRC-32 the ZIP format asks for (no
// ZIP64: every entry and the archive stay under 4 GB). An entry whose bytes
// come in pieces has its CRC and sizes in a data descriptor after its data,
// so nothing but the central directory is held.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/io/files.h"

namespace revalor {

class ZipWriter {
public:
    enum class Method { Stored, Deflated };

    explicit ZipWriter(ByteSink sink);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds a whole file entry. Fails with a UserError when the archive would
    // outgrow the format's 4 GB.
    void add(std::string_view name, std::string_view bytes, Method method);
    // A deflated entry whose bytes come piece by piece through write(),
    // ended by endEntry().
    void beginEntry(std::string_view name);
    void write(std::string_view piece);
    void endEntry();
    // The central directory and the archive's end.
    void finish();

private:
    struct Deflater;
    void emit(std::string_view bytes);
    void addToDirectory(std::string_view name, std::uint16_t flags, std::uint16_t method, std::uint32_t crc,
                        std::uint64_t packed, std::uint64_t size, std::uint64_t offset);

    ByteSink sink_;
    std::uint64_t written_ = 0;
    std::string directory_;
    int entries_ = 0;
    std::unique_ptr<Deflater> open_;
};

}  // namespace revalor
