#pragma once
// Text encodings of the files the system reads and writes. Inside the program
// every string is UTF-8; on disk the system writes Windows-1252 and reads
// Windows-1252 unless a UTF-8 or UTF-16 byte-order mark says otherwise.
#include <string>
#include <string_view>

namespace revalor {

// Decodes file bytes: a UTF-8 BOM, a UTF-16 LE BOM or a UTF-16 BE BOM selects
// that encoding (and is dropped); anything else is Windows-1252.
// Malformed sequences become U+FFFD.
std::string decodeFileText(std::string_view bytes);

// Windows-1252 bytes to UTF-8. The five bytes that Windows-1252 leaves
// undefined map to the C1 control of the same value, so every byte survives
// a round trip.
std::string windows1252ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. A character that Windows-1252 cannot hold, and a
// malformed UTF-8 sequence, is written as "?".
std::string utf8ToWindows1252(std::string_view utf8);
// The same, appended to `out`.
void appendUtf8AsWindows1252(std::string& out, std::string_view utf8);
// Appends the UTF-8 bytes of one code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t cp);
// True when every byte of `text` is ASCII: the text is the same in UTF-8
// and Windows-1252.
bool isAscii(std::string_view text);

}  // namespace revalor
