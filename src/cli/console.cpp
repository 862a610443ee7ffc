/*
 * Prints messages with control characters neutralised and keeps one progress line that is
 * overwritten in place by carriage returns. A run goes through setRange(), repeated step() calls
 * and close(), all drawing through draw(). drawnWidth_ ties drawing and erasing together: zero
 * means no line is on screen, otherwise it is the width that must be blanked.
 */
#include "cli/console.h"

#include "core/io/platform.h"

#include "core/text/control_characters.h"

namespace revalor::cli {

void printMessage(std::FILE* out, std::string_view text) {
    std::string shown;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        shown += controlCharactersAsSpaces(text.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    // A text that ends in a line break gets a blank line after it: "a\n" prints as "a\n\n".
    shown += controlCharactersAsSpaces(text.substr(start)) + "\n";
    std::fputs(shown.c_str(), out);
}

void ConsoleDialogs::message(const std::string& text) {
    ++messageCount_;
    printMessage(out_, text);
    std::fflush(out_);
}

bool ConsoleDialogs::confirm(const std::string&) { return false; }

void TerminalProgress::show() {
    if (maximum_ == 0) draw(-1, true);
}

void TerminalProgress::close() {
    erase();
    maximum_ = 0;
    position_ = 0;
}

void TerminalProgress::setRange(int maximum) {
    // Zero stands for "no range"; step() returns on it, which also keeps its division from
    // dividing by zero.
    maximum_ = maximum > 0 ? maximum : 0;
    position_ = 0;
    drawnPercent_ = -1;
    draw(0);
}

void TerminalProgress::step() {
    if (maximum_ == 0) return;
    if (position_ < maximum_) ++position_;
    // In a 32-bit int the product would overflow once position_ passes 21,474,836.
    const int percent = static_cast<int>(static_cast<long long>(position_) * 100 / maximum_);
    if (percent != drawnPercent_) draw(percent);
}

void TerminalProgress::draw(int percent, bool now) {
    if (!enabled_) return;
    const auto time = std::chrono::steady_clock::now();
    if (!started_) started_ = time;
    // The first draw only starts the clock; drawnPercent_ stays unchanged while drawing is held
    // back, so the next step() tries again.
    if (!now && drawnWidth_ == 0 && time - *started_ < std::chrono::milliseconds(250)) return;
    std::string line;
    if (!caption_.empty()) line += caption_ + " ";
    if (!label_.empty()) line += label_ + " ";
    if (percent >= 0)
        line += std::to_string(percent) + "%";
    else if (!line.empty())
        line.pop_back();
    // Pad with blanks over a longer line drawn before.
    const std::size_t width = line.size();
    if (width < drawnWidth_) line.append(drawnWidth_ - width, ' ');
    std::fprintf(out_, "\r%s", line.c_str());
    std::fflush(out_);
    drawnWidth_ = width > drawnWidth_ ? width : drawnWidth_;
    drawnPercent_ = percent;
}

void TerminalProgress::erase() {
    // The clock is reset even when no line was drawn, so the next work gets its own delay.
    started_.reset();
    if (!enabled_ || drawnWidth_ == 0) return;
    std::fprintf(out_, "\r%s\r", std::string(drawnWidth_, ' ').c_str());
    std::fflush(out_);
    drawnWidth_ = 0;
    drawnPercent_ = -1;
}

bool standardErrorIsTerminal() { return platform::isTerminal(stderr); }

}  // namespace revalor::cli
