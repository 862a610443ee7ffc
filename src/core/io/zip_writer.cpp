/*
 * Builds a ZIP archive strictly forwards, handing bytes to a sink and never returning to patch a
 * header. A stored entry is added whole, with its checksum and sizes in the header; a deflated one
 * goes through beginEntry, write and endEntry in that order, one entry at a time, and gets those
 * values in a descriptor after its data. Each entry also leaves a record in directory_, which
 * stays in memory until finish writes it behind the last entry. written_ counts the bytes sent and
 * so gives the offsets that these records hold.
 */
#include "core/io/zip_writer.h"

#include <zlib.h>

#include <limits>

#include "core/text/user_error.h"

namespace revalor {
namespace {

// 1 January 1980, the earliest time the format can hold: the exported
// archive's bytes depend on its content only.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr std::uint16_t kDosTime = 0;
// Flag bit 11: the entry's name is UTF-8.
constexpr std::uint16_t kUtf8Names = 0x0800;
// Flag bit 3: checksum and sizes follow the data instead of standing in the local header.
constexpr std::uint16_t kDataDescriptor = 0x0008;
// The format's size and offset fields have 32 bits, and all ones is the mark for ZIP64, so the
// tests use >= and refuse this value too.
constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kOutBlock = 1 << 16;

// Low byte first, as the format wants: 0x0800 goes out as 00 08.
void put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

[[noreturn]] void failTooBig() { throw UserError("O arquivo exportado ficaria grande demais (mais de 4 GB)."); }
[[noreturn]] void failDeflate() { throw UserError("Não foi possível compactar o arquivo exportado."); }

// Continues a running checksum, starting from 0 for a new entry. zlib takes the length as a uInt,
// so longer input goes in steps of 1 GiB.
std::uint32_t crcOf(std::uint32_t crc, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
        crc = static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n)));
        bytes.remove_prefix(n);
    }
    return crc;
}

std::string localHeader(std::string_view name, std::uint16_t flags, std::uint16_t method, std::uint32_t crc,
                        std::uint64_t packed, std::uint64_t size) {
    std::string out;
    put32(out, 0x04034b50);
    put16(out, 20);  // needed to extract: version 2.0
    put16(out, flags);
    put16(out, method);
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, crc);
    put32(out, static_cast<std::uint32_t>(packed));
    put32(out, static_cast<std::uint32_t>(size));
    put16(out, static_cast<std::uint32_t>(name.size()));
    put16(out, 0);  // extra field length
    out += name;
    return out;
}

}  // namespace

// Raw deflate (negative window bits): the ZIP entry carries no zlib header.
struct ZipWriter::Deflater {
    // Zeroed before deflateInit2, which makes zlib use its own allocation functions.
    z_stream stream{};
    std::string name;
    std::uint64_t offset = 0;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    std::uint64_t packed = 0;
    std::string out = std::string(kOutBlock, '\0');

