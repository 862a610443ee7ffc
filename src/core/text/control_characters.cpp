/*
 * Finds control characters in UTF-8 text and replaces each with one space, so a two-byte control
 * shrinks to a single byte.
 */
#include "core/text/control_characters.h"

namespace revalor {

bool isControlCharacter(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

std::size_t controlCharacterLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return 1;
    // A C1 control counts only after its lead byte 0xC2. A lone 0x89 may be the second byte of "É"
    // (C3 89) and must stay.
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

std::string controlCharactersAsSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = controlCharacterLength(text, i)) {
            out.push_back(' ');
            i += length;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace revalor
