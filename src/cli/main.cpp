// revalor: the command-line front end over the calculation engine.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "core/io/platform.h"
#include "core/startup/version.h"
#include "core/text/user_error.h"

namespace revalor::cli {
namespace {

void printGeneralHelp(std::FILE* out) {
    std::fprintf(out, "Uso: revalor COMANDO [OPÇÕES]\n       revalor --versao\n\nComandos:\n");
    for (const Command& command : commands()) std::fprintf(out, "  %-10s %s\n", command.name, command.summary);
    std::fprintf(out, "\nUse \"revalor COMANDO --help\" para as opções de cada comando.\n");
}

const Command* findCommand(const std::string& name) {
    for (const Command& command : commands())
        if (name == command.name) return &command;
    return nullptr;
}

// Whatever a command printed must have reached standard output: a full disk
// or a closed pipe ends the command with a message and status 1, never with
// a success over a cut output.
int checkedOutput(int status) {
    const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    // A command that stopped has said why already.
    if (written || status != kExitSuccess) return status;
    std::fprintf(stderr, "Erro ao gravar na saída padrão\n");
    return kExitStopped;
}

int runCommand(const std::vector<std::string>& args) {
    if (args.empty()) {
        printGeneralHelp(stderr);
        return kExitUsage;
    }
    if (args[0] == "--help") {
        printGeneralHelp(stdout);
        return kExitSuccess;
    }
    if (args[0] == "--versao") {
        std::printf("%s %s\n", kProductName, REVALOR_VERSION_TEXT);
        return kExitSuccess;
    }
    const Command* command = findCommand(args[0]);
    if (command == nullptr) {
        printMessage(stderr, "Comando desconhecido: " + args[0] + "\n");
        printGeneralHelp(stderr);
        return kExitUsage;
    }
    try {
        return command->run({args.begin() + 1, args.end()});
    } catch (const UsageError& error) {
        printMessage(stderr, std::string(error.what()) + "\n");
        std::fputs(command->usage, stderr);
        return kExitUsage;
    } catch (const UserError& error) {
        printMessage(stderr, error.what());
        return kExitStopped;
    } catch (const std::exception& error) {
        // A platform failure (memory, file system) ends the command with a
        // message instead of an abort.
        printMessage(stderr, std::string("Erro: ") + error.what());
        return kExitStopped;
    }
}

int run(const std::vector<std::string>& args) { return checkedOutput(runCommand(args)); }

}  // namespace
}  // namespace revalor::cli

int main(int argc, char** argv) {
    // A closed pipe shows as a failed write, reported like any other; the
    // output's bytes are the same on every system (UTF-8, LF line ends).
    revalor::platform::prepareStandardStreams();
    return revalor::cli::run(revalor::platform::commandLineArguments(argc, argv));
}
