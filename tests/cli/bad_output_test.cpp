// End-to-end tests of what the command line says about a table that does
// not cover the calculation, a data folder that is not there, a table file
// it cannot read, standard output that cannot be written, and a file's text
// with control characters quoted in a message.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "cli_test_support.h"

namespace revalor::testing {
namespace {

namespace fs = std::filesystem;

// The fixture's percentual table covers 01/2013 to 04/2013.
const std::string kCoverageWarning =
    "A tabela INPC teste tem índices de 01/2013 a 04/2013: os meses fora desse intervalo não foram corrigidos.\n";

// A current-method calculation on the percentual table: one installment per
// (date, amount).
void writeCurrentMethodFile(const fs::path& file, const std::string& target,
                            const std::vector<std::pair<std::string, std::string>>& installments) {
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    current.Cindices = kPercentTable;
    current.Datafinal = target;
    int row = 0;
    for (const auto& [date, amount] : installments) setInstallment(current, ++row, date, amount, "Parcela");
    writeCalculationFile(file, "Vers 3.01", current, previous);
}

TEST(TableCoverage, CorrigirWarnsOnStandardErrorAndSucceeds) {
    TempFolder folder;
    writeDataFolder(folder.path());
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        // Start after the table's last month: no index was published.
        {{"1.000,00", "15/06/2013", "--ate", "01/09/2013"},
         "Fator: 1,000000000\nValor corrigido em 01/09/2013: R$ 1.000,00\n", kCoverageWarning},
        // Target two months after the table: every month up to 04/2013,
        // 1,02 x 1,005 x 1,01 = 1,0353510.
        {{"1.000,00", "15/02/2013", "--ate", "01/06/2013"},
         "Fator: 1,035351000\nValor corrigido em 01/06/2013: R$ 1.035,35\n", kCoverageWarning},
        // The month right after the table needs nothing more.
        {{"1.000,00", "15/02/2013", "--ate", "01/05/2013"},
         "Fator: 1,035351000\nValor corrigido em 01/05/2013: R$ 1.035,35\n", ""},
        // Pro rata: 14 of 28 days of February, then March and April whole;
        // July has no index. 1,02^(14/28) x 1,005 x 1,01 = 1,0251502488.
        {{"1.000,00", "15/02/2013", "--ate", "20/07/2013", "--pro-rata"},
         "Fator: 1,025150249\nValor corrigido em 20/07/2013: R$ 1.025,15\n", kCoverageWarning},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"corrigir"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--dados", folder.path().string()});
        const CliResult result = runCli(args, folder.path());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out) << c.args[1] << " " << c.args[3];
        EXPECT_EQ(result.err, c.err) << c.args[1] << " " << c.args[3];
    }
}

TEST(TableCoverage, CalcularWarnsOnceAndWritesTheReport) {
    TempFolder folder;
    writeDataFolder(folder.path());
    writeCurrentMethodFile(folder / "calculo.atu", "01/09/2013",
                           {{"15/02/2013", "1.000,00"}, {"15/07/2013", "500,00"}});

    const CliResult result =
        runCli({"calcular", (folder / "calculo.atu").string(), "--dados", folder.path().string()}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, kCoverageWarning);
    const std::string report = decodeReport(folder.read("imp.html"));
    EXPECT_NE(report.find("X 1,035351"), std::string::npos);
    EXPECT_NE(report.find("X 1,000000"), std::string::npos);
}

TEST(DataFolder, AFolderThatIsNotThereIsNamed) {
    TempFolder folder;
    const std::string missing = (folder / "nao existe").string();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"tabelas", "--dados", missing},
          std::vector<std::string>{"corrigir", "1,00", "01/01/2013", "--dados", missing}}) {
        const CliResult result = runCli(args, folder.path());
        EXPECT_EQ(result.status, 1) << args[0];
        EXPECT_EQ(result.err, "A pasta de dados " + missing + " não existe\n");
        EXPECT_EQ(result.out, "");
    }
}

TEST(Tabelas, AFileThatIsNotATableIsCalledInvalid) {
    TempFolder folder;
    writeDataFolder(folder.path());
    writeTextLines(folder / "tabela.tab", {kPercentTable, "Ruido"});
    static constexpr char kNoise[] = "\x7f" "ELF\x02\x01\x01\0\0\n\x90\xff\tz";
    std::ofstream(folder / "Ruido.tab", std::ios::binary) << std::string(kNoise, sizeof kNoise - 1);
    const CliResult result = runCli({"tabelas", "--dados", folder.path().string()}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "INPC teste\tpercentual\t01/2013\t04/2013\nRuido\tarquivo inválido\n"
                          "Moeda teste\tmoeda\t01/2013\t04/2013\nSelic capitalizada\tpercentual\t01/2013\t04/2013\n");
}