    Deflater() {
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            failDeflate();
    }
    ~Deflater() { deflateEnd(&stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Deflates the bytes, handing every full output block to `emit`.
    template <typename Emit>
    void run(std::string_view bytes, int flush, Emit&& emit) {
        // The body runs once even for empty input: endEntry passes no bytes and still needs
        // deflate to be called with Z_FINISH.
        do {
            const std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
            stream.avail_in = static_cast<uInt>(n);
            bytes.remove_prefix(n);
            // Only the last step carries the caller's flush mode: 2.5 GiB goes in as 1, 1 and 0.5,
            // and just the 0.5 may finish the stream.
            const int mode = bytes.empty() ? flush : Z_NO_FLUSH;
            int result = Z_OK;
            // A completely filled block means that more output may be waiting, so deflate is
            // called again; when finishing, the loop also goes on until Z_STREAM_END.
            do {
                stream.next_out = reinterpret_cast<Bytef*>(out.data());
                stream.avail_out = static_cast<uInt>(out.size());
                result = deflate(&stream, mode);
                // Z_BUF_ERROR is let through: it only says that there was nothing left to do, as
                // when the call before filled the block exactly.
                if (result == Z_STREAM_ERROR) failDeflate();
                const std::size_t produced = out.size() - stream.avail_out;
                packed += produced;
                // The view points into out, which the next call overwrites, so the receiver must
                // use or copy the bytes before it returns.
                if (produced > 0) emit(std::string_view(out.data(), produced));
            } while (stream.avail_out == 0 || (mode == Z_FINISH && result != Z_STREAM_END));
        } while (!bytes.empty());
    }
};

ZipWriter::ZipWriter(ByteSink sink) : sink_(std::move(sink)) {}
ZipWriter::~ZipWriter() = default;

void ZipWriter::emit(std::string_view bytes) {
    written_ += bytes.size();
    // Tested before the sink is called, so the piece that would reach the limit is not passed on.
    if (written_ >= kLimit) failTooBig();
    sink_(bytes);
}

void ZipWriter::addToDirectory(std::string_view name, std::uint16_t flags, std::uint16_t method, std::uint32_t crc,
                               std::uint64_t packed, std::uint64_t size, std::uint64_t offset) {
    // Checked before the casts below would cut the sizes to 32 bits. The offset was taken from
    // written_, which emit already holds to the limit.
    if (size >= kLimit || packed >= kLimit) failTooBig();
    put32(directory_, 0x02014b50);
    put16(directory_, 20);  // made by: version 2.0
    put16(directory_, 20);  // needed to extract: version 2.0
    put16(directory_, flags);
    put16(directory_, method);
    put16(directory_, kDosTime);
    put16(directory_, kDosDate);
    put32(directory_, crc);
    put32(directory_, static_cast<std::uint32_t>(packed));
    put32(directory_, static_cast<std::uint32_t>(size));
    put16(directory_, static_cast<std::uint32_t>(name.size()));
    put16(directory_, 0);  // extra field length
    put16(directory_, 0);  // comment length
    put16(directory_, 0);  // disk number
    put16(directory_, 0);  // internal attributes
    put32(directory_, 0);  // external attributes
    put32(directory_, static_cast<std::uint32_t>(offset));
    directory_ += name;
    ++entries_;
}

void ZipWriter::add(std::string_view name, std::string_view bytes, Method method) {
    if (method == Method::Deflated) {
        beginEntry(name);
        write(bytes);
        endEntry();
        return;
    }
    if (bytes.size() >= kLimit) failTooBig();
    const std::uint32_t crc = crcOf(0, bytes);
    // Taken before the header goes out, since the directory points at the header. A first entry
    // with a 5-byte name and 10 stored bytes takes 30 + 5 + 10, so the next offset is 45.
    const std::uint64_t offset = written_;
    emit(localHeader(name, kUtf8Names, 0, crc, bytes.size(), bytes.size()));
    emit(bytes);
    addToDirectory(name, kUtf8Names, 0, crc, bytes.size(), bytes.size(), offset);
}

void ZipWriter::beginEntry(std::string_view name) {
    open_ = std::make_unique<Deflater>();
    open_->name = std::string(name);
    open_->offset = written_;
    // Method 8 is deflate. Checksum and sizes are still unknown and stand as zero, which the
    // descriptor flag announces.
    emit(localHeader(name, kUtf8Names | kDataDescriptor, 8, 0, 0, 0));
}

void ZipWriter::write(std::string_view piece) {
    // Checksum and size cover the bytes before compression; packed is counted in run as output
    // appears.
    open_->crc = crcOf(open_->crc, piece);
    open_->size += piece.size();
    if (open_->size >= kLimit) failTooBig();
    open_->run(piece, Z_NO_FLUSH, [this](std::string_view out) { emit(out); });
}

void ZipWriter::endEntry() {
    // Must come before the descriptor: deflate may still hold back output, and packed is final
    // only after this.
    open_->run({}, Z_FINISH, [this](std::string_view out) { emit(out); });
    std::string descriptor;
    put32(descriptor, 0x08074b50);
    put32(descriptor, open_->crc);
    put32(descriptor, static_cast<std::uint32_t>(open_->packed));
    put32(descriptor, static_cast<std::uint32_t>(open_->size));
    emit(descriptor);
    addToDirectory(open_->name, kUtf8Names | kDataDescriptor, 8, open_->crc, open_->packed, open_->size,
                   open_->offset);
    // Last, because the directory record reads its values from open_. Another write needs a new
    // beginEntry first.
    open_.reset();
}

void ZipWriter::finish() {
    // Read before the directory is emitted, because emit moves written_ on.
    const std::uint64_t directoryOffset = written_;
    // The entry count has 16 bits in the end record: 65535 entries pass, 65536 are refused.
    // Nothing of the directory has been written by then.
    if (directoryOffset + directory_.size() >= kLimit || entries_ > 0xFFFF) failTooBig();
    std::string end;
    put32(end, 0x06054b50);
    put16(end, 0);  // this disk
    put16(end, 0);  // disk of the directory
    put16(end, static_cast<std::uint32_t>(entries_));
    put16(end, static_cast<std::uint32_t>(entries_));
    put32(end, static_cast<std::uint32_t>(directory_.size()));
    put32(end, static_cast<std::uint32_t>(directoryOffset));
    put16(end, 0);  // comment length
    emit(directory_);
    emit(end);
    directory_.clear();
    entries_ = 0;
}

}  // namespace revalor
