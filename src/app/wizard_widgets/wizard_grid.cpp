/*
 * Shows a TextGrid held elsewhere as an editable table and reports the user's actions through
 * callbacks, which may be unset and are tested before use. Row 0 of the text grid holds the
 * headers, so table row r is grid row r + 1. Data flows out through refresh(), which copies the
 * grid into the table, and back through the delegate and onItemChanged. Setting cells or the
 * cursor from code raises the same signals as the user does, so syncing_ is set meanwhile to
 * silence the handlers. After most callbacks the table is refreshed, since the wizard may have
 * changed other cells.
 */
#include "app/wizard_widgets/wizard_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include "app/qt_text.h"
#include "core/wizard/finish_checks.h"

namespace revalor::app {

namespace {

// The cell text that counts as a set flag; a flag cell with any other text, or none, is drawn
// unticked.
const QString kYes = QStringLiteral("Sim");
const QString kDateMask = QStringLiteral("00/00/0000; ");

bool hasDigit(const QString& text) {
    for (const QChar c : text)
        if (c.isDigit()) return true;
    return false;
}

// Draws the flag columns as check marks and edits the date column through
// the date mask. Enter in an editor commits and moves to the next cell.
class GridDelegate final : public QStyledItemDelegate {
public:
    GridDelegate(const GridShape& shape, QObject* parent) : QStyledItemDelegate(parent), shape_(shape) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!shape_.isFlagColumn(index.column())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        // Cleared so that the style paints only the background and selection; the word would
        // otherwise show beneath the check mark.
        background.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
        QStyleOptionButton check;
        const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
        // Centres a square in the cell: with a size of 14 and a centre at x = 50, the left edge is
        // 43.
        check.rect = QRect(option.rect.center().x() - size / 2, option.rect.center().y() - size / 2, size, size);
        check.state = QStyle::State_Enabled |
                      (index.data().toString() == kYes ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, widget);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only the date column gets the mask. Flag columns do not come here, as their items are
        // not editable.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && index.column() == 0) line->setInputMask(kDateMask);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && index.column() == 0) {
            line->setText(index.data().toString());
            // Typing starts at the mask's first position, whatever the cell already holds.
            line->setCursorPosition(0);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && index.column() == 0) {
            // A date cell left blank holds nothing.
            const QString shown = line->displayText();
            // An untouched mask "  /  /    " is stored as an empty string, while a partial date
            // such as "31/  /    " is kept with its blanks so that it can be marked as invalid.
            model->setData(index, hasDigit(shown) ? shown : QString());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(object);
                // The text must be committed before the editor closes, or it would be lost.
                // EditNextItem then makes the view call moveCursor(MoveNext), so Enter in the last
                // column follows the same path as Tab.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    GridShape shape_;
};

}  // namespace

WizardGrid::WizardGrid(const GridShape& shape, QWidget* parent) : QTableWidget(parent), shape_(shape) {
    // lastColumn is an index, not a count: a last column of 5 means 6 columns.
    setColumnCount(shape.lastColumn + 1);
    setItemDelegate(new GridDelegate(shape, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    // Wide enough for "31/12/2025" and "1.234.567,89"; the description takes
    // the rest, the flag columns their headers' width.
    const QFontMetrics metrics = fontMetrics();
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("31/12/2025")) + 32);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("1.234.567,89")) + 32);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (int c = shape.firstFlagColumn; c <= shape.lastFlagColumn; ++c)
        horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    connect(this, &QTableWidget::currentCellChanged, this, &WizardGrid::onCurrentCellChanged);
    connect(this, &QTableWidget::itemChanged, this, &WizardGrid::onItemChanged);
    connect(this, &QTableWidget::cellClicked, this, &WizardGrid::onCellClicked);
    // Listens to the whole application because the focus may sit in a cell editor, not in the
    // table itself; onFocusChanged picks out the moves that concern this grid.
    connect(qApp, &QApplication::focusChanged, this, &WizardGrid::onFocusChanged);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!actions_.headerClick) return;
        actions_.headerClick(column);
        refresh();
    });
}

