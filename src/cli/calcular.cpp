// `revalor calcular`: a saved calculation computed as the desktop program
// computes it after "Abrir Arquivo de Cálculo": the start-up load, the file
// read into both requests, the wizard of its method shown, "Próximo" pressed
// up to the computation on the last page, and the report written as
// "Finalizar" writes it. The transcript and the autosave are not written:
// the command line leaves the desktop program's files alone.
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/data_access.h"
#include "cli/outputs.h"
#include "core/current/report.h"
#include "core/current/wizard.h"
#include "core/files/calculation_file.h"
#include "core/io/files.h"
#include "core/io/platform.h"
#include "core/previous/report.h"
#include "core/previous/wizard.h"
#include "core/report/calculation_report.h"
#include "core/export/statement_export.h"
#include "core/startup/startup_load.h"
#include "core/text/user_error.h"
#include "core/textlayout/text_layout_reader.h"
#include "core/wizard/finish_checks.h"
#include "core/wizard/run_to_finish.h"

namespace revalor::cli {

const char* const kCalcularUsage =
    "Uso: revalor calcular ARQUIVO [--dados PASTA] [--saida RELATORIO] [--demonstrativo ARQ]\n"
    "\n"
    "Abre o arquivo de cálculo ARQUIVO (\".atu\" ou arquivo de versão anterior),\n"
    "calcula-o pela sistemática que o gravou e grava o relatório.\n"
    "\n"
    "  --dados PASTA          pasta de dados (padrão: a pasta de dados do usuário)\n"
    "  --saida RELATORIO      arquivo do relatório; \"-\" para a saída padrão\n"
    "                         (padrão: \"imp.html\" na pasta de dados)\n"
    "  --demonstrativo ARQ    grava o demonstrativo (e, com custas, a planilha de\n"
    "                         custas) sem a formatação do relatório: valores como\n"
    "                         números, datas como datas; o formato segue a extensão:\n"
    "                         .ods  planilha OpenDocument, uma aba por planilha;\n"
    "                         .csv  texto UTF-8, células separadas por \";\",\n"
    "                               vírgula decimal;\n"
    "                         .tsv  texto UTF-8, células separadas por TAB;\n"
    "                         \"-\"  a saída padrão, como .tsv;\n"
    "                         outra extensão é recusada; cada planilha começa\n"
    "                         com uma linha de títulos das colunas\n"
    "\n"
    "O autosalvamento \"atualz.back\" e \"temp.back\" não são lidos nem gravados.\n";

namespace {

struct Outputs {
    std::filesystem::path dataFolder;
    std::optional<std::string> report;     // --saida
    std::optional<std::string> statement;  // --demonstrativo
};

// The command's requests, which live until the process ends: the system
// takes back the hundreds of thousands of rows of a month-by-month statement
// at once when the process ends, where freeing them one by one would hold
// the finished command back for tens of milliseconds. Reachable to the end,
// so they are not a leak.
std::pair<CurrentMethodRequest, PreviousMethodRequest>& requestsKeptToTheEnd() {
    static auto* requests = new std::pair<CurrentMethodRequest, PreviousMethodRequest>;
    return *requests;
}

// --saida, or "imp.html" in the data folder.
std::string reportTarget(const Outputs& outputs) {
    return outputs.report.value_or(platform::utf8FromPath(outputs.dataFolder / kReportFile));
}

// "Finalizar" without its transcript and autosave steps: the report goes to
// --saida or to "imp.html" as `writeReport` makes it, then the readied
// statement to --demonstrativo. All outputs or none: every file is readied
// first and put in place only when all are ready, so a failure leaves every
// file as it was ("-" goes to the standard output as it is made).
void writeResults(const std::function<void(const ByteSink&)>& writeReport, const CalculationRequestCommon& request,
                  const Outputs& outputs) {
    OutputFiles files;
    files.add(reportTarget(outputs), writeReport);
    if (outputs.statement) {
        const StatementFormat format = statementFormatFor(*outputs.statement);
        files.add(*outputs.statement, [&](const ByteSink& sink) { writeStatement(request, format, sink); });
    }
    files.commit();
}

// Only --demonstrativo reads the statements after the report: they are
// readied for it alone.
StatementsAfterReport statementsAfter(const Outputs& outputs) {
    return outputs.statement ? StatementsAfterReport::Readied : StatementsAfterReport::AsComputed;
}

template <typename Wizard>
bool computeShown(Wizard& wizard, const ConsoleDialogs& dialogs, TerminalProgress& progress) {
    const int messagesBefore = dialogs.messageCount();
    progress.setCaption("Calculando...");
    progress.setLabel("");
    progress.show();
    const bool computed = pressNextToLastPage(wizard);
    progress.close();
    if (!computed && dialogs.messageCount() == messagesBefore)
        std::fprintf(stderr, "O cálculo não pôde ser concluído.\n");
    return computed;
}

// The checks of "Finalizar"; installments not marked for correction are a
// warning here, where nobody is asked.
bool finishChecks(const CalculationRequestCommon& request, ConsoleDialogs& dialogs) {
    if (!checkBeforeFinish(request, dialogs)) return false;
    warnUncorrectedRows(request, dialogs);
    return true;
}

// A missing index table of the calculation stops the computation with its
// own message; the start-up warnings cover the catalogue.
int runCurrentMethod(CurrentMethodRequest& request, SharedState& shared, ConsoleDialogs& dialogs,
                     TerminalProgress& progress, const Outputs& outputs) {
    CurrentMethodWizard wizard(request, shared, dialogs);
    wizard.edit();
    if (!computeShown(wizard, dialogs, progress) || !finishChecks(request, dialogs)) return kExitStopped;
    writeResults([&](const ByteSink& sink) { reportDocument(request, shared, sink, statementsAfter(outputs)); },
                 request, outputs);
    return kExitSuccess;
}

int runPreviousMethod(PreviousMethodRequest& request, SharedState& shared, ConsoleDialogs& dialogs,
                      TerminalProgress& progress, const Outputs& outputs) {
    PreviousMethodWizard wizard(request, shared, dialogs);
    // The enabling follows the fields as read; no toggle rule runs.
    wizard.syncControls();
    wizard.edit();
    if (!computeShown(wizard, dialogs, progress) || !finishChecks(request, dialogs)) return kExitStopped;
    // What "Finalizar" sets before it writes the report.
    wizard.fields().CAplcajursatualcomp = true;
    writeResults([&](const ByteSink& sink) { reportDocument(request, shared, sink, statementsAfter(outputs)); },
                 request, outputs);
    return kExitSuccess;
}

}  // namespace

int runCalcular(const std::vector<std::string>& args) {
    const ParsedArguments parsed = parseArguments(args, {{"--dados", "--saida", "--demonstrativo"}, {}, 1, 1});
    if (parsed.help) {
        std::fputs(kCalcularUsage, stdout);
        return kExitSuccess;
    }
    Outputs outputs{chooseDataFolder(parsed.value("--dados")), parsed.value("--saida"),
                    parsed.value("--demonstrativo")};
    if (outputs.report == "-" && outputs.statement == "-")
        throw UsageError("--saida e --demonstrativo não podem ir ambos para a saída padrão");
    if (outputs.statement) statementFormatFor(*outputs.statement);
    checkOutputTargets({reportTarget(outputs), outputs.statement.value_or("-")});

    ConsoleDialogs dialogs;
    TerminalProgress progress(stderr, standardErrorIsTerminal());
    MissingTableWarnings warnings;
    SharedState shared;
    shared.dataFolder = outputs.dataFolder;
    shared.programFolder = programFolder();
    auto& [current, previous] = requestsKeptToTheEnd();

    const StartupOutcome startup =
        Abrirback(shared, current, previous, dialogs, progress, AutosaveReopening::Leave);
    warnings.checkAll(shared.dataFolder, startup.catalogue);

    const std::string& fileText = parsed.positional[0];
    const std::filesystem::path file = platform::pathFromUtf8(fileText);
    if (!fileExists(file)) throw UserError("Arquivo não encontrado: " + fileText);

    progress.setCaption("Abrindo...");
    const OpenResult opened = novox(file, shared.dataFolder, current, previous, progress);
    progress.close();
    switch (opened.kind) {
        case OpenedCalculation::CurrentMethod:
            return runCurrentMethod(current, shared, dialogs, progress, outputs);
        case OpenedCalculation::PreviousMethod:
            return runPreviousMethod(previous, shared, dialogs, progress, outputs);
        case OpenedCalculation::TextLayout:
            Abrir2(file, shared.dataFolder, previous);
            return runPreviousMethod(previous, shared, dialogs, progress, outputs);
        case OpenedCalculation::UnknownVersion:
            throw UserError(unknownVersionMessage(opened));
        case OpenedCalculation::Missing:
            break;
    }
    throw UserError("Arquivo não encontrado: " + fileText);
}

}  // namespace revalor::cli
