#pragma once
// The worked example of the payments rules as a calculation file holds it,
// for the command-line tests: TOTAL (15/12/2025) 23.224,21.
#include "cli_fixture.h"

namespace revalor::testing {

// Two rents of 10.000,00 (INPC, 1% a month pro rata from 01/03/2022),
// payments of 5.000,00 and 12.000,00, deadline of art. 523 on 05/03/2025,
// fees of 10%, target 15/12/2025.
inline CurrentMethodRequest workedExample() {
    CurrentMethodRequest r;
    r.Cindices = "INPC";
    r.Datafinal = "15/12/2025";
    setInstallment(r, 1, "10/01/2022", "10.000,00", "Aluguel");
    setInstallment(r, 2, "10/02/2022", "10.000,00", "Aluguel");
    for (int row : {1, 2}) r.SValores.setCell(4, row, "");
    r.CAplicajur = true;
    r.Cjurmor = "Juros moratórios simples de 1% ao mês prorata";
    r.CJurosVencimento = false;
    r.Dateini1 = "01/03/2022";
    r.Datefinal1 = "15/12/2025";
    r.Chonrarios = true;
    r.Ehonorarios = "10,00";
    r.SPagamentos.setRowCount(3);
    r.SPagamentos.setCell(0, 1, "15/08/2023");
    r.SPagamentos.setCell(1, 1, "5.000,00");
    r.SPagamentos.setCell(0, 2, "20/03/2025");
    r.SPagamentos.setCell(1, 2, "12.000,00");
    r.Cmulta523 = true;
    r.Dprazo523 = "05/03/2025";
    return r;
}

}  // namespace revalor::testing
