#pragma once
// The report document "imp.html": a flat sequence of HTML fragments, each
// ended by CR LF, around the statement grid and the court-costs grid, which
// are written cell by cell (their cells already carry their bold tags).
// Both calculation methods write this document; what differs between them
// is gathered in ReportLayout, what differs between calculations in
// ReportContent. The texts are UTF-8; the document is written in UTF-8 or
// in the file's Windows-1252, each text converted as it is appended.
#include <string>
#include <string_view>
#include <vector>

#include "core/io/files.h"
#include "core/tables/index_table.h"
#include "core/tables/text_grid.h"

namespace revalor {

// The markup choices of a calculation method.
struct ReportLayout {
    // Cells that are empty after trimming spaces are written as "&nbsp;",
    // so that every table cell has content.
    bool fillEmptyCells = true;
    // "<body>" and the opening span as two fragments (true) or as one
    // "<body><span ...>" fragment (false).
    bool bodyAndSpanApart = true;
    // The border attributes of the table opening when the grids are shown.
    std::string borderedTable = "border =1 cellspacing=0 cellpadding=4 bordercolor=#808080";
};

// The current method's markup.
inline const ReportLayout kCurrentMethodLayout{};

// What one calculation puts into the document.
struct ReportContent {
    std::string_view fontSize;  // whole points, as text ("10")
    std::string_view fontName;
    const std::vector<std::string>& header;  // one bold paragraph per line
    const std::vector<std::string>& footer;  // one text row per line
    std::string_view tableName;
    std::string_view targetDate;  // as typed
    bool prorata = false;         // the indexer line says "(pró-rata tempore)"
    bool grids = false;           // tables with visible borders
    bool costs = false;           // the court-costs table is written
    const TextGrid& statement;    // seven columns, every row
    const TextGrid& costsSheet;   // every row and column
    // When set, the statement's amounts are written with the currency of
    // their month in front, as prepareStatements would put it there; the
    // grids themselves are not changed.
    bool monthByMonth = false;
    const IndexTable* indice = nullptr;
    // Sections written after the tables, each after an empty paragraph: the
    // explanation rows of the interest modes (a section may be empty).
    std::vector<std::vector<std::string>> notes = {};
};

// The text row of the explanation blocks and the footer.
std::string textRow(std::string_view text);

// Readies the grids for the document, changing them in place: with
// layout.fillEmptyCells the empty cells of both grids become "&nbsp;"; with
// monthByMonth every statement row whose column 2 is filled gets the currency
// name of the date in column 1 (the index table's currency of that month)
// in front of its amount. The currency step is not idempotent: it runs once
// per computed statement.
void prepareStatements(TextGrid& statement, TextGrid& costsSheet, const ReportLayout& layout,
                       bool monthByMonth, const IndexTable& indice);

// The whole document, in UTF-8. The cells are written as prepareStatements
// would leave them, without changing the grids.
std::string reportHtml(const ReportContent& content, const ReportLayout& layout);
// The same document as the Windows-1252 bytes of the file.
std::string reportBytes(const ReportContent& content, const ReportLayout& layout);
// The same bytes handed to the sink in pieces of about a megabyte, so that
// the document is never held whole.
void writeReportBytes(const ReportContent& content, const ReportLayout& layout, const ByteSink& sink);

}  // namespace revalor
