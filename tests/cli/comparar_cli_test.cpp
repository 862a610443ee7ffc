// `revalor comparar` end to end: each side's statement and total are those
// `revalor calcular` gives for that side at the common date, the closing
// lines end the export with their amounts, a claimed total is compared with
// B at its date, and what cannot be compared is refused with its message,
// writing nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "support/account_files.h"
#include "support/law_of_2024_figures.h"

namespace revalor::testing {
namespace {

// Each test works in a temporary folder of its own: the shipped data is copied to "dados", and the
// calculation files, reports and captured streams land beside it, so no test sees another's
// output.
class Comparar : public ::testing::Test {
protected:
    Comparar() { copyShippedData(REVALOR_SOURCE_DATA_DIR, data); }

    std::string write(const AccountFile& account, const std::string& name) {
        account.write(folder / name);
        return (folder / name).string();
    }
    // Takes the arguments by value because it edits them: the command name goes in front and the
    // data folder at the end, leaving each test to give just what varies.
    CliResult run(std::vector<std::string> args) {
        args.insert(args.begin(), "comparar");
        args.insert(args.end(), {"--dados", data.string()});
        return runCli(args, folder.path());
    }
    // `revalor calcular FILE --demonstrativo -`: the exported statement.
    std::string calcular(const std::string& file) {
        // The report gets a path inside the temporary folder, while "-" sends the statement to
        // standard output. A failed run is recorded without stopping, so the caller goes on with
        // whatever was captured.
        const CliResult result = runCli({"calcular", file, "--dados", data.string(), "--saida",
                                         (folder / "calcular.html").string(), "--demonstrativo", "-"},
                                        folder.path());
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    }

    // Opening a FIFO for writing blocks until a reader appears, and none does here, so a command
    // that opened it would hang the test. mkfifo fails on an existing path, hence one call per
    // test.
    std::string fifo() {
        const auto path = folder / "f.ods";
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path.string();
    }

