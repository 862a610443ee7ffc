#pragma once
// The data folder of the command-line tests: a catalogue of two tables (a
// "percentual" and a "moeda" table, months 01/2013 to 04/2013), the rate
// file "Selic capitalizada.tab" and a header file, plus the writers of the
// calculation files of both methods and of the older text layouts.
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/calculation_file.h"
#include "core/files/ini_file.h"
#include "core/files/progress.h"
#include "core/files/request_sections.h"
#include "core/files/row_text.h"
#include "core/io/files.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/tables/tab_file.h"
#include "support/temp_folder.h"

namespace revalor::testing {

inline constexpr const char* kPercentTable = "INPC teste";
inline constexpr const char* kMoedaTable = "Moeda teste";

inline void writeTable(const std::filesystem::path& folder, const std::string& name, const std::string& kind,
                       const std::vector<std::vector<std::string>>& rows) {
    TextGrid grid(4, static_cast<int>(rows.size()) + 1);
    grid.setCell(0, 0, kind);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.setCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    SaveToFile(tableFilePath(folder, name), grid);
}

// Percentual: 1 %, 2 %, 0,5 %, 1 %. Moeda: 100, 110, 121, 125.
inline void writeDataFolder(const std::filesystem::path& folder) {
    writeTextLines(folder / "tabela.tab", {kPercentTable, kMoedaTable});
    writeTable(folder, kPercentTable, "percentual",
               {{"01/2013", "1,00", "R$"}, {"02/2013", "2,00", "R$"}, {"03/2013", "0,50", "R$"},
                {"04/2013", "1,00", "R$"}});
    writeTable(folder, kMoedaTable, "moeda",
               {{"01/2013", "100", "R$"}, {"02/2013", "110", "R$"}, {"03/2013", "121", "R$"},
                {"04/2013", "125", "R$"}});
    writeTable(folder, "Selic capitalizada", "percentual",
               {{"01/2013", "1,00", "R$"}, {"02/2013", "1,00", "R$"}, {"03/2013", "1,00", "R$"},
                {"04/2013", "1,00", "R$"}});
    writeTextLines(folder / "cabecalho.dat", {"Processo 0001234-56.2013"});
    writeTextLines(folder / "rodape.dat", {"Contadoria judicial"});
}

// One installment row: date, amount, description, then the three flags.
inline void setInstallment(CalculationRequestCommon& request, int row, const std::string& date,
                           const std::string& amount, const std::string& description) {
    if (request.SValores.rowCount() <= row) request.SValores.setRowCount(row + 1);
    request.SValores.setCell(0, row, date);
    request.SValores.setCell(1, row, amount);
    request.SValores.setCell(2, row, description);
    request.SValores.setCell(3, row, "Sim");
    request.SValores.setCell(4, row, "Sim");
    request.SValores.setCell(5, row, "Sim");
}

// A calculation file as the finish of a wizard writes it: the version entry,
// then both request sections.
inline void writeCalculationFile(const std::filesystem::path& file, const std::string& version,
                                 const CurrentMethodRequest& current, const PreviousMethodRequest& previous) {
    IniFile ini;
    ini.writeString(kVersionSection, kVersionKey, version);
    NullProgress progress;
    gravar_edit(ini, current, progress);
    gravar_edit(ini, previous, progress);
    ini.save(file);
}

// The lines of a text-layout file up to the court-costs block; `layout` is
// "Vers 1.0" or "Vers 2.0". The installments table and the moratory period
// table are written as row texts after their count lines.
struct TextLayoutFile {
    std::string layout = "Vers 1.0";
    std::string Cindices = kMoedaTable;
    std::string Datafinal = "01/04/2013";
    std::vector<std::vector<std::string>> installments;
    std::vector<std::string> moratoryPeriod;  // empty: count line "1"
    bool CAplicajur = false;
    bool Chonrarios = false;
    std::string Ehonorarios = "0,00";
    std::string Mselicini = "  /  /    ";  // "Vers 2.0" only
    std::string Mselicfim = "  /  /    ";

    std::vector<std::string> lines() const {
        auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
        std::vector<std::string> out{layout, Cindices, Datafinal, "false"};
        out.push_back(std::to_string(installments.size() + 1));
        for (const auto& row : installments) out.push_back(rowText(row));
        out.push_back(moratoryPeriod.empty() ? "1" : "2");
        if (!moratoryPeriod.empty()) out.push_back(rowText(moratoryPeriod));
        // Cprorata, CJurosVencimento, CPeriodo, Chonrarios, Rhonopredefinido,
        // Rhonoporcentagen, Ehonorarios, Cmultas, Cmultassobrejuros, Emulta,
        // CAplicajur, CGrades, CCustas, CIndiceN.
        for (const auto& line : {flag(false), flag(false), flag(false), flag(Chonrarios), flag(false), flag(true),
                                 Ehonorarios, flag(false), flag(true), std::string("0,00"), flag(CAplicajur),
                                 flag(false), flag(false), flag(false)})
            out.push_back(line);
        out.push_back("");  // no court-costs block
        if (layout == "Vers 2.0") {
            out.push_back(Mselicini);
            out.push_back(Mselicfim);
        }
        out.push_back("");  // no compensatory block
        return out;
    }

    void write(const std::filesystem::path& file) const { writeTextLines(file, lines()); }
};

}  // namespace revalor::testing
