// End-to-end tests of `revalor calcular`: saved calculations of both methods
// and of both older text layouts computed into reports, the statement
// export, and the runs that stop with a message.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "cli_test_support.h"

namespace revalor::testing {
namespace {

namespace fs = std::filesystem;

// Current method, percentual table: 1.000,00 of 15/02/2013 to 01/04/2013
// (factor 1,02 x 1,005 = 1,0251), fees of 10 % and court costs of 100,00 of
// the same date.
void writeCurrentMethodFile(const fs::path& file, const std::string& table = kPercentTable,
                            const std::string& target = "01/04/2013") {
    // Both requests are filled because the file holds both methods; `previous` keeps its defaults
    // here. Worked through: 1.000,00 x 1,0251 = 1.025,10; fees of 10 % = 102,51; subtotal
    // 1.127,61; costs 100,00 x 1,0251 = 102,51; total 1.230,12. The tests below look for these
    // figures, so changing an input here means redoing them there.
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    current.Cindices = table;
    current.Datafinal = target;
    setInstallment(current, 1, "15/02/2013", "1.000,00", "Parcela");
    // The switch and its value go together: the percentage typed in `Ehonorarios` is meant to
    // count only with `Chonrarios` on. The fees are taken on the corrected amount, 10 % of
    // 1.025,10.
    current.Chonrarios = true;
    current.Ehonorarios = "10,00";
    current.CCustas = true;
    // The first argument is the column and the second the row: date, amount and description of row
    // 1. The date equals the installment's, so the costs get the same factor 1,0251.
    current.SCustas.setCell(0, 1, "15/02/2013");
    current.SCustas.setCell(1, 1, "100,00");
    current.SCustas.setCell(2, 1, "Custas iniciais");
    // "Vers 3.01" marks the current method as the one to compute, "Vers 3.02" the previous one;
    // the requests of both are handed over either way.
    writeCalculationFile(file, "Vers 3.01", current, previous);
}

// Previous method, moeda table: 1.000,00 of 15/01/2013 (index 100) to
// 01/04/2013 (index 125).
void writePreviousMethodFile(const fs::path& file) {
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    current.Cindices = kPercentTable;
    // A decoy: 9.999,00 belongs to the method that must not be computed. If the version line were
    // ignored, the report would show a total based on it instead of 1.250,00.
    setInstallment(current, 1, "15/02/2013", "9.999,00", "Parcela do outro método");
    previous.Cindices = kMoedaTable;
    previous.Datafinal = "01/04/2013";
    // The moeda table corrects by the ratio of two indices: 1.000,00 : 100 x 125 = 1.250,00.
    setInstallment(previous, 1, "15/01/2013", "1.000,00", "Parcela");
    writeCalculationFile(file, "Vers 3.02", current, previous);
}

// "Vers 1.0": the same installment as the previous-method file.
void writeLayoutV1File(const fs::path& file) {
    // Just the installments are set; the layout name and the other fields keep the defaults of
    // `TextLayoutFile`, which must therefore stand for "Vers 1.0" without interest.
    TextLayoutFile layout;
    layout.installments = {{"15/01/2013", "1.000,00", "Parcela", "Sim", "Sim", "Sim"}};
    layout.write(file);
}

// "Vers 2.0": the same, with simple moratory interest of 1 % a month from
// 15/01/2013 to 01/04/2013 handed over in the period table (two whole
// months: 2 % of 1.250,00).
void writeLayoutV2File(const fs::path& file) {
    TextLayoutFile layout;
    layout.layout = "Vers 2.0";
    layout.installments = {{"15/01/2013", "1.000,00", "Parcela", "Sim", "Sim", "Sim"}};
    // The switch and the period go together. Two whole months run from 15/01 to 15/03; the days
    // left until 01/04 add nothing, so the interest is 2 x 1 % = 2 %, or 25,00 on 1.250,00.
    layout.CAplicajur = true;
    layout.moratoryPeriod = {"15/01/2013", "01/04/2013", "1,00", "Sim", "Não"};
    layout.write(file);
}

// One case of the parameterized test below: how to write the input file and what its report must
// contain.
struct GoodRun {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Called with the full path of the file to write, after the data folder has been filled.
    std::function<void(const fs::path&)> writeFile;
    std::vector<std::string> fragments;  // hand-checked, in the decoded report
};

// Needs no members: each test body makes its own temporary folder, so the cases share no files and
// can run in any order.
class CalcularGoodRun : public ::testing::TestWithParam<GoodRun> {};

// Runs the program on each case's file and checks its report in two independent ways: against the
// one computed inside the test process, and against figures worked out by hand.
TEST_P(CalcularGoodRun, WritesTheReportOfFinalizarAndLeavesTheAutosaveAlone) {
    const GoodRun& run = GetParam();
    TempFolder folder;
    writeDataFolder(folder.path());
    const fs::path file = folder / "calculo.atu";
    run.writeFile(file);

    const CliResult result = runCli({"calcular", file.string(), "--dados", folder.path().string()}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    // Both streams must stay empty: without --saida the report goes to imp.html, and a complete
    // data folder gives no reason for a warning.
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");

    const std::string report = folder.read("imp.html");
    // Equality with `finishInProcess` shows that the command line adds and loses nothing, but a
    // wrong computation shared by both sides would pass. The hand-checked fragments below close
    // that gap.
    EXPECT_EQ(report, finishInProcess(file));
    const std::string text = decodeReport(report);
    EXPECT_NE(text.find("Processo 0001234-56.2013"), std::string::npos);
    EXPECT_NE(text.find("Contadoria judicial"), std::string::npos);
    // The fragment is printed on failure, since the loop would otherwise not tell which one is
    // absent from the report.
    for (const auto& fragment : run.fragments) EXPECT_NE(text.find(fragment), std::string::npos) << fragment;

    // The folder started without these two files, so finding either afterwards would mean that the
    // run had saved its state.
    EXPECT_FALSE(fs::exists(folder / "atualz.back"));
    EXPECT_FALSE(fs::exists(folder / "temp.back"));
}

// The fragments follow from the file writers above. For the last case: 1.000,00 : 100 x 125 =
// 1.250,00, plus 2 % interest of 25,00, gives 1.275,00. The first and second case also check the
// name of the index table, which tells the two methods apart.
INSTANTIATE_TEST_SUITE_P(
    EachMethodAndLayout, CalcularGoodRun,
    ::testing::Values(
        GoodRun{"CurrentMethod",
                [](const fs::path& file) { writeCurrentMethodFile(file); },
                {"INDEXADOR USADO: INPC teste - Valores atualizados até: 01/04/2013", "X 1,025100",
                 "<b>1.025,10</b>", "<b>102,51</b>", "<b>R$1.127,61</b>", "=R$102,51", "<b>R$1.230,12</b>"}},
        GoodRun{"PreviousMethod",
                writePreviousMethodFile,
                {"INDEXADOR USADO: Moeda teste", ":100 X 125", "<b>1.250,00</b>", "<b>R$1.250,00</b>"}},
        GoodRun{"TextLayoutV1", writeLayoutV1File, {":100 X 125", "<b>R$1.250,00</b>"}},
        GoodRun{"TextLayoutV2",
                writeLayoutV2File,
                {"1,00% de: 15/01/2013 a 01/04/2013 (2,00%)", ">25,00<", "<b>R$1.275,00</b>"}}),
    [](const ::testing::TestParamInfo<GoodRun>& info) { return std::string(info.param.name); });

// The same calculation is sent to a named file and then to standard output; both must equal the
// expected report exactly, and the default imp.html must not appear beside them.
TEST(CalcularOutput, ReportGoesToTheNamedFileOrToStandardOutput) {
    TempFolder folder;
    writeDataFolder(folder.path());
    const fs::path file = folder / "calculo.atu";
    writeCurrentMethodFile(file);
    const std::string expected = finishInProcess(file);

    const fs::path named = folder / "saida.html";
    CliResult result = runCli({"calcular", file.string(), "--dados", folder.path().string(), "--saida", named.string()},
                              folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readWholeFile(named), expected);
    EXPECT_FALSE(fs::exists(folder / "imp.html"));

    // "-" stands for standard output. This run also passes the data folder as --dados=value, while
    // the first one used two separate arguments, so both spellings are covered.
    result = runCli({"calcular", file.string(), "--dados=" + folder.path().string(), "--saida", "-"}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
    EXPECT_FALSE(fs::exists(folder / "imp.html"));
}

// A table the computations cannot trust: tabelas shows why, and corrigir and
// calcular stop with the same message and status 1 instead of a wrong total.
TEST(BadTables, TabelasCorrigirAndCalcularAgree) {
    // `kind` and `rows` make up the table to write; `message` is the one text that all three
    // commands must give for it.
    struct Case {
        const char* kind;
        std::vector<std::vector<std::string>> rows;
        const char* message;
    };
    // The faulty month is 02/2013 wherever there is one, because both computations below pass
    // through it. The cases are a number beyond the range of a double, one that fits but is absurd
    // as a percentage, a negative accumulated index, a table without rows, a gap, and a repeated
    // month.
    const std::vector<Case> cases = {
        {"percentual", {{"01/2013", "1,00"}, {"02/2013", "1e4000"}, {"03/2013", "1,00"}},
         "Valor inválido na tabela INPC teste, mês 02/2013: 1e4000"},
        {"percentual", {{"01/2013", "1,00"}, {"02/2013", "999999999999999999"}, {"03/2013", "1,00"}},
         "Valor inválido na tabela INPC teste, mês 02/2013: 999999999999999999"},
        {"acumulado", {{"01/2013", "1,00"}, {"02/2013", "-5000,00"}, {"03/2013", "1,00"}},
         "Valor inválido na tabela INPC teste, mês 02/2013: -5000,00"},
        {"percentual", {}, "A tabela INPC teste não tem meses"},
        {"percentual", {{"01/2013", "1,00"}, {"03/2013", "1,00"}}, "A tabela INPC teste não tem o mês 02/2013"},
        {"percentual", {{"01/2013", "1,00"}, {"02/2013", "1,00"}, {"02/2013", "1,00"}, {"03/2013", "1,00"}},
         "A tabela INPC teste repete o mês 02/2013"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        writeDataFolder(folder.path());
        // Must come after `writeDataFolder`: it replaces the good table of the same name with the
        // faulty one.
        writeTable(folder.path(), kPercentTable, c.kind, c.rows);
        writeCurrentMethodFile(folder / "calculo.atu");
        const std::string data = folder.path().string();

        const CliResult listed = runCli({"tabelas", "--dados", data}, folder.path());
        // Listing the tables is no failure even when one of them is faulty, so the status stays 0
        // and the message takes its place on the table's line.
        EXPECT_EQ(listed.status, 0) << c.message;
        // Only the first line is compared, up to the first newline: the percentual table is
        // expected to be listed first, with its name and the message separated by a TAB.
        EXPECT_EQ(listed.out.substr(0, listed.out.find('\n')), std::string(kPercentTable) + "\t" + c.message);

        const CliResult corrected =
            runCli({"corrigir", "1.000,00", "15/01/2013", "--ate", "01/04/2013", "--dados", data}, folder.path());
        EXPECT_EQ(corrected.status, 1) << c.message;
        EXPECT_EQ(corrected.out, "");
        // The error output must be the message and a newline with nothing around it; for calcular
        // below it is enough that the message occurs.
        EXPECT_EQ(corrected.err, std::string(c.message) + "\n");

        const CliResult computed =
            runCli({"calcular", (folder / "calculo.atu").string(), "--dados", data, "--saida", "-"}, folder.path());
        EXPECT_EQ(computed.status, 1) << c.message;
        // With --saida - the report would go to standard output, so an empty stream shows that not
        // even part of one was written before the stop.
        EXPECT_EQ(computed.out, "");
        EXPECT_NE(computed.err.find(c.message), std::string::npos) << computed.err;
    }
}

// Splits as getline does: empty parts in the middle are kept, but a separator at the very end adds
// no empty last part. "a;;b" gives three parts, "a;b;" two, and an empty text none. Callers that
// count cells have to allow for this.
std::vector<std::string> splitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// All outputs or none: a statement to a name of no known format, to a
// folder that does not exist, to a folder, a device or a FIFO (straight or
// through a link), or a report to such a target, stops the command with
// status 1 before anything is put in place: the report file (and any earlier
// statement) stays exactly as it was, and a FIFO is never opened.
TEST(CalcularStatement, AnOutputThatCannotBeWrittenLeavesEveryFileAsItWas) {
    TempFolder folder;
    writeDataFolder(folder.path());
    const fs::path file = folder / "calculo.atu";
    writeCurrentMethodFile(file);
    // These two stand for the output of earlier runs. Their contents are compared after each case,
    // so a run that truncated or replaced a target before checking the other one would show.
    folder.write("r.html", "relatório anterior");
    folder.write("x.txt", "demonstrativo anterior");
    fs::create_directory(folder / "pasta.ods");
    // The link's name ends in .csv so that the format check passes and the run gets as far as
    // finding the folder behind the link.
    fs::create_directory_symlink(folder / "pasta.ods", folder / "link-pasta.csv");
    // Not every system has /dev/full, so the device case is added only where it exists.
    const bool full = fs::exists("/dev/full");
    if (full) fs::create_symlink("/dev/full", folder / "cheio.ods");
    ASSERT_EQ(::mkfifo((folder / "fifo.tsv").c_str(), 0600), 0);
    // A reader that never reads: a write into the FIFO would not block but
    // succeed, so a FIFO taken as a target shows as a success.
    const int reader = ::open((folder / "fifo.tsv").c_str(), O_RDONLY | O_NONBLOCK);
    // Stops here if the FIFO could not be opened, since without a reader the checks on it would
    // prove nothing. The nonblocking flag lets the open return although no writer is there.
    ASSERT_GE(reader, 0);
    const std::string notRegular = ": não é um arquivo comum (dispositivo, FIFO ou soquete)\n";
    struct Case {
        std::string statement;
        std::string message;
        // Most cases have a good report target and a bad statement; the last two of the list name
        // a bad report target instead.
        std::string report = "r.html";
    };
    // In the last two cases the statement y.ods could be written, and the message must name the
    // report's target. The statement must still not appear, which shows that both targets are
    // checked before either is put in place.
    std::vector<Case> cases = {
        {(folder / "x.txt").string(),
         "Formato de demonstrativo desconhecido: " + (folder / "x.txt").string() + ". Use .ods, .csv ou .tsv\n"},
        {(folder / "semPasta" / "x.ods").string(),
         "Não foi possível gravar o arquivo " + (folder / "semPasta" / "x.ods").string() + "\n"},
        {(folder / "pasta.ods").string(),
         "Não é possível gravar em " + (folder / "pasta.ods").string() + ": é uma pasta\n"},
        {(folder / "link-pasta.csv").string(),
         "Não é possível gravar em " + (folder / "link-pasta.csv").string() + ": é uma pasta\n"},
        {(folder / "fifo.tsv").string(), "Não é possível gravar em " + (folder / "fifo.tsv").string() + notRegular},
        {(folder / "y.ods").string(), "Não é possível gravar em " + (folder / "fifo.tsv").string() + notRegular,
         "fifo.tsv"},
        {(folder / "y.ods").string(), "Não é possível gravar em " + (folder / "pasta.ods").string() + ": é uma pasta\n",
         "pasta.ods"},
    };
    if (full) cases.push_back({(folder / "cheio.ods").string(),
                               "Não é possível gravar em " + (folder / "cheio.ods").string() + notRegular});
    // All cases share one folder, so each run must leave it unchanged for the next one to start
    // from the same state.
    for (const Case& c : cases) {
        const CliResult result = runCli({"calcular", file.string(), "--dados", folder.path().string(), "--saida",
                                         (folder / c.report).string(), "--demonstrativo", c.statement},
                                        folder.path());
        EXPECT_EQ(result.status, 1) << c.statement;
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(folder.read("r.html"), "relatório anterior");
        EXPECT_EQ(folder.read("x.txt"), "demonstrativo anterior");
        // --saida is given in every case, so a file of the default name would mean that a refused
        // target had been replaced by another.
        EXPECT_FALSE(fs::exists(folder / "imp.html"));
        EXPECT_FALSE(fs::exists(folder / "y.ods"));
        // No temporary stays behind.
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find(".revalor-tmp-"), std::string::npos) << entry.path();
    }
    // Nothing was written into the FIFO.
    char byte = 0;
    // With the nonblocking reader this returns at once: 0 when no writer holds the FIFO open, -1
    // when one does but has sent nothing. Only a result of 1 would mean that data had arrived.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

// Control characters of a description (an escape sequence that retitles a
// terminal, a bell) never reach the standard output raw.
TEST(CalcularStatement, ControlCharactersOfADescriptionBecomeSpaces) {
    TempFolder folder;
    writeDataFolder(folder.path());
    CurrentMethodRequest current;
    current.Cindices = kPercentTable;
    current.Datafinal = "01/04/2013";
    // Three control characters are hidden in the text: an escape after "Aluguel", then a bell and
    // a second escape side by side after "janela".
    setInstallment(current, 1, "15/02/2013", "1.000,00", "Aluguel\x1b]0;janela\x07\x1b[2J fim");
    writeCalculationFile(folder / "calculo.atu", "Vers 3.01", current, PreviousMethodRequest{});
    const CliResult result = runCli({"calcular", (folder / "calculo.atu").string(), "--dados",
                                     folder.path().string(), "--saida", (folder / "r.html").string(),
                                     "--demonstrativo", "-"},
                                    folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    // Each control character becomes one space and none is dropped: one space before "]0;" and two
    // before "[2J". The printable rest of the sequences stays, harmless without its escape.
    EXPECT_NE(result.out.find("Aluguel ]0;janela  [2J fim\t15/02/2013"), std::string::npos) << result.out;
    // The cast matters: where char is signed, the bytes of accented letters in UTF-8 are negative
    // and would fail the comparison. TAB and newline are allowed because they separate the cells
    // and lines of the statement.
    for (const char c : result.out) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n');
}

// The previous-method file has no court costs, so the statement must end with the total of the
// installments, with no empty line standing in for a second block.
TEST(CalcularStatement, WithoutCostsHasNoEmptyLine) {
    TempFolder folder;
    writeDataFolder(folder.path());
    const fs::path file = folder / "calculo.atu";
    writePreviousMethodFile(file);

    const CliResult result = runCli(
        {"calcular", file.string(), "--dados", folder.path().string(), "--demonstrativo", "-"}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> lines = splitText(result.out, '\n');
    ASSERT_FALSE(lines.empty());
    bool installmentFound = false;
    for (const auto& line : lines) {
        EXPECT_NE(line, "");
        // `splitText` drops an empty cell at the end of a line. Appending a TAB and a dot keeps
        // it, so seven cells give eight parts whether or not the last one is empty.
        EXPECT_EQ(splitText(line + "\t.", '\t').size(), 8u) << line;  // seven cells
        // rfind with position 0 tests whether the line starts with this text. The amount reads
        // 1000,00, without the thousands point it was entered with.
        installmentFound = installmentFound || line.rfind("Parcela\t15/01/2013\t1000,00\t", 0) == 0;
    }
    EXPECT_TRUE(installmentFound);
    // The last cell of the last line is the total, 1.000,00 : 100 x 125.
    EXPECT_EQ(splitText(lines.back(), '\t').back(), "1250,00");
}

// The cleaned statement in each format the extension asks for: the cells
// of the report's own statement without markup, "R$", "=" or "X", with
// decimal commas; ".csv" with ";" and the UTF-8 mark, ".tsv" with TAB.
TEST(CalcularStatement, CleanCellsInTheFormatOfTheExtension) {
    TempFolder folder;
    writeDataFolder(folder.path());
    const fs::path file = folder / "calculo.atu";
    writeCurrentMethodFile(file);
    // The second name has its extension in capitals, so the choice of format must not depend on
    // case.
    for (const char* name : {"demonstrativo.tsv", "demonstrativo.CSV"}) {
        const fs::path target = folder / name;
        const CliResult result = runCli(
            {"calcular", file.string(), "--dados", folder.path().string(), "--demonstrativo", target.string()},
            folder.path());
        ASSERT_EQ(result.status, 0) << result.err;
        const bool csv = target.extension() == ".CSV";
        std::string text = readWholeFile(target);
        if (csv) {
            // The mark takes three bytes and must be removed before splitting, or the first title
            // would not compare equal.
            ASSERT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
            text.erase(0, 3);
        }
        const char separator = csv ? ';' : '\t';
        const std::vector<std::string> lines = splitText(text, '\n');
        // The lines are fixed by position: 0 titles, 1 the installment, 4 the fees, 5 the
        // subtotal, 6 the empty line between the blocks, 7 the titles of the costs, 9 the cost
        // itself and 11 the grand total.
        ASSERT_EQ(lines.size(), 12u) << name;
        const std::string titles = csv ? "Descrição;Data;Valor;Fator / Percentual;;;Valor atualizado"
                                       : "Descrição\tData\tValor\tFator / Percentual\t\t\tValor atualizado";
        EXPECT_EQ(lines[0], titles);
        const std::vector<std::string> installment = splitText(lines[1], separator);
        ASSERT_EQ(installment.size(), 7u);
        // The two empty cells are columns that this installment does not use; they must be kept so
        // that the corrected amount stays under its title in the seventh column.
        EXPECT_EQ(installment, (std::vector<std::string>{"Parcela", "15/02/2013", "1000,00", "1,025100", "", "",
                                                          "1025,10"}));
        EXPECT_EQ(splitText(lines[4], separator).back(), "102,51");
        EXPECT_EQ(splitText(lines[5], separator).back(), "1127,61");
        EXPECT_EQ(lines[6], "");
        // The costs have their corrected amount in the sixth column, one to the left of the
        // installments' one, which is why index 5 is read here and for the cost line instead of
        // the last cell.
        EXPECT_EQ(splitText(lines[7], separator)[5], "Valor atualizado");
        EXPECT_EQ(splitText(lines[9], separator)[0], "Custas iniciais");
        EXPECT_EQ(splitText(lines[9], separator)[5], "102,51");
        EXPECT_EQ(splitText(lines[11], separator).back(), "1230,12");
        for (const auto& line : lines)
            for (const char* markup : {"<b>", "&nbsp;", "R$1", "=R$"}) EXPECT_EQ(line.find(markup), std::string::npos);
    }
}

// The ".ods" statement opened by LibreOffice and written back as CSV, one
// file per sheet, the cells unformatted: the amounts come back as numbers.
TEST(CalcularStatement, OdsOpensInLibreOfficeWithItsNumbers) {
    // A machine without LibreOffice makes the test fail instead of skipping it, so that this check
    // cannot drop out unnoticed.
    ASSERT_EQ(std::system("command -v soffice > /dev/null"), 0)
        << "LibreOffice (soffice) is missing: scripts/setup installs libreoffice-calc-nogui";
    TempFolder folder;
    writeDataFolder(folder.path());
    const fs::path file = folder / "calculo.atu";
    writeCurrentMethodFile(file);
    const fs::path ods = folder / "demonstrativo.ods";
    const CliResult result = runCli(
        {"calcular", file.string(), "--dados", folder.path().string(), "--demonstrativo", ods.string()}, folder.path());
    ASSERT_EQ(result.status, 0) << result.err;

    // Separator ";", quote '"', UTF-8, cells as stored (not as shown), every sheet.
    const std::string command = "cd '" + folder.path().string() + "' && soffice -env:UserInstallation=file://" +
                                (folder / "lo-profile").string() +
                                " --headless --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,"
                                "true,false,false,false,-1' --outdir '" +
                                (folder / "lo").string() + "' demonstrativo.ods > lo.log 2>&1";
    // The conversion gets a user profile of its own inside the temporary folder, so it neither
    // touches nor depends on the profile of whoever runs the tests. Its output goes to lo.log,
    // which is shown if it fails.
    ASSERT_EQ(std::system(command.c_str()), 0) << readWholeFile(folder / "lo.log");
    const std::vector<std::string> statement =
        splitText(readWholeFile(folder / "lo" / "demonstrativo-Demonstrativo.csv"), '\n');
    const std::vector<std::string> costs = splitText(readWholeFile(folder / "lo" / "demonstrativo-Custas.csv"), '\n');
    ASSERT_EQ(statement.size(), 6u) << readWholeFile(folder / "lo.log");
    ASSERT_EQ(costs.size(), 5u);
    EXPECT_EQ(statement[0], "Descrição;Data;Valor;Fator / Percentual;;;Valor atualizado");
    // A number stored as a number is written without its thousands point and
    // trailing zero; a text would have kept them.
    // The installment line's amount as entered and factor too.
    EXPECT_EQ(splitText(statement[1], ';'),
              (std::vector<std::string>{"Parcela", "15/02/2013", "1000", "1,0251", "", "", "1025,1"}));
    EXPECT_EQ(splitText(statement[4], ';').back(), "102,51");
    EXPECT_EQ(splitText(statement[5], ';').back(), "1127,61");
    EXPECT_EQ(splitText(costs[2], ';')[0], "Custas iniciais");
    EXPECT_EQ(splitText(costs[2], ';')[5], "102,51");
    EXPECT_EQ(splitText(costs[4], ';').back(), "1230,12");
}

TEST(CalcularAutosave, IsNeitherReopenedNorChanged) {
    TempFolder folder;
    writeDataFolder(folder.path());
    // An autosave whose previous-method request asks for compensatory
    // interest: a "Vers 1.0" file has no compensatory block, so reopening the
    // autosave first would add compensatory interest to its report.
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    previous.CAplicajurcomp = true;
    previous.Dateini1comp = "15/01/2013";
    previous.Datefinal1comp = "01/04/2013";
    previous.Juros1comp = "1,00";
    // "Vers 3.02" makes the previous method, with its compensatory interest, the one the autosave
    // stands for; the older text file is computed by that same method, so interest left over from
    // it would show in the report.
    writeCalculationFile(folder / "atualz.back", "Vers 3.02", current, previous);
    // Taken before the run, so that the comparison at the end covers the whole content and not
    // just whether the file exists.
    const std::string autosave = folder.read("atualz.back");

    const fs::path file = folder / "antigo.txt";
    writeLayoutV1File(file);
    const CliResult result = runCli({"calcular", file.string(), "--dados", folder.path().string()}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.read("imp.html"), finishInProcess(file));
    // The in-process report could carry the same interest if both sides took it up, so its absence
    // is checked on the text itself.
    EXPECT_EQ(decodeReport(folder.read("imp.html")).find("Compensat"), std::string::npos);
    EXPECT_EQ(folder.read("atualz.back"), autosave);
    EXPECT_FALSE(fs::exists(folder / "temp.back"));
}

// Raw bytes as a damaged or foreign file holds them; returns the path.
std::string writeBytes(const fs::path& file, const std::string& bytes) {
    // Binary mode keeps the bytes from being translated, and the string is written by its length,
    // zero bytes included. The temporary stream is closed at the end of this statement, so the
    // file is complete before the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

// A current-method file over the percentual table with one installment of
// `amount` on 15/02/2013, as `adjust` leaves it; returns its path.
std::string writeOneInstallment(const fs::path& file, const std::string& amount,
                                const std::function<void(CurrentMethodRequest&)>& adjust) {
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    current.Cindices = kPercentTable;
    current.Datafinal = "01/04/2013";
    setInstallment(current, 1, "15/02/2013", amount, "Parcela");
    // Called after the defaults are set and before the file is written, so `adjust` can override
    // any of them.
    adjust(current);
    writeCalculationFile(file, "Vers 3.01", current, previous);
    return file.string();
}

// One case of a run that must end with status 1: `prepare` sets up the input and `expectedError`
// gives the complete error output, newline included.
struct StoppedRun {
    const char* name;
    // Writes the file into the folder and returns the argument naming it.
    std::function<std::string(const fs::path& folder)> prepare;
    // Receives the argument that `prepare` returned because one message repeats the full path,
    // which is known only once the temporary folder exists. The other cases ignore it.
    std::function<std::string(const std::string& fileArgument)> expectedError;
};

class CalcularStops : public ::testing::TestWithParam<StoppedRun> {};

TEST_P(CalcularStops, WithStatusOneAndTheMessage) {
    const StoppedRun& run = GetParam();
    TempFolder folder;
    writeDataFolder(folder.path());
    // Runs after `writeDataFolder`, so a case can replace a table of the data folder or add one.
    const std::string fileArgument = run.prepare(folder.path());

    const CliResult result =
        runCli({"calcular", fileArgument, "--dados", folder.path().string()}, folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, run.expectedError(fileArgument));
    EXPECT_EQ(result.out, "");
    // A stopped run must leave neither a report nor an autosave behind.
    EXPECT_FALSE(fs::exists(folder / "imp.html"));
    EXPECT_FALSE(fs::exists(folder / "atualz.back"));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CalcularStops,
    ::testing::Values(
        StoppedRun{"UnknownVersion",
                   [](const fs::path& folder) {
                       // The file has nothing but its section headings and the version, yet the
                       // message must be about the version: it has to be judged before the
                       // contents are found to be incomplete.
                       writeTextLines(folder / "futuro.atu", {"[Inicio]", "Versao=Vers 9.99", "[Form2]"});
                       return (folder / "futuro.atu").string();
                   },
                   [](const std::string&) { return std::string("Versão de arquivo desconhecida: Vers 9.99\n"); }},
        StoppedRun{"EmptyFile", [](const fs::path& folder) { return writeBytes(folder / "vazio.atu", ""); },
                   [](const std::string&) {
                       return std::string("O arquivo vazio.atu não é um arquivo de cálculo\n");
                   }},
        StoppedRun{"RandomBytes",
                   [](const fs::path& folder) {
                       // The length is given because the text contains zero bytes: without it the
                       // string would end before the first of them, after 8 bytes instead of 17.
                       return writeBytes(folder / "ruido.atu", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17));
                   },
                   [](const std::string&) {
                       return std::string("O arquivo ruido.atu não é um arquivo de cálculo\n");
                   }},
        StoppedRun{"CutBeforeTheSecondSection",
                   [](const fs::path& folder) {
                       writeCurrentMethodFile(folder / "inteiro.atu");
                       const std::string bytes = readWholeFile(folder / "inteiro.atu");
                       // Everything before the heading is kept, so the first section is whole and
                       // the message must name the section that is gone.
                       return writeBytes(folder / "cortado.atu", bytes.substr(0, bytes.find("[Form2]")));
                   },
                   [](const std::string&) { return std::string("Arquivo de cálculo incompleto: falta Form2\n"); }},
        StoppedRun{"CutInsideATable",
                   [](const fs::path& folder) {
                       writeCurrentMethodFile(folder / "inteiro.atu");
                       const std::string bytes = readWholeFile(folder / "inteiro.atu");
                       // The cut falls exactly at the start of this key, so it is the first entry
                       // that cannot be found, and the message must name it.
                       return writeBytes(folder / "cortado.atu", bytes.substr(0, bytes.find("SValores@2=")));
                   },
                   [](const std::string&) {
                       return std::string("Arquivo de cálculo incompleto: falta SValores@2\n");
                   }},
        StoppedRun{"TableNotInTheDataFolder",
                   [](const fs::path& folder) {
                       writeCurrentMethodFile(folder / "outra.atu", "Tabela de outra máquina");
                       return (folder / "outra.atu").string();
                   },
                   [](const std::string&) {
                       return std::string("A tabela Tabela de outra máquina não foi encontrada na pasta de dados\n");
                   }},
        StoppedRun{"PercentualOfMinusOneHundred",
                   [](const fs::path& folder) {
                       // A percentage of -100 gives the factor 1 - 100/100 = 0, which would wipe
                       // out the amount. The month lies within the installment's period, so the
                       // computation cannot pass it by.
                       writeTable(folder, kPercentTable, "percentual",
                                  {{"01/2013", "1,00", "R$"}, {"02/2013", "-100,00", "R$"}, {"03/2013", "0,50", "R$"}});
                       writeCurrentMethodFile(folder / "calculo.atu");
                       return (folder / "calculo.atu").string();
                   },
                   [](const std::string&) {
                       return std::string("Valor inválido na tabela INPC teste, mês 02/2013: -100,00\n");
                   }},
        StoppedRun{"MultiplierMonthMissing",
                   [](const fs::path& folder) {
                       // 02/2013, the month of the installment, is left out while later months are
                       // present: the run must stop instead of using a neighbouring month's
                       // multiplier.
                       writeTable(folder, "Multiplicador teste", "multiplicador",
                                  {{"01/2013", "2", "R$"}, {"03/2013", "1,5", "R$"}, {"04/2013", "1", "R$"}});
                       writeCurrentMethodFile(folder / "calculo.atu", "Multiplicador teste");
                       return (folder / "calculo.atu").string();
                   },
                   [](const std::string&) {
                       return std::string("A tabela Multiplicador teste não tem o mês 02/2013\n");
                   }},
        // "Finalizar" refuses an amount that does not read as one; the report
        // would otherwise carry 10,00 for "1O0,00".
        StoppedRun{"AmountThatIsNotANumber",
                   [](const fs::path& folder) {
                       return writeOneInstallment(folder / "calculo.atu", "1O0,00", [](CurrentMethodRequest&) {});
                   },
                   [](const std::string&) { return std::string("Valor inválido na linha 1: 1O0,00\n"); }},
        // A typed fine percentage with a letter for a digit would be read
        // 1,00 for "1O,00": a fine ten times too small.
        StoppedRun{"FinePercentageThatIsNotANumber",
                   [](const fs::path& folder) {
                       return writeOneInstallment(folder / "multa.atu", "1.000,00", [](CurrentMethodRequest& q) {
                           // Turns the fine on, so that its percentage matters to the calculation;
                           // the installment itself is valid and cannot cause the stop.
                           q.Cmultas = true;
                           q.Emulta = "1O,00";
                       });
                   },
                   [](const std::string&) { return std::string("Valor inválido em Porcentagem da multa: 1O,00\n"); }},
        StoppedRun{"MissingFile", [](const fs::path& folder) { return (folder / "nao existe.atu").string(); },
                   [](const std::string& file) { return "Arquivo não encontrado: " + file + "\n"; }},
        StoppedRun{"MoratoryInterestWithoutInitialDate",
                   [](const fs::path& folder) {
                       return writeOneInstallment(folder / "juros.atu", "1.000,00", [](CurrentMethodRequest& q) {
                           // The interest is turned on, and the date holds just the slashes and
                           // spaces of an empty date field, which must count as not filled in.
                           q.CAplicajur = true;
                           q.Dateini1 = "  /  /    ";
                       });
                   },
                   [](const std::string&) { return std::string("Preencha a Data Inicial\n"); }},
        StoppedRun{"SelicWithoutInitialDate",
                   [](const fs::path& folder) {
                       TextLayoutFile layout;
                       layout.layout = "Vers 2.0";
                       layout.installments = {{"15/01/2013", "1.000,00", "Parcela", "Sim", "Sim", "Sim"}};
                       layout.CAplicajur = true;
                       layout.moratoryPeriod = {"15/01/2013", "01/04/2013", "1,00", "Sim", "Não"};
                       // The lines are taken out of the helper, not written by it, so that the end
                       // of the file can be changed first.
                       std::vector<std::string> lines = layout.lines();
                       // Replace the empty compensatory count line by a block
                       // whose options ask for Selic interest.
                       lines.pop_back();
                       // The first line, "1", is the count of compensatory blocks and the 14 after
                       // it are the options of that block. They carry no names, so their order
                       // alone gives them their meaning; adding or removing one would shift all
                       // those after it.
                       for (const auto& line : {"1", "false", "true", "false", "false", "true", "true", "false",
                                                "false", "false", "true", "true", "false", "false", "false"})
                           lines.push_back(line);
                       writeTextLines(folder / "selic.txt", lines);
                       return (folder / "selic.txt").string();
                   },
                   [](const std::string&) {
                       return std::string("Digite a data inicial para o cálculo de juros com a Selic\n");
                   }}),
    [](const ::testing::TestParamInfo<StoppedRun>& info) { return std::string(info.param.name); });

TEST(CalcularWarnings, EachMissingTableIsReportedOnce) {
    TempFolder folder;
    writeDataFolder(folder.path());
    // Replaces the list of tables: "Tabela ausente" stands in it twice and has no file of its own,
    // while the two others have theirs.
    writeTextLines(folder / "tabela.tab", {kPercentTable, "Tabela ausente", kMoedaTable, "Tabela ausente"});
    const fs::path file = folder / "calculo.atu";
    writeCurrentMethodFile(file);

    const CliResult result = runCli({"calcular", file.string(), "--dados", folder.path().string()}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    // Comparing the whole error output, not searching in it, is what proves that the repeated name
    // gives a single warning.
    EXPECT_EQ(result.err, "Aviso: tabela ausente: Tabela ausente (" + (folder / "Tabela ausente.tab").string() + ")\n");
    // The calculation uses a table that is present, so the warning must not change its report.
    EXPECT_EQ(folder.read("imp.html"), finishInProcess(file));
}

}  // namespace
}  // namespace revalor::testing
