/*
 * Turns INI text into ordered sections and entries, lets them be edited in memory and writes them
 * back as text. Loading decodes the file's bytes and parses them in two passes, the first only to
 * size the storage that the second fills. Vectors hold the sections and entries in file order,
 * while hash indexes map a name to its position there, so an append has to be matched by an index
 * entry and a removal by a rebuild. Writing walks the vectors, not the indexes, and hands out
 * pieces that text() joins and save() encodes.
 */
#include "core/files/ini_file.h"

#include <algorithm>

#include "core/io/files.h"
#include "core/text/codec.h"

namespace revalor {
namespace {

// The cast keeps bytes from 0x80 up, such as those of accented UTF-8 letters, from counting as
// negative and being trimmed where char is signed.
bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlankOrControl(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlankOrControl(s.back())) s.remove_suffix(1);
    return s;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// entries() returns a reference, so a missing section needs an empty list that outlives the call.
const std::vector<IniFile::Entry> kNoEntries;

}  // namespace

// Folds case with the same function as NoCaseEqual: names that compare equal must hash alike, or a
// lookup would miss them.
std::size_t IniFile::NoCaseHash::operator()(std::string_view s) const noexcept {
    // FNV-1a over the lower-cased bytes.
    std::size_t h = 1469598103934665603ull;
    for (const char c : s) {
        h ^= static_cast<unsigned char>(lowerAscii(c));
        h *= 1099511628211ull;
    }
    return h;
}

bool IniFile::NoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// Linear probing: starts at the slot the hash selects and steps on, wrapping at the end, until the
// key or a free slot turns up. The loop ends because add leaves at least half of the slots free.
std::size_t IniFile::KeyIndex::find(std::string_view key, const std::vector<Entry>& entries) const {
    if (slots_.empty()) return npos;
    const auto hash = static_cast<std::uint32_t>(NoCaseHash{}(key));
    // The slot count is a power of two, so the mask gives the remainder: with 16 slots, a hash of
    // 35 starts at slot 3.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.entry == 0) return npos;
        // Different keys can share a hash, so the text decides; comparing hashes first spares the
        // text comparison for the others.
        if (slot.hash == hash && NoCaseEqual{}(entries[slot.entry - 1].key, key)) return slot.entry - 1;
    }
}

void IniFile::KeyIndex::add(std::size_t entry, const std::vector<Entry>& entries) {
    // With 16 slots the eighth key still fits (16 > 16 is false) and the ninth grows the table (18
    // > 16). Growing comes first because the mask below depends on the slot count.
    if ((size_ + 1) * 2 > slots_.size()) grow();
    const auto hash = static_cast<std::uint32_t>(NoCaseHash{}(entries[entry].key));
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = {static_cast<std::uint32_t>(entry + 1), hash};
    ++size_;
}

// Passing the slot count as an entry count doubles the table: room for 16 entries means 32 slots.
void IniFile::KeyIndex::grow() { reserve(slots_.empty() ? 8 : slots_.size()); }

namespace {

// Calls fn with every line of the text, trimmed, skipping empty lines and
// comment lines.
template <class Fn>
void forEachLine(std::string_view text, Fn&& fn) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view line = trimmed(text.substr(pos, end - pos));
        // Steps over one terminator; the LF of a CR LF pair then gives an empty line, which is
        // skipped.
        pos = end + 1;
        if (!line.empty() && line.front() != ';') fn(line);
    }
}

std::string_view sectionName(std::string_view line) {
    std::string_view name = line.substr(1);
    // Text after the bracket is dropped; without a bracket the rest of the line is the name.
    const std::size_t close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    return trimmed(name);
}

}  // namespace

void IniFile::KeyIndex::reserve(std::size_t entries) {
    std::size_t slots = 16;
    while (slots < entries * 2) slots *= 2;
    // The table never shrinks. A new mask changes where a probe starts, so the used slots are
    // placed again, from their stored hashes and without the keys.
    if (slots > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(slots, Slot{});
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.entry == 0) continue;
            std::size_t i = slot.hash & mask;
            while (slots_[i].entry != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }
}

