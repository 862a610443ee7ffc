#pragma once
// The sub-commands of `revalor`. Each takes the arguments after its name and
// returns the exit status; a UsageError or a UserError that leaves it is
// turned into status 2 or 1 by main.
#include <string>
#include <vector>

namespace revalor::cli {

struct Command {
    const char* name;
    const char* summary;  // one line for the general help
    const char* usage;    // the full help of the sub-command
    int (*run)(const std::vector<std::string>& args);
};

int runCalcular(const std::vector<std::string>& args);
int runTabelas(const std::vector<std::string>& args);
int runCorrigir(const std::vector<std::string>& args);
int runComparar(const std::vector<std::string>& args);

extern const char* const kCalcularUsage;
extern const char* const kTabelasUsage;
extern const char* const kCorrigirUsage;
extern const char* const kCompararUsage;

// The command table, in the order the general help lists it.
const std::vector<Command>& commands();

}  // namespace revalor::cli
