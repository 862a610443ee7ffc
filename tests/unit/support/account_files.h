#pragma once
// Calculation files of either method written from a few fields, for the
// comparison tests: the installments, the table, the target date, the
// moratory interest, a regime, payments and the art. 523 fine, the fine,
// the fees and the court costs.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/calculation_file.h"
#include "core/files/ini_file.h"
#include "core/files/progress.h"
#include "core/files/request_sections.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"

namespace revalor::testing {

using Entry = std::array<std::string, 3>;  // date, amount, description

struct AccountFile {
    bool previousMethod = false;
    std::string table = "INPC";
    std::string target = "01/10/2025";
    std::vector<Entry> installments{{"15/03/2020", "10.000,00", "Aluguel 1"}, {"15/04/2020", "10.000,00", "Aluguel 2"}};
    // The current method's moratory mode, or the previous method's monthly
    // rate ("1,00"); empty: no moratory interest. It runs from
    // `interestStart` to the target date.
    std::string moratory = "Juros moratórios simples de 0,5% ao mês";
    std::string interestStart = "15/03/2020";
    std::string regime;        // a regime caption (current method)
    std::string filing;        // "Data do ajuizamento da ação" of the labour regime
    std::vector<Entry> payments;
    std::string deadline523;   // the art. 523 fine and fees with this deadline
    std::string fine = "2,00"; // empty: no fine
    std::string fees = "10,00";
    bool costs = true;
    bool art475 = false;

    void write(const std::filesystem::path& file) const {
        CurrentMethodRequest current;
        PreviousMethodRequest previous;
        CalculationRequestCommon& r = previousMethod ? static_cast<CalculationRequestCommon&>(previous) : current;
        r.Cindices = table;
        r.Datafinal = target;
        r.SValores.setRowCount(static_cast<int>(installments.size()) + 1);
        for (std::size_t i = 0; i < installments.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            for (int c = 0; c < 3; ++c) r.SValores.setCell(c, row, installments[i][static_cast<std::size_t>(c)]);
            r.SValores.setCell(3, row, "Sim");
            r.SValores.setCell(4, row, fine.empty() ? "" : "Sim");
            r.SValores.setCell(5, row, "Sim");
        }
        r.CAplicajur = !moratory.empty();
        r.Dateini1 = interestStart;
        r.Datefinal1 = target;
        r.Cmultas = !fine.empty();
        r.Emulta = fine.empty() ? "0,00" : fine;
        r.Chonrarios = !fees.empty();
        r.Ehonorarios = fees.empty() ? "0,00" : fees;
        r.Cmulta475 = art475;
        r.CCustas = costs;
        if (costs) {
            r.SCustas.setRowCount(2);
            r.SCustas.setCell(0, 1, "10/05/2020");
            r.SCustas.setCell(1, 1, "500,00");
            r.SCustas.setCell(2, 1, "Custas iniciais");
        }
        if (previousMethod) {
            previous.juros1 = moratory;
        } else {
            if (!moratory.empty()) current.Cjurmor = moratory;
            current.CRegime = regime;
            if (!filing.empty()) current.DAjuizamento = filing;
            current.SPagamentos.setRowCount(static_cast<int>(payments.size()) + 1);
            for (std::size_t i = 0; i < payments.size(); ++i)
                for (int c = 0; c < 3; ++c)
                    current.SPagamentos.setCell(c, static_cast<int>(i) + 1, payments[i][static_cast<std::size_t>(c)]);
            current.Cmulta523 = !deadline523.empty();
            if (!deadline523.empty()) current.Dprazo523 = deadline523;
        }
        IniFile ini;
        ini.writeString(kVersionSection, kVersionKey,
                        std::string(previousMethod ? kPreviousMethodVersion : kCurrentMethodVersion));
        NullProgress progress;
        gravar_edit(ini, current, progress);
        gravar_edit(ini, previous, progress);
        ini.save(file);
    }
};

}  // namespace revalor::testing
