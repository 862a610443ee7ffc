/*
 * Sorts a command line into positional arguments, flags and options with values, in one pass from
 * left to right. Each option is checked against the sub-command's syntax as it is met, while the
 * positional arguments are counted only after the last one.
 */
#include "cli/arguments.h"

namespace revalor::cli {
namespace {

// "--" passes as an option here, so the parser must catch it before looking names up.
bool looksLikeOption(const std::string& text) {
    if (text.size() < 2 || text[0] != '-') return false;
    return !(text[1] >= '0' && text[1] <= '9');
}

}  // namespace

std::optional<std::string> ParsedArguments::value(const std::string& option) const {
    const auto found = values.find(option);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

ParsedArguments parseArguments(const std::vector<std::string>& args, const CommandSyntax& syntax) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !looksLikeOption(arg)) {
            parsed.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help") {
            parsed.help = true;
            return parsed;
        }
        // Split at the first "=" only: "--dados=a=b" gives "--dados" and "a=b". Without "=",
        // substr takes the whole text.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (syntax.flagOptions.count(name) != 0) {
            if (equals != std::string::npos) throw UsageError("A opção " + name + " não aceita valor");
            parsed.flags.insert(name);
            continue;
        }
        if (syntax.valueOptions.count(name) == 0) throw UsageError("Opção desconhecida: " + name);
        std::string value;
        if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is taken whatever it looks like, even with a leading "-", and ++i
            // keeps the loop from reading it again.
            value = args[++i];
        } else {
            throw UsageError("Falta o valor da opção " + name);
        }
        // emplace does not overwrite, so a second value is reported; a repeated flag is accepted.
        if (!parsed.values.emplace(name, value).second) throw UsageError("Opção repetida: " + name);
    }
    if (parsed.positional.size() < syntax.minPositional) throw UsageError("Faltam argumentos");
    if (parsed.positional.size() > syntax.maxPositional)
        throw UsageError("Argumento a mais: " + parsed.positional[syntax.maxPositional]);
    return parsed;
}

}  // namespace revalor::cli
