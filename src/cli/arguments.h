#pragma once
// The argument parser shared by every sub-command: positional arguments,
// options that take a value ("--dados PASTA" or "--dados=PASTA") and plain
// flags ("--pro-rata"). A text that begins with "-" followed by a digit, or
// the lone "-", is positional, so that negative amounts and "-" for standard
// output can be given.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace revalor::cli {

// Exit statuses of the command line.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitStopped = 1;  // the work stopped with a message
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

// A command line that does not follow the sub-command's usage.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// What a sub-command accepts: the options that take a value, the options that
// stand alone, and how many positional arguments.
struct CommandSyntax {
    std::set<std::string> valueOptions;  // e.g. "--dados"
    std::set<std::string> flagOptions;   // e.g. "--pro-rata"
    std::size_t minPositional = 0;
    std::size_t maxPositional = 0;
};

struct ParsedArguments {
    bool help = false;  // "--help" was given: nothing else is checked
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;

    std::optional<std::string> value(const std::string& option) const;
    bool flag(const std::string& option) const { return flags.count(option) != 0; }
};

// Fails with UsageError on an unknown option, an option without its value,
// an option given twice, or too few or too many positional arguments.
ParsedArguments parseArguments(const std::vector<std::string>& args, const CommandSyntax& syntax);

}  // namespace revalor::cli
