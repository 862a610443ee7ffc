#pragma once
// The lines both calculation methods' statements share below the interest
// lines: an installment's fine, and after the installments the subtotal, the
// attorney fees, the fine of Art. 475-J and the total. Every amount is
// written "#,##0.00" and read back with the method's reader before it is
// added.
#include <string>

#include "core/request/common_request.h"
#include "core/statement/statement_cells.h"
#include "core/tables/index_table.h"
#include "core/tables/text_grid.h"
#include "core/text/numbers.h"

namespace revalor {

inline constexpr const char* kSubtotalLabel = "<b>Subtotal: </b>";

// "<b>TOTAL (<target>): </b>", or without the space before the parenthesis
// when `spaced` is false.
std::string totalLabel(const std::string& target, bool spaced);

// "<b>TOTAL (<target>) = </b>": the closing total of the statements written
// since the regimes and payments came (a regime's, one with payments or the
// art. 523 fine), as the court-costs sheet closes. The statements of one
// line per installment and month by month keep their own forms above.
std::string closingTotalLabel(const std::string& target);

// True when installment row i of SValores is charged its fine: "Aplicar
// Multa" is "Sim", Cmultas is set and Emulta is filled.
bool chargesFine(const CalculationRequestCommon& request, int i);

// The label of the fine line: "<b>Multa de: </b>" + Emulta + "%".
std::string fineLabel(const CalculationRequestCommon& request);

// The fine written "#,##0.00": Emulta percent of the installment total with
// Cmultassobrejuros, else of the corrected amount. Each method writes the
// label in its own column (0 in the current method's installment statement,
// 5 elsewhere) and the fine, bold or not, in column 6.
std::string fineAmount(const CalculationRequestCommon& request, long double installmentTotal,
                       long double corrected, NumberReader reader);

// How a method writes its closing lines.
struct ClosingLinesVariant {
    NumberReader reader;
    RowGrowth growth;
    std::string totalLabel;  // column 5 of the last line
};

// Writes, from row cursor + 1 on: the subtotal when there are two
// installments or more (on a row that stays reserved otherwise), the fees
// unless C475JSH, the Art. 475-J fine unless CCustas, and the total line
// (the label of `variant`, the currency of the target's month and the
// running total). Returns the row of the total line.
int writeClosingLines(TextGrid& smes, const CalculationRequestCommon& request, const IndexTable& indice,
                      int installments, long double runningTotal, int cursor, const ClosingLinesVariant& variant);

}  // namespace revalor
