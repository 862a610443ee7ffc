/*
 * Builds a wizard dialog around a stack of pages and drives the core wizard from it. Buttons,
 * shortcuts and keys end in calls on the core, after which syncFromCore copies the core's page and
 * enabling back into the widgets; the core decides which page is current. Before a step or a
 * requested close, releaseFocus takes the focus from the field being edited so that its exit rule
 * runs first, and refused_ brings that rule's answer back to stepRefused. syncing_ is set during
 * the copy, so that act ignores what the widgets report meanwhile.
 */
#pragma once
// The frame of a wizard window: its buttons and step line, showing the
// core's state, the focus and the keys.
#include "app/wizard_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "app/wizard_widgets/wizard_fields.h"
#include "core/wizard/page_flow.h"

namespace revalor::app {

template <class Wizard, class Field>
WizardWindow<Wizard, Field>::WizardWindow(QWidget* parent, const WizardCaptions& captions, Wizard& wizard,
                                          CalculationRequestCommon& request,
                                          std::function<const std::vector<std::string>&()> catalogue)
    : QDialog(parent), wizard_(wizard), q_(request), catalogue_(std::move(catalogue)) {
    setObjectName(captions.objectName);
    setWindowTitle(captions.title);
    setModal(false);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pages_, 1);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [&](const char* name, const QString& caption, const QString& hint) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        // The "&" only marks the Alt letter and is not drawn, so "&Próximo" is measured as
        // "Próximo" before the 40 pixels are added.
        const QString shown = QString(caption).remove(QLatin1Char('&'));
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(shown) + 40);
        return button;
    };
    // Alt+A, Alt+P, Alt+F and Alt+C press them; the page buttons take other
    // letters (I, E, R, G on the grid pages, G on the last page).
    SpeedButton1_ =
        makeButton("SpeedButton1", QStringLiteral("&Anterior"), QStringLiteral("Página anterior (Alt+←)"));
    SpeedButton2_ =
        makeButton("SpeedButton2", QStringLiteral("&Próximo"), QStringLiteral("Próxima página (Alt+→)"));
    SpeedButton3_ = makeButton("SpeedButton3", QStringLiteral("&Finalizar"), QStringLiteral("Gerar o relatório"));
    SpeedButton4_ = makeButton("SpeedButton4", QStringLiteral("Fe&char"), QStringLiteral("Fechar sem calcular"));
    LPasso_ = new QLabel(this);
    LPasso_->setObjectName(QStringLiteral("LPasso"));
    buttons->addWidget(LPasso_, 1);
    for (QPushButton* button : {SpeedButton1_, SpeedButton2_, SpeedButton3_, SpeedButton4_}) buttons->addWidget(button);
    layout->addLayout(buttons);
    SpeedButton3_->setEnabled(false);

    connect(SpeedButton1_, &QPushButton::clicked, this, &WizardWindow::onBack);
    connect(SpeedButton2_, &QPushButton::clicked, this, &WizardWindow::onNext);
    connect(SpeedButton3_, &QPushButton::clicked, this, &WizardWindow::onFinish);
    connect(SpeedButton4_, &QPushButton::clicked, this, &QDialog::reject);
    // A shortcut fires even while its button is disabled, which is why onNext tests SpeedButton2_
    // itself.
    auto* next = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(next, &QShortcut::activated, this, &WizardWindow::onNext);
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, &WizardWindow::onBack);

    resize(820, 600);
    // Comes last, so that pages_, the buttons and the step label already exist when the page code
    // runs.
    buildFirstPage(captions.moratory);
}

// ---------------------------------------------------------------------------
// Showing the core's state

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::syncFromCore() {
    // Setting widgets can emit the same signals as a user's edit; while this is true, act drops
    // them instead of sending the value back to the core and starting another sync.
    syncing_ = true;
    for (const auto& syncer : syncers_) syncer();
    for (WizardGrid* grid : grids_) grid->refresh();
    const int page = wizard_.page();
    // Must precede stepText, which reads the page from pages_ and not from the core.
    pages_->setCurrentIndex(page);
    SpeedButton1_->setEnabled(page != 0);
    SpeedButton2_->setEnabled(page != kLastWizardPage);
    SpeedButton3_->setEnabled(wizard_.finishEnabled());
    LPasso_->setText(stepText());
    syncing_ = false;
    // An ordinary refresh leaves the focus where the user is working; it moves only on a page
    // change or when the core has a field to show. A hidden window just records the page, because
    // showEvent arranges the first focus.
    if (page != shownPage_ || wizard_.hasFieldToShow()) {
        shownPage_ = page;
        if (isVisible()) focusFirstField();
    }
}

