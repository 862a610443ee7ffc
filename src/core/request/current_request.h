#pragma once
// The current method's calculation request: the shared fields plus the
// current method's interest fields, with the values of a new wizard.
#include <string>

#include "core/request/common_request.h"

namespace revalor {

struct CurrentMethodRequest : CalculationRequestCommon {
    // Page 0, "Regime": the caption of the regime chosen, empty for the
    // program's own computation with the table and interest chosen (as in a
    // file written before the choice existed).
    std::string CRegime;
    // "Data do ajuizamento da ação", which the labour regime requires.
    std::string DAjuizamento = kBlankDate;
    // Page 0, the inputs of the Fazenda Pública regimes: "Data da citação"
    // (the interest start), "Requisição de pagamento" ("Nenhuma",
    // "Precatório", "RPV") and, with a requisition, "Ente devedor"
    // ("Federal", "Estadual, distrital ou municipal"), "Data-base da conta"
    // and "Data da apresentação (expedição)".
    std::string DCitacao = kBlankDate;
    std::string CRequisitorio = "Nenhuma";
    std::string CEnte = "Federal";
    std::string DDataBase = kBlankDate;
    std::string DApresentacao = kBlankDate;

    // Page 0, "Opções": negative months applied, but no installment or cost
    // line corrected below its nominal value. Excludes CIndiceN.
    bool CValorNominal = false;

    // Page 1, "Juros Moratórios"
    bool Cdataunicajur = false;        // "A data é a do vencimento da primeira parcela"
    bool Cdataunicajurn = true;        // "A data é contada a partir do vencimento de cada parcela"
    std::string Cjurmor = "Juros moratórios simples de 0,5% ao mês";
    std::string Ejurmor = "0,00";

    // Page 2, "Juros Compensatórios"
    bool Cdataunicajurcomp = false;
    bool Cdataunicajurcompn = true;
    std::string Cjurcomp = "Juros compensatórios simples de 0,5% ao mês";
    std::string Ejurcomp = "0,00";

    // Page "Pagamentos e depósitos levantados": header row 0 ("Data",
    // "Valor", "Descrição"), one payment per row from row 1.
    TextGrid SPagamentos{3, 2};

    // The fine and fees of art. 523 of the CPC: chosen on page 0, their
    // deadline and base on page 4, "Honorários/Multas ".
    bool Cmulta523 = false;              // "Multa e honorários do art. 523, §1º, do CPC (10% + 10%)"
    std::string Dprazo523 = kBlankDate;  // "Último dia do prazo para pagamento voluntário"
    bool C523comhonorarios = true;       // "Incluir os honorários da condenação na base do art. 523"

    CurrentMethodRequest();

    friend bool operator==(const CurrentMethodRequest&, const CurrentMethodRequest&) = default;
};

}  // namespace revalor
