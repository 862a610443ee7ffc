/*
 * Keeps the two line lists in separate files, so either file can be absent without stopping the
 * other from loading.
 */
#include "core/wizard/header_footer.h"

#include "core/io/files.h"

namespace revalor {

void saveHeaderFooter(const std::filesystem::path& dataFolder, const std::vector<std::string>& header,
                      const std::vector<std::string>& footer) {
    writeTextLines(dataFolder / kHeaderFile, header);
    writeTextLines(dataFolder / kFooterFile, footer);
}

void loadHeaderFooter(const std::filesystem::path& dataFolder, std::vector<std::string>& header,
                      std::vector<std::string>& footer) {
    // Both are emptied before any reading, so a missing file yields an empty list, not the
    // caller's earlier lines.
    header.clear();
    footer.clear();
    if (fileExists(dataFolder / kHeaderFile)) header = readTextLines(dataFolder / kHeaderFile);
    if (fileExists(dataFolder / kFooterFile)) footer = readTextLines(dataFolder / kFooterFile);
}

}  // namespace revalor
