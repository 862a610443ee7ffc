#pragma once
// The text fields of both calculation wizards: a field that reports when the
// user leaves it (so that the wizard's exit rule runs), the masked date
// field, the field whose caret stays at the end, and the till-style rate
// field. The fields only show texts and forward keys; the rules are the
// core wizards'.
#include <QLineEdit>
#include <functional>
#include <string>

#include "core/current/wizard.h"

namespace revalor::app {

// A line edit that emits left() when it loses the focus to another control
// of its window or because the window released it; losing it to a message
// box or a popup is not leaving.
class ExitLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ExitLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    std::string value() const;
    // Shows `text` unless the field already shows it (the caret stays put).
    void setValue(const std::string& text);

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// A date field with the mask "dd/mm/yyyy": an empty field shows (and holds)
// "  /  /    ", and digits typed fill the mask from its first position.
class DateField final : public ExitLineEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // The text with its blanks, as the request keeps it.
    std::string value() const;
    void setValue(const std::string& text);

    // When set, the Delete key runs this instead of deleting a character.
    void setDeleteAction(std::function<void()> action) { deleteAction_ = std::move(action); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> deleteAction_;
};

// A rate or amount field whose caret stays at the end of its text while it
// is edited (a whole-text selection made on entering it is kept, so that
// typing replaces the text).
class EndCaretField final : public ExitLineEdit {
    Q_OBJECT
public:
    explicit EndCaretField(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A rate field typed like a till: digits, Backspace and Delete go to the
// wizard, which rebuilds the text; Tab moves on; every other key is dropped.
class TillRateField final : public QLineEdit {
    Q_OBJECT
public:
    explicit TillRateField(QWidget* parent = nullptr);

    // Receives every accepted key; the window then shows the new text.
    void setKeyAction(std::function<void(KeyStroke)> action) { keyAction_ = std::move(action); }
    void setValue(const std::string& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void(KeyStroke)> keyAction_;
};

}  // namespace revalor::app
