/*
 * Flattens a current-method request into text lines and writes them to the data folder.
 * transcriptLines does both jobs of note: it emits the fields in a fixed order and, on the way,
 * rewrites the two interest tables inside the caller's request, which is why it takes a non-const
 * reference.
 */
#include "core/textlayout/transcript.h"

#include "core/files/row_text.h"
#include "core/io/files.h"
#include "core/textlayout/text_layout_reader.h"

namespace revalor {
namespace {

const char* flag(bool value) { return value ? "true" : "false"; }

// A count line with the row count (header row included), then rows 1 on.
void addTable(std::vector<std::string>& lines, const TextGrid& table) {
    lines.push_back(std::to_string(table.rowCount()));
    for (int r = 1; r < table.rowCount(); ++r) lines.push_back(rowText(table, r));
}

}  // namespace

std::vector<std::string> transcriptLines(CurrentMethodRequest& r) {
    std::vector<std::string> lines{kTextLayoutV2, r.Cindices, r.Datafinal, flag(r.Cmesames)};
    addTable(lines, r.SValores);

    // Resized first so that row 1 exists for the cells below; rows from 2 on are dropped.
    r.STJuros.setRowCount(2);
    r.STJuros.setCell(0, 1, r.Dateini1);
    r.STJuros.setCell(1, 1, r.Datefinal1);
    r.STJuros.setCell(2, 1, r.juros1);
    addTable(lines, r.STJuros);

    for (const bool value : {r.CJurosVencimento, r.Chonrarios, r.Rhonopredefinido, r.Rhonoporcentagen})
        lines.push_back(flag(value));
    lines.push_back(r.Ehonorarios);
    lines.push_back(flag(r.Cmultas));
    lines.push_back(flag(r.Cmultassobrejuros));
    lines.push_back(r.Emulta);
    for (const bool value : {r.CAplicajur, r.CGrades, r.CCustas, r.CIndiceN}) lines.push_back(flag(value));
    addTable(lines, r.SCustas);

    // Just the dates are set here; column 2 of row 1 goes out as the grid holds it.
    r.STJuroscomp.setRowCount(2);
    r.STJuroscomp.setCell(0, 1, r.Dateini1comp);
    r.STJuroscomp.setCell(1, 1, r.Datefinal1comp);
    addTable(lines, r.STJuroscomp);

    for (const bool value :
         {r.CJurosVencimentocomp, r.CAplicajurcomp, r.Ccalprorata, r.Cmulta475, r.Cdataunicajur, r.C475JSH})
        lines.push_back(flag(value));
    return lines;
}

void salvarx(CurrentMethodRequest& request, const std::filesystem::path& dataFolder) {
    // The lines are built before the write starts, so the request's tables are changed even when
    // the write fails.
    writeTextLines(dataFolder / kTranscriptFile, transcriptLines(request));
}

}  // namespace revalor