    // Must stay declared before `data`, whose initialiser uses it: members are initialised in
    // declaration order.
    TempFolder folder;
    std::filesystem::path data = folder / "dados";
};

// Splits at line feeds and drops trailing carriage returns. For an empty line find_last_not_of
// gives npos, and npos + 1 wraps to 0, leaving an empty string. A final line feed adds no extra
// entry, so back() is the last written line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
    return out;
}

// The last cell of the first line that begins with `label`.
std::string amountAfter(const std::string& text, const std::string& label) {
    // rfind with position 0 tests the prefix alone. A line without a tab comes back whole, and a
    // missing label yields a text naming it, which then shows in the failed comparison.
    for (const std::string& line : lines(text))
        if (line.rfind(label, 0) == 0) return line.substr(line.rfind('\t') + 1);
    return "(no line " + label + ")";
}

// A stops at 01/06/2025 and B keeps the default target, which the expected labels show as
// 01/10/2025. The expected figures come from separate runs of `calcular`, so no amount is fixed
// here.
TEST_F(Comparar, EachSideIsWhatCalcularGivesAtTheCommonDate) {
    AccountFile a;
    a.table = "IPCA-E";
    a.moratory = "Juros moratórios simples de 1% ao mês";
    a.target = "01/06/2025";
    const AccountFile b;
    // Both files are written before `a.target` changes, so the one handed to `comparar` still
    // holds the June date; the copy written next holds B's date.
    const std::string fileA = write(a, "exequente.atu"), fileB = write(b, "executado.atu");
    a.target = b.target;
    const std::string aAtDate = calcular(write(a, "exequente-na-data.atu"));
    const std::string bAlone = calcular(fileB);

    const auto report = folder / "comparacao.html";
    const CliResult result = run({fileA, fileB, "--rotulos", "Exequente", "Executado", "--saida", report.string(),
                                  "--demonstrativo", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Both statements as calcular exports them, then the comparison.
    const auto atA = result.out.find(aAtDate), atB = result.out.find(bAlone);
    // Stops here if a statement is missing, since the order check below would mean nothing with
    // npos.
    ASSERT_NE(atA, std::string::npos);
    ASSERT_NE(atB, std::string::npos);
    EXPECT_LT(atA, atB);
    // The label starts with a tab because the first cell of the total row is empty.
    const std::string totalA = amountAfter(aAtDate, "\tTOTAL (01/10/2025) ="),
                      totalB = amountAfter(bAlone, "\tTOTAL (01/10/2025) =");
    EXPECT_EQ(amountAfter(result.out, "Total pelo cálculo A — Exequente (01/10/2025)"), totalA);
    EXPECT_EQ(amountAfter(result.out, "Total pelo cálculo B — Executado (01/10/2025)"), totalB);
    const std::vector<std::string> all = lines(result.out);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().rfind("Excesso de execução\tO valor que se entende correto é de R$ ", 0), 0u) << all.back();
    EXPECT_NE(result.out.find("Cálculo A — Exequente (arquivo exequente.atu): recalculado até 01/10/2025; no "
                              "arquivo, atualizado até 01/06/2025."),
              std::string::npos);

    // The report: Windows-1252, the report's font, the closing lines.
    const std::string html = windows1252ToUtf8(readWholeFile(report));
    // The report is decoded first because the literals in this test are UTF-8. The minus sign is
    // looked for as an entity, as Windows-1252 has no such character.
    EXPECT_NE(html.find("<title>Comparação de cálculos</title>"), std::string::npos);
    EXPECT_NE(html.find("font-family:Arial"), std::string::npos);
    EXPECT_NE(html.find("Diferença (A &minus; B)"), std::string::npos);
    EXPECT_NE(html.find("Excesso de execução"), std::string::npos);
}

// B's file is saved with its default target, and a second copy with the claim's date supplies the
// expected total, so the command itself has to move B to 10/03/2025.
TEST_F(Comparar, AClaimedTotalAgainstBAtItsDate) {
    AccountFile b;
    const std::string fileB = write(b, "executado.atu");
    b.target = "10/03/2025";
    const std::string bAtDate = calcular(write(b, "executado-na-data.atu"));
    const CliResult result = run({"--valor-alegado", "60.000,00", "--em", "10/03/2025", fileB, "--saida",
                                  (folder / "r.html").string(), "--demonstrativo", "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string totalB = amountAfter(bAtDate, "\tTOTAL (10/03/2025) =");
    EXPECT_EQ(amountAfter(result.out, "Total pelo cálculo A (10/03/2025)"), "60000,00");
    EXPECT_EQ(amountAfter(result.out, "Total pelo cálculo B (10/03/2025)"), totalB);
    // Expects plain digits, a comma and two decimals: "1234,56" gives 1234 * 100 + 56 = 123456. A
    // thousands point would end the first number early.
    const auto cents = [](const std::string& text) {
        const auto comma = text.find(',');
        return std::stoll(text.substr(0, comma)) * 100 + std::stoll(text.substr(comma + 1));
    };
    // The claim of 60.000,00 is 6,000,000 cents; whole cents keep the subtraction exact.
    const long long excess = 6'000'000 - cents(totalB);
    const std::string last = lines(result.out).back();
    // Pads the cents to two digits: 1234505 becomes "12345,05". This form holds for a positive
    // excess, so the claim must stay above B's total.
    EXPECT_EQ(last.substr(last.rfind('\t') + 1), std::to_string(excess / 100) + "," +
                                                     (excess % 100 < 10 ? "0" : "") + std::to_string(excess % 100));
}

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Refusal {
    const char* name;
    std::vector<std::string> args;  // "A", "B", "BAD" stand for the files, "FIFO" for a FIFO "f.ods"
    int status;
    std::string message;  // the beginning of standard error
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class ComparingRefused : public Comparar, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ComparingRefused, WithItsMessageAndNothingWritten) {
    AccountFile bad;
    bad.payments = {{"10/01/2022", "3.000,00", ""}};  // with a fine per installment: not computed
    std::vector<std::string> args;
    // Files are created just for the placeholders a case uses; other texts pass unchanged, so
    // "nenhum.atu" names a file nobody wrote.
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "A" ? write(AccountFile{}, "a.atu")
                       : arg == "B" ? write(AccountFile{}, "b.atu")
                       : arg == "BAD" ? write(bad, "bad.atu")
                       : arg == "FIFO" ? fifo()
                                       : arg);
    // The folder is new for each case, so a report found at this path could come only from this
    // run.
    const auto report = folder / "r.html";
    args.insert(args.end(), {"--saida", report.string()});
    const CliResult result = run(args);
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_EQ(result.err.rfind(GetParam().message, 0), 0u) << result.err;
    EXPECT_FALSE(std::filesystem::exists(report));
}

// Status 2 is expected where the command line lacks an argument (the claim's date, the second
// file), and 1 in the other cases. Messages are cut before parts that may vary, such as the
// table's last month.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComparingRefused,
    ::testing::Values(
        Refusal{"ClaimNotANumber", {"--valor-alegado", "abc", "--em", "10/03/2025", "B"}, 1,
                "O valor alegado não é um número: abc"},
        Refusal{"ClaimAfterTheTable", {"--valor-alegado", "1.000,00", "--em", "10/03/2099", "B"}, 1,
                "A data do valor alegado (10/03/2099) é posterior ao fim da tabela do Cálculo B (INPC, até "},
        Refusal{"AccountNotComputed", {"BAD", "B", "--rotulos", "Exequente", "Executado"}, 1,
                "Cálculo A — Exequente: Esta versão ainda não calcula pagamentos"},
        Refusal{"MissingFile", {"A", "nenhum.atu"}, 1, "Cálculo B: Arquivo não encontrado: nenhum.atu"},
        Refusal{"UnknownExport", {"A", "B", "--demonstrativo", "c.xls"}, 1, "Formato de demonstrativo desconhecido"},
        // Refused before anything is computed: never opened, never blocks.
        Refusal{"ExportIntoAFifo", {"A", "B", "--demonstrativo", "FIFO"}, 1, "Não é possível gravar em "},
        Refusal{"ClaimWithoutDate", {"--valor-alegado", "1.000,00", "B"}, 2, "--valor-alegado pede a data"},
        Refusal{"OneFile", {"A"}, 2, "Informe os dois arquivos de cálculo: A e B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompararHelp, TheGeneralHelpListsTheCommand) {
    TempFolder folder;
    const CliResult result = runCli({"--help"}, folder.path());
    EXPECT_NE(result.out.find("comparar"), std::string::npos);
}

}  // namespace
}  // namespace revalor::testing