void WizardGrid::pasteClipboard() {
    if (!actions_.paste) return;
    // Text still in an open editor is not in the grid yet. It is committed first so that the paste
    // works on the current contents.
    if (state() == QAbstractItemView::EditingState) {
        if (QWidget* editor = indexWidget(currentIndex())) commitData(editor);
    }
    actions_.paste(toUtf8(QApplication::clipboard()->text()));
    refresh();
}

void WizardGrid::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* paste = menu.addAction(QStringLiteral("&Colar"));
    paste->setObjectName(QStringLiteral("Colar"));
    paste->setShortcut(QKeySequence::Paste);
    paste->setEnabled(actions_.paste && !QApplication::clipboard()->text().isEmpty());
    connect(paste, &QAction::triggered, this, &WizardGrid::pasteClipboard);
    menu.exec(event->globalPos());
}

bool WizardGrid::holds(const QWidget* widget) const {
    // Open cell editors are descendants of the table, so moving between a cell and its editor
    // counts as staying in the grid.
    return widget != nullptr && (widget == this || isAncestorOf(widget));
}

void WizardGrid::refresh() {
    if (!actions_.grid) return;
    const TextGrid& grid = actions_.grid();
    // The old value is kept and restored, not simply cleared, so that a call nested in another
    // guarded one does not lift the guard early.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    // Leaves out the header row: 5 grid rows give 4 table rows, and a grid with only headers, or
    // with no rows at all, gives 0.
    const int rows = grid.rowCount() > 1 ? grid.rowCount() - 1 : 0;
    if (rowCount() != rows) setRowCount(rows);
    QStringList headers;
    for (int c = 0; c < columnCount(); ++c) headers << toQString(grid.cell(c, 0));
    setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            const QString text = toQString(grid.cell(c, r + 1));
            QTableWidgetItem* cell = item(r, c);
            // Items are made on first need and then reused, so flags and alignment are set once
            // while the text is updated on later refreshes.
            if (cell == nullptr) {
                cell = new QTableWidgetItem;
                Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                // Leaving this flag off keeps an editor from opening in a flag cell; such cells
                // change through clicks or the Space key.
                if (!shape_.isFlagColumn(c)) flags |= Qt::ItemIsEditable;
                cell->setFlags(flags);
                if (c == 1) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (c == 0) cell->setTextAlignment(Qt::AlignCenter);
                setItem(r, c, cell);
            }
            // Unchanged cells are skipped, which saves needless change signals and repainting.
            if (cell->text() != text) cell->setText(text);
            if (c <= 1) markInvalid(cell);
        }
    }
    syncing_ = wasSyncing;
}

// Colours a date or amount cell by whether its text reads. Column 0 is judged as a date, anything
// else as an amount, so callers pass only columns 0 and 1. An empty brush removes an earlier mark.
// Setting colours raises itemChanged, so syncing_ must be set by the caller.
void WizardGrid::markInvalid(QTableWidgetItem* cell) const {
    const std::string text = toUtf8(cell->text());
    const bool date = cell->column() == 0;
    const bool valid = date ? typedDateError(text).empty() : isAmountText(text);
    cell->setBackground(valid ? QBrush() : QBrush(QColor(255, 205, 205)));
    cell->setForeground(valid ? QBrush() : QBrush(QColor(160, 0, 0)));
    cell->setToolTip(valid ? QString() : date ? QStringLiteral("Data inválida") : QStringLiteral("Valor inválido"));
}

void WizardGrid::showCursor(int column, int row) {
    const bool wasSyncing = syncing_;
    syncing_ = true;
    // Takes grid coordinates, so row 3 selects table row 2. The header row 0 and positions outside
    // the table are ignored.
    if (row >= 1 && row - 1 < rowCount() && column >= 0 && column < columnCount()) setCurrentCell(row - 1, column);
    syncing_ = wasSyncing;
}

void WizardGrid::leaveGrid() {
    if (state() == QAbstractItemView::EditingState) {
        // Commits the open editor before the leave callback, so that the wizard's rule sees the
        // last text typed.
        if (QWidget* editor = indexWidget(currentIndex())) commitData(editor);
    }
    if (actions_.leave) actions_.leave();
    refresh();
}

