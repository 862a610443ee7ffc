// The text-layout calculation files "Vers 1.0" / "Vers 2.0" read into the
// previous-method request, and the transcript "temp.back" of the
// current-method request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/user_error.h"
#include "core/textlayout/text_layout_reader.h"
#include "core/textlayout/transcript.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::TempFolder;
using Lines = std::vector<std::string>;

// The left operand is taken by value and appended to, so a shared constant such as kMiddle can
// stand in a chain of + without being changed.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The 14 lines after the moratory table, in file order: Cprorata,
// CJurosVencimento, CPeriodo, Chonrarios, Rhonopredefinido, Rhonoporcentagen,
// Ehonorarios, Cmultas, Cmultassobrejuros, Emulta, CAplicajur, CGrades,
// CCustas, CIndiceN.
const Lines kMiddle{"true", "true", "true", "true", "true", "false", "1.500,00", "true", "false", "2,00",
                    "true", "true", "true", "true"};

// The start of a file up to the moratory table, with N - 1 installments.
Lines head(const char* version, const Lines& installments, const Lines& moratory) {
    Lines lines{version, "IPCA-E", "01/06/2024", "true", std::to_string(installments.size() + 1)};
    lines = lines + installments;
    lines.push_back(std::to_string(moratory.size() + 1));
    return lines + moratory;
}

// "Vers 1.0" compensatory options: Cproratacomp, CJurosVencimentocomp,
// CPeriodocomp, CAplicajurcomp, jurossimplescomp, jurossimples,
// Juroscompostoscomp, juroscompostos, CAplcajursatual, CAplcajursatualcomp.
const Lines kV1Options{"true", "false", "true", "true", "false", "false", "true", "true", "true", "false"};

TEST(TextLayoutReader, V1WithoutInstallmentsReadsTheMoratoryCountFromLine6) {
    // After the middle lines come the costs count "1", the compensatory count "2" with its single
    // row, and the ten options. No Selic dates stand between the costs and the compensatory count,
    // unlike in "Vers 2.0".
    const Lines file = head("Vers 1.0", {}, {"01/02/2020,01/01/2024,\"1,00\",Sim,Não"}) + kMiddle +
                       Lines{"1", "2", "05/05/2020,01/01/2024,\"0,50\",Não,Sim"} + kV1Options;
    PreviousMethodRequest r;
    ASSERT_EQ(copiax(file, r), TextLayout::V1);

    EXPECT_EQ(r.Cindices, "IPCA-E");
    EXPECT_EQ(r.Datafinal, "01/06/2024");
    EXPECT_TRUE(r.Cmesames);
    // A fresh request has five rows here, so a row count of 1 shows that the count in the file
    // also shrinks the table to its title row.
    EXPECT_EQ(r.SValores.rowCount(), 1);
    EXPECT_EQ(r.STJuros.rowCount(), 2);
    // Cells are addressed as column, then row. Column 3 of row 1 is the fourth item of the first
    // data row, here "Sim".
    EXPECT_EQ(r.STJuros.cell(3, 1), "Sim");
    EXPECT_EQ(r.STJuros.cell(4, 1), "Não");
    // Period 1 handed over; no third row, so period 2 keeps its values.
    EXPECT_EQ(r.Dateini1, "01/02/2020");
    EXPECT_EQ(r.Datefinal1, "01/01/2024");
    EXPECT_EQ(r.juros1, "1,00");
    EXPECT_EQ(r.Dateini2, kBlankDate);
    EXPECT_EQ(r.juros2, "0,00");

    EXPECT_TRUE(r.Cprorata);
    EXPECT_TRUE(r.CJurosVencimento);
    EXPECT_TRUE(r.CPeriodo);
    EXPECT_TRUE(r.Chonrarios);
    EXPECT_TRUE(r.Rhonopredefinido);
    EXPECT_FALSE(r.Rhonoporcentagen);
    EXPECT_EQ(r.Ehonorarios, "1.500,00");
    EXPECT_TRUE(r.Cmultas);
    EXPECT_FALSE(r.Cmultassobrejuros);
    EXPECT_EQ(r.Emulta, "2,00");
    EXPECT_TRUE(r.CAplicajur);
    EXPECT_TRUE(r.CGrades);
    EXPECT_TRUE(r.CCustas);
    EXPECT_TRUE(r.CIndiceN);

    // Costs count "1": no rows. The compensatory table and its options.
    EXPECT_EQ(r.SCustas.rowCount(), 1);
    EXPECT_EQ(r.Dateini1comp, "05/05/2020");
    EXPECT_EQ(r.Juros1comp, "0,50");
    EXPECT_TRUE(r.Cproratacomp);
    EXPECT_FALSE(r.CJurosVencimentocomp);
    EXPECT_TRUE(r.CPeriodocomp);
    EXPECT_TRUE(r.CAplicajurcomp);
    // The file alternates the two groups: jurossimplescomp, jurossimples, Juroscompostoscomp,
    // juroscompostos. The values false, false, true, true therefore choose compound interest in
    // both, and a reader that took each group as a neighbouring pair would give other results.
    EXPECT_FALSE(r.jurossimplescomp);
    EXPECT_TRUE(r.Juroscompostoscomp);
    EXPECT_FALSE(r.jurossimples);
    EXPECT_TRUE(r.juroscompostos);
    EXPECT_TRUE(r.CAplcajursatual);
    EXPECT_FALSE(r.CAplcajursatualcomp);
    // Fields that "Vers 1.0" does not hold keep their values.
    EXPECT_EQ(r.Mselicini, kBlankDate);
    EXPECT_FALSE(r.Cmulta475);
}

