/*
 * Forwards what the user does in the two request grids to the shared grid rules, supplying each
 * with the right grid, shape and cursor. Selecting a cell stores the cursor that later tab,
 * insert, delete and paste calls take, so their target is the last accepted selection. Selecting,
 * leaving, repeating and generating go through runGridRule, which turns a UserError into a message
 * and false. The remaining actions call their rule directly, so an exception there reaches the
 * caller.
 */
#include "core/wizard/request_grids.h"

#include "core/text/user_error.h"

namespace revalor {

// Catches UserError alone; other exceptions pass through. Whatever the rule changed before it
// threw is not undone here.
bool runGridRule(UserDialogs& dialogs, const std::function<void()>& rule) {
    try {
        rule();
        return true;
    } catch (const UserError& error) {
        dialogs.message(error.what());
        return false;
    }
}

int pasteShowingRefusals(UserDialogs& dialogs, TextGrid& grid, const GridShape& shape, const GridCursor& cursor,
                         std::string_view text) {
    // The paste is done before the message appears, so refused lines do not hold back the others.
    const PasteOutcome outcome = pasteAtCursor(grid, shape, cursor, text);
    if (!outcome.refusedLines.empty()) dialogs.message(outcome.message());
    return outcome.pastedRows;
}

bool RequestGrids::selectValoresCell(int column, int row) {
    if (!runGridRule(dialogs_, [&] { selectCellRule(request_.SValores, kInstallmentsGrid, column, row); }))
        return false;
    // Reached after the rule has accepted the cell: a refused selection leaves both cursors on the
    // previous one.
    valoresCursor_ = {column, row};
    repeatCursor_ = row;
    return true;
}

void RequestGrids::clickValoresCell(int column, int row) {
    toggleFlagCell(request_.SValores, kInstallmentsGrid, column, row);
}

void RequestGrids::tabInValores() {
    tabKeyRule(request_.SValores, kInstallmentsGrid, valoresCursor_.column, valoresCursor_.row);
}

void RequestGrids::typeIntoValores(int column, int row, const std::string& text) {
    typeCellRule(request_.SValores, kInstallmentsGrid, column, row, text);
}

bool RequestGrids::leaveValores() {
    return runGridRule(dialogs_, [&] { leaveGridRule(request_.SValores); });
}

void RequestGrids::insertValoresRow() { insertRowBelow(request_.SValores, valoresCursor_); }
void RequestGrids::deleteValoresRow() { deleteCurrentRow(request_.SValores, valoresCursor_); }

void RequestGrids::repeatValoresRow() {
    // The result is dropped, so a refusal is shown but the caller is not told.
    runGridRule(dialogs_, [&] { repeatRow(request_.SValores, valoresCursor_, repeatCursor_); });
}

int RequestGrids::pasteIntoValores(std::string_view text) {
    return pasteShowingRefusals(dialogs_, request_.SValores, kInstallmentsGrid, valoresCursor_, text);
}

bool RequestGrids::generateValores(const InstallmentSeries& series) {
    return runGridRule(dialogs_, [&] { appendSeries(request_.SValores, kInstallmentsGrid, series); });
}

void RequestGrids::toggleValoresMarkColumn(int column) {
    toggleMarkColumn(request_.SValores, kInstallmentsGrid, column);
}

bool RequestGrids::selectCustasCell(int column, int row) {
    if (!runGridRule(dialogs_, [&] { selectCellRule(request_.SCustas, kCostsGrid, column, row); })) return false;
    custasCursor_ = {column, row};
    // Both grids share this one value: selecting row 4 here makes the next repeatValoresRow pass
    // 4, while valoresCursor_ keeps its own row.
    repeatCursor_ = row;
    return true;
}

void RequestGrids::tabInCustas() {
    tabKeyRule(request_.SCustas, kCostsGrid, custasCursor_.column, custasCursor_.row);
}

bool RequestGrids::leaveCustas() {
    return runGridRule(dialogs_, [&] { leaveGridRule(request_.SCustas); });
}

void RequestGrids::insertCustasRow() { insertRowBelow(request_.SCustas, custasCursor_); }
void RequestGrids::deleteCustasRow() { deleteCurrentRow(request_.SCustas, custasCursor_); }

int RequestGrids::pasteIntoCustas(std::string_view text) {
    return pasteShowingRefusals(dialogs_, request_.SCustas, kCostsGrid, custasCursor_, text);
}

}  // namespace revalor
