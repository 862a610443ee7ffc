#pragma once
// How the wizards and the start-up talk to the user: a plain message box and
// a Yes/No confirmation. The desktop program shows Qt message boxes, the
// command line prints, and the tests record.
#include <string>

namespace revalor {

// The answers to "Salvar as alterações do cálculo?".
enum class SaveChoice { Save, Discard, Cancel };

// Asked before changes to a calculation are left: leaving the program, a
// new calculation, another file, or closing a wizard with what was typed.
inline constexpr const char* kSaveCalculationQuestion = "Salvar as alterações do cálculo?";

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual void message(const std::string& text) = 0;
    // true for "Sim", false for "Não".
    virtual bool confirm(const std::string& text) = 0;
    // "Salvar", "Descartar" or "Cancelar". Where only Yes/No can be asked,
    // "Sim" saves and "Não" discards.
    virtual SaveChoice askToSave(const std::string& text) {
        return confirm(text) ? SaveChoice::Save : SaveChoice::Discard;
    }
};

}  // namespace revalor
