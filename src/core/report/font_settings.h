#pragma once
// Writing the report font settings "font.ini" (read at start-up by
// core/session/font_settings.h): two lines, the font name and the size.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace revalor {

// The two lines of "font.ini": the font name as it stands, and the size
// when it holds a digit, else "8".
std::vector<std::string> fontSettingsLines(std::string_view fontName, std::string_view fontSize);

// Replaces "font.ini" in the data folder with those two lines (Windows-1252,
// CR LF). Fails with the file-write message; the old file then stays.
void saveFontSettings(const std::filesystem::path& dataFolder, std::string_view fontName, std::string_view fontSize);

}  // namespace revalor
