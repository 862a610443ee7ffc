#include "cli/outputs.h"

#include <cstdio>
#include <optional>

#include "core/export/statement_export.h"
#include "core/text/user_error.h"

namespace revalor::cli {

void writeStandardOutput(const std::function<void(const ByteSink&)>& produce) {
    produce([](std::string_view piece) {
        if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size())
            throw UserError("Erro ao gravar na saída padrão");
    });
    if (std::fflush(stdout) != 0) throw UserError("Erro ao gravar na saída padrão");
}

StatementFormat statementFormatFor(const std::string& target) {
    if (target == "-") return StatementFormat::Tsv;
    const std::optional<StatementFormat> format = statementFormatOf(target);
    if (!format) throw UserError(unknownStatementFormatMessage(target));
    return *format;
}

void checkOutputTargets(const std::vector<std::string>& targets) {
    for (const std::string& target : targets)
        if (target != "-") checkRegularFileTarget(target);
}

void OutputFiles::add(const std::string& target, const std::function<void(const ByteSink&)>& produce) {
    if (target == "-") {
        writeStandardOutput(produce);
        return;
    }
    checkRegularFileTarget(target);
    ready_.push_back(std::make_unique<PreparedFile>(target, produce));
}

void OutputFiles::commit() {
    for (const auto& file : ready_) file->commit();
}

}  // namespace revalor::cli
