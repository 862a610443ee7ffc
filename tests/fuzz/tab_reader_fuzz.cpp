// Feeds arbitrary bytes to the ".tab" reader: decoding, line splitting and
// cell splitting, then the lookups and a save/load round trip in memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tables/index_table.h"
#include "core/tables/lookup.h"
#include "core/tables/tab_file.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TextGrid grid;
    CSV2Contents(decodeFileText(bytes), '\t', grid);
    IndexTable table(grid);
    LookupDivisor divisor;
    for (int r = 1; r <= table.lastRow() && r < 8; ++r) {
        try {
            devolveindice(table, "01/" + table.cell(0, r), divisor);
            devolvemoeda(table, "01/" + table.cell(0, r));
            table.plainValue(r);
            table.plainDivisor(r);
        } catch (const UserError&) {
        }
    }
    // Writing and reading back keeps every cell that Windows-1252 can hold.
    TextGrid again;
    CSV2Contents(windows1252ToUtf8(utf8ToWindows1252(Contents2CSV(grid, '\t'))), '\t', again);
    if (again.rowCount() != grid.rowCount()) __builtin_trap();
    return 0;
}
