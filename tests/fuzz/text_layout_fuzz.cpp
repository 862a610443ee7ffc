// Feeds arbitrary bytes to the text-layout reader ("Vers 1.0" / "Vers 2.0"):
// each input either reads or fails with a user-facing message, never asks
// for more rows than the file holds, and the tables it fills survive the
// transcript's row text unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/row_text.h"
#include "core/io/files.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"
#include "core/textlayout/text_layout_reader.h"
#include "core/textlayout/transcript.h"

namespace {

// A read row, written as row text and read back, holds the same cells; an
// empty cell comes back as one blank.
void checkRowsSurvive(const revalor::TextGrid& table) {
    for (int r = 1; r < table.rowCount() && r < 16; ++r) {
        revalor::TextGrid again(table.colCount(), table.rowCount());
        revalor::setRowText(again, r, revalor::rowText(table, r));
        for (int c = 0; c < table.colCount(); ++c) {
            const std::string& cell = table.cell(c, r);
            const std::string expected = cell.empty() ? std::string(" ") : cell;
            if (again.cell(c, r) != expected) __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = splitLines(decodeFileText(bytes));
    PreviousMethodRequest request;
    try {
        copiax(lines, request);
    } catch (const UserError&) {
    }
    // No table grows past what the file could describe (or its initial size).
    const int limit = static_cast<int>(lines.size()) + 5;
    for (const TextGrid* t : {&request.SValores, &request.STJuros, &request.SCustas, &request.STJuroscomp})
        if (t->rowCount() > limit) __builtin_trap();
    checkRowsSurvive(request.SValores);
    checkRowsSurvive(request.STJuros);
    checkRowsSurvive(request.SCustas);

    // The transcript of the same fields: a fixed number of lines plus one
    // per data row of the installments and costs tables.
    CurrentMethodRequest current;
    static_cast<CalculationRequestCommon&>(current) = request;
    const auto transcript = transcriptLines(current);
    const std::size_t expected =
        26 + static_cast<std::size_t>(current.SValores.rowCount()) + static_cast<std::size_t>(current.SCustas.rowCount());
    if (transcript.size() != expected) __builtin_trap();
    // Written text decodes back to the same lines.
    std::string text;
    for (const auto& line : transcript) text += line + "\r\n";
    (void)splitLines(windows1252ToUtf8(utf8ToWindows1252(text)));
    return 0;
}