// Two moratory rows make the count "3", and row 1 goes to the fields of period 1 and row 2 to
// those of period 2. The installments hold empty items and quoted commas, to show that neither
// shifts a column.
TEST(TextLayoutReader, V2ThreeRowMoratoryTableFillsBothPeriodsWithoutTheToggle) {
    const Lines installments{"10/01/2020,\"1.000,00\",\"Parcela 1\",Sim,Sim,Sim",
                             "10/02/2020,\"500,00\",,Sim,,Sim"};
    const Lines moratory{"01/02/2020,01/01/2003,\"0,50\",Sim,Não", "02/01/2003,01/01/2024,\"1,00\",Sim,Não"};
    // Vers 2.0 options: the 10 of Vers 1.0 with Ccalprorata before
    // CAplcajursatual, then Cmulta475, Cdataunicajur, C475JSH.
    const Lines options{"false", "true",  "false", "true", "true", "false", "false",
                        "false", "true",  "false", "true", "true", "true",  "true"};
    // The costs block is one row under the count "2", then the two Selic dates, which are present
    // whatever the number of cost rows. The compensatory count "3" and its two rows come next, and
    // the fourteen options close the file.
    const Lines file = head("Vers 2.0", installments, moratory) + kMiddle +
                       Lines{"2", "15/03/2021,\"120,00\",\"Custas iniciais\"", "01/01/2021", "01/01/2024", "3",
                             "01/01/2020,01/06/2022,\"0,50\",Sim,Não", "02/06/2022,01/01/2024,\"1,00\",Sim,Não"} +
                       options;
    PreviousMethodRequest r;
    ASSERT_EQ(copiax(file, r), TextLayout::V2);

    EXPECT_EQ(r.SValores.rowCount(), 3);
    EXPECT_EQ(r.SValores.cell(1, 1), "1.000,00");
    EXPECT_EQ(r.SValores.cell(2, 1), "Parcela 1");
    // An empty item is stored as one blank.
    EXPECT_EQ(r.SValores.cell(2, 2), " ");
    // Row 2 has empty items in columns 2 and 4, yet the last "Sim" still lands in column 5: each
    // empty item takes up its own column.
    EXPECT_EQ(r.SValores.cell(5, 2), "Sim");

    EXPECT_EQ(r.Dateini1, "01/02/2020");
    EXPECT_EQ(r.Datefinal1, "01/01/2003");
    EXPECT_EQ(r.juros1, "0,50");
    EXPECT_EQ(r.Dateini2, "02/01/2003");
    EXPECT_EQ(r.Datefinal2, "01/01/2024");
    EXPECT_EQ(r.juros2, "1,00");
    // CPeriodo came after the periods; no toggle copied anything into the
    // rate fields.
    EXPECT_TRUE(r.CPeriodo);
    EXPECT_EQ(r.Edit1, "0,00");
    EXPECT_EQ(r.Edit2, "0,00");

    EXPECT_EQ(r.SCustas.rowCount(), 2);
    EXPECT_EQ(r.SCustas.cell(2, 1), "Custas iniciais");
    EXPECT_EQ(r.Mselicini, "01/01/2021");
    EXPECT_EQ(r.Mselicfim, "01/01/2024");

    EXPECT_EQ(r.Dateini1comp, "01/01/2020");
    EXPECT_EQ(r.Juros1comp, "0,50");
    EXPECT_EQ(r.Dateini2comp, "02/06/2022");
    EXPECT_EQ(r.Datefinal2comp, "01/01/2024");
    EXPECT_EQ(r.Juros2comp, "1,00");

    EXPECT_FALSE(r.Cproratacomp);
    EXPECT_TRUE(r.CJurosVencimentocomp);
    EXPECT_TRUE(r.CAplicajurcomp);
    EXPECT_TRUE(r.jurossimplescomp);
    EXPECT_FALSE(r.Juroscompostoscomp);
    // Ccalprorata is the ninth option. Read with the ten-option order of "Vers 1.0", its "true"
    // would go to CAplcajursatual, which must be false here.
    EXPECT_TRUE(r.Ccalprorata);
    EXPECT_FALSE(r.CAplcajursatual);
    EXPECT_TRUE(r.CAplcajursatualcomp);
    EXPECT_TRUE(r.Cmulta475);
    EXPECT_TRUE(r.Cdataunicajur);
    EXPECT_TRUE(r.C475JSH);
}

