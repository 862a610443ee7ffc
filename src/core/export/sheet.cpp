/*
 * Adapts sheets held in memory to the row-by-row interface and gives the writers their shared
 * helpers for making text cells and reading text and dates.
 */
#include "core/export/sheet.h"

namespace revalor {

std::vector<SheetSource> sourcesOf(const std::vector<Sheet>& sheets) {
    std::vector<SheetSource> sources;
    for (const Sheet& sheet : sheets)
        sources.push_back({sheet.name, [&sheet](const RowSink& sink) {
                               for (const SheetRow& row : sheet.rows) sink(row);
                           }});
    return sources;
}

std::string dateText(const SheetCell& cell) {
    // The parts are cut at fixed positions, "2024-03-15" giving "15/03/2024"; substr throws on a
    // value shorter than eight characters.
    return cell.value.substr(8, 2) + "/" + cell.value.substr(5, 2) + "/" + cell.value.substr(0, 4);
}

std::string plainText(const SheetCell& cell) {
    std::string text;
    for (const TextRun& run : cell.runs) text += run.text;
    return text;
}

SheetCell textCell(std::string text, bool bold) {
    SheetCell cell;
    if (text.empty()) return cell;
    cell.kind = SheetCellKind::Text;
    cell.value = text;
    cell.runs = {{std::move(text), bold}};
    cell.bold = bold;
    return cell;
}

}  // namespace revalor
