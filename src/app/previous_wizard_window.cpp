/*
 * Builds the screen of the previous calculation method: the two interest pages are laid out here
 * and the remaining ones come from buildLastPages. Controls are tied to fields of the wizard's
 * request, and those whose state can vary also get a getter that reads wizard_.controls(). Leaving
 * a date or rate reports its F value, while toggles with core rules call a setter of the wizard.
 * The window itself holds no interest rules; it only routes events and states.
 */
#include "app/previous_wizard_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

#include "app/wizard_widgets/wizard_fields.h"
#include "app/wizard_window_impl.h"

namespace revalor::app {

namespace {

using F = PreviousWizardField;

}  // namespace

// The header declares this instantiation extern, so other sources including it rely on this line
// for the template's code. The member bodies come from wizard_window_impl.h, which therefore has
// to be included above. Without this line the program would not link.
template class WizardWindow<PreviousMethodWizard, PreviousWizardField>;

PreviousWizardWindow::PreviousWizardWindow(QWidget* parent, PreviousMethodWizard& wizard,
                                           std::function<const std::vector<std::string>&()> catalogue)
    : WizardWindow(parent,
                   {QStringLiteral("Form2"), QStringLiteral("Torvane Revalor — Sistemática anterior (versão 2.0)"),
                    QStringLiteral("Aplicar Juros Moratórios (ou Selic)")},
                   wizard, wizard.fields(), std::move(catalogue)) {
    // syncFromCore comes after the three builders because the widgets and their bindings must
    // exist before values and states can be brought over from the wizard.
    buildMoratoryPage();
    buildCompensatoryPage();
    buildLastPages();
    syncFromCore();
}

// Fills columns 1 to 3 only: column 0 is kept for the period's label and row 0 for the headings,
// so the callers pass row 1 or 2. It places the widgets and nothing more; binding their states is
// left to the caller.
void PreviousWizardWindow::addPeriodRow(QGridLayout* layout, int row, QWidget* initial, QWidget* final,
                                        QWidget* rate) {
    layout->addWidget(initial, row, 1);
    layout->addWidget(final, row, 2);
    layout->addWidget(rate, row, 3);
}

void PreviousWizardWindow::buildMoratoryPage() {
    PreviousMethodRequest& q = wizard_.fields();
    QBoxLayout* page = addPage("Tab02Juros", QStringLiteral("Juros Moratórios"));
    // Turns a pointer to a member of PreviousWizardControls into a getter. The getter calls
    // controls() each time it runs, so it gives the state of that moment and not the one at build
    // time: state(&C::Edit2) yields the current controls().Edit2.
    auto state = [this](ControlState PreviousWizardControls::*member) {
        return [this, member] { return wizard_.controls().*member; };
    };
    using C = PreviousWizardControls;

    auto* options = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    bindState(bindCheck(left, "Cprorata", QStringLiteral("Juros Pró-rata"), q.Cprorata), state(&C::Cprorata));
    bindState(bindCheck(left, "CJurosVencimento", QStringLiteral("Juros a partir do vencimento (após um mês)"),
                        q.CJurosVencimento),
              state(&C::CJurosVencimento));
    // This box passes its new value to setCPeriodo, so the core's rule for the toggle runs; the
    // boxes bound with plain bindCheck have no such action.
    bindState(bindCheckAction(left, "CPeriodo", QStringLiteral("Aplicar 0,5% até 01/2003 e 1% após"), q.CPeriodo,
                              [this](bool checked) { wizard_.setCPeriodo(checked); }),
              state(&C::CPeriodo));
    bindCheck(left, "Cdataunicajur", QStringLiteral("Data Inicial como data única p/ contagem de juros"),
              q.Cdataunicajur);
    options->addLayout(left);
    auto* kind = new QGroupBox(QStringLiteral("Tipo de juros "), this);
    kind->setObjectName(QStringLiteral("GroupBox9"));
    auto* kindLayout = new QVBoxLayout(kind);
    // The two buttons are the two values of one choice, so both call the same setter: false for
    // simple interest, true for compound.
    bindState(bindRadio(kindLayout, "jurossimples", QStringLiteral("Juros Simples"), q.jurossimples,
                        [this] { wizard_.setJuroscompostos(false); }),
              state(&C::jurossimples));
    bindState(bindRadio(kindLayout, "juroscompostos", QStringLiteral("Juros Compostos"), q.juroscompostos,
                        [this] { wizard_.setJuroscompostos(true); }),
              state(&C::juroscompostos));
    options->addWidget(kind);
    options->addStretch(1);
    page->addLayout(options);

    auto* periods = new QGroupBox(QStringLiteral("Períodos "), this);
    periods->setObjectName(QStringLiteral("GroupBox10"));
    // Row 0 holds the headings and rows 1 and 2 the periods. Column 0 has the labels, columns 1 to
    // 3 the fields and column 4 the working copies of the rates.
    auto* grid = new QGridLayout(periods);
    grid->addWidget(label("Label12", QStringLiteral("Data Inicial")), 0, 1);
    grid->addWidget(label("Label13", QStringLiteral("Data Final")), 0, 2);
    grid->addWidget(label("Label14", QStringLiteral("Percentual%")), 0, 3);
    grid->addWidget(label("Label15", QStringLiteral("1º período")), 1, 0);
    grid->addWidget(label("Label16", QStringLiteral("2º período")), 2, 0);
    // The F value tells leave which field the user has just left. It must name the same field as
    // the binding beside it, or leaving this date would be reported as leaving another.
    DateField* Dateini1 = bindDate("Dateini1", q.Dateini1, [this] { leave(F::Dateini1); });
    DateField* Datefinal1 = bindDate("Datefinal1", q.Datefinal1, [this] { leave(F::Datefinal1); });
    ExitLineEdit* Edit1 = bindText("Edit1", q.Edit1, [this] { leave(F::Edit1); });
    addPeriodRow(grid, 1, Dateini1, Datefinal1, Edit1);
    DateField* Dateini2 = bindDate("Dateini2", q.Dateini2, [this] { leave(F::Dateini2); });
    DateField* Datefinal2 = bindDate("Datefinal2", q.Datefinal2, [this] { leave(F::Datefinal2); });
    ExitLineEdit* Edit2 = bindText("Edit2", q.Edit2, [this] { leave(F::Edit2); });
    addPeriodRow(grid, 2, Dateini2, Datefinal2, Edit2);
    // States are bound one by one, so a single field of a period can differ from its neighbours.
    // Edit1 is the one field of the two rows without a state getter.
    bindState(Dateini1, state(&C::Dateini1));
    bindState(Datefinal1, state(&C::Datefinal1));
    bindState(Dateini2, state(&C::Dateini2));
    bindState(Datefinal2, state(&C::Datefinal2));
    bindState(Edit2, state(&C::Edit2));
    // The hidden working copies of the two rates.
    ExitLineEdit* juros1 = bindText("juros1", q.juros1, [this] { leave(F::juros1); });
    ExitLineEdit* juros2 = bindText("juros2", q.juros2, [this] { leave(F::juros2); });
    // Column 4 lies just past the columns that addPeriodRow fills, so each working copy stands in
    // the row of its own rate.
    grid->addWidget(juros1, 1, 4);
    grid->addWidget(juros2, 2, 4);
    bindState(juros1, state(&C::juros1));
    bindState(juros2, state(&C::juros2));
    // Column 5 is empty and takes the spare width, which keeps the dates and rates together at the
    // left.
    grid->setColumnStretch(5, 1);
    page->addWidget(periods);

    auto* selic = new QGroupBox(QStringLiteral("Juros Selic "), this);
    selic->setObjectName(QStringLiteral("GroupBox11"));
    auto* selicLayout = new QVBoxLayout(selic);
    // The toggle goes to the core through setCAplcajursatual. The states of the two dates below
    // are read back from the wizard's controls, so this window does not decide them itself.
    bindCheckAction(selicLayout, "CAplcajursatual", QStringLiteral("Aplicar juros Selic não capitalizada (somada)"),
                    q.CAplcajursatual, [this](bool checked) { wizard_.setCAplcajursatual(checked); });
    auto* selicDates = new QGridLayout;
    DateField* Mselicini = bindDate("Mselicini", q.Mselicini, [this] { leave(F::Mselicini); });
    DateField* Mselicfim = bindDate("Mselicfim", q.Mselicfim, [this] { leave(F::Mselicfim); });
    addRow(selicDates, 0, label("Label17", QStringLiteral("Data Inicial")), Mselicini);
    addRow(selicDates, 1, label("Label18", QStringLiteral("Data Final")), Mselicfim);
    selicDates->setColumnStretch(2, 1);
    selicLayout->addLayout(selicDates);
    bindState(Mselicini, state(&C::Mselicini));
    bindState(Mselicfim, state(&C::Mselicfim));
    page->addWidget(selic);

    // "Tipo de Cálculo ": every rate is monthly; the group stays hidden.
    auto* type = new QGroupBox(QStringLiteral("Tipo de Cálculo "), this);
    type->setObjectName(QStringLiteral("RadioGroup1"));
    auto* typeLayout = new QVBoxLayout(type);
    // Makes the handler for one button. It writes all three flags, so exactly one ends up true:
    // choose(2) gives false, true, false. The handler refers to the request itself and not to the
    // local name q, so it remains usable after this method returns, but the request must keep its
    // address as long as the buttons can fire.
    auto choose = [&q](int which) {
        return [&q, which] {
            q.RadioButton1 = which == 1;
            q.RadioButton2 = which == 2;
            q.RadioButton3 = which == 3;
        };
    };
    bindRadio(typeLayout, "RadioButton1", QStringLiteral("Mensal"), q.RadioButton1, choose(1));
    bindRadio(typeLayout, "RadioButton2", QStringLiteral("Semestral"), q.RadioButton2, choose(2));
    bindRadio(typeLayout, "RadioButton3", QStringLiteral("Anual"), q.RadioButton3, choose(3));
    type->setVisible(false);
    page->addWidget(type);
    page->addStretch(1);
}

// Follows the pattern of the moratory page with fewer dependencies: only the three fields of the
// second period get a state getter, and there is neither a Selic group nor a working copy of the
// rates.
void PreviousWizardWindow::buildCompensatoryPage() {
    PreviousMethodRequest& q = wizard_.fields();
    QBoxLayout* page = addPage("Tab022Juros", QStringLiteral("Juros Compensatórios"));
    auto state = [this](ControlState PreviousWizardControls::*member) {
        return [this, member] { return wizard_.controls().*member; };
    };
    using C = PreviousWizardControls;

    auto* options = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    bindCheck(left, "Cproratacomp", QStringLiteral("Juros Pró-rata"), q.Cproratacomp);
    bindCheck(left, "CJurosVencimentocomp", QStringLiteral("Juros a partir do vencimento (30 dias)"),
              q.CJurosVencimentocomp);
    // As with CPeriodo, the new value goes through the wizard, here to the setter for compensatory
    // interest. The two pages have separate fields and setters, so a change to one rule does not
    // carry over to the other.
    bindCheckAction(left, "CPeriodocomp", QStringLiteral("Aplicar 0,5% até 01/2003 e 1% após"), q.CPeriodocomp,
                    [this](bool checked) { wizard_.setCPeriodocomp(checked); });
    QCheckBox* updated = bindCheck(left, "CAplcajursatualcomp", QStringLiteral("Aplicar juros sobre o valor atualizado"),
                                   q.CAplcajursatualcomp);
    // The box is bound to its field like the others but kept out of sight, so the user cannot
    // change CAplcajursatualcomp on this page.
    updated->setVisible(false);
    options->addLayout(left);
    auto* kind = new QGroupBox(QStringLiteral("Tipo de juros "), this);
    kind->setObjectName(QStringLiteral("GroupBox12"));
    auto* kindLayout = new QVBoxLayout(kind);
    // One setter serves both buttons, with false for simple and true for compound.
    bindRadio(kindLayout, "jurossimplescomp", QStringLiteral("Juros Simples"), q.jurossimplescomp,
              [this] { wizard_.setJuroscompostoscomp(false); });
    bindRadio(kindLayout, "Juroscompostoscomp", QStringLiteral("Juros Compostos"), q.Juroscompostoscomp,
              [this] { wizard_.setJuroscompostoscomp(true); });
    options->addWidget(kind);
    options->addStretch(1);
    page->addLayout(options);

    auto* periods = new QGroupBox(QStringLiteral("Períodos "), this);
    periods->setObjectName(QStringLiteral("GroupBox13"));
    auto* grid = new QGridLayout(periods);
    grid->addWidget(label("Label19", QStringLiteral("Data Inicial")), 0, 1);
    grid->addWidget(label("Label20", QStringLiteral("Data Final")), 0, 2);
    grid->addWidget(label("Label21", QStringLiteral("Juros%")), 0, 3);
    grid->addWidget(label("Label22", QStringLiteral("1º período")), 1, 0);
    grid->addWidget(label("Label23", QStringLiteral("2º período")), 2, 0);
    DateField* Dateini1comp = bindDate("Dateini1comp", q.Dateini1comp, [this] { leave(F::Dateini1comp); });
    // Among the dates of the two interest pages, this is the only one with a delete action. It
    // runs Dateini1compDelete through act, apart from the leave call that the same field makes on
    // exit.
    Dateini1comp->setDeleteAction([this] { act([this] { wizard_.Dateini1compDelete(); }); });
    DateField* Datefinal1comp = bindDate("Datefinal1comp", q.Datefinal1comp, [this] { leave(F::Datefinal1comp); });
    ExitLineEdit* Juros1comp = bindText("Juros1comp", q.Juros1comp, [this] { leave(F::Juros1comp); });
    addPeriodRow(grid, 1, Dateini1comp, Datefinal1comp, Juros1comp);
    DateField* Dateini2comp = bindDate("Dateini2comp", q.Dateini2comp, [this] { leave(F::Dateini2comp); });
    DateField* Datefinal2comp = bindDate("Datefinal2comp", q.Datefinal2comp, [this] { leave(F::Datefinal2comp); });
    ExitLineEdit* Juros2comp = bindText("Juros2comp", q.Juros2comp, [this] { leave(F::Juros2comp); });
    addPeriodRow(grid, 2, Dateini2comp, Datefinal2comp, Juros2comp);
    // The second period can change state as a whole, so its dates and rate are each bound; the
    // first period's fields have no getter.
    bindState(Dateini2comp, state(&C::Dateini2comp));
    bindState(Datefinal2comp, state(&C::Datefinal2comp));
    bindState(Juros2comp, state(&C::Juros2comp));
    // Without working copies in column 4, that column is free to take the spare width here.
    grid->setColumnStretch(4, 1);
    page->addWidget(periods);
    page->addStretch(1);
}

}  // namespace revalor::app