// An empty count differs from "1". A "1" empties the table down to its title row, while an empty
// line leaves the table alone; for the compensatory table it also ends the reading before the
// options.
TEST(TextLayoutReader, CountLinesWithoutDigitsSkipTheirBlocks) {
    // Costs count empty: no cost rows; Selic dates follow at once.
    // Compensatory count empty: the file ends, and the options keep their
    // values.
    const Lines file = head("Vers 2.0", {}, {"01/02/2020,01/01/2024,\"1,00\",Sim,Não"}) + kMiddle +
                       Lines{"", "01/01/2021", "01/01/2024", ""};
    PreviousMethodRequest r;
    // These values are set beforehand to differ from what a wrongly read block would leave: the
    // cost row would be lost, and the two flags would be overwritten.
    r.SCustas.setCell(0, 1, "01/01/2019");
    r.Cmulta475 = true;
    r.Cproratacomp = true;
    ASSERT_EQ(copiax(file, r), TextLayout::V2);
    // The table keeps its two rows and the date set above, whereas a costs count of "1" would have
    // reduced it to one row.
    EXPECT_EQ(r.SCustas.rowCount(), 2);
    EXPECT_EQ(r.SCustas.cell(0, 1), "01/01/2019");
    EXPECT_EQ(r.Mselicini, "01/01/2021");
    EXPECT_EQ(r.Mselicfim, "01/01/2024");
    EXPECT_TRUE(r.Cmulta475);
    EXPECT_TRUE(r.Cproratacomp);
    EXPECT_TRUE(r.CJurosVencimentocomp);
    EXPECT_EQ(r.Dateini1comp, kBlankDate);
}

// The first item is a blank date mask, quoted because it contains spaces. The row is still stored
// in STJuros, rate "9,99" included, but without a start date it is not handed to period 1, so the
// three period fields keep what they held.
TEST(TextLayoutReader, MoratoryRowWithoutDateKeepsPeriodOne) {
    const Lines file = head("Vers 1.0", {}, {"\"  /  /    \",01/01/2024,\"9,99\",Sim,Não"}) + kMiddle + Lines{"1", ""};
    PreviousMethodRequest r;
    r.Dateini1 = "01/01/2010";
    ASSERT_EQ(copiax(file, r), TextLayout::V1);
    EXPECT_EQ(r.STJuros.cell(2, 1), "9,99");
    EXPECT_EQ(r.Dateini1, "01/01/2010");
    // This is the value a fresh request starts with, not the 01/01/2024 of the file: the end date
    // is held back together with the start date.
    EXPECT_EQ(r.Datefinal1, "01/01/2014");
    EXPECT_EQ(r.juros1, "0,00");
}

