/*
 * Fills the shared font name and size from the font file, leaving both alone when it does not
 * exist.
 */
#include "core/startup/font_settings.h"

#include "core/io/files.h"
#include "core/text/numbers.h"

namespace revalor {

void loadFontSettings(const std::filesystem::path& dataFolder, SharedState& shared) {
    const auto file = dataFolder / kFontSettingsFile;
    if (!fileExists(file)) return;
    const auto lines = readTextLines(file);
    if (!lines.empty()) shared.fontName = lines[0];
    // Testing the count first keeps lines[1] from being read in a one-line file.
    const bool sizeGiven = lines.size() >= 2 && checkinteiro(lines[1]);
    shared.fontSize = sizeGiven ? lines[1] : kInitialFontSize;
}

}  // namespace revalor
