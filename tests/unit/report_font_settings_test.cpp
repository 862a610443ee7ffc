// Writing "font.ini": two Windows-1252 lines, the size "8" when the size
// text holds no digit; read back by the start-up loader.
#include "core/report/font_settings.h"

#include <gtest/gtest.h>

#include "core/session/font_settings.h"
#include "core/session/shared_state.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

TEST(ReportFontSettings, SizeWithoutDigitBecomesEight) {
    struct Case {
        const char* name;
        const char* size;
        const char* writtenSize;
    };
    // A size with a digit is written as it was typed, blanks included, so " 9 " keeps its spaces
    // on disk.
    const std::vector<Case> cases = {
        {"Arial", "12", "12"}, {"Arial", "x", "8"}, {"Arial", "", "8"}, {"Courier New", " 9 ", " 9 "},
    };
    for (const auto& c : cases) {
        const auto lines = fontSettingsLines(c.name, c.size);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.name);
        EXPECT_EQ(lines[1], c.writtenSize) << "size text '" << c.size << "'";
    }
}

TEST(ReportFontSettings, FileReplacedWholeAndReadBack) {
    testing::TempFolder folder;
    // The old file has a third line, which would show up below if the new text were laid over it.
    folder.write("font.ini", "Old\r\n14\r\nextra line\r\n");
    saveFontSettings(folder.path(), "Trebuchet Média", "x");
    // Windows-1252 bytes ("é" is 0xE9), CR LF after each line, nothing else.
    EXPECT_EQ(folder.read("font.ini"), "Trebuchet M\xE9"
                                       "dia\r\n8\r\n");

    SharedState shared;
    loadFontSettings(folder.path(), shared);
    EXPECT_EQ(shared.fontName, "Trebuchet Média");
    EXPECT_EQ(shared.fontSize, "8");
}

TEST(ReportFontSettings, ReadFileKeepsOnlyAPlainNameAndAWholeSize) {
    struct Case {
        const char* file;
        const char* name;
        const char* size;
    };
    // Name and size are judged apart: the "Times" line falls back to Arial but keeps its 9. Blanks
    // around a size are trimmed; a size with a comma, a sign or other text becomes 8 as a whole,
    // rather than the digits found in it.
    const std::vector<Case> cases = {
        {"Verdana\r\n 12 \r\n", "Verdana", "12"},
        {"Arial\"><img src=x>\r\n10pt\"><img src=x>1\r\n", "Arial", "8"},
        {"Times; color:red\r\n9\r\n", "Arial", "9"},
        {"Cour&ier\r\n1,5\r\n", "Arial", "8"},
        {"Tab\tName\r\n-3\r\n", "Arial", "8"},
    };
    for (const auto& c : cases) {
        testing::TempFolder folder;
        folder.write("font.ini", c.file);
        SharedState shared;
        // A name already present shows that the fallback is stored as well, not just skipped.
        shared.fontName = "Antes";
        loadFontSettings(folder.path(), shared);
        EXPECT_EQ(shared.fontName, c.name) << c.file;
        EXPECT_EQ(shared.fontSize, c.size) << c.file;
    }
}

}  // namespace
}  // namespace revalor
