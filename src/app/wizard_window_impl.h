#pragma once
// The member functions of WizardWindow, instantiated once per method in
// that method's window file.
#include "app/wizard_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "app/qt_text.h"
#include "app/wizard_widgets/installments_dialog.h"
#include "app/wizard_widgets/wizard_fields.h"
#include "core/wizard/finish_checks.h"
#include "core/wizard/page_flow.h"

namespace revalor::app {

namespace wizard_window_detail {

// The memo's lines as the request keeps them.
inline std::vector<std::string> memoLines(const QPlainTextEdit* memo) {
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(toUtf8(line));
    return lines;
}

inline QString memoText(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << toQString(line);
    return list.join(QLatin1Char('\n'));
}

}  // namespace wizard_window_detail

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
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 40);
        return button;
    };
    SpeedButton1_ = makeButton("SpeedButton1", QStringLiteral("Anterior"), QStringLiteral("Página anterior (Alt+←)"));
    SpeedButton2_ = makeButton("SpeedButton2", QStringLiteral("Próximo"), QStringLiteral("Próxima página (Alt+→)"));
    SpeedButton3_ = makeButton("SpeedButton3", QStringLiteral("Finalizar"), QStringLiteral("Gerar o relatório"));
    SpeedButton4_ = makeButton("SpeedButton4", QStringLiteral("Fechar"), QStringLiteral("Fechar sem calcular"));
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
    auto* next = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(next, &QShortcut::activated, this, &WizardWindow::onNext);
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, &WizardWindow::onBack);

    resize(820, 600);
    buildFirstPage(captions.moratory);
}

// ---------------------------------------------------------------------------
// Showing the core's state

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::syncFromCore() {
    syncing_ = true;
    for (const auto& syncer : syncers_) syncer();
    SValores_->refresh();
    SCustas_->refresh();
    const int page = wizard_.page();
    pages_->setCurrentIndex(page);
    SpeedButton1_->setEnabled(page != 0);
    SpeedButton3_->setEnabled(wizard_.finishEnabled());
    LPasso_->setText(stepText());
    syncing_ = false;
    if (page != shownPage_) {
        shownPage_ = page;
        if (isVisible()) focusFirstField();
    }
}

