#include "core/session/font_settings.h"

#include "core/io/files.h"
#include "core/text/numbers.h"

namespace revalor {

std::string fontSizeOrInitial(std::string_view size) {
    return checkinteiro(size) ? std::string(size) : std::string(kInitialFontSize);
}

void loadFontSettings(const std::filesystem::path& dataFolder, SharedState& shared) {
    const auto file = dataFolder / kFontSettingsFile;
    if (!fileExists(file)) return;
    const auto lines = readTextLines(file);
    if (!lines.empty()) shared.fontName = lines[0];
    shared.fontSize = fontSizeOrInitial(lines.size() >= 2 ? std::string_view(lines[1]) : std::string_view());
}

}  // namespace revalor