void WizardGrid::onCurrentCellChanged(int row, int column, int previousRow, int previousColumn) {
    // Row and column are -1 when there is no current cell, for example after the last row is
    // removed.
    if (syncing_ || !actions_.select || row < 0 || column < 0) return;
    if (!actions_.select(column, row + 1)) {
        // Refused (its message was shown): back to the cell it came from.
        refresh();
        // showCursor sets syncing_, so going back does not ask the wizard to select again. The
        // previous indexes are -1 if no cell was current before.
        if (previousRow >= 0 && previousColumn >= 0) showCursor(previousColumn, previousRow + 1);
        return;
    }
    refresh();
}

void WizardGrid::onItemChanged(QTableWidgetItem* item) {
    if (syncing_ || !actions_.grid) return;
    // With a type callback the wizard decides how the text is stored; without one it goes into the
    // text grid as it stands.
    if (actions_.type)
        actions_.type(item->column(), item->row() + 1, toUtf8(item->text()));
    else
        actions_.grid().setCell(item->column(), item->row() + 1, toUtf8(item->text()));
    if (item->column() > 1) return;
    // Marking the cell changes the item, which would call this handler again and report the same
    // edit twice.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    markInvalid(item);
    syncing_ = wasSyncing;
    // A date that does not exist is told once and kept as typed, marked, for
    // the user to correct; the computation stops on it.
    if (item->column() == 0 && dialogs_ != nullptr) {
        const std::string error = typedDateError(toUtf8(item->text()));
        if (!error.empty()) dialogs_->message(error);
    }
}

void WizardGrid::onCellClicked(int row, int column) {
    // Clicks outside the flag columns need nothing here, because the change of current cell
    // already reports the selection.
    if (!actions_.click || !shape_.isFlagColumn(column)) return;
    actions_.click(column, row + 1);
    refresh();
}

void WizardGrid::onFocusChanged(QWidget* old, QWidget* now) {
    // Leaving for another control of the same window; a message box or a
    // window switch is not leaving, and a released focus (nothing focused)
    // is handled by the window itself.
    if (!holds(old) || now == nullptr || holds(now) || now->window() != window()) return;
    // Runs only when the focus went from this grid to another widget in the same window.
    if (actions_.leave) actions_.leave();
    refresh();
}

// Decides where Tab and Enter lead. Only a forward move from the last column is special; other
// moves keep the table's own behaviour.
QModelIndex WizardGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (action == MoveNext && current.isValid() && current.column() == shape_.lastColumn) {
        // Tab (or Enter) in the last column: the wizard may append a row;
        // either way the next row's first cell follows.
        if (actions_.tab) actions_.tab();
        // Must come before the row test, so that an appended row is counted. In row 4 of 5 rows, 5
        // < 5 fails; after an append 5 < 6 holds and the cursor goes to row 5, column 0.
        refresh();
        if (current.row() + 1 < rowCount()) return model()->index(current.row() + 1, 0);
        // No row follows, so the cursor stays where it is.
        return current;
    }
    return QTableWidget::moveCursor(action, modifiers);
}

void WizardGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // While an editor is open, pasting belongs to that editor and must not spread over the grid.
    if (event->matches(QKeySequence::Paste) && state() != QAbstractItemView::EditingState) {
        pasteClipboard();
        return;
    }
    if (state() != QAbstractItemView::EditingState && current.isValid()) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // Goes through the override above, so Enter outside an editor can also append a row
            // from the last column.
            const QModelIndex next = moveCursor(MoveNext, event->modifiers());
            if (next.isValid()) setCurrentIndex(next);
            return;
        }
        if (event->key() == Qt::Key_Space && shape_.isFlagColumn(current.column())) {
            // Lets the keyboard toggle a flag by the same path as a mouse click, refresh included.
            onCellClicked(current.row(), current.column());
            return;
        }
        // Left to the base class, a letter that cannot open an editor starts a keyboard search and
        // may move the cursor. Arrow keys carry no text and Tab is not printable, so both still
        // reach the table.
        if (shape_.isFlagColumn(current.column()) && !event->text().isEmpty() &&
            event->modifiers() == Qt::NoModifier && event->text().at(0).isPrint()) {
            return;  // flag cells are not typed into
        }
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace revalor::app
