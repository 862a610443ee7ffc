#pragma once
// The one exception type of the engine: a failure that stops the action the
// user started and is shown to the user as it stands (message box in the
// desktop program, standard error in the command line).
#include <stdexcept>
#include <string>

namespace revalor {

class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

// The three conversion failures, with the texts the user knows.
[[noreturn]] void failInvalidInteger(const std::string& text);
[[noreturn]] void failInvalidFloat(const std::string& text);
[[noreturn]] void failInvalidDate(const std::string& text);

}  // namespace revalor
