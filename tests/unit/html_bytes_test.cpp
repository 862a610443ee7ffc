// The bytes of a document saved from the report view, by character set.
#include "core/report/html_bytes.h"

#include <gtest/gtest.h>

namespace revalor {
namespace {

TEST(HtmlDocumentBytes, EachCharacterSetKeepsEveryCharacter) {
    struct Case {
        const char* characterSet;
        std::string html;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        // The report: Windows-1252 bytes; the arrow has no Windows-1252 byte.
        {"windows-1252", "<p>Correção € → x</p>", "<p>Corre\xE7\xE3o \x80 &#8594; x</p>"},
        {"Windows-1252", "ação", "a\xE7\xE3o"},
        // A UTF-8 document stays as it is.
        {"UTF-8", "<p>Correção → x</p>", "<p>Correção → x</p>"},
        {"utf-8", "é", "é"},
        // Any other character set: ASCII and references only.
        {"KOI8-R", "aé€", "a&#233;&#8364;"},
        // A malformed sequence becomes the replacement character.
        {"windows-1252", std::string("a\xFF") + "b", "a&#65533;b"},
        {"windows-1252", std::string("a\xC3"), "a&#65533;"},
    };
    for (const auto& c : cases) EXPECT_EQ(htmlDocumentBytes(c.html, c.characterSet), c.bytes) << c.characterSet;
}

}  // namespace
}  // namespace revalor
