#pragma once
// The about box's texts. They are kept scrambled in the program and
// unscrambled by the character routine each time the box is shown.
#include <string>
#include <string_view>

namespace revalor::app {

// The character routine: each byte b of `bytes` gives the byte
// (key - b - 1) modulo 256, in the same order; only the low byte of the key
// counts. Applying it twice with the same key gives the input back.
std::string scrambleText(std::string_view bytes, int key);

// The three texts unscrambled, as UTF-8.
std::string aboutProductName();
std::string aboutComments();
std::string aboutRightsNotice();

}  // namespace revalor::app
