/*
 * Turns the font name and size into the two settings lines, with the size passed through
 * fontSizeOrInitial, and writes them to the settings file.
 */
#include "core/report/font_settings.h"

#include "core/io/files.h"
#include "core/session/font_settings.h"

namespace revalor {

std::vector<std::string> fontSettingsLines(std::string_view fontName, std::string_view fontSize) {
    return {std::string(fontName), fontSizeOrInitial(fontSize)};
}

void saveFontSettings(const std::filesystem::path& dataFolder, std::string_view fontName, std::string_view fontSize) {
    writeTextLines(dataFolder / kFontSettingsFile, fontSettingsLines(fontName, fontSize));
}

}  // namespace revalor
