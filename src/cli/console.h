#pragma once
// How the command line talks to its user: messages go to standard error as
// the wizards would show them, questions are never asked (every question is
// answered "Não"), and long work shows a progress line on a terminal.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/progress.h"
#include "core/wizard/dialogs.h"

namespace revalor::cli {

// Prints a message and a line end. Its own line breaks stay; every other
// control character shows as a space, as in the exported statements, so
// that a file's text a message quotes cannot drive the terminal.
void printMessage(std::FILE* out, std::string_view text);

// Prints every message on its own line of standard error and answers every
// confirmation with No, printing nothing for it.
class ConsoleDialogs final : public UserDialogs {
public:
    explicit ConsoleDialogs(std::FILE* out = stderr) : out_(out) {}
    void message(const std::string& text) override;
    bool confirm(const std::string& text) override;

    int messageCount() const { return messageCount_; }

private:
    std::FILE* out_;
    int messageCount_ = 0;
};

// A one-line progress display on standard error: "<caption> <label> nn%",
// redrawn in place when the percentage changes and erased when the work
// closes; show() without a range draws the caption and label alone, at
// once (the work behind it reports no steps). A range that completes within
// a quarter of a second draws nothing, so that short reads do not flicker. Nothing at all is written when `enabled` is false.
class TerminalProgress final : public ProgressSink {
public:
    TerminalProgress(std::FILE* out, bool enabled) : out_(out), enabled_(enabled) {}
    ~TerminalProgress() override { erase(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void setBusy(bool) override {}
    void setCaption(const std::string& caption) override { caption_ = caption; }
    void show() override;
    void close() override;
    void setLabel(const std::string& label) override { label_ = label; }
    void setRange(int maximum) override;
    void step() override;
    void processEvents() override {}

private:
    void draw(int percent, bool now = false);  // -1: no percentage; now: even at the start
    void erase();

    std::FILE* out_;
    bool enabled_;
    std::string caption_;
    std::string label_;
    int maximum_ = 0;
    int position_ = 0;
    int drawnPercent_ = -1;
    std::size_t drawnWidth_ = 0;
    // When the work being shown started; reset when the line is erased.
    std::optional<std::chrono::steady_clock::time_point> started_;
};

// True when standard error is a terminal, where a progress line makes sense.
bool standardErrorIsTerminal();

}  // namespace revalor::cli
