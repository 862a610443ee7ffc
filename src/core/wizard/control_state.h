#pragma once
// What both wizards tell their screens about a control, and their last page.
#include <string>

namespace revalor {

inline constexpr int kLastWizardPage = 6;  // "Cabeçalho/Rodapé/Notas", where the computation runs

struct ControlState {
    bool enabled = true;
    bool visible = true;
};

// A field a message is about, for the screen to show: its name (the
// control's name, "Dprazo523", "SPagamentos") and a grid's data row (0: the
// field itself).
struct FieldPlace {
    std::string field;
    int row = 0;
};

}  // namespace revalor