// Whether a stream holds a control character other than its line ends and
// the TABs between the fields of `tabelas`: a C0 control, DEL or a C1
// control in UTF-8.
bool holdsControlCharacter(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) return true;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// A file's text quoted in a message (a table value, a regime caption, a
// date, a command name) reaches the terminal with its control characters
// as spaces, as the exported statements show them: an escape sequence
// cannot retitle the window or clear the screen, a bell does not ring.
TEST(Messages, ControlCharactersOfAFilesTextShowAsSpaces) {
    // A window title, a bell, a screen clear; the command line also gets a
    // C1 control (CSI) in UTF-8.
    const std::string escape = "\x1b]0;janela\x07\x1b[2J";
    struct Case {
        const char* what;
        std::function<std::vector<std::string>(const TempFolder&)> run;  // the arguments; writes the files
        std::string shown;  // what stands in the message
        bool onStandardOutput = false;
    };
    const auto calcular = [](const TempFolder& folder) {
        return std::vector<std::string>{"calcular", (folder / "calculo.atu").string(), "--dados",
                                        folder.path().string(), "--saida", (folder / "r.html").string()};
    };
    const auto badTable = [&](const TempFolder& folder) {
        writeCurrentMethodFile(folder / "calculo.atu", "01/04/2013", {{"15/02/2013", "1.000,00"}});
        writeTable(folder.path(), kPercentTable, "percentual",
                   {{"01/2013", "1,00"}, {"02/2013", "1" + escape}, {"03/2013", "1,00"}});
    };
    const std::string badValue = "Valor inválido na tabela INPC teste, mês 02/2013: 1 ]0;janela  [2J";
    const std::vector<Case> cases = {
        {"table value, calcular",
         [&](const TempFolder& folder) {
             badTable(folder);
             return calcular(folder);
         },
         badValue},
        {"table value, corrigir",
         [&](const TempFolder& folder) {
             badTable(folder);
             return std::vector<std::string>{"corrigir", "1,00", "15/02/2013", "--dados", folder.path().string()};
         },
         badValue},
        {"table value, tabelas",
         [&](const TempFolder& folder) {
             badTable(folder);
             return std::vector<std::string>{"tabelas", "--dados", folder.path().string()};
         },
         "INPC teste\t" + badValue, true},
        {"regime caption",
         [&](const TempFolder& folder) {
             CurrentMethodRequest current;
             current.CRegime = "Trabalhista" + escape;
             current.Cindices = kPercentTable;
             current.Datafinal = "01/04/2013";
             setInstallment(current, 1, "15/02/2013", "1.000,00", "Parcela");
             writeCalculationFile(folder / "calculo.atu", "Vers 3.01", current, PreviousMethodRequest{});
             return calcular(folder);
         },
         "Regime desconhecido: Trabalhista ]0;janela  [2J"},
        {"installment date",
         [&](const TempFolder& folder) {
             writeCurrentMethodFile(folder / "calculo.atu", "01/04/2013", {{"15/02/2013" + escape, "1.000,00"}});
             return calcular(folder);
         },
         "Data inválida na linha 1: 15/02/2013 ]0;janela  [2J"},
        {"installment amount",
         [&](const TempFolder& folder) {
             writeCurrentMethodFile(folder / "calculo.atu", "01/04/2013", {{"15/02/2013", "1.000,00" + escape}});
             return calcular(folder);
         },
         "Valor inválido na linha 1: 1.000,00 ]0;janela  [2J"},
        {"table name",
         [&](const TempFolder& folder) {
             writeCurrentMethodFile(folder / "calculo.atu", "01/04/2013", {{"15/02/2013", "1.000,00"}});
             return std::vector<std::string>{"corrigir", "1,00", "15/02/2013", "--indice", "INPC" + escape,
                                             "--dados", folder.path().string()};
         },
         ""},
        {"command name",
         [&](const TempFolder&) { return std::vector<std::string>{"calc" + escape + "\xc2\x9b" "31m"}; },
         "Comando desconhecido: calc ]0;janela  [2J 31m\n\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        writeDataFolder(folder.path());
        const CliResult result = runCli(c.run(folder), folder.path());
        const std::string& shown = c.onStandardOutput ? result.out : result.err;
        if (c.onStandardOutput)
            EXPECT_EQ(result.status, 0) << c.what << ": " << result.err;
        else
            EXPECT_TRUE(result.status == 1 || result.status == 2) << c.what << ": " << result.status;
        EXPECT_NE(shown.find(c.shown), std::string::npos) << c.what << ": " << shown;
        EXPECT_FALSE(holdsControlCharacter(result.err)) << c.what << ": " << result.err;
        EXPECT_FALSE(holdsControlCharacter(result.out)) << c.what << ": " << result.out;
        EXPECT_FALSE(fs::exists(folder / "r.html")) << c.what;
    }
}

// Runs the command with standard output on the full device; returns the
// exit status.
int runIntoFullDevice(const std::string& arguments, const fs::path& errFile) {
    const std::string command =
        std::string("'") + REVALOR_CLI_BINARY + "' " + arguments + " >/dev/full 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardOutput, AFullDeviceEndsWithStatusOneAndAMessage) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TempFolder folder;
    writeDataFolder(folder.path());
    writeCurrentMethodFile(folder / "calculo.atu", "01/04/2013", {{"15/02/2013", "1.000,00"}});
    const std::string data = " --dados '" + folder.path().string() + "'";
    const std::string file = "'" + (folder / "calculo.atu").string() + "'";

    for (const std::string& arguments :
         {"tabelas" + data, "corrigir 1,00 15/02/2013" + data, "calcular " + file + " --saida -" + data,
          "calcular " + file + " --demonstrativo -" + data, std::string("--versao")}) {
        EXPECT_EQ(runIntoFullDevice(arguments, folder / "err.txt"), 1) << arguments;
        EXPECT_EQ(folder.read("err.txt"), "Erro ao gravar na saída padrão\n") << arguments;
    }
}

}  // namespace
}  // namespace revalor::testing
