// Writes the large calculation of the benchmarks: a current-method
// calculation of N installments (1,000 unless told) shown month by month,
// corrected by the INPC up to 01/12/2025 with simple moratory interest of
// 0,5 % a month from each installment's due date. The installments run from
// 01/1994 to 11/2025, several a month, so that each spans on average about
// sixteen years of monthly rows. With --linha-por-parcela the statement has
// one line per installment instead.
//
//   make_big_case ARQUIVO.atu [PARCELAS] [--linha-por-parcela]
#include <cstdio>
#include <exception>
#include <string>

#include "core/request/current_request.h"
#include "core/files/calculation_file.h"
#include "core/files/ini_file.h"
#include "core/files/progress.h"
#include "core/files/request_sections.h"
#include "core/request/previous_request.h"

namespace {

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
    const bool oneLineEach = argc == 4 && std::string(argv[3]) == "--linha-por-parcela";
    if (argc < 2 || argc > 4 || (argc == 4 && !oneLineEach)) {
        std::fputs("Uso: make_big_case ARQUIVO.atu [PARCELAS] [--linha-por-parcela]\n", stderr);
        return 2;
    }
    const int installments = argc >= 3 ? std::stoi(argv[2]) : 1000;
    if (installments < 1) return 2;
    try {
        using namespace revalor;
        CurrentMethodRequest current;
        current.Cindices = "INPC";
        current.Datafinal = "01/12/2025";
        current.Cmesames = !oneLineEach;
        current.CAplicajur = true;
        current.Cdataunicajur = false;
        current.Cdataunicajurn = true;
        current.Cjurmor = "Juros moratórios simples de 0,5% ao mês";
        current.Dateini1 = "10/01/1994";
        current.Datefinal1 = "01/12/2025";
        constexpr int kMonths = 383;  // 01/1994 .. 11/2025
        current.SValores.setRowCount(installments + 1);
        for (int i = 0; i < installments; ++i) {
            const int month = static_cast<int>(static_cast<long long>(i) * kMonths / installments);
            const int row = i + 1;
            current.SValores.setCell(0, row, "10/" + twoDigits(month % 12 + 1) + "/" + std::to_string(1994 + month / 12));
            current.SValores.setCell(1, row, std::to_string(1000 + (i * 37) % 900) + "," + twoDigits(i % 100));
            current.SValores.setCell(2, row, "Parcela " + std::to_string(i + 1));
            for (int column = 3; column < 6; ++column) current.SValores.setCell(column, row, "Sim");
        }
        PreviousMethodRequest previous;
        IniFile ini;
        ini.writeString(kVersionSection, kVersionKey, std::string(kCurrentMethodVersion));
        NullProgress progress;
        gravar_edit(ini, current, progress);
        gravar_edit(ini, previous, progress);
        ini.save(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
