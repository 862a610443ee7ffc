#pragma once
// A calculation computed without anyone at the wizard: "Próximo" pressed from
// the page shown up to the last page, where the computation runs, as a user
// would press it. Each page's exit rules and messages are those of the
// wizard; both calculation methods' wizards work here.
#include "core/wizard/control_state.h"

namespace revalor {

// False when a page refused to be left or the computation failed; the
// wizard has shown why and stays on that page.
template <typename Wizard>
bool pressNextToLastPage(Wizard& wizard) {
    while (wizard.page() < kLastWizardPage) {
        const int before = wizard.page();
        wizard.next();
        if (wizard.page() <= before) return false;
    }
    return wizard.finishEnabled();
}

}  // namespace revalor
