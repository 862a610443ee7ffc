#pragma once
// The court-costs step of both calculation methods: every cost line of the
// request corrected to the target date with the current index table, the
// corrected costs summed and added to the statement's total, and, when the
// request asks for them here, the Art. 475-J fine and the attorney fees
// charged on the total including the costs. The result is the costs sheet
// PlanilhaCustas (six columns of report markup).
#include <functional>
#include <string>

#include "core/tables/index_table.h"
#include "core/tables/lookup.h"
#include "core/tables/text_grid.h"
#include "core/text/numbers.h"

namespace revalor {

// The points on which the two methods' versions of the step differ. Every
// difference is one field, so that none hides inside the algorithm.
struct CourtCostsVariant {
    // Row 0 of the sheet is emptied with the others (current method) or left
    // as it is (previous method, where it is never written and stays empty).
    bool emptiesRowZero;
    // First row of SCustas copied into the sheet: 0 copies the header row
    // ("Descrição", "Data") into row 0 of the sheet (current method); 1
    // starts at the first cost line (previous method).
    int firstCopiedRow;
    // A "<b>Subtotal = </b>" row (costs plus statement total) precedes the
    // Art. 475-J fine row (current method only).
    bool subtotalBeforeFine;
    // How every number text of the step is read: the current reader reads an
    // empty text as 0, the previous one fails on it.
    NumberReader reader;
};

inline constexpr CourtCostsVariant kCurrentMethodCosts{true, 0, true, NumberReader::Current};
inline constexpr CourtCostsVariant kPreviousMethodCosts{false, 1, false, NumberReader::Previous};

// The request fields the step reads (the same controls in both wizards).
struct CourtCostsRequest {
    const TextGrid& SCustas;     // header row 0; date, amount, description from row 1
    std::string Datafinal;       // the target date as typed
    bool CCustas = false;        // "Custas"
    bool Cmulta475 = false;      // "Multa do Art. 475J do CPC (10%)"
    bool C475JSH = false;        // "Aplicar honorários sobre o valor total do cálculo"
    bool Chonrarios = false;     // "Aplicar Honorários"
    std::string Ehonorarios;     // fee text
    bool Rhonoporcentagen = true;  // fee is a percentage (else a fixed amount)
};

// A cost line corrected by a rule other than the table's: the factor text of
// column 4 and the corrected value.
struct CorrectedCost {
    std::string factorText;
    long double value = 0;
};
using CostCorrection = std::function<CorrectedCost(long double amount, const std::string& date)>;

// The index table the lines are corrected with, as the method holds it.
struct CourtCostsTable {
    const IndexTable& indice;
    std::string tableName;   // for the message of a month without an index
    bool prorata = false;    // "Pró-rata tempore", for a "percentual" table
    LookupDivisor& divisor;  // the method's lookup divisor; left as the last lookup set it
    bool nominalFloor = false;  // a corrected cost never below its nominal value
    // When set, every cost line is corrected by it instead of the table (a
    // regime's correction); the table still names the currencies.
    CostCorrection correction = {};
};

// Rewrites PlanilhaCustas from the cost lines and the total of Smes, and cuts
// Smes after its last row whose column 6 is not empty. A date or number that
// cannot be converted throws UserError, leaving the sheet partly filled and
// Smes unchanged.
void custax(const CourtCostsRequest& request, const CourtCostsVariant& variant, const CourtCostsTable& table,
            TextGrid& Smes, TextGrid& PlanilhaCustas);

}  // namespace revalor
