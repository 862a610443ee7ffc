#pragma once
// The one exception type of the engine: a failure that stops the action the
// user started and is shown to the user as it stands (message box in the
// desktop program, standard error in the command line).
#include <stdexcept>
#include <string>
#include <utility>

namespace revalor {

class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& message) : std::runtime_error(message) {}
    // A failure about one field of the request: `field` is its name (the
    // name of the control it stands for, "Dprazo523", "SPagamentos") and
    // `row` a grid's data row (0: the field itself), so that the wizard can
    // show the user where to correct it.
    UserError(const std::string& message, std::string field, int row = 0)
        : std::runtime_error(message), field_(std::move(field)), row_(row) {}

    const std::string& field() const { return field_; }
    int row() const { return row_; }

private:
    std::string field_;
    int row_ = 0;
};

// The three conversion failures, with the texts the user knows.
[[noreturn]] void failInvalidInteger(const std::string& text);
[[noreturn]] void failInvalidFloat(const std::string& text);
[[noreturn]] void failInvalidDate(const std::string& text);

}  // namespace revalor
