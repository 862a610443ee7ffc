#pragma once
// The INI form of calculation files, held in memory: sections in file order,
// each with its entries in file order, and a case-insensitive index of both
// so that setting or finding one entry costs the same however large the
// file is.
//
// Reading trims every line of blanks and control characters, skips empty
// lines and lines beginning with ";", takes a section name between "[" and
// "]" (trimmed), splits an entry at its first "=" and trims both sides.
// Lines before the first section and lines without "=" are ignored. Names
// are matched without regard to ASCII case; when a section or a key occurs
// twice, the first one is the one that counts and the later one is dropped.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace revalor {

class IniFile {
public:
    struct Entry {
        std::string key;
        std::string value;
    };

    // Parses text that is already UTF-8.
    static IniFile parse(std::string_view text);
    // Reads a file with the system's encoding rules (Windows-1252 unless a
    // byte-order mark says otherwise). Fails with the file-open message.
    static IniFile load(const std::filesystem::path& path);

    // The entry's value, or nullptr when the section or the key is missing.
    const std::string* find(std::string_view section, std::string_view key) const;
    // The entry's value, or `fallback` when it is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback = {}) const;
    bool hasSection(std::string_view section) const;

    // Sets an entry in place, keeping its position; a new entry goes to the
    // end of its section and a new section to the end of the file.
    void writeString(std::string_view section, std::string_view key, std::string value);

    // Removes the entries of a section for which `drop` says so, keeping the
    // others in order. Returns how many went.
    std::size_t removeEntries(std::string_view section, const std::function<bool(std::string_view key)>& drop);

    // The entries of a section in order (empty when it is missing).
    const std::vector<Entry>& entries(std::string_view section) const;

    // The whole file as UTF-8 text: "[name]" lines, "key=value" lines, a
    // blank line after each section, every line ended by CR LF.
    std::string text() const;
    // Writes text() as Windows-1252 through writeFileAtomically.
    void save(const std::filesystem::path& path) const;

private:
    // ASCII case-insensitive hashing and comparison, usable with string_view
    // keys so that a lookup builds no string.
    struct NoCaseHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept;
    };
    struct NoCaseEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };

    // The index of a section's keys: open addressing over a flat array of
    // (entry number, hash) slots, kept at most half full. A month-by-month
    // request holds hundreds of thousands of entries in one section, and a
    // flat array keeps each lookup to one or two memory accesses.
    class KeyIndex {
    public:
        static constexpr std::size_t npos = static_cast<std::size_t>(-1);
        std::size_t find(std::string_view key, const std::vector<Entry>& entries) const;
        // Adds entries[entry], whose key is not in the index yet.
        void add(std::size_t entry, const std::vector<Entry>& entries);
        // Room for `entries` keys without growing.
        void reserve(std::size_t entries);

    private:
        struct Slot {
            std::uint32_t entry = 0;  // entry number + 1; 0 for a free slot
            std::uint32_t hash = 0;
        };
        void grow();
        std::vector<Slot> slots_;
        std::size_t size_ = 0;
    };

    struct Section {
        std::string name;
        std::vector<Entry> entries;
        KeyIndex index;
    };

    const Section* findSection(std::string_view name) const;
    // The file text in pieces of about 64 KiB, in order.
    void writePieces(const std::function<void(std::string_view)>& write) const;
    std::size_t textSize() const;
    Section& sectionFor(std::string_view name);

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> sectionIndex_;
};

}  // namespace revalor
