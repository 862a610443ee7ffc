// `revalor comparar`: two accounts of one debt, or a claimed total against
// an account, compared at one date; the comparison report and, with
// --demonstrativo, both statements and the comparison as a spreadsheet.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/data_access.h"
#include "cli/outputs.h"
#include "core/compare/comparison.h"
#include "core/compare/comparison_export.h"
#include "core/compare/comparison_report.h"
#include "core/io/platform.h"
#include "core/text/user_error.h"

namespace revalor::cli {

const char* const kCompararUsage =
    "Uso: revalor comparar A.atu B.atu [--ate DATA] [--rotulos NOME_A NOME_B] [--saida RELATORIO]\n"
    "                      [--demonstrativo ARQ] [--dados PASTA]\n"
    "     revalor comparar --valor-alegado VALOR --em DATA B.atu [--rotulos NOME_A NOME_B] [...]\n"
    "\n"
    "Compara dois cálculos do mesmo débito na mesma data: o cálculo A (em geral o\n"
    "da outra parte) e o cálculo B (o que se entende correto). Os dois são\n"
    "calculados como \"revalor calcular\" os calcula, até o \"Atualizar até\" de B\n"
    "(ou a data de --ate); A é recalculado até essa data. O relatório mostra os\n"
    "critérios lado a lado, as parcelas, a composição dos totais com as\n"
    "diferenças, a diferença (A − B) e, quando A é maior, o excesso de execução.\n"
    "\n"
    "  --ate DATA             data comum (dd/mm/aaaa) em vez do \"Atualizar até\" de B\n"
    "  --valor-alegado VALOR  total alegado pela outra parte, sem cálculo (ex.:\n"
    "                         123.456,78); com --em DATA, a data desse total: B é\n"
    "                         calculado até ela e o excesso é o valor alegado menos\n"
    "                         o total de B\n"
    "  --rotulos NOME_A NOME_B  nomes dos lados (padrão: \"Cálculo A\" e \"Cálculo B\";\n"
    "                         ex.: --rotulos Exequente Executado)\n"
    "  --saida RELATORIO      arquivo do relatório; \"-\" para a saída padrão\n"
    "                         (padrão: \"comparacao.html\" na pasta de dados)\n"
    "  --demonstrativo ARQ    grava o demonstrativo de cada cálculo, como\n"
    "                         \"revalor calcular --demonstrativo\", e a aba \"Comparação\";\n"
    "                         .ods, .csv ou .tsv, ou \"-\" (a saída padrão, como .tsv);\n"
    "                         em .csv e .tsv as planilhas vêm uma após a outra,\n"
    "                         separadas por uma linha vazia\n"
    "  --dados PASTA          pasta de dados (padrão: a pasta de dados do usuário)\n"
    "\n"
    "O autosalvamento \"atualz.back\" e \"temp.back\" não são lidos nem gravados.\n";

namespace {

// "--rotulos A B" takes two values: they are taken out before the parser.
std::vector<std::string> takeNames(const std::vector<std::string>& args, std::optional<std::pair<std::string, std::string>>& names) {
    // For "A.atu --rotulos X Y B.atu" the names become X and Y, and the parser gets "A.atu B.atu".
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--" is copied along with all that follows, so the parser still sees it and a later
        // "--rotulos" stays positional.
        if (args[i] == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<long>(i), args.end());
            break;
        }
        // Only the exact word matches: "--rotulos=X" goes on to the parser, which refuses it as
        // unknown.
        if (args[i] != "--rotulos") {
            rest.push_back(args[i]);
            continue;
        }
        if (names) throw UsageError("Opção repetida: --rotulos");
        // Both names must exist after the option: with three arguments, "--rotulos" at index 0
        // passes (2 < 3) and at index 1 fails (3 >= 3).
        if (i + 2 >= args.size()) throw UsageError("Faltam os dois nomes da opção --rotulos");
        names.emplace(args[i + 1], args[i + 2]);
        if (names->first.empty() || names->second.empty()) throw UsageError("Os nomes de --rotulos não podem ser vazios");
        // Passes over the two names; the loop's own ++i passes over the option.
        i += 2;
    }
    return rest;
}

// A side's file read; a failure names the side.
AccountInput readSide(const std::string& file, const std::string& caption, SharedState& shared,
                      ConsoleDialogs& dialogs, TerminalProgress& progress, MissingTableWarnings& warnings) {
    // The progress display is closed on success and on a UserError alike. The error is thrown
    // again as a UserError with the caption in front, so main still ends with status 1.
    try {
        progress.setCaption("Abrindo...");
        std::vector<std::string> catalogue;
        AccountInput input = readAccountFile(platform::pathFromUtf8(file), shared, dialogs, progress, &catalogue);
        progress.close();
        warnings.checkAll(shared.dataFolder, catalogue);
        return input;
    } catch (const UserError& error) {
        progress.close();
        throw UserError(caption + ": " + error.what());
    }
}

