#include "core/session/font_settings.h"

#include "core/io/files.h"
#include "core/text/numbers.h"

namespace revalor {

std::string fontSizeOrInitial(std::string_view size) {
    return checkinteiro(size) ? std::string(size) : std::string(kInitialFontSize);
}

std::string reportFontName(std::string_view name) {
    for (const char c : name) {
        // Bytes of accented UTF-8 letters are negative where char is signed; without the cast they
        // would compare below 0x20 and be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '"' || c == '<' || c == '>' || c == '&' || c == ';')
            return kInitialFontName;
    }
    return std::string(name);
}

std::string reportFontSize(std::string_view size) {
    const auto first = size.find_first_not_of(' ');
    if (first == std::string_view::npos) return kInitialFontSize;
    // For " 10 " first is 1 and the last non-blank is 2, so the length is 2 - 1 + 1 = 2 and "10"
    // remains; "1 0" keeps its inner blank and gives the default.
    const std::string_view digits = size.substr(first, size.find_last_not_of(' ') - first + 1);
    for (const char c : digits)
        if (c < '0' || c > '9') return kInitialFontSize;
    return std::string(digits);
}

void loadFontSettings(const std::filesystem::path& dataFolder, SharedState& shared) {
    const auto file = dataFolder / kFontSettingsFile;
    if (!fileExists(file)) return;
    const auto lines = readTextLines(file);
    if (!lines.empty()) shared.fontName = reportFontName(lines[0]);
    shared.fontSize = reportFontSize(lines.size() >= 2 ? std::string_view(lines[1]) : std::string_view());
}

}  // namespace revalor
