#pragma once
// The message and Yes/No boxes through which the core talks to the user.
#include <string>

#include "core/wizard/dialogs.h"

class QWidget;

namespace revalor::app {

// The caption of every message and question box.
inline constexpr const char* kMessageCaption = "Torvane Revalor";

class QtUserDialogs final : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }

    // A plain message box with "OK".
    void message(const std::string& text) override;
    // A question with "Sim" and "Não"; "Sim" gives true.
    bool confirm(const std::string& text) override;
    // A question with "Salvar", "Descartar" and "Cancelar" (Escape).
    SaveChoice askToSave(const std::string& text) override;

private:
    QWidget* parent_;
};

}  // namespace revalor::app
