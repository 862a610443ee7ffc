#pragma once
// The report font settings "font.ini" in the data folder: line 1 the font
// name, line 2 the size in whole points.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/session/shared_state.h"

namespace revalor {

inline constexpr const char* kFontSettingsFile = "font.ini";

// What the two report font choosers show before "font.ini" is read.
inline constexpr const char* kInitialFontName = "Arial";
inline constexpr const char* kInitialFontSize = "8";

// The size kept for a size text: the text when it holds a digit, else "8".
std::string fontSizeOrInitial(std::string_view size);

// The font name and size a report may use: a name holding `"`, `<`, `>`,
// `&`, `;` or a control character gives "Arial"; a size that is not all
// digits (blanks around it aside) gives "8".
std::string reportFontName(std::string_view name);
std::string reportFontSize(std::string_view size);

// Reads "font.ini" when it exists: line 1 becomes the font name (as
// reportFontName keeps it); line 2 becomes the size as reportFontSize keeps
// it. A file
// without a second line gives size "8"; an empty file keeps the name.
// Without the file nothing changes. Fails with the file-open message when
// the file exists but cannot be read.
void loadFontSettings(const std::filesystem::path& dataFolder, SharedState& shared);

}  // namespace revalor
