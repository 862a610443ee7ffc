/*
 * Implements line edits that show texts given to them and pass the user's actions on through the
 * left() signal or a key callback. Setting a value writes only when the shown text differs, so
 * refreshing a field does not disturb its caret needlessly. Several caret moves on focus are put
 * off with a zero timer, because the click that brings the focus sets the caret itself after the
 * focus event. The till field goes furthest: its keys never edit the text directly, and a new text
 * arrives through setValue.
 */
#include "app/wizard_widgets/wizard_fields.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "app/qt_text.h"

namespace revalor::app {

namespace {

// The mask of every date field and date cell: digits, blanks shown as spaces.
const QString kDateMask = QStringLiteral("00/00/0000; ");

// Tells a blank date from a started one. The mask's slashes are part of the shown text, so it is
// not empty even when untouched: "  /  /    " gives false, "1 /  /    " gives true.
bool hasDigit(const QString& text) {
    for (const QChar c : text)
        if (c.isDigit()) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string ExitLineEdit::value() const { return toUtf8(text()); }

void ExitLineEdit::setValue(const std::string& text) {
    const QString shown = toQString(text);
    if (this->text() != shown) setText(shown);
}

void ExitLineEdit::focusOutEvent(QFocusEvent* event) {
    // The base class finishes its own focus handling first, so listeners of left() meet a field
    // that is already settled.
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) emit left();
}

// ---------------------------------------------------------------------------

DateField::DateField(QWidget* parent) : ExitLineEdit(parent) {
    setInputMask(kDateMask);
    setText(QString());
}

// Uses displayText() because text() drops the mask's blanks: a date without its month would read
// "12//2025" instead of "12/  /2025". The function is not virtual, so it must be called on a
// DateField, not through an ExitLineEdit pointer.
std::string DateField::value() const { return toUtf8(displayText()); }

void DateField::setValue(const std::string& text) {
    const QString shown = toQString(text);
    if (displayText() != shown) setText(shown);
}

void DateField::focusInEvent(QFocusEvent* event) {
    ExitLineEdit::focusInEvent(event);
    // An empty date is typed from its first digit wherever it was clicked.
    if (!hasDigit(displayText())) QTimer::singleShot(0, this, [this] { setCursorPosition(0); });
}

void DateField::keyPressEvent(QKeyEvent* event) {
    // Without an action, Delete falls through to the normal editing of the mask.
    if (event->key() == Qt::Key_Delete && deleteAction_) {
        deleteAction_();
        return;
    }
    ExitLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

EndCaretField::EndCaretField(QWidget* parent) : ExitLineEdit(parent) {
    // Sends the caret back to the end unless text is selected: in "12,5" a move to position 1
    // becomes 4. The correction raises the signal again, but then the position equals the length
    // and it stops.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
        if (!hasSelectedText() && position != text().size()) setCursorPosition(int(text().size()));
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        // Only the whole text may be selected (typing then replaces it).
        if (hasSelectedText() && selectedText() != text()) {
            // This raises selectionChanged once more, now with no selection, so the handler does
            // not go round again.
            deselect();
            setCursorPosition(int(text().size()));
        }
    });
}

void EndCaretField::focusInEvent(QFocusEvent* event) {
    ExitLineEdit::focusInEvent(event);
    // Limited to mouse entry, so that the whole-text selection made by Tab survives.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] { setCursorPosition(int(text().size())); });
}

// ---------------------------------------------------------------------------

TillRateField::TillRateField(QWidget* parent) : QLineEdit(parent) {
    // The standard menu could paste or cut, changing the text without passing through keyAction_.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TillRateField::setValue(const std::string& text) {
    const QString shown = toQString(text);
    if (this->text() != shown) setText(shown);
    // Runs even when the text is unchanged, so the caret returns to the end in either case.
    setCursorPosition(int(this->text().size()));
}

void TillRateField::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // An ignored key event goes on to the parent widget.
        event->ignore();  // the window's default and cancel buttons
        return;
    }
    if (!keyAction_) return;
    if (key == Qt::Key_Backspace) {
        keyAction_(KeyStroke::backspace());
    } else if (key == Qt::Key_Delete) {
        keyAction_(KeyStroke::del());
    } else if (event->text().size() == 1 && event->text().at(0).isDigit() &&
               event->text().at(0).unicode() < 128) {
        // The cast to char is exact because of the test for codes below 128; isDigit() alone also
        // accepts digits of other scripts.
        keyAction_(KeyStroke::typed(char(event->text().at(0).unicode())));
    }
    // Every other key is dropped.
    setCursorPosition(int(text().size()));
}

void TillRateField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    QTimer::singleShot(0, this, [this] {
        // Entering by Tab selects the whole text, which would have no meaning here as typing does
        // not replace it.
        deselect();
        setCursorPosition(int(text().size()));
    });
}

void TillRateField::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    setCursorPosition(int(text().size()));
}

}  // namespace revalor::app
