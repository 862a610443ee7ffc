#pragma once
// The current method's wizard screen (`TForm2x`, "Sistemática atual (versão
// 3.0)"): seven pages over a CurrentMethodWizard. Pages 1 and 2 hold the
// moratory and compensatory interest with their mode choosers `Cjurmor`
// (26 modes) and `Cjurcomp` (22) and the till-style rates `Ejurmor` and
// `Ejurcomp`; the other pages are the shared ones.
#include "app/wizard_window.h"
#include "core/current/wizard.h"

namespace revalor::app {

class CurrentWizardWindow final : public WizardWindow<CurrentMethodWizard> {
public:
    // `catalogue` gives the table names offered by `Cindices`.
    CurrentWizardWindow(QWidget* parent, CurrentMethodWizard& wizard,
                        std::function<const std::vector<std::string>&()> catalogue);

protected:
    void leaveSharedField(SharedField field) override;

private:
    void addNominalFloorOption();
    void buildMoratoryPage();
    void buildCompensatoryPage();
    void leave(WizardField field) { wizard_.leaveField(field); }
};

}  // namespace revalor::app
