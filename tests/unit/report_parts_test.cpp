// A large report cut into parts for the report view.
#include "core/report/report_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/report/report_writer.h"
#include "core/tables/text_grid.h"

namespace revalor {
namespace {

// A report document of `rows` statement rows, with a header line, court
// costs and a footer line, as the report writer writes it.
std::string reportOf(int rows) {
    TextGrid statement(7, rows);
    for (int r = 0; r < rows; ++r) {
        statement.setCell(0, r, "Parcela " + std::to_string(r));
        statement.setCell(1, r, "10/01/2001");
        statement.setCell(2, r, "1.234,56");
        // The last row carries the total, a text found once in the statement, so the test can tell
        // which part holds the end of the table.
        statement.setCell(6, r, r + 1 == rows ? "<b>TOTAL 9.999,99</b>" : "Correção");
    }
    TextGrid costs(6, 2);
    costs.setCell(0, 1, "Custas iniciais");
    const std::vector<std::string> header{"Processo 0001234-56.2013"};
    const std::vector<std::string> footer{"Contadoria judicial"};
    const ReportContent content{.fontSize = "10", .fontName = "Arial", .header = header, .footer = footer,
                                .tableName = "INPC", .targetDate = "01/12/2025", .costs = true,
                                .statement = statement, .costsSheet = costs};
    return reportBytes(content, kCurrentMethodLayout);
}

// Counts by moving one character past each match, so overlapping matches would count too; the row
// tags searched for here cannot overlap.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(ReportParts, SmallDocumentsAndDocumentsWithoutTableStayWhole) {
    const std::string small = reportOf(20);
    // A document of exactly the limit is not cut.
    EXPECT_EQ(splitReportDocument(small, small.size()), std::vector<std::string>{small});
    const std::string noTable = "<html><body>" + std::string(50000, 'x') + "</body></html>";
    // Far above the limit, but without table rows there is no place to cut, so it comes back as a
    // single part.
    EXPECT_EQ(splitReportDocument(noTable, 1000), std::vector<std::string>{noTable});
}

// The rows' bytes of each part, and of the first one.
struct PartSizes {
    std::size_t part;
    std::size_t first;
};

class ReportPartsBySize : public ::testing::TestWithParam<PartSizes> {};

// Takes each part apart again: removes the opening that was repeated for it and the closing that
// was added to it, then joins the rest and compares it with the source document.
TEST_P(ReportPartsBySize, CutsBetweenStatementRowsAndKeepsEveryByte) {
    const std::string document = reportOf(3000);
    const std::size_t kPartBytes = GetParam().part;
    const std::size_t kFirstPartBytes = GetParam().first;
    const std::vector<std::string> parts = splitReportDocument(document, kPartBytes, kFirstPartBytes);
    // Several cuts are needed for the checks to mean something, and parts[1] is read further down.
    ASSERT_GT(parts.size(), 5u);
    // Left out, the first part's size is the same as that of the others.
    if (kPartBytes == kFirstPartBytes) {
        EXPECT_EQ(splitReportDocument(document, kPartBytes), parts);
    }
    // The size of the first part is measured from the end of the table tag, so the header text
    // before the rows does not count towards it.
    const std::size_t rowsStart = document.find('>', document.find("<table")) + 1;

    const std::string tableTag = document.substr(document.find("<table"),
                                                 document.find('>', document.find("<table")) + 1 -
                                                     document.find("<table"));
    const std::string closing = "</table>\r\n</body></html>\r\n";
    std::string rejoined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string body = parts[i];
        if (i > 0) {
            // Head, body, the report's span and the table opening again.
            const std::size_t rows = body.find(tableTag);
            ASSERT_NE(rows, std::string::npos) << i;
            // rfind with position 0 can match only at the start, which makes this a starts-with
            // test.
            EXPECT_EQ(body.rfind("<html><head>\r\n<title>", 0), 0u) << i;
            EXPECT_NE(body.find("<span style=\"font-size:10.0pt;font-family:Arial\""), std::string::npos) << i;
            // Removes the repeated opening, the table tag and the two bytes of the line break
            // after it, so that the body begins at its first row. The first part keeps its
            // opening, which belongs to the document.
            body.erase(0, rows + tableTag.size() + 2);
            EXPECT_EQ(body.rfind("<tr>", 0), 0u) << "part " << i << " starts at a row";
        }
        if (i + 1 < parts.size()) {
            ASSERT_GE(body.size(), closing.size());
            EXPECT_EQ(body.substr(body.size() - closing.size()), closing) << i;
            body.resize(body.size() - closing.size());
            // A part ends at the first row that starts past its size.
            const std::size_t before = i == 0 ? rowsStart : 0;
            const std::size_t size = i == 0 ? kFirstPartBytes : kPartBytes;
            const std::size_t lastRow = body.rfind("<tr>");
            ASSERT_NE(lastRow, std::string::npos) << i;
            // Offsets are unsigned: a row found before the start of the rows would wrap the
            // subtraction below into a huge number.
            ASSERT_GE(lastRow, before) << i;
            // With a size of 200 and rows of 150 bytes, rows start at 0, 150 and 300. The part
            // keeps two rows, 300 bytes: it has reached its size, and its last row starts before
            // it.
            EXPECT_GE(body.size() - before, size) << i;
            EXPECT_LT(lastRow - before, size) << i;
            EXPECT_EQ(count(body, "<tr>"), count(body, "</tr>")) << "whole rows in part " << i;
        }
        rejoined += body;
    }
    EXPECT_EQ(rejoined, document);
    // The header only opens the report; the total, costs and footer end it.
    EXPECT_NE(parts.front().find("Processo 0001234-56.2013"), std::string::npos);
    EXPECT_EQ(parts[1].find("Processo 0001234-56.2013"), std::string::npos);
    // What follows the last row travels with it and is not cut into a part of its own.
    for (const char* end : {"TOTAL 9.999,99", "CUSTAS", "Contadoria judicial"})
        EXPECT_NE(parts.back().find(end), std::string::npos) << end;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReportPartsBySize,
                         ::testing::Values(PartSizes{20000, 20000}, PartSizes{20000, 3000},
                                           PartSizes{5000, 40000}, PartSizes{200, 200}),
                         [](const ::testing::TestParamInfo<PartSizes>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite. Both sizes go into the name, as in
                             // Parts20000First3000, because two of the cases share the part size.
                             return "Parts" + std::to_string(info.param.part) + "First" +
                                    std::to_string(info.param.first);
                         });

}  // namespace
}  // namespace revalor