std::string sideName(const std::optional<std::pair<std::string, std::string>>& names, bool a) {
    // Empty means that no names were given; it cannot be mistaken for a given name, since
    // takeNames refuses empty ones.
    if (!names) return "";
    return a ? names->first : names->second;
}

}  // namespace

// What the command line alone can decide is checked before an account is read, so a usage mistake
// does not wait for a computation.
int runComparar(const std::vector<std::string>& args) {
    std::optional<std::pair<std::string, std::string>> names;
    const std::vector<std::string> rest = takeNames(args, names);
    // One or two files pass here, because a claimed total takes the place of account A; the exact
    // number is checked below, once the form of the command is known.
    const ParsedArguments parsed = parseArguments(
        rest, {{"--dados", "--saida", "--demonstrativo", "--ate", "--valor-alegado", "--em"}, {}, 1, 2});
    if (parsed.help) {
        std::fputs(kCompararUsage, stdout);
        return kExitSuccess;
    }
    const std::optional<std::string> claimedText = parsed.value("--valor-alegado");
    // The two forms exclude each other's dates: a claimed total needs --em and refuses --ate,
    // while two files may have --ate but not --em.
    if (claimedText) {
        if (!parsed.value("--em")) throw UsageError("--valor-alegado pede a data do valor: --em dd/mm/aaaa");
        if (parsed.value("--ate")) throw UsageError("Com --valor-alegado, a data é a de --em; --ate não se usa");
        if (parsed.positional.size() != 1) throw UsageError("Com --valor-alegado, informe só o arquivo do cálculo B");
    } else {
        if (parsed.value("--em")) throw UsageError("--em é a data de --valor-alegado");
        if (parsed.positional.size() != 2) throw UsageError("Informe os dois arquivos de cálculo: A e B");
    }
    const std::filesystem::path dataFolder = chooseDataFolder(parsed.value("--dados"));
    const std::optional<std::string> report = parsed.value("--saida");
    const std::optional<std::string> statement = parsed.value("--demonstrativo");
    // An option that was not given compares unequal to "-", so this stops only when both were sent
    // to the standard output.
    if (report == "-" && statement == "-")
        throw UsageError("--saida e --demonstrativo não podem ir ambos para a saída padrão");
    std::optional<StatementFormat> format;
    // Settled before the accounts are read, so that a target whose format is refused stops the
    // command early.
    if (statement) format = statementFormatFor(*statement);
    const std::string reportFile = report.value_or(platform::utf8FromPath(dataFolder / kComparisonReportFile));
    // Without --demonstrativo, "-" fills the second place: it names the standard output and not a
    // file.
    checkOutputTargets({reportFile, statement.value_or("-")});

    ComparisonRequest request;
    request.nameA = sideName(names, true);
    request.nameB = sideName(names, false);
    // --em can be read without a test because its presence was required above. request.a then
    // stays as constructed, since no file for A is read.
    if (claimedText)
        request.claimed = ClaimedTotal{readClaimedAmount(*claimedText),
                                       readComparisonDate(*parsed.value("--em"), "--em")};
    // The target stays unset without --ate, and also with a claimed total, where --ate was
    // refused.
    if (const auto date = parsed.value("--ate")) request.target = readComparisonDate(*date, "--ate");

    ConsoleDialogs dialogs;
    TerminalProgress progress(stderr, standardErrorIsTerminal());
    MissingTableWarnings warnings;
    // One shared state serves both readings and then the comparison and its report, so it must
    // live until the outputs are written.
    SharedState shared;
    shared.dataFolder = dataFolder;
    shared.programFolder = programFolder();
    if (!claimedText)
        request.a = readSide(parsed.positional[0], accountCaption("A", request.nameA), shared, dialogs, progress, warnings);
    // back() is B in both forms: the only file beside a claimed total, or the second of two.
    request.b = readSide(parsed.positional.back(), accountCaption("B", request.nameB), shared, dialogs, progress, warnings);

    // The request is moved from here on; names and notices are read from the comparison instead.
    const Comparison comparison = compareAccounts(std::move(request), shared, progress);
    // A side may be null, so each is tested. The name in front tells whose notice it is, as both
    // sides' notices go to the same dialogs.
    for (const ComputedAccount* side : {comparison.a.get(), comparison.b.get()})
        if (side != nullptr)
            for (const std::string& notice : side->notices) dialogs.message(side->name + ": " + notice);

    // The report and the optional spreadsheet are added first and committed together. Their
    // writers hold comparison, shared and format by reference, so these must outlive commit().
    OutputFiles files;
    files.add(reportFile,
              [&](const ByteSink& sink) { sink(comparisonReport(comparison, shared)); });
    if (format)
        files.add(*statement, [&](const ByteSink& sink) { writeComparison(comparison, *format, sink); });
    files.commit();
    // Success means that the comparison was written; a difference between the accounts does not
    // change the status.
    return kExitSuccess;
}

}  // namespace revalor::cli
