#pragma once
// The program's version text and the main window's caption.
#include <string>

namespace revalor {

inline constexpr const char* kProductName = "Torvane Revalor";

// The four numbers of the program's version joined by "." ("3.0.0.1").
std::string GetVersion();

// The product name, one blank and the version text.
std::string mainWindowCaption();

}  // namespace revalor