template <class Wizard, class Field>
QString WizardWindow<Wizard, Field>::stepText() const {
    const int page = pages_->currentIndex();
    const WizardStep step = stepOf(page, subjectsOf(q_));
    const QString title = page >= 0 && page < static_cast<int>(pageTitles_.size()) ? pageTitles_[page].trimmed()
                                                                                   : QString();
    return QStringLiteral("Passo %1 de %2 — %3").arg(step.step).arg(step.count).arg(title);
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::setDialogs(UserDialogs* dialogs) {
    dialogs_ = dialogs;
    SValores_->setDialogs(dialogs);
    SCustas_->setDialogs(dialogs);
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::focusFirstField() {
    QWidget* page = pages_->currentWidget();
    QWidget* widget = page;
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
    if (focused == nullptr || !isAncestorOf(focused)) return;
    for (WizardGrid* grid : {SValores_, SCustas_}) {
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
    if (stepRefused()) return;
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
    if (focused != nullptr && focused == refusedField_) {
        const auto* date = qobject_cast<const DateField*>(focused);
        if (date != nullptr && date->value() == refusedText_) return true;
    }
    refused_ = false;
    releaseFocus();
    return std::exchange(refused_, false);
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::done(int result) {
    wizard_.close();
    QDialog::done(result);
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    shownPage_ = wizard_.page();
    QTimer::singleShot(0, this, [this] { focusFirstField(); });
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::keyPressEvent(QKeyEvent* event) {
    // Enter moves on to the next field, as Tab does (a focused button takes
    // Enter itself); from the page's last field it moves on to the next page.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* page = pages_->currentWidget();
        focusNextChild();
        QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && !page->isAncestorOf(focused) && SpeedButton2_->isEnabled() &&
            wizard_.page() != kLastWizardPage)
            onNext();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Building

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
    if (name != nullptr) result->setObjectName(QLatin1String(name));
    return result;
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::addRow(QGridLayout* layout, int row, QLabel* caption, QWidget* field,
                                         int columns) {
    caption->setBuddy(field);
    layout->addWidget(caption, row, 0);
    layout->addWidget(field, row, 1, 1, columns);
}

template <class Wizard, class Field>
QCheckBox* WizardWindow<Wizard, Field>::bindCheck(QBoxLayout* layout, const char* name, const QString& caption, bool& field,
                                       std::function<void()> after) {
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
    if (layout != nullptr) layout->addWidget(box);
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
    connect(radio, &QRadioButton::clicked, this, [this, action] { act(action); });
    addSyncer([radio, &field] { radio->setChecked(field); });
    return radio;
}

template <class Wizard, class Field>
template <class Edit>
Edit* WizardWindow<Wizard, Field>::bindLine(Edit* edit, const char* name, std::string& field, const QString& widest) {
    edit->setObjectName(QLatin1String(name));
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
        // A typed date that does not exist is refused where it was typed.
        const std::string error = typedDateError(field);
        if (!error.empty() && dialogs_ != nullptr) {
            refused_ = true;
            refusedField_ = date;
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
        if (leave) act(leave);
    });
    return edit;
}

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
    chooser->setInsertPolicy(QComboBox::NoInsert);
    chooser->setMaxVisibleItems(26);
    int widest = 0;
    for (std::string_view mode : names) {
        const QString caption = toQString(std::string(mode));
        chooser->addItem(caption);
        chooser->setItemData(chooser->count() - 1, caption, Qt::ToolTipRole);
        widest = std::max(widest, chooser->fontMetrics().horizontalAdvance(caption));
    }
    chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser->setMinimumContentsLength(48);
    chooser->setSizePolicy(QSizePolicy::Expanding, chooser->sizePolicy().verticalPolicy());
    // The list shows every caption whole, wider than the field if need be.
    chooser->view()->setTextElideMode(Qt::ElideNone);
    chooser->view()->setMinimumWidth(widest + 4 * chooser->view()->frameWidth() +
                                     chooser->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                     chooser->fontMetrics().averageCharWidth() * 2);
    // The caption from its start, and whole in the tooltip, however narrow
    // the field.
    connect(chooser, &QComboBox::currentIndexChanged, chooser, [chooser] { chooser->lineEdit()->setCursorPosition(0); });
    connect(chooser->lineEdit(), &QLineEdit::textChanged, chooser,
            [chooser](const QString& text) { chooser->setToolTip(text); });
    chooser->setToolTip(chooser->currentText());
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
        if (chooser->currentText() == text) return;
        const int index = chooser->findText(text);
        if (index >= 0)
            chooser->setCurrentIndex(index);
        else
            chooser->setEditText(text);
        chooser->lineEdit()->setCursorPosition(0);
    });
    return chooser;
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::bindState(QWidget* widget, std::function<ControlState()> state) {
    addSyncer([widget, state] {
        const ControlState s = state();
        widget->setEnabled(s.enabled);
        widget->setVisible(s.visible);
    });
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::buildFirstPage(const QString& moratoryCaption) {
    CalculationRequestCommon& q = q_;
    QBoxLayout* page = addPage("Tab01", QStringLiteral("Escolha o índice"));

    auto* table = new QGridLayout;
    auto* Cindices = new QComboBox(this);
    Cindices->setObjectName(QStringLiteral("Cindices"));
    Cindices->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Cindices->setMinimumContentsLength(30);
    connect(Cindices, &QComboBox::textActivated, this, [this, &q](const QString& text) {
        act([&] {
            q.Cindices = toUtf8(text);
            wizard_.CindicesClick();
        });
    });
    addSyncer([this, Cindices, &q] {
        QStringList entries;
        for (const std::string& entry : catalogue_()) entries << toQString(entry);
        const QString chosen = toQString(q.Cindices);
        if (!chosen.isEmpty() && !entries.contains(chosen)) entries << chosen;
        QStringList shown;
        for (int i = 0; i < Cindices->count(); ++i) shown << Cindices->itemText(i);
        if (shown != entries) {
            Cindices->clear();
            Cindices->addItems(entries);
        }
        Cindices->setCurrentIndex(Cindices->findText(chosen));
    });
    addRow(table, 0, label("Label1", QStringLiteral("Escolha o índice: ")), Cindices);
    QLabel* Latualizadoate = label("Latualizadoate", QString());
    addSyncer([this, Latualizadoate] { Latualizadoate->setText(toQString(wizard_.Latualizadoate())); });
    table->addWidget(Latualizadoate, 1, 1);
    DateField* Datafinal = bindDate("Datafinal", q.Datafinal, [this] { leave(Field::Datafinal); });
    addRow(table, 2, label("Label3", QStringLiteral("Atualizar até: ")), Datafinal);
    table->setColumnStretch(2, 1);
    page->addLayout(table);

    auto* columns = new QHBoxLayout;
    auto* options = new QGroupBox(QStringLiteral("Opções "), this);
    options->setObjectName(QStringLiteral("GroupBox1"));
    auto* optionsLayout = new QVBoxLayout(options);
    bindState(bindCheck(optionsLayout, "Cmesames", QStringLiteral("Demonstração mês a mês "), q.Cmesames),
              [this] { return wizard_.controls().Cmesames; });
    bindState(bindCheck(optionsLayout, "CIndiceN", QStringLiteral("Não aplicar índices negativos"), q.CIndiceN),
              [this] { return wizard_.controls().CIndiceN; });
    bindState(bindCheck(optionsLayout, "Ccalprorata", QStringLiteral("Pró-rata tempore"), q.Ccalprorata),
              [this] { return wizard_.controls().Ccalprorata; });
    optionsLayout->addStretch(1);

    auto* subjects = new QGroupBox(QStringLiteral("Aplicar "), this);
    subjects->setObjectName(QStringLiteral("GroupBox2"));
    auto* subjectsLayout = new QVBoxLayout(subjects);
    bindCheck(subjectsLayout, "CAplicajur", moratoryCaption, q.CAplicajur);
    bindCheck(subjectsLayout, "CAplicajurcomp", QStringLiteral("Aplicar Juros Compensatórios"), q.CAplicajurcomp);
    bindCheck(subjectsLayout, "Chonrarios", QStringLiteral("Aplicar Honorários"), q.Chonrarios);
    bindCheck(subjectsLayout, "Cmultas", QStringLiteral("Aplicar Multas"), q.Cmultas);
    bindCheck(subjectsLayout, "Cmulta475", QStringLiteral("Multa do Art. 475J do CPC (10%)"), q.Cmulta475);
    bindCheck(subjectsLayout, "CCustas", QStringLiteral("Custas"), q.CCustas);
    subjectsLayout->addStretch(1);
    columns->addWidget(options);
    columns->addWidget(subjects);
    page->addLayout(columns);
    page->addStretch(1);
}

template <class Wizard, class Field>
WizardGridActions WizardWindow<Wizard, Field>::valoresActions() {
    return {[this]() -> TextGrid& { return q_.SValores; },
            [this](int column, int row) { return wizard_.selectValoresCell(column, row); },
            [this](int column, int row) { wizard_.clickValoresCell(column, row); },
            [this] { wizard_.tabInValores(); },
            [this] { return wizard_.leaveValores(); },
            [this](const std::string& text) { wizard_.grids().pasteIntoValores(text); },
            [this](int column) { wizard_.grids().toggleValoresMarkColumn(column); }};
}

template <class Wizard, class Field>
WizardGridActions WizardWindow<Wizard, Field>::custasActions() {
    return {[this]() -> TextGrid& { return q_.SCustas; },
            [this](int column, int row) { return wizard_.selectCustasCell(column, row); },
            [](int, int) {},
            [this] { wizard_.tabInCustas(); },
            [this] { return wizard_.leaveCustas(); },
            [this](const std::string& text) { wizard_.grids().pasteIntoCustas(text); },
            [](int) {}};
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::gridCommand(GridCommand command) {
    switch (command) {
        case GridCommand::InsertValores: wizard_.insertValoresRow(); break;
        case GridCommand::DeleteValores: wizard_.deleteValoresRow(); break;
        case GridCommand::RepeatValores: wizard_.repeatValoresRow(); break;
        case GridCommand::InsertCustas: wizard_.insertCustasRow(); break;
        case GridCommand::DeleteCustas: wizard_.deleteCustasRow(); break;
    }
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::generateInstallments() {
    InstallmentsDialog dialog(this);
    // A field that does not read is shown and the dialog comes back with
    // what was typed.
    while (dialog.exec() == QDialog::Accepted) {
        bool generated = false;
        act([&] { generated = wizard_.grids().generateValores(dialog.series()); });
        if (generated) return;
    }
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::buildLastPages() {
    CalculationRequestCommon& q = q_;

    auto gridButton = [this](QBoxLayout* row, const char* name, const QString& caption, GridCommand command) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setAutoDefault(false);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, command] {
            act([&] { gridCommand(command); });
            const bool valores = command == GridCommand::InsertValores || command == GridCommand::DeleteValores ||
                                 command == GridCommand::RepeatValores;
            const GridCursor cursor = valores ? wizard_.valoresCursor() : wizard_.custasCursor();
            (valores ? SValores_ : SCustas_)->showCursor(cursor.column, cursor.row);
        });
    };

    // A page of one grid: its title, the caption above the grid, the grid and
    // below it the row of its buttons, which is returned.
    struct GridButton {
        const char* name;
        QString caption;
        GridCommand command;
    };
    auto gridPage = [this, &gridButton](const char* page, const QString& title, const char* captionName,
                                        const QString& caption, WizardGrid*& grid, const GridShape& shape,
                                        const char* gridName, WizardGridActions actions,
                                        std::initializer_list<GridButton> buttons) {
        QBoxLayout* layout = addPage(page, title);
        layout->addWidget(label(captionName, caption));
        grid = new WizardGrid(shape, this);
        grid->setObjectName(QLatin1String(gridName));
        grid->setActions(std::move(actions));
        layout->addWidget(grid, 1);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        for (const GridButton& button : buttons) gridButton(row, button.name, button.caption, button.command);
        return row;
    };

    // Page 3, the installments.
    QHBoxLayout* valueButtons = gridPage(
        "Tab03alores", QStringLiteral("Planilha Valores"), "Label4",
        QStringLiteral("Digite os Valores para atualização:"), SValores_, kInstallmentsGrid, "SValores",
        valoresActions(),
        {{"Button1", QStringLiteral("Inserir Linha"), GridCommand::InsertValores},
         {"Button3", QStringLiteral("Excluir Linha"), GridCommand::DeleteValores},
         {"Button6", QStringLiteral("Repetir"), GridCommand::RepeatValores}});
    auto* generate = new QPushButton(QStringLiteral("Gerar parcelas…"), this);
    generate->setObjectName(QStringLiteral("GerarParcelas"));
    generate->setAutoDefault(false);
    generate->setToolTip(QStringLiteral("Acrescentar uma série de parcelas mensais"));
    connect(generate, &QPushButton::clicked, this, &WizardWindow<Wizard, Field>::generateInstallments);
    valueButtons->addWidget(generate);
    valueButtons->addStretch(1);

    // Page 4, fees and fines.
    QBoxLayout* charges = addPage("Tab04honorarios", QStringLiteral("Honorários/Multas "));
    auto* GroupBox3 = new QGroupBox(QStringLiteral("Honorários "), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* feeLayout = new QVBoxLayout(GroupBox3);
    auto chooseFee = [&q](bool percentage) {
        return [&q, percentage] {
            q.Rhonoporcentagen = percentage;
            q.Rhonopredefinido = !percentage;
        };
    };
    bindRadio(feeLayout, "Rhonoporcentagen", QStringLiteral("Digitar como porcentagem sobre o cálculo"),
              q.Rhonoporcentagen, chooseFee(true));
    bindRadio(feeLayout, "Rhonopredefinido", QStringLiteral("Digitar um valor pré-definido"), q.Rhonopredefinido,
              chooseFee(false));
    auto* feeRow = new QGridLayout;
    addRow(feeRow, 0, label("Label2", QStringLiteral("Valor/porcentagem dos honorários %")),
           bindText("Ehonorarios", q.Ehonorarios, [this] { leave(Field::Ehonorarios); }));
    feeRow->setColumnStretch(2, 1);
    feeLayout->addLayout(feeRow);
    bindState(GroupBox3, [this] { return wizard_.controls().feeGroup; });
    charges->addWidget(GroupBox3);
    bindCheck(charges, "C475JSH", QStringLiteral("Aplicar honorários sobre o valor total do cálculo"), q.C475JSH);

    auto* GroupBox4 = new QGroupBox(QStringLiteral("Multas "), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto* fineLayout = new QVBoxLayout(GroupBox4);
    auto* fineRow = new QGridLayout;
    addRow(fineRow, 0, label("Lmulta", QStringLiteral("Porcentagem da multa")),
           bindText("Emulta", q.Emulta, [this] { leave(Field::Emulta); }));
    fineRow->setColumnStretch(2, 1);
    fineLayout->addLayout(fineRow);
    bindCheck(fineLayout, "Cmultassobrejuros", QStringLiteral("Calcular multa sobre juros"), q.Cmultassobrejuros);
    bindState(GroupBox4, [this] { return wizard_.controls().fineGroup; });
    charges->addWidget(GroupBox4);
    charges->addStretch(1);

    // Page 5, the court costs.
    QHBoxLayout* costButtons = gridPage(
        "Tab07custas", QStringLiteral("Custas"), "Label5",
        QStringLiteral("Digite os Valores das Custas  para atualização: "), SCustas_, kCostsGrid, "SCustas",
        custasActions(),
        {{"Button4", QStringLiteral("Inserir Linha"), GridCommand::InsertCustas},
         {"Button5", QStringLiteral("Excluir Linha"), GridCommand::DeleteCustas}});
    costButtons->addStretch(1);

    // Page 6, header, footer and notes.
    QBoxLayout* last = addPage("Tab05cabeca", QStringLiteral("Cabeçalho/Rodapé/Notas"));
    bindCheck(last, "CGrades", QStringLiteral("Exibir Grades da Tabela"), q.CGrades);
    auto memo = [&](const char* group, const char* name, const QString& caption, std::vector<std::string>& lines) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QLatin1String(group));
        auto* boxLayout = new QVBoxLayout(box);
        auto* edit = new QPlainTextEdit(box);
        edit->setObjectName(QLatin1String(name));
        edit->setTabChangesFocus(true);
        boxLayout->addWidget(edit);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, &lines] {
            if (!syncing_) lines = wizard_window_detail::memoLines(edit);
        });
        addSyncer([edit, &lines] {
            if (wizard_window_detail::memoLines(edit) != lines) edit->setPlainText(wizard_window_detail::memoText(lines));
        });
        last->addWidget(box, 1);
    };
    memo("GroupBox5", "Memo1", QStringLiteral("Cabeçalho "), q.Memo1);
    memo("GroupBox6", "Memo2", QStringLiteral("Rodapé "), q.Memo2);
    auto* saveRow = new QHBoxLayout;
    auto* Button2 = new QPushButton(QStringLiteral("Gravar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Guardar o cabeçalho e o rodapé para os próximos cálculos"));
    connect(Button2, &QPushButton::clicked, this, [this] { act([this] { wizard_.saveHeaderFooterFiles(); }); });
    saveRow->addWidget(Button2);
    saveRow->addStretch(1);
    last->addLayout(saveRow);

    // The buttons come after the page's fields.
    setTabOrder(Button2, SpeedButton1_);
    setTabOrder(SpeedButton1_, SpeedButton2_);
    setTabOrder(SpeedButton2_, SpeedButton3_);
    setTabOrder(SpeedButton3_, SpeedButton4_);
}

}  // namespace revalor::app
