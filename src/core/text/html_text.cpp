/*
 * Escapes text for markup in one pass over the source, so the ampersand of an entity just written
 * is never escaped a second time.
 */
#include "core/text/html_text.h"

namespace revalor {

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace revalor
