/*
 * Carries the bytes a command produces to files or to standard output. Targets pass
 * checkOutputTargets() first, add() then takes each output, and commit() comes last. Between the
 * two, file outputs wait in ready_, while "-" is written during add() itself.
 */
#include "cli/outputs.h"

#include <cstdio>
#include <optional>

#include "core/export/statement_export.h"
#include "core/io/platform.h"
#include "core/text/user_error.h"

namespace revalor::cli {

void writeStandardOutput(const std::function<void(const ByteSink&)>& produce) {
    produce([](std::string_view piece) {
        // With an element size of 1, fwrite returns the bytes taken, so a smaller number means a
        // failed write; an empty piece passes as 0 equal to 0.
        if (std::fwrite(piece.data(), 1, piece.size(), stdout) != piece.size())
            throw UserError("Erro ao gravar na saída padrão");
    });
    // fwrite may only have filled the buffer, so a full disk can first show here.
    if (std::fflush(stdout) != 0) throw UserError("Erro ao gravar na saída padrão");
}

StatementFormat statementFormatFor(const std::string& target) {
    if (target == "-") return StatementFormat::Tsv;
    const std::filesystem::path file = platform::pathFromUtf8(target);
    const std::optional<StatementFormat> format = statementFormatOf(file);
    if (!format) throw UserError(unknownStatementFormatMessage(file));
    return *format;
}

void checkOutputTargets(const std::vector<std::string>& targets) {
    for (const std::string& target : targets)
        if (target != "-") checkRegularFileTarget(platform::pathFromUtf8(target));
}

void OutputFiles::add(const std::string& target, const std::function<void(const ByteSink&)>& produce) {
    if (target == "-") {
        writeStandardOutput(produce);
        return;
    }
    checkRegularFileTarget(platform::pathFromUtf8(target));
    ready_.push_back(std::make_unique<PreparedFile>(platform::pathFromUtf8(target), produce));
}

void OutputFiles::commit() {
    for (const auto& file : ready_) file->commit();
}

}  // namespace revalor::cli
