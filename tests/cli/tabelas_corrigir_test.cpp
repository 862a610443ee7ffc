// End-to-end tests of `revalor tabelas`, `revalor corrigir`, the help and
// version texts and the usage errors.
#include <gtest/gtest.h>

#include "cli_test_support.h"

namespace revalor::testing {
namespace {

namespace fs = std::filesystem;

// The catalogue's tables, then the data folder's other tables (the rate
// file "Selic capitalizada").
TEST(Tabelas, ListsKindAndMonthsOrAMissingFile) {
    TempFolder folder;
    writeDataFolder(folder.path());
    // This must come after writeDataFolder, which writes a catalogue of its own. The replacement
    // puts a name without a .tab file between two tables that have theirs.
    writeTextLines(folder / "tabela.tab", {kPercentTable, "Sem arquivo", kMoedaTable});

    const CliResult result = runCli({"tabelas", "--dados", folder.path().string()}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    // The rows keep the catalogue's order, so the missing table stays second. Its absence is
    // reported in the row itself, with status 0 and nothing on standard error.
    EXPECT_EQ(result.out,
              "INPC teste\tpercentual\t01/2013\t04/2013\n"
              "Sem arquivo\tarquivo ausente\n"
              "Moeda teste\tmoeda\t01/2013\t04/2013\n"
              "Selic capitalizada\tpercentual\t01/2013\t04/2013\n");
    EXPECT_EQ(result.err, "");
}

TEST(Tabelas, WithoutCatalogueStopsWithAMessage) {
    // The folder is left empty on purpose, so the lookup of tabela.tab fails and the message gives
    // its full path.
    TempFolder folder;
    const CliResult result = runCli({"tabelas", "--dados", folder.path().string()}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Catálogo de tabelas não encontrado: " + (folder / "tabela.tab").string() + "\n");
}

TEST(Tabelas, DefaultDataFolderFollowsXdgDataHome) {
    TempFolder home;
    const fs::path data = home / "Torvane" / "revalor";
    fs::create_directories(data);
    writeDataFolder(data);
    // No --dados here: the variable names only the base folder, and the command has to add the two
    // subfolders created above by itself.
    const CliResult result = runCli({"tabelas"}, home.path(), {{"XDG_DATA_HOME", home.path().string()}});
    EXPECT_EQ(result.status, 0) << result.err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the first catalogue table must open the listing.
    EXPECT_EQ(result.out.rfind("INPC teste\tpercentual\t", 0), 0u) << result.out;
}

struct Correction {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<std::string> args;  // after "corrigir"; "--dados" is added
    // The whole of standard output, compared exactly, line ends included.
    const char* out;
};

class Corrigir : public ::testing::TestWithParam<Correction> {};

// Hand-checked against the fixture tables:
// - percentual, 15/02/2013 to 01/04/2013 (or 10/04/2013): the whole months
//   02 and 03, 1,02 x 1,005 = 1,0251;
// - pro rata, 15/02/2013 to 10/04/2013: 14 of 28 days of 2 %, all of 0,5 %
//   and 10 days of 1 % measured in the 31 days of March:
//   1,02^(14/28) x 1,005 x 1,01^(10/31) = 1,0182634122;
// - moeda, 15/01/2013 (100) to 01/04/2013 (125): 1,25.
TEST_P(Corrigir, PrintsTheFactorAndTheCorrectedValue) {
    const Correction& c = GetParam();
    TempFolder folder;
    writeDataFolder(folder.path());
    std::vector<std::string> args{"corrigir"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The data folder is appended here for each case, so a case that passed --dados itself would
    // give the option twice.
    args.insert(args.end(), {"--dados", folder.path().string()});

    const CliResult result = runCli(args, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
}

// WholeMonthsIgnoreTheDays and ProRata differ only in --pro-rata: the same dates give 1.025,10
// without it and 1.018,26 with it, the latter rounded from 1.018,263412. DefaultTargetAndTable
// leaves out --ate and --indice and must match WholeMonths, which shows that the target falls on
// 01/04/2013, the last month of the fixture tables, and that the year 13 is read as 2013.
// MoedaTable relies on the same default target for its 125 / 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, Corrigir,
    ::testing::Values(
        Correction{"WholeMonths",
                   {"1.000,00", "15/02/2013", "--ate", "01/04/2013"},
                   "Fator: 1,025100000\nValor corrigido em 01/04/2013: R$ 1.025,10\n"},
        Correction{"DefaultTargetAndTable",
                   {"1000", "15/02/13"},
                   "Fator: 1,025100000\nValor corrigido em 01/04/2013: R$ 1.025,10\n"},
        Correction{"WholeMonthsIgnoreTheDays",
                   {"1.000,00", "15/02/2013", "--ate", "10/04/2013"},
                   "Fator: 1,025100000\nValor corrigido em 10/04/2013: R$ 1.025,10\n"},
        Correction{"ProRata",
                   {"1.000,00", "15/02/2013", "--ate", "10/04/2013", "--pro-rata"},
                   "Fator: 1,018263412\nValor corrigido em 10/04/2013: R$ 1.018,26\n"},
        Correction{"MoedaTable",
                   {"1.000,00", "15/01/2013", "--indice", "Moeda teste"},
                   "Fator: 1,250000000\nValor corrigido em 01/04/2013: R$ 1.250,00\n"}),
    [](const ::testing::TestParamInfo<Correction>& info) { return std::string(info.param.name); });

TEST(CorrigirErrors, StopWithStatusOneAndTheMessage) {
    TempFolder folder;
    writeDataFolder(folder.path());
    const std::string data = folder.path().string();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // One row for each argument that can fail: a date without digits, a date without a year, an
    // amount in words and a table with no file. The messages are compared whole, including the
    // doubled quotes around dates and the single ones around amounts.
    const std::vector<Case> cases{
        {{"corrigir", "1.000,00", "xx/yy/zzzz", "--dados", data}, "''xx/yy/zzzz'' is not a valid date\n"},
        {{"corrigir", "1.000,00", "1/2", "--dados", data}, "''1/2'' is not a valid date\n"},
        {{"corrigir", "mil", "15/02/2013", "--dados", data}, "'mil' is not a valid floating point value\n"},
        {{"corrigir", "1,00", "15/02/2013", "--indice", "Nenhuma", "--dados", data},
         "Tabela não encontrada: Nenhuma (" + (folder / "Nenhuma.tab").string() + ")\n"},
    };
    for (const auto& c : cases) {
        const CliResult result = runCli(c.args, folder.path());
        // The third argument, the date, labels a failure, so each row needs at least three
        // arguments.
        EXPECT_EQ(result.status, 1) << c.args[2];
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
}

TEST(Usage, ErrorsExitWithStatusTwoAndTheUsage) {
    // No data is written here: usage errors must be found from the arguments alone, before a.atu
    // or a table is opened. They exit with 2, while the failures met during a run in the tests
    // above exit with 1.
    TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;  // of standard error
    };
    // Options belong to a command: --indice, which corrigir accepts, is unknown to tabelas. Two
    // outputs sent to \"-\" are refused because both would share standard output, and a switch
    // such as --pro-rata rejects even an attached value.
    const std::vector<Case> cases{
        {{}, "Uso: revalor COMANDO [OPÇÕES]"},
        {{"somar"}, "Comando desconhecido: somar"},
        {{"calcular"}, "Faltam argumentos"},
        {{"calcular", "a.atu", "b.atu"}, "Argumento a mais: b.atu"},
        {{"calcular", "a.atu", "--saida"}, "Falta o valor da opção --saida"},
        {{"calcular", "a.atu", "--saida", "-", "--demonstrativo", "-"},
         "--saida e --demonstrativo não podem ir ambos para a saída padrão"},
        {{"tabelas", "--indice", "x"}, "Opção desconhecida: --indice"},
        {{"corrigir", "1,00"}, "Faltam argumentos"},
        {{"corrigir", "1,00", "01/01/2013", "--ate", "01/02/2013", "--ate", "01/03/2013"}, "Opção repetida: --ate"},
        {{"corrigir", "1,00", "01/01/2013", "--pro-rata=sim"}, "A opção --pro-rata não aceita valor"},
    };
    for (const auto& c : cases) {
        const CliResult result = runCli(c.args, folder.path());
        EXPECT_EQ(result.status, 2) << c.firstLine;
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.firstLine);
        // The usage text must follow the error on standard error. With no arguments at all, the
        // usage line is itself the first line, so that row meets both checks.
        EXPECT_NE(result.err.find("Uso: revalor"), std::string::npos) << c.firstLine;
        EXPECT_EQ(result.out, "");
    }
}

TEST(Usage, HelpOfEachCommandAndVersion) {
    TempFolder folder;
    for (const std::string command : {"calcular", "tabelas", "corrigir"}) {
        const CliResult result = runCli({command, "--help"}, folder.path());
        EXPECT_EQ(result.status, 0);
        // The blank after the command name makes the match cover the whole name, and the prefix
        // test requires the usage line to come first. Help goes to standard output with status 0,
        // unlike the usage shown after an error.
        EXPECT_EQ(result.out.rfind("Uso: revalor " + command + " ", 0), 0u) << result.out;
        EXPECT_EQ(result.err, "");
    }
    CliResult result = runCli({"--help"}, folder.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("corrigir"), std::string::npos);

    result = runCli({"--versao"}, folder.path());
    EXPECT_EQ(result.status, 0);
    // Compared in full, so a change of the program's version has to be made here too.
    EXPECT_EQ(result.out, "Torvane Revalor 3.0.0.1\n");
}

}  // namespace
}  // namespace revalor::testing
