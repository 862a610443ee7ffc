#pragma once
// What the main window owns and every computation of both methods reads:
// folders, the current index table, the interest-rate table, the Selic
// rates as loaded at start-up, the table choice and the report font.
#include <filesystem>
#include <string>

#include "core/tables/index_table.h"

namespace revalor {

struct SharedState {
    std::filesystem::path dataFolder;     // `meudir`: tables, catalogue, report, autosave
    std::filesystem::path programFolder;  // where the executables live
    IndexTable indice;                    // the current index table
    IndexTable Sselic;                    // the interest-rate table (tabled modes load into it)
    IndexTable selicAtStartup;            // "Selic capitalizada.tab" as loaded at start-up
    std::string tableChoice;              // the main window's own table chooser
    std::string fontName = "Arial";  // report font ("font.ini")
    std::string fontSize = "8";
};

}  // namespace revalor
