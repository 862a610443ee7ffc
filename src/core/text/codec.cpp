/*
 * Converts text between UTF-8, Windows-1252 and UTF-16. Decoding goes through single code points:
 * a reader takes one from the input and appendUtf8 writes it out, with U+FFFD standing for
 * malformed input. decodeFileText picks the reader from the first bytes of a file. Encoding to
 * Windows-1252 copies ASCII runs whole and looks up only the characters between them. The table
 * kHighControls serves both directions.
 */
#include "core/text/codec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace revalor {
namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252; undefined bytes keep
// their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    // The size of the code point decides the length: 1 byte below 0x80, 2 below 0x800, 3 below
    // 0x10000, otherwise 4. The first byte carries the top bits and each later one six more, so
    // U+00E9 becomes C3 A9.
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

namespace {

// Reads one code point from UTF-8 at pos; returns kReplacement and advances
// one byte on a malformed sequence.
char32_t nextUtf8(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // The lead byte gives the number of bytes that follow, its own payload bits and the smallest
    // code point that needs such a length.
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1; cp = b0 & 0x1F; minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2; cp = b0 & 0x0F; minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3; cp = b0 & 0x07; minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // pos + extra is the index of the last byte needed, so it must lie inside the text before the
    // loop reads it.
    if (pos + extra >= s.size()) {  // truncated sequence
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a valid character starting at the offending byte
            // is still read.
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, values past the Unicode range and surrogates. C0 80 decodes to 0,
    // below the two-byte minimum of 0x80, and so is malformed.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

std::string utf8Sanitized(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    while (pos < s.size()) appendUtf8(out, nextUtf8(s, pos));
    return out;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    // Reads two bytes, so the caller must make sure that i + 1 is inside the input.
    auto unit = [&](std::size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        const char16_t u = unit(i);
        i += 2;
        // A high surrogate needs a low one right after it: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = U+1F600. Without its partner it becomes U+FFFD, and the unit after it is read
        // on its own.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < bytes.size()) {
                const char16_t low = unit(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    i += 2;
                    appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            appendUtf8(out, kReplacement);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    if (i < bytes.size()) appendUtf8(out, kReplacement);  // odd trailing byte
    return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Only 0x80 to 0x9F need the table; every other byte has the same number as its code
        // point.
        if (b >= 0x80 && b < 0xA0)
            appendUtf8(out, kHighControls[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    appendUtf8AsWindows1252(out, utf8);
    return out;
}

namespace {

// The Windows-1252 byte of a code point read from UTF-8; "?" when it has none.
char windows1252Byte(char32_t cp) {
    // These ranges have equal numbers in both encodings. The others are searched in the table,
    // where the index gives the byte: U+20AC is at index 0, hence 0x80.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// The end of the run of ASCII bytes from `pos`, eight bytes at a time while
// none has its high bit set.
std::size_t asciiRunEnd(std::string_view text, std::size_t pos) {
    while (pos + 8 <= text.size()) {
        // memcpy reads the eight bytes without requiring the text to be aligned. The mask tests
        // the high bit of all eight at once; when one is set, the byte loop below finds the exact
        // end.
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, sizeof word);
        if ((word & 0x8080808080808080ull) != 0) break;
        pos += 8;
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
    return pos;
}

}  // namespace

void appendUtf8AsWindows1252(std::string& out, std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Runs of ASCII, nearly all of a document, are copied as they are.
        const std::size_t run = asciiRunEnd(utf8, pos);
        if (run > pos) {
            out.append(utf8.substr(pos, run - pos));
            pos = run;
            continue;
        }
        // Reached only at a non-ASCII byte. nextUtf8 moves on by at least one byte, so the loop
        // ends even on malformed input, and its U+FFFD is written as "?".
        out.push_back(windows1252Byte(nextUtf8(utf8, pos)));
    }
}

bool isAscii(std::string_view text) { return asciiRunEnd(text, 0) == text.size(); }

std::string decodeFileText(std::string_view bytes) {
    // Without a byte-order mark, even valid UTF-8 is read as Windows-1252.
    if (startsWith(bytes, "\xEF\xBB\xBF")) return utf8Sanitized(bytes.substr(3));
    if (startsWith(bytes, "\xFF\xFE")) return utf16ToUtf8(bytes.substr(2), false);
    if (startsWith(bytes, "\xFE\xFF")) return utf16ToUtf8(bytes.substr(2), true);
    return windows1252ToUtf8(bytes);
}

}  // namespace revalor