IniFile IniFile::parse(std::string_view text) {
    // A first pass counts the entry lines after each section line, so that
    // the second one sizes each section once.
    std::vector<std::size_t> sizes;
    forEachLine(text, [&](std::string_view line) {
        if (line.front() == '[')
            sizes.push_back(0);
        else if (!sizes.empty() && line.find('=') != std::string_view::npos)
            ++sizes.back();
    });

    IniFile ini;
    Section* current = nullptr;  // nullptr before the first section and inside a repeated one
    std::size_t sectionLines = 0;
    forEachLine(text, [&](std::string_view line) {
        if (line.front() == '[') {
            const std::string_view name = sectionName(line);
            // Taken for a repeated section too: the first pass pushed one count per section line,
            // and skipping one would shift all later sizes.
            const std::size_t size = sizes[sectionLines++];
            if (ini.sectionIndex_.find(name) != ini.sectionIndex_.end()) {
                current = nullptr;
            } else {
                // The pointer stays valid while entries are added, since sections_ grows only at a
                // section line, where current is set anew.
                current = &ini.sectionFor(name);
                current->entries.reserve(size);
                current->index.reserve(size);
            }
            return;
        }
        if (current == nullptr) return;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return;
        const std::string_view key = trimmed(line.substr(0, eq));
        if (current->index.find(key, current->entries) != KeyIndex::npos) return;
        current->entries.push_back({std::string(key), std::string(trimmed(line.substr(eq + 1)))});
        current->index.add(current->entries.size() - 1, current->entries);
    });
    return ini;
}

IniFile IniFile::load(const std::filesystem::path& path) {
    return parse(decodeFileText(readFileBytes(path)));
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const auto it = sectionIndex_.find(name);
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section& IniFile::sectionFor(std::string_view name) {
    const auto it = sectionIndex_.find(name);
    if (it != sectionIndex_.end()) return sections_[it->second];
    // The size before the push is the position the new section gets. A position, unlike a pointer,
    // still holds after sections_ reallocates.
    sectionIndex_.emplace(std::string(name), sections_.size());
    sections_.push_back({std::string(name), {}, {}});
    return sections_.back();
}

// The pointer leads into the stored entry, so a later write or removal can invalidate it.
const std::string* IniFile::find(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (s == nullptr) return nullptr;
    const std::size_t i = s->index.find(key, s->entries);
    return i == KeyIndex::npos ? nullptr : &s->entries[i].value;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const std::string* value = find(section, key);
    // An entry stored with an empty value gives that empty text, not the fallback.
    return value ? *value : std::string(fallback);
}

bool IniFile::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

void IniFile::writeString(std::string_view section, std::string_view key, std::string value) {
    Section& s = sectionFor(section);
    const std::size_t i = s.index.find(key, s.entries);
    if (i != KeyIndex::npos) {
        s.entries[i].value = std::move(value);
        return;
    }
    s.entries.push_back({std::string(key), std::move(value)});
    s.index.add(s.entries.size() - 1, s.entries);
}

std::size_t IniFile::removeEntries(std::string_view section, const std::function<bool(std::string_view key)>& drop) {
    const auto it = sectionIndex_.find(section);
    if (it == sectionIndex_.end()) return 0;
    Section& s = sections_[it->second];
    const auto kept = std::remove_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return drop(e.key); });
    const auto removed = static_cast<std::size_t>(s.entries.end() - kept);
    // No entry moved, so the index still matches.
    if (removed == 0) return 0;
    s.entries.erase(kept, s.entries.end());
    // The index holds entry numbers: it is built again for the kept ones.
    s.index = KeyIndex{};
    s.index.reserve(s.entries.size());
    for (std::size_t i = 0; i < s.entries.size(); ++i) s.index.add(i, s.entries);
    return removed;
}

const std::vector<IniFile::Entry>& IniFile::entries(std::string_view section) const {
    const Section* s = findSection(section);
    return s ? s->entries : kNoEntries;
}

std::size_t IniFile::textSize() const {
    std::size_t size = 0;
    for (const Section& s : sections_) {
        // Six for the brackets and two CR LF pairs, three below for "=" and CR LF: "Inicio"
        // holding only "Versao=Vers 3.01" takes 12 + 18 = 30 bytes.
        size += s.name.size() + 6;
        for (const Entry& e : s.entries) size += e.key.size() + e.value.size() + 3;
    }
    return size;
}

void IniFile::writePieces(const std::function<void(std::string_view)>& write) const {
    std::string piece;
    for (const Section& s : sections_) {
        piece += '[';
        piece += s.name;
        piece += "]\r\n";
        for (const Entry& e : s.entries) {
            piece += e.key;
            piece += '=';
            piece += e.value;
            piece += "\r\n";
            // Cuts only after a whole entry, so no multi-byte character is split between pieces,
            // which save() needs to encode each one alone.
            if (piece.size() >= (1u << 16)) {
                write(piece);
                piece.clear();
            }
        }
        piece += "\r\n";
    }
    write(piece);
}

std::string IniFile::text() const {
    std::string out;
    out.reserve(textSize());
    writePieces([&](std::string_view piece) { out += piece; });
    return out;
}

void IniFile::save(const std::filesystem::path& path) const {
    // Encoded piece by piece, so that a large file is not held twice.
    std::string bytes;
    bytes.reserve(textSize());
    writePieces([&](std::string_view piece) { bytes += utf8ToWindows1252(piece); });
    // The file is touched only after all pieces are encoded.
    writeFileAtomically(path, bytes);
}

}  // namespace revalor
