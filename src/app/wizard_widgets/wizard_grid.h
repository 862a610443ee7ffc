#pragma once
// The wizards' two user grids, the installments (`SValores`, six columns)
// and the court costs (`SCustas`, three), shown over the request's TextGrid:
// header row 0 becomes the column headers and every data row a table row.
// The grid shows and forwards; the selection, click, Tab and leave rules are
// the core wizard's, reached through WizardGridActions.
//
// Ctrl+V and the context menu's "Colar" paste rows copied from a
// spreadsheet; a click on a mark column's header switches that mark on
// every filled row.
//
// Keyboard: typing into a cell starts editing it, Enter and Tab move to the
// next cell (Tab in the last cell of the last row asks the wizard for a new
// row), Space switches a flag cell; the window's Alt+Right ("Próximo")
// leaves the grid and the page.
#include <QTableWidget>
#include <functional>
#include <string>

#include "core/tables/text_grid.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/grid_rules.h"

namespace revalor::app {

// What the grid asks of its wizard. Rows are TextGrid rows (data from 1).
struct WizardGridActions {
    std::function<TextGrid&()> grid;                  // the request's table
    std::function<bool(int column, int row)> select;  // a cell was selected; false: refused
    std::function<void(int column, int row)> click;   // a click on the selected cell
    std::function<void()> tab;                        // Tab in the selected cell
    std::function<bool()> leave;                      // the grid was left
    std::function<void(const std::string& text)> paste;  // clipboard rows, from the cursor's row on
    std::function<void(int column)> headerClick;          // a click on a column header
    // Text typed into a cell; without it the text goes into the table as is.
    std::function<void(int column, int row, const std::string& text)> type;
};

class WizardGrid final : public QTableWidget {
    Q_OBJECT
public:
    WizardGrid(const GridShape& shape, QWidget* parent = nullptr);

    void setActions(WizardGridActions actions) { actions_ = std::move(actions); }
    // Where a typed date that does not exist is told (not owned).
    void setDialogs(UserDialogs* dialogs) { dialogs_ = dialogs; }

    // Shows the TextGrid as it stands (row count, headers, cells).
    void refresh();
    // Makes (column, row) of the TextGrid the current cell without running
    // the selection rule.
    void showCursor(int column, int row);
    // Runs the leave rule now (the window releases the focus before a step).
    void leaveGrid();
    // Pastes the clipboard's text (Ctrl+V, "Colar").
    void pasteClipboard();
    // Whether `widget` is this grid or lies inside it (a cell editor).
    bool holds(const QWidget* widget) const;
    const GridShape& shape() const { return shape_; }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void onCurrentCellChanged(int row, int column, int previousRow, int previousColumn);
    void onItemChanged(QTableWidgetItem* item);
    void onCellClicked(int row, int column);
    void onFocusChanged(QWidget* old, QWidget* now);
    // A date cell holding a date that does not exist and a value cell that
    // is not an amount are shown marked.
    void markInvalid(QTableWidgetItem* cell) const;

    GridShape shape_;
    WizardGridActions actions_;
    UserDialogs* dialogs_ = nullptr;
    bool syncing_ = false;
};

}  // namespace revalor::app
