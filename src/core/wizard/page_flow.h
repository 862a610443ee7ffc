#pragma once
// How both wizards move between their seven pages: the pages whose subject
// was not chosen on the first page are skipped, forwards and backwards, and
// the interest-period pages refuse to be left without their dates.
//
// Pages: 0 "Escolha o índice", 1 moratory interest, 2 compensatory interest,
// 3 "Planilha Valores", 4 "Honorários/Multas ", 5 "Custas",
// 6 "Cabeçalho/Rodapé/Notas" (where the computation runs).
#include <string_view>

#include "core/request/common_request.h"

namespace revalor {

// The pages of the two user grids.
inline constexpr int kInstallmentsPage = 3;
inline constexpr int kCostsPage = 5;

// The subjects chosen on the first page that decide which pages are shown.
struct WizardSubjects {
    bool moratory = false;      // CAplicajur
    bool compensatory = false;  // CAplicajurcomp
    bool fees = false;          // Chonrarios
    bool fines = false;         // Cmultas
    bool costs = false;         // CCustas
    bool art523 = false;        // the current method's Cmulta523: its deadline is on page 4
};

// The subjects a request has chosen.
WizardSubjects subjectsOf(const CalculationRequestCommon& request);

// "Próximo": one page on (none past the last), then, in this order, page 1
// without moratory interest moves to 2, page 2 without compensatory interest
// to 3, page 4 without fees, fines and the art. 523 fine to 5, page 5
// without costs to 6.
// Pages 3 and 6 are never skipped.
int pageAfterNext(int page, const WizardSubjects& subjects);

// Where a page stands among the pages shown for these subjects, from page 0
// to the last: its step from 1 (0 for a page not shown) and the number of
// pages shown ("Passo 2 de 5").
struct WizardStep {
    int step;
    int count;
};
WizardStep stepOf(int page, const WizardSubjects& subjects);

// "Anterior": one page back (none before the first), then, in this order,
// page 5 without costs moves to 4, page 4 without fees, fines and the art.
// 523 fine to 3,
// page 2 without compensatory interest to 1, page 1 without moratory
// interest to 0.
int pageAfterBack(int page, const WizardSubjects& subjects);

// The page of a field both wizards have (named as its control: "Cmesames",
// "Dateini1", "SValores", "Emulta", ...); -1 for a field of neither.
int pageOfSharedField(std::string_view field);

// The message for an interest period whose initial or final date is not
// filled ("Preencha a Data Inicial", then "Preencha a Data Final"), or
// nothing when both are filled.
const char* missingPeriodDateMessage(std::string_view initial, std::string_view final);

}  // namespace revalor
