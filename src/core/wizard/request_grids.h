#pragma once
// The two grids of a calculation request as both wizards drive them: the
// installments grid SValores and the court-costs grid SCustas, with their
// cursors and the repeat cursor. Every rule comes from grid_rules; a value
// that cannot be read is shown through the dialogs and refuses the action.
#include <functional>
#include <string_view>

#include "core/request/common_request.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/grid_input.h"
#include "core/wizard/grid_rules.h"

namespace revalor {

// Runs a grid rule, showing a conversion failure instead of letting it out;
// false when it failed.
bool runGridRule(UserDialogs& dialogs, const std::function<void()>& rule);

// Pastes at the cursor and shows the lines that were not pasted in one
// message; returns the rows (or the cell) pasted.
int pasteShowingRefusals(UserDialogs& dialogs, TextGrid& grid, const GridShape& shape, const GridCursor& cursor,
                         std::string_view text);

class RequestGrids {
public:
    RequestGrids(CalculationRequestCommon& request, UserDialogs& dialogs) : request_(request), dialogs_(dialogs) {}

    const GridCursor& valoresCursor() const { return valoresCursor_; }
    const GridCursor& custasCursor() const { return custasCursor_; }
    int repeatCursor() const { return repeatCursor_; }

    // --- Installments grid SValores ---
    // Selecting a cell: its rule, then the cursor and the repeat cursor move
    // there. Returns false when the selection was refused (message shown).
    bool selectValoresCell(int column, int row);
    // A click on the selected cell (the flag columns switch).
    void clickValoresCell(int column, int row);
    // Text typed into a cell (typeCellRule).
    void typeIntoValores(int column, int row, const std::string& text);
    void tabInValores();      // the Tab key in the selected cell
    bool leaveValores();      // leaving the grid
    void insertValoresRow();  // "Inserir Linha" (Button1Click)
    void deleteValoresRow();  // "Excluir Linha" (Button3Click)
    void repeatValoresRow();  // "Repetir" (Button6Click)
    // Ctrl+V: one cell into the selected cell, or rows pasted from a
    // spreadsheet from the selected row on; the lines that do not read are
    // shown in one message. Returns the rows (or the cell) pasted.
    int pasteIntoValores(std::string_view text);
    // "Gerar parcelas…": the series appended; false (message shown) when a
    // field does not read.
    bool generateValores(const InstallmentSeries& series);
    // A click on the header of a mark column.
    void toggleValoresMarkColumn(int column);

    // --- Court-costs grid SCustas ---
    bool selectCustasCell(int column, int row);
    void tabInCustas();
    bool leaveCustas();
    void insertCustasRow();  // "Inserir Linha" (Button4Click)
    void deleteCustasRow();  // "Excluir Linha" (Button5Click)
    int pasteIntoCustas(std::string_view text);

private:
    CalculationRequestCommon& request_;
    UserDialogs& dialogs_;
    GridCursor valoresCursor_;
    GridCursor custasCursor_;
    int repeatCursor_ = 1;
};

}  // namespace revalor
