/*
 * Applies the shared grid rules to SPagamentos with a cursor of its own: the rules that can refuse
 * a cell run inside runGridRule, which reports through the dialogs and returns whether the step
 * went through.
 */
#include "core/current/payment_grid.h"

#include "core/wizard/request_grids.h"

namespace revalor {

bool PaymentsGrid::selectCell(int column, int row) {
    if (!runGridRule(dialogs_, [&] { selectCellRule(request_.SPagamentos, kPaymentsGrid, column, row); })) return false;
    // Reached only once the rule has accepted the cell, so a refused selection leaves the cursor
    // where it was.
    cursor_ = {column, row};
    return true;
}

void PaymentsGrid::tab() { tabKeyRule(request_.SPagamentos, kPaymentsGrid, cursor_.column, cursor_.row); }

bool PaymentsGrid::leave() {
    return runGridRule(dialogs_, [&] { leaveGridRule(request_.SPagamentos, kPaymentsGrid); });
}

void PaymentsGrid::insertRow() { insertRowBelow(request_.SPagamentos, cursor_); }
void PaymentsGrid::deleteRow() { deleteCurrentRow(request_.SPagamentos, cursor_); }

int PaymentsGrid::paste(std::string_view text) {
    return pasteShowingRefusals(dialogs_, request_.SPagamentos, kPaymentsGrid, cursor_, text);
}

}  // namespace revalor
