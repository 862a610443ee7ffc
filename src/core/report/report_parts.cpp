#include "core/report/report_parts.h"

#include <algorithm>

namespace revalor {
namespace {

// An ASCII letter in lower case; other bytes as they are. (Tag names are
// ASCII; the locale's tolower, called for every "<" of a report of tens of
// megabytes, took a noticeable part of showing it.)
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Position of `tag` (lower case) at or after `from`, ignoring case, where
// the tag name ends there (">", a space or a line end follows); npos when
// absent.
std::size_t findTag(std::string_view text, std::string_view tag, std::size_t from,
                    std::size_t until = std::string_view::npos) {
    until = std::min(until, text.size());
    for (std::size_t at = text.find('<', from); at != std::string_view::npos && at + tag.size() < until;
         at = text.find('<', at + 1)) {
        bool same = true;
        for (std::size_t k = 1; k < tag.size() && same; ++k)
            same = asciiLower(text[at + k]) == tag[k];
        if (!same) continue;
        const char next = text[at + tag.size()];
        if (next == '>' || next == ' ' || next == '\r' || next == '\n' || next == '\t') return at;
    }
    return std::string_view::npos;
}

// The whole tag that starts at `at`, up to its ">".
std::string_view tagAt(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('>', at);
    return end == std::string_view::npos ? text.substr(at) : text.substr(at, end + 1 - at);
}

// What every part after the first repeats before its rows: the document's
// head, a body, the last span opened before the table, and the table
// opening.
std::string continuationOpening(std::string_view document, std::size_t tableStart) {
    std::string opening;
    const std::size_t headEnd = findTag(document, "</head", 0, tableStart);
    if (headEnd != std::string_view::npos) {
        opening += document.substr(0, headEnd);
        opening += tagAt(document, headEnd);
        opening += "\r\n";
    }
    opening += "<body>\r\n";
    std::size_t span = std::string_view::npos;
    for (std::size_t at = findTag(document, "<span", 0, tableStart); at != std::string_view::npos;
         at = findTag(document, "<span", at + 1, tableStart))
        span = at;
    if (span != std::string_view::npos) {
        opening += tagAt(document, span);
        opening += "\r\n";
    }
    opening += tagAt(document, tableStart);
    opening += "\r\n";
    return opening;
}

constexpr std::string_view kPartClosing = "</table>\r\n</body></html>\r\n";

}  // namespace

std::vector<std::string> splitReportDocument(std::string_view document, std::size_t partBytes) {
    return splitReportDocument(document, partBytes, partBytes);
}

std::vector<std::string> splitReportDocument(std::string_view document, std::size_t partBytes,
                                             std::size_t firstPartBytes) {
    const ReportCuts cuts = findReportCuts(document, partBytes, firstPartBytes);
    std::vector<std::string> parts;
    parts.reserve(cuts.partCount());
    for (std::size_t i = 0; i < cuts.partCount(); ++i) parts.push_back(reportPart(document, cuts, i));
    return parts;
}

ReportCuts findReportCuts(std::string_view document, std::size_t partBytes, std::size_t firstPartBytes) {
    const std::size_t tableStart = findTag(document, "<table", 0);
    if (tableStart == std::string_view::npos || document.size() <= partBytes) return {};
    const std::size_t rowsStart = tableStart + tagAt(document, tableStart).size();
    std::size_t tableEnd = findTag(document, "</table", rowsStart);
    if (tableEnd == std::string_view::npos) tableEnd = document.size();

    // The row starts where a part ends: the first past the part's size of
    // rows. Only the rows around each cut are looked at: the search for the
    // next row starts where the part reaches its size.
    std::vector<std::size_t> cuts;
    std::size_t partStart = rowsStart;
    for (std::size_t size = firstPartBytes; size < tableEnd - partStart; size = partBytes) {
        // A part holds at least one row: the next starts past this one's start.
        const std::size_t from = partStart + std::max<std::size_t>(size, cuts.empty() ? 0 : 1);
        const std::size_t row = findTag(document, "<tr", from, tableEnd);
        if (row == std::string_view::npos) break;
        cuts.push_back(row);
        partStart = row;
    }
    if (cuts.empty()) return {};
    return ReportCuts{std::move(cuts), continuationOpening(document, tableStart)};
}

std::string reportPart(std::string_view document, const ReportCuts& cuts, std::size_t part) {
    const std::vector<std::size_t>& rows = cuts.rowStarts;
    const bool last = part == rows.size();
    const std::size_t from = part == 0 ? 0 : rows[part - 1];
    const std::size_t to = last ? document.size() : rows[part];
    std::string text;
    text.reserve((part > 0 ? cuts.opening.size() : 0) + (to - from) + kPartClosing.size());
    if (part > 0) text += cuts.opening;
    text += document.substr(from, to - from);
    if (!last) text += kPartClosing;
    return text;
}

}  // namespace revalor
