#pragma once
// Builds the data folder's index tables and rate tables from the official
// monthly series: the "percentual" price-index tables with the currency in
// force and its divisor, the TJSP "moeda" table, the Selic "acumulado" table
// of federal taxes, the Selic, civil-code and Justiça Federal rate tables,
// the "taxa legal" rate table and the rate tables only the regimes read
// (the monthly TR and the public servants' interest). A table whose series lack a month it
// needs is not built at all; the builder says which table and which months.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/tablebuild/series_csv.h"
#include "core/tables/index_table.h"

namespace revalor {

// The series files of a series folder, by file name without ".csv".
namespace series_files {
inline constexpr const char* kInpc = "inpc_pct_month";
inline constexpr const char* kIpca = "ipca_pct_month";
inline constexpr const char* kIpcaE = "ipca_e_pct_month";
inline constexpr const char* kIgpm = "igpm_pct_month";
inline constexpr const char* kIgpdi = "igpdi_pct_month";
inline constexpr const char* kSelic = "selic_sgs4390_pct_month";
inline constexpr const char* kTjsp = "tjsp_tabela_pratica_factor";
inline constexpr const char* kTaxaLegal = "taxa_legal_pct_month";
inline constexpr const char* kSavingsNewRule = "poupanca_nova_sgs195_pct_month";
inline constexpr const char* kTr = "tr_pct_month";
inline constexpr const char* kSelicTarget = "selic_meta_copom";
inline constexpr const char* kCurrencies = "currency_changes";
}  // namespace series_files

// Everything the builder reads. A series that is absent is simply not in
// the map (or nullopt); the tables that need it are refused.
struct SeriesSet {
    std::map<std::string, MonthlySeries> monthly;
    std::optional<std::vector<TargetChange>> selicTarget;
    std::optional<std::vector<CurrencyChange>> currencies;

    const MonthlySeries* series(const std::string& file) const;
    // First month of the oldest and last month of the newest monthly series.
    std::optional<MonthNumber> oldestMonth() const;
    std::optional<MonthNumber> newestMonth() const;
};

// Reads the known series files present in a folder ("<name>.csv"); a file
// that is there but malformed fails with a UserError naming it and the line.
SeriesSet readSeriesFolder(const std::filesystem::path& folder);

struct BuiltTable {
    std::string name;        // the table's file is name + ".tab"
    std::string kindLabel;   // how the data folder's notes describe it
    std::string source;      // official source and series codes
    bool inCatalogue = false;
    IndexTable table;
    // The regime that reads the table (it is neither offered in the
    // catalogue nor read by the interest modes); empty for the others.
    std::string usedBy;
};

struct RefusedTable {
    std::string name;
    std::string reason;      // which series and which months are missing
};

struct TableBuild {
    std::vector<BuiltTable> tables;   // catalogue tables first, in catalogue order
    std::vector<RefusedTable> refused;
};

TableBuild buildTables(const SeriesSet& series);

// Writes every built table (name + ".tab"), the catalogue "tabela.tab" with
// the built catalogue tables in order, and "LEIAME.md" describing them.
// Other files of the folder are left as they are.
void writeDataFolder(const TableBuild& build, const std::filesystem::path& dataFolder);

// "LEIAME.md": each table's source, series code, first and last month and
// kind, and the tables not built with the reason.
std::string dataFolderNotes(const TableBuild& build);

// Months as the messages list them: runs of consecutive months joined,
// "03/1995 a 05/1995, 07/1996".
std::string monthRangesText(const std::vector<MonthNumber>& months);

}  // namespace revalor
