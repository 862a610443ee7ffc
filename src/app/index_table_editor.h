#pragma once
// The page "Índice": the table chooser `Cindices`, the buttons "Gravar",
// "Nova Linha" and "Remove Linha", and the grid `indice`, which shows and
// edits the current index table of SharedState in place (row 0 is the
// table's header row, shown fixed).
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace revalor {
struct SharedState;
class UserDialogs;
}  // namespace revalor

namespace revalor::app {

class IndexTableEditor : public QWidget {
    Q_OBJECT
public:
    IndexTableEditor(SharedState& shared, QWidget* parent = nullptr);

    // The catalogue entries (start-up load); the chooser's text becomes the
    // first entry, which the start-up load has already put into `indice`.
    void setCatalogue(const std::vector<std::string>& entries);
    // Shows SharedState::indice again (after a wizard loaded its table).
    void refresh();

    // Messages (a bad table name, a month that cannot be read) go through
    // these dialogs; nullptr restores the Qt message box. Not owned.
    void setDialogs(UserDialogs* dialogs);

    QComboBox* chooser() const { return chooser_; }
    QTableWidget* grid() const { return grid_; }

public slots:
    // `CindicesClick`: loads the chosen table into `indice` when its file
    // exists.
    void chooseTable();
    // "Gravar": commits the cell being edited, then writes `indice` to the
    // chosen table's file.
    void save();
    // "Nova Linha": a row for the month after the last one, "0,00", "R$".
    void appendRow();
    // "Remove Linha": drops the last row (never the only data row).
    void removeRow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onCellAboutToBeSelected(int row, int column);
    void onItemChanged(int row, int column);
    void showError(const std::string& text);

    SharedState& shared_;
    UserDialogs* dialogs_ = nullptr;
    QComboBox* chooser_;
    QPushButton* saveButton_;
    QPushButton* appendButton_;
    QPushButton* removeButton_;
    QTableWidget* grid_;
    bool filling_ = false;
};

}  // namespace revalor::app
