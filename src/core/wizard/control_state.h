#pragma once
// What both wizards tell their screens about a control, and their last page.

namespace revalor {

inline constexpr int kLastWizardPage = 6;  // "Cabeçalho/Rodapé/Notas", where the computation runs

struct ControlState {
    bool enabled = true;
    bool visible = true;
};

}  // namespace revalor
