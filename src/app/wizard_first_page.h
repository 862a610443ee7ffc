/*
 * Builds the first page of a wizard window and ties its controls to the request behind `q_`. The
 * user's choice of index is written to the request and passed to the wizard within `act`; the
 * other way, the functions given to addSyncer bring the list and the date caption in line with the
 * request and the wizard. It is a template member, so its body stands in a header where each
 * window type can instantiate it.
 */
#pragma once
// The first page of a wizard window: the table, the date to update to,
// the options and the subjects to apply.
#include "app/wizard_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/wizard_widgets/wizard_fields.h"

namespace revalor::app {

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::buildFirstPage(const QString& moratoryCaption) {
    // The functions below capture this reference and run long after the method has returned. That
    // holds because they refer to the request itself, not to the local name, so the request must
    // live as long as the controls.
    CalculationRequestCommon& q = q_;
    QBoxLayout* page = addPage("Tab01", QStringLiteral("Escolha o índice"));

    auto* table = new QGridLayout;
    auto* Cindices = new QComboBox(this);
    Cindices->setObjectName(QStringLiteral("Cindices"));
    Cindices->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Cindices->setMinimumContentsLength(30);
    // textActivated answers to the user alone. The syncer below also changes the selection, and a
    // signal that reported this too would run CindicesClick during a refresh.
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
        // A chosen index that the catalogue lacks is added at the end, so it can still be shown:
        // entries A and B with C chosen give A, B, C.
        if (!chosen.isEmpty() && !entries.contains(chosen)) entries << chosen;
        QStringList shown;
        for (int i = 0; i < Cindices->count(); ++i) shown << Cindices->itemText(i);
        // Refilled only when the entries differ. Refilling moves the selection to the first entry,
        // so the chosen one is set again afterwards; with nothing chosen, findText finds no entry
        // and gives -1, which clears the selection.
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
    // The three options also get a state, asked of the wizard's controls each time the function
    // runs rather than fixed here. The subjects in the second box have no such binding.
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

}  // namespace revalor::app
