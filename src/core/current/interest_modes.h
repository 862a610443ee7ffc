#pragma once
// The current method's interest modes: the 29 moratory and 22 compensatory
// modes by name, the accumulated percentage of a mode over a period, and the
// interest line that one kind of interest adds to the statement below an
// installment line.
#include <string>
#include <string_view>
#include <vector>

#include "core/current/calculation.h"
#include "core/request/current_request.h"
#include "core/tables/text_grid.h"

namespace revalor {

// The two kinds of interest.
enum class InterestKindId { Moratory, Compensatory };

// How a mode obtains its accumulated percentage.
enum class InterestFamily {
    Free,    // from the rate typed by the user
    Fixed,   // from a rate built into the mode
    Tabled,  // from a file of monthly rates loaded into the interest-rate table
};

// The request fields that one kind of interest reads: the moratory kind reads
// CAplicajur, Cjurmor, Ejurmor, Cdataunicajur, CJurosVencimento, STJuros,
// Dateini1 and Datefinal1; the compensatory kind their "comp" counterparts.
// The flags are copied when the view is built; the texts and the period
// table are the request's own.
struct InterestKind {
    InterestKindId id;
    std::string_view word;            // "moratórios" or "compensatórios"
    bool applies;                     // CAplicajur / CAplicajurcomp
    const std::string& mode;          // Cjurmor / Cjurcomp
    const std::string& typedRate;     // Ejurmor / Ejurcomp
    bool firstInstallmentDate;        // Cdataunicajur / Cdataunicajurcomp
    bool oneMonthLater;               // CJurosVencimento / CJurosVencimentocomp
    TextGrid& periods;                // STJuros / STJuroscomp (row 1 holds the period)
    const std::string& initialDate;   // Dateini1 / Dateini1comp (as typed)
    const std::string& finalDate;     // Datefinal1 / Datefinal1comp (as typed)
};

InterestKind moratoryKind(CurrentMethodRequest& request);
InterestKind compensatoryKind(CurrentMethodRequest& request);

// How a free or fixed mode accumulates its monthly rate.
enum class Accumulation { Simple, Compound };

// Where a free or fixed mode takes its monthly rate from.
enum class RateSource {
    Typed,        // the typed rate, per month
    TypedYearly,  // the typed rate per year, turned into its monthly rate
    BuiltIn,      // the mode's own rate
};

// The tabled modes whose rate changes by the day with the law of 2024
// (Lei 14.905/2024): each day earns its month's rate over the month's days.
enum class DailyRateRule {
    None,           // the other tabled modes: whole months of the rate table
    CivilCode,      // 0,5% a month to 10/01/2003, 1% to 29/08/2024, then the taxa legal
    SelicThenLegal, // the Selic of the month to 29/08/2024, then the taxa legal
    LegalOnly,      // nothing before 30/08/2024, then the taxa legal
};

// One entry of the mode lists.
struct InterestModeDescriptor {
    std::string_view name;
    InterestKindId kind;
    InterestFamily family;
    // Free and fixed modes.
    Accumulation accumulation;
    RateSource rateSource;
    std::string_view builtInRate;  // monthly percentage text (BuiltIn)
    bool prorata;                  // remaining days earn a thirtieth of the rate per day
    // Tabled modes: the rate table's name in the data folder (the file is
    // this name + ".tab") and whether it is summed as Selic.
    std::string_view rateTable;
    bool selic;
    DailyRateRule daily;
};

// The mode of that exact name, or nullptr for a name in neither list.
const InterestModeDescriptor* findInterestMode(std::string_view name);

// The names of one kind's modes (29 moratory, 22 compensatory) in the order
// the mode choosers list them.
std::vector<std::string_view> interestModeNames(InterestKindId kind);

// The accumulated percentage of `mode` from dataini to datafim written "0.00"
// (decimal comma); "0" for a tabled mode or a name in neither list. Free-rate
// modes read the rate typed for their own kind (Ejurmor or Ejurcomp).
std::string devolvejuro(const CurrentMethodRequest& request, std::string_view dataini,
                        std::string_view datafim, std::string_view mode);

// The interest start date of installment row i for a kind: its due date, or
// the period's initial date when that is later or when every installment
// counts from the first one; one month later when the kind asks for it.
// Empty when the due date or the initial date is not filled.
std::string interestStartDate(const CurrentMethodRequest& request, const InterestKind& kind, int i);

// Writes the interest line of `kind` for installment row i of SValores at row
// ix + 1 of Smes, taking its base from column 6 of row marcax (the
// installment line), and returns tot3 plus the amount written as read back
// from its cell. Writes nothing and returns tot3 when the installment's
// "Aplicar Juros" is not "Sim" or the kind is switched off. Every amount is
// divided by the calculation's lookup divisor. A tabled mode whose rate file
// is missing fails with "Arquivo de taxas não encontrado: <file name>".
long double calcjurmoratorios(CurrentMethodCalculation& calc, const InterestKind& kind, int ix, int i,
                              int marcax, long double tot3);

// The interest lines of installment row i below its installment line
// (`installmentRow`): when its "Aplicar Juros" is "Sim", the moratory line if
// CAplicajur is set, then the compensatory line if CAplicajurcomp is set, each
// at row cursor + 1 and advancing the cursor by one. Returns the sum of the
// amounts written as read back.
long double addInterestLines(CurrentMethodCalculation& calc, const InterestKind& moratory,
                             const InterestKind& compensatory, int i, int installmentRow, int& cursor);

// The percentage text of a tabled mode from `from` (included) to `to`, as
// its statement line writes it: the sum of its rate table's months, or for
// a mode of the law of 2024 the day-by-day percentage with four decimals.
std::string tabledPercent(CurrentMethodCalculation& calc, const InterestModeDescriptor& mode, const std::string& from,
                          const std::string& to);

// The percentage text of the kind's mode from `from` to `to` (both filled,
// "dd/mm/yyyy"), counted and rounded as the mode's statement line does; "0"
// for a mode of the other kind or of no list.
std::string modePercent(CurrentMethodCalculation& calc, const InterestKind& kind, const std::string& from,
                        const std::string& to);

// The interest amount of a percentage text on `base`, written "#,##0.00"
// and divided by the calculation's lookup divisor, as every interest line.
std::string interestOn(long double base, std::string_view percent, const CurrentMethodCalculation& calc);

// Writes the line of the tabled mode `mode` at row ix + 1 of Smes (loading
// its rate file into the interest-rate table first). A mode of the law of
// 2024 counts its percentage day by day from the real start date and writes
// it with four decimals; a month its tables lack stops the computation.
void tabx(CurrentMethodCalculation& calc, const InterestKind& kind, int ix, int i, int marcax,
          const InterestModeDescriptor& mode);

}  // namespace revalor
