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
void WizardWindow<Wizard, Field>::addGridButton(QBoxLayout* row, const GridButton& spec) {
    auto* button = new QPushButton(spec.caption, this);
    button->setObjectName(QLatin1String(spec.name));
    button->setAutoDefault(false);
    row->addWidget(button);
    const GridCommand command = spec.command;
    connect(button, &QPushButton::clicked, this, [this, command] {
        act([&] { gridCommand(command); });
        const bool valores = command == GridCommand::InsertValores || command == GridCommand::DeleteValores ||
                             command == GridCommand::RepeatValores;
        const GridCursor cursor = valores ? wizard_.valoresCursor() : wizard_.custasCursor();
        (valores ? SValores_ : SCustas_)->showCursor(cursor.column, cursor.row);
    });
}

template <class Wizard, class Field>
QHBoxLayout* WizardWindow<Wizard, Field>::addGridPage(const GridPage& spec, WizardGrid*& grid,
                                                      WizardGridActions actions,
                                                      std::initializer_list<GridButton> buttons) {
    QBoxLayout* layout = addPage(spec.page, spec.title);
    layout->addWidget(label(spec.captionName, spec.caption));
    grid = new WizardGrid(spec.shape, this);
    grid->setObjectName(QLatin1String(spec.gridName));
    grid->setActions(std::move(actions));
    layout->addWidget(grid, 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    for (const GridButton& button : buttons) addGridButton(row, button);
    return row;
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::buildValoresPage() {
    QHBoxLayout* valueButtons =
        addGridPage({"Tab03alores", QStringLiteral("Planilha Valores"), "Label4",
                     QStringLiteral("Digite os Valores para atualização:"), kInstallmentsGrid, "SValores"},
                    SValores_, valoresActions(),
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
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::buildCostsPage() {
    QHBoxLayout* costButtons =
        addGridPage({"Tab07custas", QStringLiteral("Custas"), "Label5",
                     QStringLiteral("Digite os Valores das Custas  para atualização: "), kCostsGrid, "SCustas"},
                    SCustas_, custasActions(),
                    {{"Button4", QStringLiteral("Inserir Linha"), GridCommand::InsertCustas},
                     {"Button5", QStringLiteral("Excluir Linha"), GridCommand::DeleteCustas}});
    costButtons->addStretch(1);
}

}  // namespace revalor::app
