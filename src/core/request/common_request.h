#pragma once
// The fields both calculation methods' requests share: one field per wizard
// control, named after the control, with the values of a new wizard. Each
// method's request adds its own interest fields.
#include <string>
#include <vector>

#include "core/tables/text_grid.h"

namespace revalor {

// A date field that the user has not filled holds its mask's blanks.
inline constexpr const char* kBlankDate = "  /  /    ";

struct CalculationRequestCommon {
    CalculationRequestCommon();

    // Page 0, "Escolha o índice"
    std::string Cindices;                // "Escolha o índice: " table name
    std::string Datafinal = kBlankDate;  // "Atualizar até: "
    bool Cmesames = false;               // "Demonstração mês a mês "
    bool CAplicajur = false;             // moratory interest
    bool CAplicajurcomp = false;         // "Aplicar Juros Compensatórios"
    bool Chonrarios = false;             // "Aplicar Honorários"
    bool Cmultas = false;                // "Aplicar Multas"
    bool Cmulta475 = false;              // "Multa do Art. 475J do CPC (10%)"
    bool CCustas = false;                // "Custas"
    bool CIndiceN = false;               // "Não aplicar índices negativos"
    bool Ccalprorata = false;            // "Pró-rata tempore"

    // Page 1, moratory interest: the fields both methods have.
    bool CJurosVencimento = false;
    std::string Dateini1 = kBlankDate;
    std::string Datefinal1 = "01/01/2014";
    std::string juros1 = "0,00";
    std::string juros2 = "0,00";

    // Page 2, compensatory interest: the fields both methods have.
    bool CJurosVencimentocomp = true;
    std::string Dateini1comp = kBlankDate;
    std::string Datefinal1comp = kBlankDate;

    // Page 3, "Planilha Valores": header row 0, installments from row 1.
    // Columns: "Data", "Valor", "Descrição", "Aplicar Juros", "Aplicar Multa",
    // "Aplicar Correção".
    TextGrid SValores{6, 5};

    // Page 4, "Honorários/Multas "
    bool Rhonoporcentagen = true;      // "Digitar como porcentagem sobre o cálculo"
    bool Rhonopredefinido = false;     // "Digitar um valor pré-definido"
    std::string Ehonorarios = "0,00";  // "Valor/porcentagem dos honorários %"
    bool C475JSH = false;              // "Aplicar honorários sobre o valor total do cálculo"
    bool Cmultassobrejuros = true;     // "Calcular multa sobre juros"
    std::string Emulta = "0,00";       // "Porcentagem da multa"

    // Page 5, "Custas": header row 0 ("Data", "Valor", "Descrição").
    TextGrid SCustas{3, 2};

    // Page 6, "Cabeçalho/Rodapé/Notas"
    bool CGrades = false;              // "Exibir Grades da Tabela"
    std::vector<std::string> Memo1;    // header lines ("Cabeçalho ")
    std::vector<std::string> Memo2;    // footer lines ("Rodapé ")

    // Derived tables, never shown.
    TextGrid STJuros{5, 2};            // moratory periods from row 1
    TextGrid STJuroscomp{5, 2};        // compensatory periods from row 1
    TextGrid Smes{7, 1};               // the statement
    TextGrid PlanilhaCustas{6, 2};     // the court-costs sheet
    TextGrid planilha{7, 1};           // saved and cleared, never filled
    TextGrid SFinalJuros{5, 1};
    TextGrid SFinalJuroscomp{5, 1};

    friend bool operator==(const CalculationRequestCommon&, const CalculationRequestCommon&) = default;
};

}  // namespace revalor
