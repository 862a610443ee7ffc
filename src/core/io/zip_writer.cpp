#include "core/io/zip_writer.h"

#include <zlib.h>

#include <cstdint>
#include <limits>

#include "core/text/user_error.h"

namespace revalor {
namespace {

// 1 January 1980, the earliest time the format can hold: the exported
// archive's bytes depend on its content only.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr std::uint16_t kDosTime = 0;

void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

[[noreturn]] void failTooBig() { throw UserError("O arquivo exportado ficaria grande demais (mais de 4 GB)."); }

std::string deflated(std::string_view bytes) {
    z_stream stream{};
    // Raw deflate (negative window bits): the ZIP entry carries no zlib header.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw UserError("Não foi possível compactar o arquivo exportado.");
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw UserError("Não foi possível compactar o arquivo exportado.");
    return out;
}

}  // namespace

void ZipWriter::add(std::string_view name, std::string_view bytes, Method method) {
    constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
    if (bytes.size() >= kLimit || bytes.size() >= std::numeric_limits<uInt>::max()) failTooBig();
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    const std::string packed = method == Method::Deflated ? deflated(bytes) : std::string();
    const std::string_view data = method == Method::Deflated ? std::string_view(packed) : bytes;
    const std::uint16_t methodCode = method == Method::Deflated ? 8 : 0;
    const std::size_t offset = archive_.size();
    if (offset + data.size() + name.size() + 30 >= kLimit) failTooBig();

    auto header = [&](std::string& out, bool central) {
        put32(out, central ? 0x02014b50 : 0x04034b50);
        if (central) put16(out, 20);  // made by: version 2.0
        put16(out, 20);               // needed to extract: version 2.0
        put16(out, 0x0800);           // names are UTF-8
        put16(out, methodCode);
        put16(out, kDosTime);
        put16(out, kDosDate);
        put32(out, crc);
        put32(out, static_cast<std::uint32_t>(data.size()));
        put32(out, static_cast<std::uint32_t>(bytes.size()));
        put16(out, static_cast<std::uint32_t>(name.size()));
        put16(out, 0);  // extra field length
        if (central) {
            put16(out, 0);  // comment length
            put16(out, 0);  // disk number
            put16(out, 0);  // internal attributes
            put32(out, 0);  // external attributes
            put32(out, static_cast<std::uint32_t>(offset));
        }
        out += name;
    };
    header(archive_, false);
    archive_ += data;
    header(directory_, true);
    ++entries_;
}

std::string ZipWriter::finish() {
    const std::size_t directoryOffset = archive_.size();
    if (directoryOffset + directory_.size() >= std::numeric_limits<std::uint32_t>::max() || entries_ > 0xFFFF)
        failTooBig();
    std::string out = std::move(archive_);
    out += directory_;
    put32(out, 0x06054b50);
    put16(out, 0);  // this disk
    put16(out, 0);  // disk of the directory
    put16(out, static_cast<std::uint32_t>(entries_));
    put16(out, static_cast<std::uint32_t>(entries_));
    put32(out, static_cast<std::uint32_t>(directory_.size()));
    put32(out, static_cast<std::uint32_t>(directoryOffset));
    put16(out, 0);  // comment length
    archive_.clear();
    directory_.clear();
    entries_ = 0;
    return out;
}

}  // namespace revalor
