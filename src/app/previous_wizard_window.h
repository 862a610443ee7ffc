#pragma once
// The previous method's wizard screen (`TForm2`, "Sistemática anterior
// (versão 2.0)"): seven pages over a PreviousMethodWizard. Pages 1 and 2
// hold up to two interest periods each, simple or compound interest and,
// for moratory interest, the Selic interval; their check boxes run the
// core's toggle rules. The other pages are the shared ones.
#include "app/wizard_window.h"
#include "core/previous/wizard.h"

class QGridLayout;

namespace revalor::app {

extern template class WizardWindow<PreviousMethodWizard, PreviousWizardField>;

class PreviousWizardWindow final : public WizardWindow<PreviousMethodWizard, PreviousWizardField> {
public:
    // `catalogue` gives the table names offered by `Cindices`.
    PreviousWizardWindow(QWidget* parent, PreviousMethodWizard& wizard,
                         std::function<const std::vector<std::string>&()> catalogue);

private:
    void buildMoratoryPage();
    void buildCompensatoryPage();
    // A period row: initial date, final date and rate, each with its state.
    void addPeriodRow(QGridLayout* layout, int row, QWidget* initial, QWidget* final, QWidget* rate);
};

}  // namespace revalor::app
