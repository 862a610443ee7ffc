#pragma once
// The user's side of the engine's dialogs in a test: every message and every
// question is recorded, and the questions get the answers prepared for them,
// in order. A question beyond the prepared answers fails the test.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/wizard/dialogs.h"

namespace revalor::testing {

class RecordingDialogs : public UserDialogs {
public:
    explicit RecordingDialogs(std::deque<bool> answers = {}) : answers_(std::move(answers)) {}

    void message(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string& text) override {
        questions.push_back(text);
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    // One more answer, for the question after those already prepared.
    void prepareAnswer(bool answer) { answers_.push_back(answer); }

    std::vector<std::string> messages;
    std::vector<std::string> questions;

private:
    std::deque<bool> answers_;
};

}  // namespace revalor::testing
