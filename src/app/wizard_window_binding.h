/*
 * Builds pages and controls and ties each control to a field of the request in both directions. A
 * bind function creates the control, connects the user's signals to code that writes the field or
 * runs a rule, and registers a syncer that copies the field back into the control. The lambdas
 * hold the fields by reference, so the request must outlive the window's controls. User actions
 * with a rule go through act, so the syncers then show what the core made of them. Date and text
 * fields check their text when left; a refusal is kept in refused_, refusedField_ and
 * refusedText_, which hold back the step asked for.
 */
#pragma once
// Building a wizard window's pages: a new page, labels and rows, and the
// controls bound to the request's fields.
#include "app/wizard_window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/qt_text.h"
#include "app/wizard_widgets/wizard_fields.h"
#include "core/wizard/finish_checks.h"
#include "core/wizard/typed_dates.h"

namespace revalor::app {

// A field whose text was refused is shown as the grids show a bad cell, with
// `tip` as its tool tip; an accepted one plainly.
inline void markRefusedField(QWidget* field, bool refused, const QString& tip) {
    // Both properties are set on every call, so a corrected field loses the mark and the tip of
    // its earlier refusal.
    field->setStyleSheet(refused ? QStringLiteral("background-color: rgb(255, 205, 205);") : QString());
    field->setToolTip(refused ? tip : QString());
}

// The title and the page are appended together, so the title at index i belongs to page i. The
// order of the calls therefore fixes the page numbers.
template <class Wizard, class Field>
QBoxLayout* WizardWindow<Wizard, Field>::addPage(const char* name, const QString& title) {
    auto* page = new QWidget(pages_);
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(title, page);
    heading->setObjectName(QLatin1String(name) + QStringLiteral("Titulo"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    layout->addWidget(heading);
    pageTitles_.push_back(title);
    pages_->addWidget(page);
    return layout;
}

template <class Wizard, class Field>
QLabel* WizardWindow<Wizard, Field>::label(const char* name, const QString& text) {
    auto* result = new QLabel(text, this);
    // Without a name the label stays anonymous.
    if (name != nullptr) result->setObjectName(QLatin1String(name));
    return result;
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::addRow(QGridLayout* layout, int row, QLabel* caption, QWidget* field,
                                         int columns) {
    // The buddy lets a mnemonic in the caption move the focus to the field.
    caption->setBuddy(field);
    layout->addWidget(caption, row, 0);
    layout->addWidget(field, row, 1, 1, columns);
}

template <class Wizard, class Field>
QCheckBox* WizardWindow<Wizard, Field>::bindCheck(QBoxLayout* layout, const char* name, const QString& caption, bool& field,
                                       std::function<void()> after) {
    // The field is set before `after` runs, so that rule already sees the new value.
    return bindCheckAction(layout, name, caption, field, [&field, after](bool checked) {
        field = checked;
        if (after) after();
    });
}

template <class Wizard, class Field>
QCheckBox* WizardWindow<Wizard, Field>::bindCheckAction(QBoxLayout* layout, const char* name, const QString& caption,
                                             const bool& field, std::function<void(bool)> action) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    // With no layout the caller places the box itself.
    if (layout != nullptr) layout->addWidget(box);
    // Connected to clicked, which setChecked does not emit: the syncer below can set the box
    // without running the action again.
    connect(box, &QCheckBox::clicked, this, [this, action](bool checked) { act([&] { action(checked); }); });
    addSyncer([box, &field] { box->setChecked(field); });
    return box;
}

template <class Wizard, class Field>
QRadioButton* WizardWindow<Wizard, Field>::bindRadio(QBoxLayout* layout, const char* name, const QString& caption,
                                          bool& field, std::function<void()> action) {
    auto* radio = new QRadioButton(caption, this);
    radio->setObjectName(QLatin1String(name));
    radio->setAutoExclusive(false);  // the request decides which one is on
    if (layout != nullptr) layout->addWidget(radio);
    // A click on a radio that is already on switches it off on the screen; the syncer run after
    // the action puts it back to what the field says.
    connect(radio, &QRadioButton::clicked, this, [this, action] { act(action); });
    addSyncer([radio, &field] { radio->setChecked(field); });
    return radio;
}

// Edit must be a QLineEdit with value() and setValue(). Typing writes the raw text to the field at
// each keystroke without act, so no rule runs before the field is left.
template <class Wizard, class Field>
template <class Edit>
Edit* WizardWindow<Wizard, Field>::bindLine(Edit* edit, const char* name, std::string& field, const QString& widest) {
    edit->setObjectName(QLatin1String(name));
    // The width follows the font: if `widest` measures 80 pixels, the field grows to 104 at most.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(widest) + 24);
    connect(edit, &QLineEdit::textEdited, this, [this, edit, &field] {
        if (!syncing_) field = edit->value();
    });
    addSyncer([edit, &field] { edit->setValue(field); });
    return edit;
}

template <class Wizard, class Field>
DateField* WizardWindow<Wizard, Field>::bindDate(const char* name, std::string& field, std::function<void()> leave) {
    auto* date = bindLine(new DateField(this), name, field, QStringLiteral("31/12/20250"));
    connect(date, &ExitLineEdit::left, this, [this, date, &field, leave] {
        field = date->value();
        // A typed date that does not exist is refused where it was typed,
        // marked as the date cells mark theirs; the message names the field
        // when the wizard gives it a caption.
        const std::string error = typedDateError(field, typedDateCaption(wizard_.request(), field));
        markRefusedField(date, !error.empty(), QStringLiteral("Data inválida"));
        // Without dialogs a wrong date is only marked, and the leave rule below still runs.
        if (!error.empty() && dialogs_ != nullptr) {
            refused_ = true;
            refusedField_ = date;
            // The refused text is kept so that a later step can tell whether the field still holds
            // it.
            refusedText_ = field;
            dialogs_->message(error);
            date->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (leave) act(leave);
    });
    return date;
}

template <class Wizard, class Field>
ExitLineEdit* WizardWindow<Wizard, Field>::bindText(const char* name, std::string& field, std::function<void()> leave) {
    auto* edit = bindLine(new EndCaretField(this), name, field, QStringLiteral("1.234.567,89000"));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(edit, &ExitLineEdit::left, this, [this, edit, &field, leave] {
        field = edit->value();
        // Cleared first, because only a `leave` that goes through the exit rule sets it; an older
        // refusal would otherwise be charged to this field.
        leaveRefused_ = false;
        if (leave) act(leave);
        // A text the field's rule refused (the wizard told why) stays in the
        // field, marked as the value cells mark theirs, with the focus back.
        markRefusedField(edit, leaveRefused_, QStringLiteral("Valor inválido"));
        if (!leaveRefused_) return;
        refused_ = true;
        refusedField_ = edit;
        // Read after the rule has run, so this is the text the field holds now.
        refusedText_ = field;
        edit->setFocus(Qt::OtherFocusReason);
    });
    return edit;
}

// Only shows the field, which is const here; `setup` receives the new control to configure it.
template <class Wizard, class Field>
TillRateField* WizardWindow<Wizard, Field>::bindTill(const char* name, const std::string& field,
                                          std::function<void(TillRateField*)> setup) {
    auto* edit = new TillRateField(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("1.234.567,89")) + 24);
    setup(edit);
    addSyncer([edit, &field] { edit->setValue(field); });
    return edit;
}

template <class Wizard, class Field>
QComboBox* WizardWindow<Wizard, Field>::bindModeChooser(const char* name, std::string& field,
                                             const std::vector<std::string_view>& names,
                                             std::function<void()> chosen) {
    auto* chooser = new QComboBox(this);
    chooser->setObjectName(QLatin1String(name));
    chooser->setEditable(true);
    // Typed text goes to the request and does not become a new entry of the list.
    chooser->setInsertPolicy(QComboBox::NoInsert);
    chooser->setMaxVisibleItems(26);
    int widest = 0;
    for (std::string_view mode : names) {
        const QString caption = toQString(std::string(mode));
        chooser->addItem(caption);
        chooser->setItemData(chooser->count() - 1, caption, Qt::ToolTipRole);
        widest = std::max(widest, chooser->fontMetrics().horizontalAdvance(caption));
    }
    // The size hint comes from the 48 characters below, not from the longest caption, which would
    // otherwise widen the page.
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser->setMinimumContentsLength(48);
    chooser->setSizePolicy(QSizePolicy::Expanding, chooser->sizePolicy().verticalPolicy());
    // The list shows every caption whole, wider than the field if need be.
    chooser->view()->setTextElideMode(Qt::ElideNone);
    // Room for the widest caption, the frames, a scroll bar and two characters: 500 + 4 * 1 + 16 +
    // 2 * 7 gives 534 pixels.
    chooser->view()->setMinimumWidth(widest + 4 * chooser->view()->frameWidth() +
                                     chooser->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                     chooser->fontMetrics().averageCharWidth() * 2);
    // The caption from its start, and whole in the tooltip, however narrow
    // the field.
    connect(chooser, &QComboBox::currentIndexChanged, chooser, [chooser] { chooser->lineEdit()->setCursorPosition(0); });
    connect(chooser->lineEdit(), &QLineEdit::textChanged, chooser,
            [chooser](const QString& text) { chooser->setToolTip(text); });
    // The entries were added before the connection above, so the first tooltip is set by hand.
    chooser->setToolTip(chooser->currentText());
    // Typing only stores the text; choosing an entry, below, also runs `chosen`.
    connect(chooser->lineEdit(), &QLineEdit::textEdited, this, [this, &field](const QString& text) {
        if (!syncing_) field = toUtf8(text);
    });
    connect(chooser, &QComboBox::textActivated, this, [this, &field, chosen](const QString& text) {
        act([&] {
            field = toUtf8(text);
            chosen();
        });
    });
    addSyncer([chooser, &field] {
        const QString text = toQString(field);
        // Leaving equal text alone keeps the caret where the user is typing.
        if (chooser->currentText() == text) return;
        const int index = chooser->findText(text);
        // A text that is not in the list gives -1 and is shown as free text.
        if (index >= 0)
            chooser->setCurrentIndex(index);
        else
            chooser->setEditText(text);
        // Needed for free text, which changes no index and so does not reach the handler that
        // moves the caret.
        chooser->lineEdit()->setCursorPosition(0);
    });
    return chooser;
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::bindState(QWidget* widget, std::function<ControlState()> state) {
    // `state` is asked again at each sync, so whatever it captures must live as long as the
    // window.
    addSyncer([widget, state] {
        const ControlState s = state();
        widget->setEnabled(s.enabled);
        widget->setVisible(s.visible);
    });
}

}  // namespace revalor::app
