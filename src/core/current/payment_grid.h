#pragma once
// The payments grid SPagamentos as the current method's wizard drives it:
// the court-costs grid's rules (date, value, description), its own cursor,
// and the same messages for a value or a pasted line that does not read.
#include <string_view>

#include "core/request/current_request.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/grid_rules.h"

namespace revalor {

// Shown under the grid.
inline constexpr const char* kPaymentsHelp =
    "Depósito em garantia ou penhora: informe a data e o valor levantados pelo credor (STJ, Tema 677). "
    "Depósito para pagamento, sem impugnação: a data do depósito.";

class PaymentsGrid {
public:
    PaymentsGrid(CurrentMethodRequest& request, UserDialogs& dialogs) : request_(request), dialogs_(dialogs) {}

    const GridCursor& cursor() const { return cursor_; }
    // Selecting a cell: false (message shown) when refused.
    bool selectCell(int column, int row);
    void tab();
    bool leave();
    void insertRow();  // "Inserir Linha"
    void deleteRow();  // "Excluir Linha"
    // Rows pasted from a spreadsheet from the cursor's row on; the lines
    // that do not read are shown in one message.
    int paste(std::string_view text);

private:
    CurrentMethodRequest& request_;
    UserDialogs& dialogs_;
    GridCursor cursor_;
};

}  // namespace revalor
