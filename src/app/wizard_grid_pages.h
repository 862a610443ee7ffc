/*
 * Builds two grid pages and ties each grid to the wizard through a set of callbacks, so the grid
 * widget needs no knowledge of the wizard. A page builder passes addGrid a layout, a panel
 * description, the callbacks and the row buttons; addGrid stores the new grid in the member passed
 * by reference and hands back the button row for the page to extend. A row button runs its command
 * through act() and then moves the grid's cursor to where the wizard's cursor stands. The series
 * generator alternates between its dialog and the wizard until a series is taken or the user
 * cancels.
 */
#pragma once
// The grid pages of a wizard window: the installments (with their row
// buttons and the series generator) and the court costs.
#include "app/wizard_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "app/wizard_widgets/installments_dialog.h"

namespace revalor::app {

template <class Wizard, class Field>
WizardGridActions WizardWindow<Wizard, Field>::valoresActions() {
    // The entries are positional, so their order must follow WizardGridActions. The explicit
    // TextGrid& return type matters: without it the lambda would return a copy, and edits made
    // through it would not reach q_.
    return {[this]() -> TextGrid& { return q_.SValores; },
            [this](int column, int row) { return wizard_.selectValoresCell(column, row); },
            [this](int column, int row) { wizard_.clickValoresCell(column, row); },
            [this] { wizard_.tabInValores(); },
            [this] { return wizard_.leaveValores(); },
            [this](const std::string& text) { wizard_.grids().pasteIntoValores(text); },
            [this](int column) { wizard_.grids().toggleValoresMarkColumn(column); },
            [this](int column, int row, const std::string& text) { wizard_.grids().typeIntoValores(column, row, text); }};
}

template <class Wizard, class Field>
WizardGridActions WizardWindow<Wizard, Field>::custasActions() {
    // Clicks on cells and headers do nothing here. The last entry is left empty, which makes
    // WizardGrid::onItemChanged write typed text straight into the text grid with setCell.
    return {[this]() -> TextGrid& { return q_.SCustas; },
            [this](int column, int row) { return wizard_.selectCustasCell(column, row); },
            [](int, int) {},
            [this] { wizard_.tabInCustas(); },
            [this] { return wizard_.leaveCustas(); },
            [this](const std::string& text) { wizard_.grids().pasteIntoCustas(text); },
            [](int) {},
            {}};
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::generateInstallments() {
    // One dialog object serves the whole loop, which is why the fields still hold their texts when
    // exec() runs again.
    InstallmentsDialog dialog(this);
    // A field that does not read is shown and the dialog comes back with
    // what was typed.
    while (dialog.exec() == QDialog::Accepted) {
        // Reset for each attempt: it turns true only if the callback below runs to its assignment
        // and the wizard took the series.
        bool generated = false;
        act([&] { generated = wizard_.grids().generateValores(dialog.series()); });
        if (generated) return;
    }
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::addGridButton(QBoxLayout* row, const GridButton& spec, WizardGrid* grid,
                                                const std::function<GridCursor()>& cursor) {
    auto* button = new QPushButton(spec.caption, this);
    button->setObjectName(QLatin1String(spec.name));
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    row->addWidget(button);
    // The command and the cursor function are captured by value because spec lives in an
    // initializer list that is gone once the page is built.
    connect(button, &QPushButton::clicked, this, [this, command = spec.command, grid, cursor] {
        act(command);
        // Read after the command, since inserting or deleting a row can move the wizard's cursor.
        // showCursor does not report the move back as a selection.
        const GridCursor shown = cursor();
        grid->showCursor(shown.column, shown.row);
    });
}

template <class Wizard, class Field>
QHBoxLayout* WizardWindow<Wizard, Field>::addGrid(QBoxLayout* layout, const GridPanel& spec, WizardGrid*& grid,
                                                  WizardGridActions actions, std::function<GridCursor()> cursor,
                                                  std::initializer_list<GridButton> buttons) {
    layout->addWidget(label(spec.captionName, spec.caption));
    // Must be assigned before the buttons are added, because each button's handler captures the
    // pointer's value at that moment.
    grid = new WizardGrid(spec.shape, this);
    grid->setObjectName(QLatin1String(spec.gridName));
    grid->setActions(std::move(actions));
    grid->setDialogs(dialogs_);
    grids_.push_back(grid);
    layout->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    for (const GridButton& button : buttons) addGridButton(row, button, grid, cursor);
    return row;
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::buildValoresPage() {
    QHBoxLayout* valueButtons =
        addGrid(installmentsArea(addPage("Tab03alores", QStringLiteral("Planilha Valores"))),
                {"Label4", QStringLiteral("Digite os Valores para atualização:"), kInstallmentsGrid, "SValores"},
                SValores_, valoresActions(), [this] { return wizard_.valoresCursor(); },
                {{"Button1", QStringLiteral("&Inserir Linha"), [this] { wizard_.insertValoresRow(); }},
                 {"Button3", QStringLiteral("&Excluir Linha"), [this] { wizard_.deleteValoresRow(); }},
                 {"Button6", QStringLiteral("&Repetir"), [this] { wizard_.repeatValoresRow(); }}});
    auto* generate = new QPushButton(QStringLiteral("&Gerar parcelas…"), this);
    generate->setObjectName(QStringLiteral("GerarParcelas"));
    generate->setAutoDefault(false);
    generate->setToolTip(QStringLiteral("Acrescentar uma série de parcelas mensais"));
    // Connected directly rather than through addGridButton, as generateInstallments calls act()
    // itself once per attempt.
    connect(generate, &QPushButton::clicked, this, &WizardWindow<Wizard, Field>::generateInstallments);
    valueButtons->addWidget(generate);
    valueButtons->addStretch(1);
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::buildCostsPage() {
    QHBoxLayout* costButtons =
        addGrid(addPage("Tab07custas", QStringLiteral("Custas")),
                {"Label5", QStringLiteral("Digite os Valores das Custas  para atualização: "), kCostsGrid, "SCustas"},
                SCustas_, custasActions(), [this] { return wizard_.custasCursor(); },
                {{"Button4", QStringLiteral("&Inserir Linha"), [this] { wizard_.insertCustasRow(); }},
                 {"Button5", QStringLiteral("&Excluir Linha"), [this] { wizard_.deleteCustasRow(); }}});
    costButtons->addStretch(1);
}

}  // namespace revalor::app
