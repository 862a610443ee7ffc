#pragma once
// The bytes of an HTML document saved from the report view. The document is
// written in the character set it was shown with, so that it shows the same
// when opened again: UTF-8 documents as UTF-8; Windows-1252 documents (the
// report, which declares no character set) as Windows-1252; any other
// character set as plain ASCII. A character the chosen encoding cannot hold
// becomes a numeric character reference ("&#8594;"), which every HTML
// reader turns back into that character.
#include <string>
#include <string_view>

namespace revalor {

// `characterSet` is the document's character set name as the HTML view
// reports it ("UTF-8", "windows-1252", ...), compared without regard to case.
std::string htmlDocumentBytes(std::string_view utf8Html, std::string_view characterSet);

}  // namespace revalor
