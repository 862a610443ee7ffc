#pragma once
// Worked cases of the law of 2024 (Lei 14.905/2024) on the shipped tables:
// the corrected value, the interest percentage and amount each must give to
// the cent. The tables are the official monthly series of the data folder:
// INPC (BCB SGS 188), IPCA (SGS 433), IGP-M (SGS 189), the Selic of the month
// (SGS 4390) and the taxa legal of art. 406 of the Código Civil (SGS 29543).
// Percentual correction counts the months from the installment's month,
// included, to the target's month, excluded, without pro rata.
#include <filesystem>
#include <string>
#include <vector>

#include "core/request/current_request.h"

namespace revalor::testing {

struct LawOf2024Figure {
    const char* name;
    const char* amount;
    const char* due;
    const char* table;
    const char* mode;    // empty: no moratory interest
    const char* target;  // the target date and the end of the interest period
    bool nominalFloor;
    const char* corrected;
    const char* percent;   // as the interest line writes it, empty without interest
    const char* interest;  // empty without interest
};

inline constexpr const char* kLegalInterest =
    "Juros legais: 0,5% ao mês até 10/01/2003, 1% ao mês até 29/08/2024 e taxa legal a partir de 30/08/2024";
inline constexpr const char* kSelicThenLegal = "Juros pela Selic até 29/08/2024 e taxa legal a partir de 30/08/2024";
inline constexpr const char* kLegalRateOnly = "Juros pela taxa legal (Lei 14.905/2024)";

inline const std::vector<LawOf2024Figure>& lawOf2024Figures() {
    static const std::vector<LawOf2024Figure> figures = {
        // 1% a month from 15/03/2020 to 29/08/2024 (Código Civil, art. 406 as
        // it stood), the taxa legal from 30/08/2024; INPC to 08/2024, IPCA after.
        {"inpc-ipca-juros-legais-2020", "10.000,00", "15/03/2020", "INPC e IPCA (Lei 14.905-2024)", kLegalInterest,
         "15/10/2025", false, "13.808,30", "62,0900", "8.573,57"},
        // The same rule from before the Código Civil of 2002: 0,5% a month to
        // 10/01/2003 (art. 1.062 of the code of 1916).
        {"inpc-ipca-juros-legais-2002", "5.000,00", "20/12/2002", "INPC e IPCA (Lei 14.905-2024)", kLegalInterest,
         "01/06/2026", false, "19.173,52", "273,9749", "52.530,63"},
        // Taxa legal alone from 31/08/2024, IPCA correction (art. 389).
        {"ipca-taxa-legal", "10.000,00", "31/08/2024", "IPCA", kLegalRateOnly, "01/12/2025", false, "10.589,93",
         "10,0842", "1.067,91"},
        // The Selic to 29/08/2024 already holds the correction (STJ, REsp
        // 2.199.164, Tema 1.368): IPCA only from 09/2024.
        {"selic-taxa-legal", "20.000,00", "10/05/2021", "IPCA a partir de 09-2024 (Selic antes)", kSelicThenLegal,
         "10/03/2026", false, "21.473,42", "47,3852", "10.175,22"},
        // IGP-M deflation from 04/2023 to 08/2023; the floor keeps the
        // nominal value (STJ, REsp 1.361.191).
        {"igpm-deflacao", "1.000,00", "01/04/2023", "IGP-M", "", "01/09/2023", false, "945,32", "", ""},
        {"igpm-deflacao-valor-nominal", "1.000,00", "01/04/2023", "IGP-M", "", "01/09/2023", true, "1.000,00", "",
         ""},
        // The cases below were worked out apart from the program, straight from
        // the series of the data folder's sources, summing the rate of every
        // day over the days of its month.
        // Selic of 08/2024 (0,87%, SGS 4390) for 29 days, then the taxa legal
        // of 08/2024 (0,605306%, SGS 29543) for 31/08: 25,23/31 + 0,605306/31.
        {"selic-ate-29-08-2024", "7.000,00", "01/08/2024", "IPCA a partir de 09-2024 (Selic antes)", kSelicThenLegal,
         "31/08/2024", false, "7.000,00", "0,8334", "58,34"},
        // 03/2025 is a published zero (SGS 29543): 14 days of it add nothing.
        {"taxa-legal-marco-2025", "2.000,00", "10/03/2020", "IPCA", kLegalRateOnly, "15/03/2025", false, "2.696,11",
         "3,4690", "93,53"},
        // Interest on a cruzeiro debt: Cr$ 100.000,00 of 06/1990 is R$ 13.121,49
        // in 10/2025 (INPC, then IPCA; CR$ = Cr$ 1000 in 08/1993, R$ = CR$ 2750
        // in 07/1994), and the interest falls on that corrected value.
        {"cruzeiros-1990", "100.000,00", "15/06/1990", "INPC e IPCA (Lei 14.905-2024)", kLegalInterest, "15/10/2025",
         false, "13.121,49", "343,6470", "45.091,61"},
        // With the floor the interest falls on the nominal value: 5 months at 1%.
        {"igpm-valor-nominal-com-juros", "1.000,00", "01/04/2023", "IGP-M", kLegalInterest, "01/09/2023", true,
         "1.000,00", "5,0000", "50,00"},
    };
    return figures;
}

// The request of a figure: one installment with interest and correction,
// the moratory period from its due date to the target date, interest from
// the due date itself.
inline CurrentMethodRequest figureRequest(const LawOf2024Figure& f) {
    CurrentMethodRequest q;
    q.Cindices = f.table;
    q.Datafinal = f.target;
    q.CValorNominal = f.nominalFloor;
    const std::string cells[] = {f.due, f.amount, "Parcela", "Sim", "Não", "Sim"};
    for (int c = 0; c < 6; ++c) q.SValores.setCell(c, 1, cells[c]);
    q.CAplicajur = std::string(f.mode).size() > 0;
    if (q.CAplicajur) q.Cjurmor = f.mode;
    q.CJurosVencimento = false;
    q.Dateini1 = f.due;
    q.Datefinal1 = f.target;
    return q;
}

// A statement cell without its bold tags.
inline std::string withoutBold(std::string text) {
    for (const std::string tag : {"<b>", "</b>"})
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag)) text.erase(at, tag.size());
    return text;
}

// A copy of the shipped data folder (the computation may write into it).
inline void copyShippedData(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace revalor::testing
