#pragma once
// The correction line of one installment, as both calculation methods write
// it: the installment's description, date, currency and amount, then the
// index texts or the factor of the table's kind, and the corrected amount.
#include <string>

#include "core/tables/index_table.h"
#include "core/tables/lookup.h"
#include "core/tables/text_grid.h"
#include "core/text/numbers.h"

namespace revalor {

// Which face-value lines reset the lookup divisor. After a corrected
// "acumulado" or "percentual" line both methods reset it; at face value the
// current method resets it after both kinds, the previous method only after
// a "percentual" line.
enum class FaceValueReset { AccumulatedAndPercentual, PercentualOnly };

struct CorrectionLineContext {
    const IndexTable& indice;
    const TextGrid& values;        // SValores
    const std::string& tableName;  // Cindices, for the refusal
    const std::string& target;     // Datafinal
    bool prorata;                  // Ccalprorata
    NumberReader reader;
    FaceValueReset faceValueReset;
    LookupDivisor& divisor;
    // The nominal-value floor: a corrected value below the amount as entered
    // is lifted to it (the factor is taken as 1).
    bool nominalFloor = false;
};

struct CorrectionLine {
    std::string text;           // column 0
    long double corrected = 0;  // the amount for column 6, before it is written
};

// The line of installment row i of SValores: corrected when `corrects`,
// otherwise at face value. The index lookups run in the order the divisor
// rule depends on (the date's month, then the target's). A table of none of
// the four kinds fails with UserError.
CorrectionLine correctionLine(const CorrectionLineContext& ctx, int i, bool corrects);

// "A tabela <name> não é de um tipo conhecido (...)".
[[noreturn]] void refuseUnknownKind(const std::string& tableName);

}  // namespace revalor
