/*
 * Joins the product name and the version fixed at build time by REVALOR_VERSION_TEXT.
 */
#include "core/startup/version.h"

namespace revalor {

std::string GetVersion() { return REVALOR_VERSION_TEXT; }

std::string mainWindowCaption() { return std::string(kProductName) + " " + GetVersion(); }

}  // namespace revalor
