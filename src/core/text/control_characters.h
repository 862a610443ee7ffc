#pragma once
// Control characters in text shown outside the program's own screens: a
// spreadsheet cell, a line on a terminal. An escape sequence taken from a
// file would retitle a terminal window or clear the screen, a bell would
// ring, a line break or a TAB would split a row; each shows as a space.
#include <cstddef>
#include <string>
#include <string_view>

namespace revalor {

// C0 controls, DEL and the C1 controls (U+0080 to U+009F).
bool isControlCharacter(char32_t code);

// The bytes of the control character at `at` in UTF-8 text: 1 for a C0
// control or DEL, 2 for a C1 control (0xC2 0x80 to 0xC2 0x9F), 0 for any
// other character.
std::size_t controlCharacterLength(std::string_view text, std::size_t at);

// The text with every control character a space.
std::string controlCharactersAsSpaces(std::string_view text);

}  // namespace revalor
