// Feeds arbitrary report cells (one row a line, cells split by TAB; the
// first byte picks court costs) as a whole statement to the export in every
// format, written piece by piece: the delimited texts never carry a control
// character but their separators and line ends, and the spreadsheet is a
// whole archive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/export/statement_export.h"

namespace {

revalor::TextGrid gridOf(std::string_view text, int columns) {
    revalor::TextGrid grid(columns, 1);
    int row = 0;
    while (!text.empty() && row < 200) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        grid.setRowCount(row + 1);
        for (int c = 0; c < columns && !line.empty(); ++c) {
            const std::size_t tab = line.find('\t');
            grid.setCell(c, row, std::string(line.substr(0, tab)));
            line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        }
        ++row;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CalculationRequestCommon request;
    const std::size_t split = text.find('\f');
    request.Smes = gridOf(text.substr(0, split), 7);
    request.CCustas = (data[0] & 1) != 0;
    if (split != std::string_view::npos) request.PlanilhaCustas = gridOf(text.substr(split + 1), 6);
    for (const StatementFormat format : {StatementFormat::Csv, StatementFormat::Tsv, StatementFormat::Ods}) {
        std::string out;
        writeStatement(request, format, [&out](std::string_view piece) { out += piece; });
        if (format == StatementFormat::Ods) {
            // The archive ends with its end-of-directory record.
            if (out.size() < 22 || out.compare(out.size() - 22, 4, "PK\x05\x06") != 0) __builtin_trap();
            continue;
        }
        for (const char c : out)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == '\x7f') __builtin_trap();
    }
    return 0;
}
