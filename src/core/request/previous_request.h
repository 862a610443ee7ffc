#pragma once
// The previous method's calculation request: the shared fields plus the
// previous method's two-period, Selic and compound-interest fields, with the
// values of a new wizard.
#include <string>

#include "core/request/common_request.h"

namespace revalor {

struct PreviousMethodRequest : CalculationRequestCommon {
    // Page 1, "Juros" (moratory)
    bool Cprorata = false;             // "Juros Pró-rata"
    bool CPeriodo = false;             // "Aplicar 0,5% até 01/2003 e 1% após"
    bool Cdataunicajur = false;        // "Data Inicial como data única p/ contagem de juros"
    bool jurossimples = true;          // "Juros Simples"
    bool juroscompostos = false;       // "Juros Compostos"
    std::string Edit1 = "0,00";        // period 1 "Percentual%"
    std::string Dateini2 = kBlankDate; // period 2, enabled only with CPeriodo
    std::string Datefinal2 = kBlankDate;
    std::string Edit2 = "0,00";
    bool CAplcajursatual = false;      // "Aplicar juros Selic não capitalizada (somada)"
    std::string Mselicini = kBlankDate;
    std::string Mselicfim = kBlankDate;
    bool RadioButton1 = true;          // "Mensal" (hidden "Tipo de Cálculo ")
    bool RadioButton2 = false;         // "Semestral"
    bool RadioButton3 = false;         // "Anual"

    // Page 2, "Juros Compensatórios"
    bool Cproratacomp = false;         // "Juros Pró-rata"
    bool CPeriodocomp = false;         // "Aplicar 0,5% até 01/2003 e 1% após"
    bool jurossimplescomp = true;      // "Juros Simples"
    bool Juroscompostoscomp = false;   // "Juros Compostos"
    std::string Juros1comp = "0,00";   // period 1 "Juros%"
    std::string Dateini2comp = kBlankDate;
    std::string Datefinal2comp = kBlankDate;
    std::string Juros2comp = "0,00";
    bool CAplcajursatualcomp = true;   // hidden "Aplicar juros sobre o valor atualizado"

    friend bool operator==(const PreviousMethodRequest&, const PreviousMethodRequest&) = default;
};

}  // namespace revalor