template <class Wizard, class Field>
QString WizardWindow<Wizard, Field>::stepText() const {
    const int page = pages_->currentIndex();
    const WizardStep step = stepOf(page, wizard_.subjects());
    // A page without a title, or the index -1 of an empty stack, gives an empty title rather than
    // a read outside pageTitles_.
    const QString title = page >= 0 && page < static_cast<int>(pageTitles_.size()) ? pageTitles_[page].trimmed()
                                                                                   : QString();
    // With step 2 of 5 this reads "Passo 2 de 5 — " and the title. The title goes in last, so a
    // "%1" inside it is not taken for a placeholder.
    return QStringLiteral("Passo %1 de %2 — %3").arg(step.step).arg(step.count).arg(title);
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::setDialogs(UserDialogs* dialogs) {
    dialogs_ = dialogs;
    for (WizardGrid* grid : grids_) grid->setDialogs(dialogs);
}

template <class Wizard, class Field>
bool WizardWindow<Wizard, Field>::showField(const FieldPlace& place) {
    // The place's field is matched with the widget's object name, so renaming a widget breaks the
    // link; false lets focusFirstField fall back to the page's first field.
    auto* target = findChild<QWidget*>(QString::fromStdString(place.field));
    if (target == nullptr) return false;
    // A hidden tab cannot take the focus, so each tab around the target is opened first.
    // QTabWidget keeps its pages in an inner QStackedWidget: a widget whose parent is such a stack
    // is the tab page to select. pages_ is passed over, since syncFromCore chooses the wizard
    // page. The walk goes up to the window, so nested tabs open too.
    for (QWidget* widget = target; widget != nullptr && widget != this; widget = widget->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        if (stack == nullptr || stack == pages_) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(widget);
    }
    if (auto* grid = qobject_cast<WizardGrid*>(target); grid != nullptr && place.row > 0)
        grid->showCursor(0, place.row);
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::focusFirstField() {
    // A refusal's field comes before the page's first one.
    if (std::optional<FieldPlace> place = wizard_.takeFieldToShow(); place && showField(*place)) return;
    QWidget* page = pages_->currentWidget();
    QWidget* widget = page;
    // The focus chain is a ring through the whole window, so the walk starts at the page and ends
    // on coming back to it. Widgets of other pages and the buttons are met on the way and skipped;
    // the limit of 500 ends the walk in any case.
    for (int guard = 0; guard < 500 && widget != nullptr; ++guard) {
        widget = widget->nextInFocusChain();
        if (widget == page) break;
        if (page->isAncestorOf(widget) && widget->isEnabled() && widget->isVisible() &&
            (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::releaseFocus() {
    QWidget* focused = QApplication::focusWidget();
    // Focus in another window, or nowhere, means that nothing here is being edited.
    if (focused == nullptr || !isAncestorOf(focused)) return;
    // A grid is left in order: the focused widget first, then the grid itself through leaveGrid.
    // The refresh is called here because this path does not pass through act.
    for (WizardGrid* grid : grids_) {
        if (grid->holds(focused)) {
            focused->clearFocus();
            grid->leaveGrid();
            syncFromCore();
            return;
        }
    }
    // A field's exit rule runs through its left() signal.
    focused->clearFocus();
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::act(const std::function<void()>& action) {
    if (syncing_) return;
    action();
    syncFromCore();
}

// ---------------------------------------------------------------------------
// The buttons

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::onNext() {
    // The button is tested first, so that Alt+→ on the last page does not take the focus from the
    // field being typed in.
    if (!SpeedButton2_->isEnabled() || stepRefused()) return;
    act([this] { wizard_.next(); });
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::onBack() {
    if (stepRefused()) return;
    act([this] { wizard_.back(); });
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::onFinish() {
    if (!SpeedButton3_->isEnabled()) return;
    if (stepRefused()) return;
    // Not run through act, because a wizard that finish has closed must be hidden and not
    // refreshed. hide() also bypasses done(), so wizard_.close() is not called from here.
    wizard_.finish();
    if (!wizard_.isShown()) {
        hide();
        return;
    }
    syncFromCore();
}

template <class Wizard, class Field>
bool WizardWindow<Wizard, Field>::stepRefused() {
    const QWidget* focused = QApplication::focusWidget();
    // A field that still has the focus and the very text refused before blocks the step at once,
    // without its exit rule running again. Once the text differs, the rule gets another chance
    // below.
    if (focused != nullptr && focused == refusedField_) {
        if (const auto* date = qobject_cast<const DateField*>(focused)) {
            if (date->value() == refusedText_) return true;
        } else if (const auto* edit = qobject_cast<const ExitLineEdit*>(focused)) {
            if (edit->value() == refusedText_) return true;
        }
    }
    // Cleared first so that an older refusal does not count: only one raised while releaseFocus
    // runs blocks the step. The exchange then hands it over and leaves false behind.
    refused_ = false;
    releaseFocus();
    return std::exchange(refused_, false);
}

template <class Wizard, class Field>
bool WizardWindow<Wizard, Field>::closeAsking() {
    // A hidden window has nothing to ask about and agrees to the close.
    if (!isVisible()) return true;
    // What is being typed reaches the request first.
    releaseFocus();
    // When the core keeps the wizard open, the refresh shows whatever the released field has just
    // changed.
    if (!wizard_.closeAsking()) {
        syncFromCore();
        return false;
    }
    done(QDialog::Rejected);
    return true;
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::done(int result) {
    // The core's wizard ends before the dialog does, so a close that goes through done() ends
    // both.
    wizard_.close();
    QDialog::done(result);
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    shownPage_ = wizard_.page();
    // Deferred to the event loop, because focusFirstField skips widgets that are not yet visible.
    // With this as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this] { focusFirstField(); });
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::keyPressEvent(QKeyEvent* event) {
    // Esc closes a cell editor (the editor takes it), never the wizard:
    // typed work is left only through "Fechar" and its question.
    if (event->key() == Qt::Key_Escape) {
        // Returning here keeps Esc from QDialog::keyPressEvent, which would reject the dialog.
        event->accept();
        return;
    }
    // Enter moves on to the next field, as Tab does (a focused button takes
    // Enter itself); from the page's last field it moves on to the next page.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* page = pages_->currentWidget();
        // The focus moves before the page test: landing outside the page, on a button for
        // instance, shows that its last field was passed. The return below also keeps Enter from
        // QDialog, which would press a default button.
        focusNextChild();
        QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && !page->isAncestorOf(focused) && SpeedButton2_->isEnabled() &&
            wizard_.page() != kLastWizardPage)
            onNext();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace revalor::app
