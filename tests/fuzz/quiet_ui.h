#pragma once
// Dialogs for the fuzz targets: every message is kept so a target can
// check that a stop always says why; confirmations answer yes.
#include <string>
#include <vector>

#include "core/wizard/dialogs.h"

namespace revalor::fuzz {

class KeptDialogs : public UserDialogs {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string& text) override {
        messages.push_back(text);
        return true;
    }
    std::vector<std::string> messages;
};

}  // namespace revalor::fuzz
