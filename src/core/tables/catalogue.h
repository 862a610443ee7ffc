#pragma once
// The catalogue of the data folder: "tabela.tab", one index table name a
// line, in the order the table choosers list them. Read at start-up and by
// the command line, completed by the table updater.

namespace revalor {

inline constexpr const char* kCatalogueFile = "tabela.tab";

}  // namespace revalor
