/*
 * Re-encodes UTF-8 HTML for the character set it is to be saved in. UTF-8 output is a plain copy;
 * otherwise the text is decoded one code point at a time, ASCII is copied, and the rest becomes a
 * Windows-1252 byte or a numeric reference.
 */
#include "core/report/html_bytes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "core/text/codec.h"

namespace revalor {
namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for negative char values other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Length of the UTF-8 sequence at `s[i]` and its code point; a malformed
// sequence is one byte long and reads as U+FFFD.
std::size_t nextCodePoint(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        cp = 0xFFFD;
        return 1;
    }
    if (i + len > s.size()) {
        cp = 0xFFFD;
        return 1;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        // Each continuation byte adds six bits: E2 86 92 starts as 2, becomes 134, then 8594, the
        // arrow U+2192.
        cp = (cp << 6) | (b & 0x3F);
    }
    return len;
}

std::string reference(std::uint32_t cp) { return "&#" + std::to_string(cp) + ";"; }

}  // namespace

std::string htmlDocumentBytes(std::string_view utf8Html, std::string_view characterSet) {
    if (sameName(characterSet, "UTF-8")) return std::string(utf8Html);
    const bool windows1252 = sameName(characterSet, "windows-1252");
    std::string out;
    out.reserve(utf8Html.size());
    for (std::size_t i = 0; i < utf8Html.size();) {
        std::uint32_t cp = 0;
        const std::size_t len = nextCodePoint(utf8Html, i, cp);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (windows1252 && cp != 0xFFFD) {
            const std::string mapped = utf8ToWindows1252(utf8Html.substr(i, len));
            // A real question mark is ASCII and was copied above, so "?" here can only mean that
            // Windows-1252 lacks the character.
            out += mapped == "?" ? reference(cp) : mapped;
        } else {
            // Malformed bytes also end here, each written as "&#65533;".
            out += reference(cp);
        }
        i += len;
    }
    return out;
}

}  // namespace revalor
