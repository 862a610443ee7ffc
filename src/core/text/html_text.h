#pragma once
// User text placed into the report's markup.
#include <string>
#include <string_view>

namespace revalor {

// The text with "&", "<" and ">" written "&amp;", "&lt;" and "&gt;", so that
// a description or a header line shows as typed and can never open a tag of
// its own in the report, the word processor or a browser.
std::string escapeHtml(std::string_view text);

}  // namespace revalor
