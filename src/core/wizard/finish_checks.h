#pragma once
// The checks both wizards make on what the user typed: dates that do not
// exist, value cells that are not amounts, characters the Windows-1252 files
// cannot hold, and the warnings shown on "Finalizar".
#include <string>
#include <string_view>
#include <vector>

#include "core/request/common_request.h"
#include "core/tables/text_grid.h"
#include "core/wizard/dialogs.h"

namespace revalor {

// A typed date that does not exist ("31/02/2020", "32/13/2020", "1a/02/2020")
// gives "Data inválida: " + the text; a date without any digit (the blank
// mask) or an existing one gives the empty text. Two-digit years are
// accepted as the date fields take them.
std::string typedDateError(std::string_view text);

// Whether a value cell holds an amount: blanks, then optionally a currency
// prefix (R$, Cr$, Cz$, NCz$, CR$, NCr$, any case) and a minus sign, then
// digits grouped by "." in threes and an optional "," with decimals. A blank
// cell counts as an amount.
bool isAmountText(std::string_view text);

// One line "Valor inválido na linha <n>: <text>" for each of the first 15
// data rows of the grid whose value cell (column 1) is not an amount, joined
// by line breaks, then "(e mais <n> linhas)" for the others; empty when every
// value is an amount.
std::string invalidValueLines(const TextGrid& grid);

// One line "Data inválida na linha <n>: <text>" for each of the first 15
// data rows of the grid whose date is filled but does not exist
// (typedDateError), joined by line breaks, then "(e mais <n> linhas)" for
// the others; empty when every filled date exists.
std::string invalidDateLines(const TextGrid& grid);

// The dates that do not exist in the installments grid and, with court costs
// chosen, in the costs grid (after "Custas:"), as one message; empty when
// there is none. The computation and "Finalizar" stop on them.
std::string invalidGridDates(const CalculationRequestCommon& request);

// The text with every character Windows-1252 cannot hold replaced: the
// common ones by their closest characters (≥ by ">=", → by "->", ...), any
// other by "?". Each replacement made is added to `replaced` as "≥ por >="
// (once per character).
std::string fitToWindows1252(std::string_view text, std::vector<std::string>& replaced);

// Fits the header and footer lines and the cells of the two user grids, and
// of `methodGrids` (a method's own grids), to Windows-1252. When something
// was replaced the user is told which characters became what.
void fitRequestToWindows1252(CalculationRequestCommon& request, UserDialogs& dialogs,
                             const std::vector<TextGrid*>& methodGrids = {});

// The checks of "Finalizar": a date that does not exist or a value cell
// that is not an amount stops it with one message listing the rows (false). Otherwise the warnings are
// shown, one message, without stopping: installments dated after the target
// date (the first 15 rows, then "e mais <n>"), and a calculation with
// neither an installment nor a court-cost line.
bool checkBeforeFinish(const CalculationRequestCommon& request, UserDialogs& dialogs);

// The data rows of the installments grid with a date but without "Sim" in
// "Aplicar Correção", as "2, 5" (the first 15, then "e mais <n>"); empty
// when every dated row is marked.
std::string uncorrectedRows(const TextGrid& installments);

// "Finalizar" with dated installments not marked for correction asks "As
// parcelas das linhas <n, …> não estão marcadas para correção: os valores
// entram sem atualização. Continuar?" ("A parcela da linha <n> não está
// marcada para correção: o valor entra sem atualização. Continuar?" for one
// row); false ("Não") stops the finish.
// True without asking when every dated installment is marked.
bool confirmUncorrectedRows(const CalculationRequestCommon& request, UserDialogs& dialogs);

// The same rows told as a warning that does not stop ("Atenção:" and the
// sentence), for the command line, which asks nothing.
void warnUncorrectedRows(const CalculationRequestCommon& request, UserDialogs& dialogs);

}  // namespace revalor
