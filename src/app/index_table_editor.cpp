/*
 * Edits the index table of the shared state through a grid that mirrors it. The table is the
 * source and the grid a copy: a typed cell is written straight into the table, while loading a
 * table or adding or removing a row changes the table first and then redraws the whole grid. A
 * flag marks the editor's own writes to the grid, so that they are not taken for typing. Edits
 * stay in memory until the table is saved.
 */
#include "app/index_table_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/qt_dialogs.h"
#include "core/session/shared_state.h"
#include "core/tables/table_editing.h"
#include "core/text/user_error.h"

namespace revalor::app {

IndexTableEditor::IndexTableEditor(SharedState& shared, QWidget* parent)
    : QWidget(parent), shared_(shared), chooser_(new QComboBox(this)),
      saveButton_(new QPushButton("Gravar", this)), appendButton_(new QPushButton("Nova Linha", this)),
      removeButton_(new QPushButton("Remove Linha", this)), grid_(new QTableWidget(this)) {
    setObjectName("Índice");
    chooser_->setObjectName("Cindices");
    saveButton_->setObjectName("Button1");
    appendButton_->setObjectName("Button2");
    removeButton_->setObjectName("Button3");
    grid_->setObjectName("indice");

    chooser_->setEditable(true);
    // Pressing Enter on a typed name adds no entry to the list; the text still counts as the table
    // name for loading and saving.
    chooser_->setInsertPolicy(QComboBox::NoInsert);
    chooser_->setMinimumContentsLength(28);

    // One header row (row 0, shown fixed), no fixed column; cells edited in
    // place, Tab moving between them.
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setTabKeyNavigation(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->horizontalHeader()->setDefaultSectionSize(110);

    auto* bar = new QHBoxLayout;
    bar->addWidget(saveButton_);
    bar->addWidget(appendButton_);
    bar->addWidget(removeButton_);
    bar->addSpacing(12);
    bar->addWidget(chooser_);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);

    // This signal follows typing and list filling as well, so the shared choice matches the
    // visible text; `activated` below comes only from the user, so filling the list loads no
    // table.
    connect(chooser_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { shared_.tableChoice = text.toStdString(); });
    connect(chooser_, &QComboBox::activated, this, [this] { chooseTable(); });
    connect(saveButton_, &QPushButton::clicked, this, &IndexTableEditor::save);
    connect(appendButton_, &QPushButton::clicked, this, &IndexTableEditor::appendRow);
    connect(removeButton_, &QPushButton::clicked, this, &IndexTableEditor::removeRow);
    connect(grid_, &QTableWidget::cellChanged, this, &IndexTableEditor::onItemChanged);
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { onCellAboutToBeSelected(row, column); });

    refresh();
}

void IndexTableEditor::setCatalogue(const std::vector<std::string>& entries) {
    chooser_->clear();
    for (const auto& entry : entries) chooser_->addItem(QString::fromStdString(entry));
    if (!entries.empty()) chooser_->setCurrentIndex(0);
    refresh();
}

void IndexTableEditor::setDialogs(UserDialogs* dialogs) { dialogs_ = dialogs; }

void IndexTableEditor::showError(const std::string& text) {
    if (dialogs_) {
        dialogs_->message(text);
    } else {
        QtUserDialogs(this).message(text);
    }
}

void IndexTableEditor::refresh() {
    const IndexTable& table = shared_.indice;
    filling_ = true;
    // Only the grid's own signals are blocked; its model still tells the view what to repaint.
    const QSignalBlocker blocker(grid_);
    grid_->clearContents();
    grid_->setColumnCount(table.grid().colCount());
    grid_->setRowCount(table.rowCount());
    const QBrush headerBrush = grid_->palette().brush(QPalette::Button);
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.grid().colCount(); ++column) {
            // The table takes column then row, the grid row then column: the third column of row 5
            // is cell(2, 5) here and item(5, 2) in the grid.
            auto* item = new QTableWidgetItem(QString::fromStdString(table.cell(column, row)));
            if (row == 0) {
                // Replacing the flags drops the editable and selectable ones, so typing cannot
                // reach the header row.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(headerBrush);
            }
            grid_->setItem(row, column, item);
        }
    }
    filling_ = false;
}

void IndexTableEditor::showEvent(QShowEvent* event) {
    // A wizard may have loaded its own table into `indice` meanwhile.
    refresh();
    QWidget::showEvent(event);
}

void IndexTableEditor::onItemChanged(int row, int column) {
    if (filling_) return;
    const QTableWidgetItem* item = grid_->item(row, column);
    shared_.indice.setCell(column, row, item ? item->text().toStdString() : std::string());
}

// Negative positions arrive when the grid has no current cell. When the table reports a filled
// month, only that cell is copied back, which spares a full redraw while the selection is moving.
void IndexTableEditor::onCellAboutToBeSelected(int row, int column) {
    if (filling_ || row < 0 || column < 0) return;
    try {
        if (!fillMonthOnSelect(shared_.indice, column, row)) return;
    } catch (const UserError& e) {
        showError(e.what());
        return;
    }
    filling_ = true;
    if (QTableWidgetItem* item = grid_->item(row, column)) {
        item->setText(QString::fromStdString(shared_.indice.cell(column, row)));
    }
    filling_ = false;
}

// The grid is redrawn only after a successful load; otherwise it keeps showing the table as it
// was.
void IndexTableEditor::chooseTable() {
    try {
        if (!loadCatalogueTable(shared_.dataFolder, chooser_->currentText().toStdString(), shared_.indice)) return;
    } catch (const UserError& e) {
        showError(e.what());
        return;
    }
    refresh();
}

void IndexTableEditor::save() {
    // The cell being edited is committed when it loses the focus.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    try {
        // The name is the chooser's text at this moment, not the one the table was loaded from:
        // load A, type B, and the rows go to B.
        saveCatalogueTable(shared_.dataFolder, chooser_->currentText().toStdString(), shared_.indice);
    } catch (const UserError& e) {
        showError(e.what());
    }
}

void IndexTableEditor::appendRow() {
    // The message waits until the grid has been redrawn, so the user already sees the added row
    // when it appears.
    std::string failure;
    try {
        appendNextMonthRow(shared_.indice);
    } catch (const UserError& e) {
        failure = e.what();  // the new row stays, empty
    }
    refresh();
    grid_->scrollToBottom();
    if (!failure.empty()) showError(failure);
}

void IndexTableEditor::removeRow() {
    if (removeLastRow(shared_.indice)) refresh();
}

}  // namespace revalor::app