TEST(TextLayoutReader, OptionGroupsStayExclusive) {
    // Both options of the fee group and of the simple/compound group "true":
    // the later one wins, as when choosing them one after the other.
    Lines middle = kMiddle;
    // Positions 4 and 5 are Rhonopredefinido and Rhonoporcentagen, counted from zero in the order
    // listed at kMiddle.
    middle[4] = "true";
    middle[5] = "true";
    // The costs count is empty and the compensatory count is "1". That "1" brings no rows but
    // still lets the ten options be read, which an empty line there would prevent. Options five to
    // eight, the simple and compound choices, are all "true".
    const Lines file = head("Vers 1.0", {}, {}) + middle +
                       Lines{"", "1", "true", "true", "false", "true", "true", "true", "true", "true", "false", "true"};
    PreviousMethodRequest r;
    ASSERT_EQ(copiax(file, r), TextLayout::V1);
    EXPECT_FALSE(r.Rhonopredefinido);
    EXPECT_TRUE(r.Rhonoporcentagen);
    EXPECT_FALSE(r.jurossimplescomp);
    EXPECT_TRUE(r.Juroscompostoscomp);
    EXPECT_FALSE(r.jurossimples);
    EXPECT_TRUE(r.juroscompostos);
}

// Reading writes into the request as it goes and does not roll back. Whatever precedes the failing
// line stays, so a caller that needs all or nothing has to work on its own copy.
TEST(TextLayoutReader, FailuresKeepWhatWasReadBefore) {
    struct Case {
        const char* name;
        Lines file;
        std::string message;
        // Two outcomes are possible: 5, the rows of a fresh request, when the installments cannot
        // be read in full, and 1 when the count "1" was applied before a later line failed.
        int installmentRows;  // SValores row count after the failure
    };
    const Lines oneInstallment{"10/01/2020,\"1.000,00\",Parcela,Sim,Sim,Sim"};
    const std::vector<Case> cases{
        {"file ends inside the installments",
         Lines{"Vers 2.0", "INPC", "01/06/2024", "true", "3", oneInstallment[0]},
         "Arquivo de cálculo incompleto: falta a linha 7", 5},
        {"count far beyond the file",
         Lines{"Vers 2.0", "INPC", "01/06/2024", "true", "2000000000", oneInstallment[0]},
         "Arquivo de cálculo incompleto: falta a linha 7", 5},
        {"moratory count not a number", Lines{"Vers 2.0", "INPC", "01/06/2024", "true", "1", "dois"},
         "''dois'' is not a valid integer value", 1},
        {"file ends inside the options",
         Lines{"Vers 2.0", "INPC", "01/06/2024", "true", "1", "1", "true", "true"},
         "Arquivo de cálculo incompleto: falta a linha 9", 1},
    };
    for (const auto& c : cases) {
        PreviousMethodRequest r;
        try {
            copiax(c.file, r);
            // A call that returns would skip the catch block, so the missing exception has to be
            // reported here.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        EXPECT_EQ(r.Cindices, "INPC") << c.name;
        EXPECT_EQ(r.Datafinal, "01/06/2024") << c.name;
        EXPECT_TRUE(r.Cmesames) << c.name;
        // A count that the file cannot hold leaves the table as it was.
        EXPECT_EQ(r.SValores.rowCount(), c.installmentRows) << c.name;
    }
}

TEST(TextLayoutReader, OtherFirstLineReadsNothing) {
    // The first line is compared exactly, so an unknown version, a lower-case "vers" and an empty
    // file all give None. None is a return value and not an exception, and the request stays as it
    // was.
    for (const Lines& file : {Lines{}, Lines{"Vers 3.0", "INPC"}, Lines{"vers 1.0", "INPC"}}) {
        PreviousMethodRequest r;
        EXPECT_EQ(copiax(file, r), TextLayout::None);
        EXPECT_EQ(r.Cindices, "");
        EXPECT_EQ(r.SValores.rowCount(), 5);
    }
}

// Abrir2 adds to copiax the decoding of the bytes, the reloading of Memo1 and Memo2 from the data
// folder, and an error for files of another layout. The reloading comes after a successful read.
TEST(TextLayoutOpen, ReadsTheFileAndReloadsHeaderAndFooter) {
    TempFolder data;
    data.write("cabecalho.dat", "Per\xEDtia\r\n");
    data.write("rodape.dat", "Assinatura\r\n");
    // Windows-1252, CR LF.
    const auto file = data.write("antigo.atu",
                                 "Vers 1.0\r\nIPCA-E\r\n01/06/2024\r\nfalse\r\n2\r\n"
                                 "10/01/2020,\"1.000,00\",\"Aluguel mar\xE7o\",Sim,,Sim\r\n1\r\n"
                                 "false\r\nfalse\r\nfalse\r\nfalse\r\nfalse\r\ntrue\r\n0,00\r\nfalse\r\n"
                                 "true\r\n0,00\r\nfalse\r\nfalse\r\nfalse\r\nfalse\r\n\r\n\r\n");
    PreviousMethodRequest r;
    // Old text in Memo1 proves that the header is replaced and not appended to.
    r.Memo1 = {"antigo"};
    EXPECT_EQ(Abrir2(file, data.path(), r), TextLayout::V1);
    EXPECT_EQ(r.SValores.rowCount(), 2);
    // The byte E7 of the file is compared with the "ç" of this source, so the text must have been
    // converted and not copied byte by byte.
    EXPECT_EQ(r.SValores.cell(2, 1), "Aluguel março");
    EXPECT_EQ(r.SValores.cell(4, 1), " ");
    EXPECT_EQ(r.Memo1, std::vector<std::string>{"Perítia"});
    EXPECT_EQ(r.Memo2, std::vector<std::string>{"Assinatura"});

    // A failing file reloads nothing.
    const auto broken = data.write("quebrado.atu", "Vers 1.0\r\nIPCA-E\r\n");
    PreviousMethodRequest s;
    s.Memo1 = {"antigo"};
    EXPECT_THROW(Abrir2(broken, data.path(), s), UserError);
    EXPECT_EQ(s.Memo1, std::vector<std::string>{"antigo"});

    // Another layout is not a calculation file: nothing is read or reloaded.
    for (const char* bytes : {"qualquer\r\n", "", "\x7f\x01\xff\xfe"}) {
        const auto other = data.write("outro.atu", bytes);
        PreviousMethodRequest t;
        try {
            Abrir2(other, data.path(), t);
            ADD_FAILURE() << bytes;
        } catch (const UserError& e) {
            // The message names the file without its folder. Here copiax's None, which is no error
            // in itself, becomes a failure for the user.
            EXPECT_EQ(std::string(e.what()), "O arquivo outro.atu não é um arquivo de cálculo");
        }
        EXPECT_TRUE(t.Memo2.empty());
    }
}

// The comparison is by bytes, so it fixes the line ends, the quoting and the encoding as well as
// the order of the fields. Fields not set below are written with the values a fresh request holds,
// for example Rhonoporcentagen as "true".
TEST(Transcript, FourRowInstallmentsByteForByte) {
    CurrentMethodRequest r;
    r.Cindices = "IPCA-E";
    r.Datafinal = "01/01/2024";
    r.SValores.setRowCount(4);
    const std::vector<std::vector<std::string>> rows{
        {"10/01/2020", "1.000,00", "Parcela 1", "Sim", "Sim", "Sim"},
        {"10/02/2020", "500,00", "", "Sim", "", "Sim"},
        {"10/03/2020", "250,50", "Aluguel \"março\"", "", "", ""},
    };
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 6; ++c) r.SValores.setCell(c, i + 1, rows[i][c]);
    // Cells can be set past the row count. With a count of 4 the last row written is row 3, so
    // "999,00" must not appear in the transcript.
    r.SValores.setCell(1, 4, "999,00");  // a hidden row beyond the count

    r.Dateini1 = "10/01/2020";
    r.Datefinal1 = "01/01/2024";
    r.juros1 = "1,00";
    // Only columns 3 and 4 of row 1 are set by hand; the dates and the rate come from the period 1
    // fields when the transcript is written. Row 2 has a start date but no second period behind
    // it, and it is dropped: the expected count is "2".
    r.STJuros.setRowCount(3);
    r.STJuros.setCell(3, 1, "Sim");
    r.STJuros.setCell(4, 1, "Não");
    r.STJuros.setCell(0, 2, "02/01/2024");

    r.CJurosVencimento = true;
    r.Chonrarios = true;
    r.Ehonorarios = "10,00";
    r.CAplicajur = true;
    r.CCustas = true;
    r.SCustas.setCell(0, 1, "15/03/2021");
    r.SCustas.setCell(1, 1, "120,00");
    r.SCustas.setCell(2, 1, "Custas iniciais");
    r.Ccalprorata = true;

    TempFolder data;
    salvarx(r, data.path());

    // Items are quoted when they hold a comma, a blank or a quote, and inner quotes are doubled;
    // empty items stay bare. Texts on a line of their own, such as "10,00", are not quoted.
    // Cprorata, CPeriodo and the Selic dates are not written, and six options follow the
    // compensatory row, so this order is not the one the "Vers 2.0" tests above read.
    const std::string expected =
        "Vers 2.0\r\n"
        "IPCA-E\r\n"
        "01/01/2024\r\n"
        "false\r\n"
        "4\r\n"
        "10/01/2020,\"1.000,00\",\"Parcela 1\",Sim,Sim,Sim\r\n"
        "10/02/2020,\"500,00\",,Sim,,Sim\r\n"
        "10/03/2020,\"250,50\",\"Aluguel \"\"mar\xE7o\"\"\",,,\r\n"
        "2\r\n"
        "10/01/2020,01/01/2024,\"1,00\",Sim,N\xE3o\r\n"
        // CJurosVencimento, Chonrarios, Rhonopredefinido, Rhonoporcentagen
        "true\r\ntrue\r\nfalse\r\ntrue\r\n"
        // Ehonorarios, Cmultas, Cmultassobrejuros, Emulta
        "10,00\r\nfalse\r\ntrue\r\n0,00\r\n"
        // CAplicajur, CGrades, CCustas, CIndiceN
        "true\r\nfalse\r\ntrue\r\nfalse\r\n"
        "2\r\n"
        "15/03/2021,\"120,00\",\"Custas iniciais\"\r\n"
        "2\r\n"
        "\"  /  /    \",\"  /  /    \",,,\r\n"
        // CJurosVencimentocomp, CAplicajurcomp, Ccalprorata, Cmulta475,
        // Cdataunicajur, C475JSH
        "true\r\nfalse\r\ntrue\r\nfalse\r\nfalse\r\nfalse\r\n";
    EXPECT_EQ(data.read("temp.back"), expected);

    // The period tables keep what the transcript put in them.
    EXPECT_EQ(r.STJuros.rowCount(), 2);
    EXPECT_EQ(r.STJuros.cell(2, 1), "1,00");
    EXPECT_EQ(r.STJuroscomp.rowCount(), 2);
    EXPECT_EQ(r.STJuroscomp.cell(0, 1), kBlankDate);
}

TEST(Transcript, UnwritableFolderFails) {
    TempFolder data;
    CurrentMethodRequest r;
    // The folder is never created, so the file cannot be opened for writing. The message gives the
    // full path, unlike that of Abrir2.
    const auto missing = data / "nao-existe";
    try {
        salvarx(r, missing);
        ADD_FAILURE() << "no failure";
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo " + (missing / "temp.back").string());
    }
}

}  // namespace
}  // namespace revalor
