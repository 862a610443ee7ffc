#pragma once
// A dialog layer for the main window tests: records messages and questions,
// answers the Yes/No questions in order ("Não" once they run out) and every
// "Salvar as alterações ...?" with `saveChoice`.
#include <deque>
#include <string>
#include <vector>

#include "core/wizard/dialogs.h"

namespace revalor::app::testing {

class ScriptedDialogs final : public UserDialogs {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    SaveChoice askToSave(const std::string& text) override {
        questions.push_back(text);
        return saveChoice;
    }
    std::deque<bool> answers;
    SaveChoice saveChoice = SaveChoice::Cancel;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
};

}  // namespace revalor::app::testing
