#pragma once
// A large report document cut into smaller documents that a viewer can show
// one at a time. The cuts fall between the rows of the document's first
// table (the statement): the first part keeps everything before the table
// and its first rows, each following part repeats the document's head, the
// opening span and the table opening before its rows, and the last part
// keeps everything after the table (costs, notes, footer). The bytes are
// kept as they are, in the file's own encoding; the source document itself
// is never changed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace revalor {

// The parts of `document`, each holding table rows of about `partBytes`
// bytes (a part ends at the first row start past that size). A document
// with no table, or one that fits in one part, comes back whole as its only
// part.
std::vector<std::string> splitReportDocument(std::string_view document, std::size_t partBytes);

// The same with a first part of its own size: `firstPartBytes` of rows in
// the first part (a small one is laid out on screen sooner), `partBytes` in
// each after it.
std::vector<std::string> splitReportDocument(std::string_view document, std::size_t partBytes,
                                             std::size_t firstPartBytes);

// Where splitReportDocument cuts a document, for a viewer that builds one
// part at a time (the first at once, the others later): the row starts that
// open the parts after the first, and what each of those repeats before its
// rows. No row starts: the document is its only part.
struct ReportCuts {
    std::vector<std::size_t> rowStarts;
    std::string opening;
    std::size_t partCount() const { return rowStarts.size() + 1; }
};
ReportCuts findReportCuts(std::string_view document, std::size_t partBytes, std::size_t firstPartBytes);

// Part `part` (from 0, below partCount()) of the document `cuts` were found
// in.
std::string reportPart(std::string_view document, const ReportCuts& cuts, std::size_t part);

}  // namespace revalor
