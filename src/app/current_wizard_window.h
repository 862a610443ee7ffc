#pragma once
// The current method's wizard screen (`TForm2x`, "Sistemática atual (versão
// 3.0)"): seven pages over a CurrentMethodWizard. Pages 1 and 2 hold the
// moratory and compensatory interest with their mode choosers `Cjurmor`
// (26 modes) and `Cjurcomp` (22) and the till-style rates `Ejurmor` and
// `Ejurcomp`; the other pages are the shared ones. Page 0 adds the "Regime"
// choice `CRegime` and the filing date `DAjuizamento` above the table, and
// the Fazenda Pública regimes' inputs under them.
// Page 3 holds the installments and, in a second tab, the payments grid
// `SPagamentos`; the art. 523 fine is chosen on page 0 beside the Art. 475-J
// one, and its deadline is typed on page 4 (current_wizard_payments.cpp).
#include <QStringList>

#include "app/wizard_window.h"
#include "core/current/wizard.h"

class QGroupBox;
class QLabel;
class QTabWidget;

namespace revalor::app {

extern template class WizardWindow<CurrentMethodWizard, WizardField>;

class CurrentWizardWindow final : public WizardWindow<CurrentMethodWizard, WizardField> {
public:
    // `catalogue` gives the table names offered by `Cindices`.
    CurrentWizardWindow(QWidget* parent, CurrentMethodWizard& wizard,
                        std::function<const std::vector<std::string>&()> catalogue);

    // The payments grid, on page 3's second tab.
    WizardGrid* pagamentosGrid() const { return SPagamentos_; }

protected:
    QBoxLayout* installmentsArea(QBoxLayout* page) override;

private:
    void addRegimeChoice();
    void addArt523Choice();
    void buildPaymentsTab();
    void addArt523Fields();
    // A note in italics with what `reason` gives, hidden while it is empty:
    // why a choice is not offered under the chosen regime.
    QLabel* unavailableNote(const char* name, std::function<std::string()> reason);
    void addNominalFloorOption();
    void addStartNotice(QBoxLayout* page, QCheckBox* option, const char* name,
                        std::function<std::string()> notice);
    void buildMoratoryPage();
    void buildCompensatoryPage();
    // The Fazenda Pública regimes' inputs (current_wizard_fazenda.cpp).
    QGroupBox* buildFazendaInputs();
    QComboBox* bindFixedChoice(const char* name, std::string& field, const QStringList& captions,
                               std::function<void()> chosen = {});

    QTabWidget* valoresTabs_ = nullptr;  // page 3: "Planilha Valores" and the payments
    WizardGrid* SPagamentos_ = nullptr;
};

}  // namespace revalor::app
