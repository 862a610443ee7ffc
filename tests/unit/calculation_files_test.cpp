/*
 * Checks how the two kinds of calculation request are stored in an INI-style file, read back and
 * opened. Helpers fill a request with recognisable values; gravar_edit puts it into an IniFile,
 * which is saved and loaded through a temporary folder, and abrir_edit reads it into a fresh
 * request that is compared field by field. Other tests parse small hand-written texts to pin the
 * reading rules for missing, conflicting and damaged entries. The last group runs novox on whole
 * files, where the stored version decides which request counts as opened and receives the saved
 * header and footer lines.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/files/calculation_file.h"
#include "core/files/ini_file.h"
#include "core/files/progress.h"
#include "core/files/request_sections.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/tables/text_grid.h"
#include "core/text/user_error.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::TempFolder;

// ---------------------------------------------------------------------------
// Requests with every stored field away from its initial value.

void fillGrid(TextGrid& grid, int columns, const std::vector<std::vector<std::string>>& rows) {
    // Both counts are set before the first cell is written. The data is indexed row first, while
    // setCell takes the column first. A row shorter than the column count sets just its leading
    // cells, so a seven-column grid given {"p0", "p1"} has columns 2 to 6 left alone.
    grid.setColCount(columns);
    grid.setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.setCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
}

// Sets the part both request types share. The values matter to the comparisons: reading goes into
// a new request, so a field left at its initial value here would look restored even if it were
// never stored or read. A new common field needs a differing value here and a line in
// expectSameCommon.
void fillCommon(CalculationRequestCommon& q) {
    q.Cindices = "IPCA-E (teste)";
    q.Cmesames = q.Chonrarios = q.Cmultas = q.CAplicajur = q.CCustas = true;
    q.CIndiceN = q.CAplicajurcomp = q.Ccalprorata = q.Cmulta475 = q.CJurosVencimento = true;
    q.Datafinal = "01/06/2024";
    q.Dateini1 = "15/03/2019";
    q.Datefinal1 = "30/04/2024";
    q.juros1 = "1,00";
    q.juros2 = "0,50";
    q.CJurosVencimentocomp = false;
    q.Dateini1comp = "01/01/2020";
    q.Datefinal1comp = "31/12/2023";
    // One cell holds a comma and quotes together, amounts hold a decimal comma, and some cells are
    // empty, also at the end of a row. These are the contents that the row text has to quote or
    // keep in place.
    fillGrid(q.SValores, 6,
             {{"Data", "Valor", "Descrição", "Aplicar Juros", "Aplicar Multa", "Aplicar Correção"},
              {"10/02/2020", "1.234,56", "Aluguel \"maio\", sala 2", "Sim", "", "Sim"},
              {"10/03/2020", "99,90", "", "", "Sim", ""}});
    q.Rhonoporcentagen = false;
    q.Rhonopredefinido = true;
    q.Ehonorarios = "1.500,00";
    q.C475JSH = true;
    q.Cmultassobrejuros = false;
    q.Emulta = "2,00";
    fillGrid(q.SCustas, 3, {{"Data", "Valor", "Descrição"}, {"05/05/2021", "150,00", "Perícia"}});
    q.CGrades = true;
    // Three lines that are hard to store as one row: one with a comma and quotes, an empty one in
    // the middle, and one whose leading blanks must survive.
    q.Memo1 = {"Processo nº 0001234-56.2020, \"Vara\" Cível", "", "  recuado"};
    q.Memo2 = {"Rodapé"};
    fillGrid(q.STJuros, 5, {{"", "", "", "", ""}, {"15/03/2019", "30/04/2024", "1,00", "Sim", "Não"}});
    fillGrid(q.STJuroscomp, 5, {{"", "", "", "", ""}, {"01/01/2020", "31/12/2023", "0,50", "Sim", "Não"}});
    fillGrid(q.Smes, 7,
             {{"<b>Data</b>", "<b>Valor</b>", "<b>Índice</b>", "<b>Valor corrigido</b>", "<b>Juros</b>", "", ""},
              {"<b>Aluguel</b> 10/02/2020", "1.234,56", "1,0234", "1.263,45", "12,63", "0,00", "1.276,08"}});
    fillGrid(q.PlanilhaCustas, 6, {{"Data", "Valor", "Índice", "Corrigido", "", ""}, {"05/05/2021", "150,00", "", "", "", ""}});
    fillGrid(q.planilha, 7, {{"p0", "p1"}});
    fillGrid(q.SFinalJuros, 5, {{"f", "", "j"}});
    fillGrid(q.SFinalJuroscomp, 5, {{"", "k"}});
}

// Returns a new, equal request on each call, so a test can write one and later call this again for
// the expected values, even after its own copy has been overwritten.
CurrentMethodRequest filledCurrent() {
    CurrentMethodRequest q;
    fillCommon(q);
    // These two flags form a group in which reading a true releases the other. Just one may be on
    // here; with both on, the request would not read back equal.
    q.Cdataunicajur = true;
    q.Cdataunicajurn = false;
    q.Cjurmor = "Juros moratórios de x% ao mês";
    q.Ejurmor = "1,25";
    q.Cdataunicajurcomp = true;
    q.Cdataunicajurcompn = false;
    q.Cjurcomp = "Juros compensatórios de x% ao ano";
    q.Ejurcomp = "6,00";
    return q;
}

// The previous-method counterpart of filledCurrent, likewise built anew on each call so that it
// can serve as both input and expected result.
PreviousMethodRequest filledPrevious() {
    PreviousMethodRequest q;
    fillCommon(q);
    q.Cprorata = q.CPeriodo = q.Cdataunicajur = true;
    q.jurossimples = false;
    q.juroscompostos = true;
    q.Edit1 = "0,50";
    q.Dateini2 = "11/01/2003";
    q.Datefinal2 = "31/12/2010";
    q.Edit2 = "1,00";
    q.CAplcajursatual = true;
    q.Mselicini = "01/01/2011";
    q.Mselicfim = "31/12/2015";
    // With RadioButton1 off and RadioButton3 on, RadioButton2 is not set here and keeps its
    // initial value, which the writing test expects to be stored as "false".
    q.RadioButton1 = false;
    q.RadioButton3 = true;
    q.Cproratacomp = q.CPeriodocomp = true;
    q.jurossimplescomp = false;
    q.Juroscompostoscomp = true;
    q.Juros1comp = "0,75";
    q.Dateini2comp = "01/02/2021";
    q.Datefinal2comp = "28/02/2022";
    q.Juros2comp = "1,10";
    q.CAplcajursatualcomp = false;
    return q;
}

// A read-back grid equals the written one when its counts match and every
// cell matches, an empty cell reading back as one blank.
::testing::AssertionResult sameCells(const TextGrid& written, const TextGrid& read) {
    // The counts are compared first because the loops below run over the written grid's size and
    // use the same positions in the other grid.
    if (written.colCount() != read.colCount() || written.rowCount() != read.rowCount())
        return ::testing::AssertionFailure() << "counts " << read.colCount() << "x" << read.rowCount();
    for (int r = 0; r < written.rowCount(); ++r)
        for (int c = 0; c < written.colCount(); ++c) {
            const std::string& w = written.cell(c, r);
            const std::string& g = read.cell(c, r);
            // The allowance goes one way: a written "" may come back as " ", but a written " "
            // that comes back as "" is a mismatch. Callers must therefore pass the written grid
            // first.
            if (!(w == g || (w.empty() && g == " ")))
                return ::testing::AssertionFailure() << "cell (" << c << ", " << r << ") \"" << g << "\"";
        }
    // Reached when no cell differed. On a mismatch the function has already returned with the
    // first differing position, without the name of the grid, so callers add that name to the
    // message.
    return ::testing::AssertionSuccess();
}

// The first argument is the written request and the second the one read, an order that sameCells
// relies on. The EXPECT checks go on after a mismatch, so one run shows all the differing fields.
// Memo1 and Memo2 are not compared: opening a file can replace them with the saved header and
// footer, so the tests check them separately.
void expectSameCommon(const CalculationRequestCommon& a, const CalculationRequestCommon& b) {
    EXPECT_EQ(a.Cindices, b.Cindices);
    EXPECT_EQ(a.Datafinal, b.Datafinal);
    EXPECT_EQ(a.Cmesames, b.Cmesames);
    EXPECT_EQ(a.CAplicajur, b.CAplicajur);
    EXPECT_EQ(a.CAplicajurcomp, b.CAplicajurcomp);
    EXPECT_EQ(a.Chonrarios, b.Chonrarios);
    EXPECT_EQ(a.Cmultas, b.Cmultas);
    EXPECT_EQ(a.Cmulta475, b.Cmulta475);
    EXPECT_EQ(a.CCustas, b.CCustas);
    EXPECT_EQ(a.CIndiceN, b.CIndiceN);
    EXPECT_EQ(a.Ccalprorata, b.Ccalprorata);
    EXPECT_EQ(a.CJurosVencimento, b.CJurosVencimento);
    EXPECT_EQ(a.Dateini1, b.Dateini1);
    EXPECT_EQ(a.Datefinal1, b.Datefinal1);
    EXPECT_EQ(a.juros1, b.juros1);
    EXPECT_EQ(a.juros2, b.juros2);
    EXPECT_EQ(a.CJurosVencimentocomp, b.CJurosVencimentocomp);
    EXPECT_EQ(a.Dateini1comp, b.Dateini1comp);
    EXPECT_EQ(a.Datefinal1comp, b.Datefinal1comp);
    EXPECT_TRUE(sameCells(a.SValores, b.SValores)) << "SValores";
    EXPECT_EQ(a.Rhonoporcentagen, b.Rhonoporcentagen);
    EXPECT_EQ(a.Rhonopredefinido, b.Rhonopredefinido);
    EXPECT_EQ(a.Ehonorarios, b.Ehonorarios);
    EXPECT_EQ(a.C475JSH, b.C475JSH);
    EXPECT_EQ(a.Cmultassobrejuros, b.Cmultassobrejuros);
    EXPECT_EQ(a.Emulta, b.Emulta);
    EXPECT_TRUE(sameCells(a.SCustas, b.SCustas)) << "SCustas";
    EXPECT_EQ(a.CGrades, b.CGrades);
    EXPECT_TRUE(sameCells(a.STJuros, b.STJuros)) << "STJuros";
    EXPECT_TRUE(sameCells(a.STJuroscomp, b.STJuroscomp)) << "STJuroscomp";
    EXPECT_TRUE(sameCells(a.Smes, b.Smes)) << "Smes";
    EXPECT_TRUE(sameCells(a.PlanilhaCustas, b.PlanilhaCustas)) << "PlanilhaCustas";
    EXPECT_TRUE(sameCells(a.planilha, b.planilha)) << "planilha";
    EXPECT_TRUE(sameCells(a.SFinalJuros, b.SFinalJuros)) << "SFinalJuros";
    EXPECT_TRUE(sameCells(a.SFinalJuroscomp, b.SFinalJuroscomp)) << "SFinalJuroscomp";
}

// Overloaded on the request type, so tests call expectSame for either method. It adds the fields
// that only this method has to the common comparison; the written request goes first here too.
void expectSame(const CurrentMethodRequest& a, const CurrentMethodRequest& b) {
    expectSameCommon(a, b);
    EXPECT_EQ(a.Cdataunicajur, b.Cdataunicajur);
    EXPECT_EQ(a.Cdataunicajurn, b.Cdataunicajurn);
    EXPECT_EQ(a.Cjurmor, b.Cjurmor);
    EXPECT_EQ(a.Ejurmor, b.Ejurmor);
    EXPECT_EQ(a.Cdataunicajurcomp, b.Cdataunicajurcomp);
    EXPECT_EQ(a.Cdataunicajurcompn, b.Cdataunicajurcompn);
    EXPECT_EQ(a.Cjurcomp, b.Cjurcomp);
    EXPECT_EQ(a.Ejurcomp, b.Ejurcomp);
}

// Same scheme for the previous method. RadioButton2 is compared as well, although filledPrevious
// does not set it, so a wrongly chosen option in that group shows up.
void expectSame(const PreviousMethodRequest& a, const PreviousMethodRequest& b) {
    expectSameCommon(a, b);
    EXPECT_EQ(a.Cprorata, b.Cprorata);
    EXPECT_EQ(a.CPeriodo, b.CPeriodo);
    EXPECT_EQ(a.Cdataunicajur, b.Cdataunicajur);
    EXPECT_EQ(a.jurossimples, b.jurossimples);
    EXPECT_EQ(a.juroscompostos, b.juroscompostos);
    EXPECT_EQ(a.Edit1, b.Edit1);
    EXPECT_EQ(a.Dateini2, b.Dateini2);
    EXPECT_EQ(a.Datefinal2, b.Datefinal2);
    EXPECT_EQ(a.Edit2, b.Edit2);
    EXPECT_EQ(a.CAplcajursatual, b.CAplcajursatual);
    EXPECT_EQ(a.Mselicini, b.Mselicini);
    EXPECT_EQ(a.Mselicfim, b.Mselicfim);
    EXPECT_EQ(a.RadioButton1, b.RadioButton1);
    EXPECT_EQ(a.RadioButton2, b.RadioButton2);
    EXPECT_EQ(a.RadioButton3, b.RadioButton3);
    EXPECT_EQ(a.Cproratacomp, b.Cproratacomp);
    EXPECT_EQ(a.CPeriodocomp, b.CPeriodocomp);
    EXPECT_EQ(a.jurossimplescomp, b.jurossimplescomp);
    EXPECT_EQ(a.Juroscompostoscomp, b.Juroscompostoscomp);
    EXPECT_EQ(a.Juros1comp, b.Juros1comp);
    EXPECT_EQ(a.Dateini2comp, b.Dateini2comp);
    EXPECT_EQ(a.Datefinal2comp, b.Datefinal2comp);
    EXPECT_EQ(a.Juros2comp, b.Juros2comp);
    EXPECT_EQ(a.CAplcajursatualcomp, b.CAplcajursatualcomp);
}

// The keys of a section that name fields: every entry but the table rows
// and column counts.
std::vector<std::string> fieldKeys(const IniFile& file, std::string_view section) {
    // A table is stored as "SValores@c", "SValores" and "SValores@0" onwards. Dropping keys with
    // an "@" leaves the row count key, so each table appears once in the result, at its place
    // among the fields. The order of the entries is kept.
    std::vector<std::string> keys;
    for (const auto& e : file.entries(section))
        if (e.key.find('@') == std::string::npos) keys.push_back(e.key);
    return keys;
}

// Going through a real file matters: values lose their outer blanks on loading, which a request
// read straight from the IniFile in memory would not show.
IniFile writeAndReadBack(const IniFile& file, const TempFolder& folder) {
    file.save(folder / "calc.atu");
    return IniFile::load(folder / "calc.atu");
}

// ---------------------------------------------------------------------------
// The INI reader

TEST(IniFileTest, ReadsByTheTrimmingCommentSectionAndCaseRules) {
    // The text mixes CR LF, a lone LF and a lone CR, each of which must end a line, and its last
    // line has no line end at all. Only the first "=" splits key from value, so "Chave=a=b" gives
    // "a=b".
    const IniFile ini = IniFile::parse(
        "orphan=before any section\r\n"
        "  [  Inicio ]  \r\n"
        "; Versao=comment\r\n"
        "\t Versao =  Vers 3.01 \t\r\n"
        "no equals sign here\n"
        "\n"
        "Chave=a=b\r"
        "Vazia=\r\n"
        "versao=duplicate, the first counts\r\n"
        "[INICIO]\r\n"
        "Outra=repeated section is dropped\r\n"
        "[Form2]\r\n"
        "Emulta=2,00");
    EXPECT_EQ(ini.readString("inicio", "VERSAO"), "Vers 3.01");
    EXPECT_EQ(ini.readString("Inicio", "Chave"), "a=b");
    // find tells a present but empty entry from an absent one: the first gives a pointer to "",
    // the second a null pointer. The ASSERT guards the dereference that follows.
    ASSERT_NE(ini.find("Inicio", "Vazia"), nullptr);
    EXPECT_EQ(*ini.find("Inicio", "Vazia"), "");
    EXPECT_EQ(ini.find("Inicio", "orphan"), nullptr);
    EXPECT_EQ(ini.find("Inicio", "; Versao"), nullptr);
    EXPECT_EQ(ini.find("Inicio", "Outra"), nullptr);
    EXPECT_EQ(ini.readString("form2", "emulta"), "2,00");
    EXPECT_EQ(ini.readString("Form2", "Missing", "fallback"), "fallback");
    // "Form2" exists in the text and is the beginning of this name, so section names must match as
    // a whole and not by prefix.
    EXPECT_FALSE(ini.hasSection("Form2x_1"));
}

TEST(IniFileTest, UpdatesInPlaceAndAppendsNewEntries) {
    IniFile ini = IniFile::parse("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    // Section and key are found without regard to case, and the spelling already in the file
    // stays: "a" and "X" change the line "x=1" under "[A]" to "x=10".
    ini.writeString("a", "X", "10");
    ini.writeString("A", "w", "4");
    ini.writeString("C", "v", " kept as given ");
    // A new key goes to the end of its section and a new section to the end of the text, each
    // section being followed by a blank line. Outer blanks of a written value stay in the text;
    // they are trimmed when it is parsed.
    EXPECT_EQ(ini.text(), "[A]\r\nx=10\r\ny=2\r\nw=4\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nv= kept as given \r\n\r\n");
}

// ---------------------------------------------------------------------------
// Request sections

TEST(RequestSectionsTest, CurrentMethodFieldsAreWrittenInTheirOrderAndKinds) {
    IniFile ini;
    NullProgress progress;
    const CurrentMethodRequest q = filledCurrent();
    gravar_edit(ini, q, progress);
    // The order is part of what is checked, and so is the spelling. Lookups ignore case, but this
    // list is compared exactly, so a key written with other capitals fails here although reading
    // would still find it.
    const std::vector<std::string> order = {
        "Cindices", "Cmesames", "Chonrarios", "Cmultas", "CAplicajur", "CCustas", "CIndiceN", "CAplicajurcomp",
        "Ccalprorata", "Datafinal", "Cmulta475", "CJurosVencimento", "Dateini1", "Datefinal1", "juros1", "juros2",
        "Cjurmor", "Ejurmor", "Cdataunicajur", "Cdataunicajurn", "CJurosVencimentocomp", "Dateini1comp",
        "Datefinal1comp", "Cjurcomp", "Ejurcomp", "Cdataunicajurcomp", "Cdataunicajurcompn", "SValores",
        "Rhonopredefinido", "Rhonoporcentagen", "Ehonorarios", "C475JSH", "Cmultassobrejuros", "Emulta", "SCustas",
        "CGrades", "Smes", "PlanilhaCustas", "planilha", "SFinalJuros", "SFinalJuroscomp", "STJuroscomp", "STJuros",
        "Memo1", "Memo2"};
    // Guards the list above against an accidental edit, before it is compared with what was
    // written.
    ASSERT_EQ(order.size(), 45u);
    EXPECT_EQ(fieldKeys(ini, kCurrentMethodSection), order);

    // In a row text, a cell with a comma, a blank or a quote is enclosed in quotes, and inner
    // quotes are doubled. So 1.234,56 is quoted while 10/02/2020 stays bare. An empty cell leaves
    // nothing between its commas, and an empty last cell leaves a trailing comma, so a six-column
    // row still has its five separators.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Cindices", "IPCA-E (teste)"}, {"Cmesames", "true"}, {"Datafinal", "01/06/2024"},
        {"Dateini1", "15/03/2019"}, {"Datefinal1", "30/04/2024"}, {"juros1", "1,00"}, {"juros2", "0,50"},
        {"Cjurmor", "Juros moratórios de x% ao mês"}, {"Ejurmor", "1,25"}, {"Cdataunicajur", "true"},
        {"Cdataunicajurn", "false"}, {"CJurosVencimentocomp", "false"}, {"Dateini1comp", "01/01/2020"},
        {"Datefinal1comp", "31/12/2023"}, {"Cjurcomp", "Juros compensatórios de x% ao ano"}, {"Ejurcomp", "6,00"},
        {"Rhonopredefinido", "true"}, {"Rhonoporcentagen", "false"}, {"Ehonorarios", "1.500,00"},
        {"Cmultassobrejuros", "false"}, {"Emulta", "2,00"},
        // Tables: column count, row count, every row from the header row.
        {"SValores@c", "6"}, {"SValores", "3"},
        {"SValores@0", "Data,Valor,Descrição,\"Aplicar Juros\",\"Aplicar Multa\",\"Aplicar Correção\""},
        {"SValores@1", "10/02/2020,\"1.234,56\",\"Aluguel \"\"maio\"\", sala 2\",Sim,,Sim"},
        {"SValores@2", "10/03/2020,\"99,90\",,,Sim,"}, {"SCustas@c", "3"}, {"SCustas", "2"},
        {"STJuros@1", "15/03/2019,30/04/2024,\"1,00\",Sim,Não"}, {"Smes@c", "7"}, {"planilha", "1"}};
    for (const auto& [key, value] : values) {
        const std::string* stored = ini.find(kCurrentMethodSection, key);
        // ASSERT and not EXPECT, because the next line dereferences the pointer. It ends the whole
        // test at the first missing key.
        ASSERT_NE(stored, nullptr) << key;
        EXPECT_EQ(*stored, value) << key;
    }
    // Rows are numbered from 0, so a count of 3 means the last row is "SValores@2".
    EXPECT_EQ(ini.find(kCurrentMethodSection, "SValores@3"), nullptr);
    // The header and footer lines, one row text each.
    EXPECT_EQ(*ini.find(kCurrentMethodSection, "Memo1"),
              "\"Processo nº 0001234-56.2020, \"\"Vara\"\" Cível\",,\"  recuado\"");
    EXPECT_EQ(*ini.find(kCurrentMethodSection, "Memo2"), "Rodapé");
}

TEST(RequestSectionsTest, PreviousMethodFieldsAreWrittenInTheirOrderAndKinds) {
    IniFile ini;
    NullProgress progress;
    gravar_edit(ini, filledPrevious(), progress);
    // Compared with the current method, the second period, the simple and compound choice and the
    // RadioButton group come in between the shared fields, so the shared keys do not form one
    // block.
    const std::vector<std::string> order = {
        "Cindices", "Cmesames", "Chonrarios", "Cmultas", "CAplicajur", "CCustas", "CIndiceN", "CAplicajurcomp",
        "Ccalprorata", "Datafinal", "Cmulta475", "Cprorata", "CJurosVencimento", "CPeriodo", "Dateini1",
        "Datefinal1", "Dateini2", "Datefinal2", "juros1", "juros2", "Mselicini", "Mselicfim", "CAplcajursatual",
        "juroscompostos", "jurossimples", "RadioButton1", "RadioButton2", "RadioButton3", "Edit1", "Edit2",
        "Cdataunicajur", "Cproratacomp", "CJurosVencimentocomp", "CPeriodocomp", "jurossimplescomp",
        "Juroscompostoscomp", "CAplcajursatualcomp", "Dateini1comp", "Dateini2comp", "Datefinal1comp",
        "Datefinal2comp", "Juros1comp", "Juros2comp", "SValores", "Rhonopredefinido", "Rhonoporcentagen",
        "Ehonorarios", "C475JSH", "Cmultassobrejuros", "Emulta", "SCustas", "CGrades", "Smes", "PlanilhaCustas",
        "planilha", "SFinalJuros", "SFinalJuroscomp", "STJuroscomp", "STJuros", "Memo1", "Memo2"};
    ASSERT_EQ(order.size(), 61u);
    EXPECT_EQ(fieldKeys(ini, kPreviousMethodSection), order);

    // Values that only the previous method stores; the shared ones are checked in the
    // current-method test. The RadioButton group must be stored as one "true" and two "false",
    // including the option that was not set explicitly.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Dateini2", "11/01/2003"}, {"Datefinal2", "31/12/2010"}, {"Mselicini", "01/01/2011"},
        {"Mselicfim", "31/12/2015"}, {"juroscompostos", "true"}, {"jurossimples", "false"},
        {"RadioButton1", "false"}, {"RadioButton2", "false"}, {"RadioButton3", "true"}, {"Edit1", "0,50"},
        {"Edit2", "1,00"}, {"Juros1comp", "0,75"}, {"Juros2comp", "1,10"}, {"Dateini2comp", "01/02/2021"},
        {"Datefinal2comp", "28/02/2022"}, {"CAplcajursatualcomp", "false"}, {"Juroscompostoscomp", "true"},
        {"jurossimplescomp", "false"}};
    for (const auto& [key, value] : values) {
        const std::string* stored = ini.find(kPreviousMethodSection, key);
        ASSERT_NE(stored, nullptr) << key;
        EXPECT_EQ(*stored, value) << key;
    }
}

TEST(RequestSectionsTest, BothMethodsRoundTripThroughAFile) {
    TempFolder folder;
    NullProgress progress;
    const CurrentMethodRequest current = filledCurrent();
    const PreviousMethodRequest previous = filledPrevious();
    IniFile ini;
    gravar_edit(ini, current, progress);
    // Both requests go into one IniFile. Each has its own section, so keys they share, such as
    // "Cindices", do not overwrite each other.
    gravar_edit(ini, previous, progress);
    const IniFile back = writeAndReadBack(ini, folder);

    // New requests, so each filled value that matches below must have come from the file.
    CurrentMethodRequest readCurrent;
    PreviousMethodRequest readPrevious;
    abrir_edit(back, readCurrent, progress);
    abrir_edit(back, readPrevious, progress);
    expectSame(current, readCurrent);
    expectSame(previous, readPrevious);
    // The header and footer lines come back line by line.
    EXPECT_EQ(readCurrent.Memo1, current.Memo1);
    EXPECT_EQ(readCurrent.Memo2, current.Memo2);
    EXPECT_EQ(readPrevious.Memo1, previous.Memo1);
    // An empty cell comes back as one blank.
    EXPECT_EQ(readCurrent.SValores.cell(4, 1), " ");
    EXPECT_EQ(readCurrent.SValores.cell(2, 1), "Aluguel \"maio\", sala 2");
}

TEST(RequestSectionsTest, FileIsWindows1252WithCrLf) {
    TempFolder folder;
    NullProgress progress;
    IniFile ini;
    gravar_edit(ini, filledCurrent(), progress);
    ini.save(folder / "calc.atu");
    const std::string bytes = folder.read("calc.atu");
    // The section line and the first two entries must be adjacent, which checks the CR LF line
    // ends and the writing order in one search.
    EXPECT_NE(bytes.find("[Form2x_1]\r\nCindices=IPCA-E (teste)\r\nCmesames=true\r\n"), std::string::npos);
    // In Windows-1252 "ç" and "ã" are the single bytes E7 and E3. In UTF-8 each would take two
    // bytes, the first being C3.
    EXPECT_NE(bytes.find("SValores@0=Data,Valor,Descri\xE7\xE3o,"), std::string::npos);
    // C3 is also "Ã" in Windows-1252, so this check holds only while the filled request contains
    // no capital "Ã".
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos);  // no UTF-8 left
}

TEST(RequestSectionsTest, BlankDatesReadBackBlank) {
    TempFolder folder;
    NullProgress progress;
    PreviousMethodRequest q;  // new request: several blank dates
    IniFile ini;
    gravar_edit(ini, q, progress);
    // In memory the blank date keeps its full mask: two blanks, a slash, two blanks, a slash, four
    // blanks. Only the trip through the file shortens it.
    EXPECT_EQ(*ini.find(kPreviousMethodSection, "Dateini2"), "  /  /    ");
    const IniFile back = writeAndReadBack(ini, folder);
    // The file trims the value; it holds no digit and counts as empty.
    EXPECT_EQ(*back.find(kPreviousMethodSection, "Dateini2"), "/  /");
    // Starts from a filled request, so the blank dates below must have been set by the reading and
    // are not just initial values.
    PreviousMethodRequest read = filledPrevious();
    abrir_edit(back, read, progress);
    EXPECT_EQ(read.Dateini2, kBlankDate);
    EXPECT_EQ(read.Mselicini, kBlankDate);
    // The date a new request starts with was stored and read back, replacing the "30/04/2024" of
    // the filled request.
    EXPECT_EQ(read.Datefinal1, "01/01/2014");
}

TEST(RequestSectionsTest, MissingEntriesClearTextsAndFlagsButKeepTables) {
    NullProgress progress;
    // There is no section at all for the current method, and a single entry for the previous one.
    // This covers both a missing section and missing keys.
    const IniFile ini = IniFile::parse("[Inicio]\r\nVersao=Vers 3.01\r\n[Form2]\r\nEmulta=3,00\r\n");
    CurrentMethodRequest current = filledCurrent();
    abrir_edit(ini, current, progress);
    EXPECT_EQ(current.Cindices, "");
    EXPECT_EQ(current.Ejurmor, "");
    // A missing date becomes the blank date mask, while a missing plain text becomes "".
    EXPECT_EQ(current.Datafinal, kBlankDate);
    EXPECT_FALSE(current.Cmesames);
    EXPECT_FALSE(current.Cdataunicajur);
    EXPECT_FALSE(current.Cdataunicajurn);  // no option of the group chosen
    EXPECT_TRUE(sameCells(filledCurrent().SValores, current.SValores));

    PreviousMethodRequest previous = filledPrevious();
    abrir_edit(ini, previous, progress);
    EXPECT_EQ(previous.Emulta, "3,00");
    EXPECT_EQ(previous.Edit1, "");
    EXPECT_FALSE(previous.CAplcajursatualcomp);
}

TEST(RequestSectionsTest, ReadingAssignsAsStoredWithoutWizardRules) {
    // A stored state the previous-method wizard would change on its own
    // (period 2 filled with CPeriodo off, "Semestral", the hidden
    // compensatory flag off): it is taken as it stands.
    NullProgress progress;
    const IniFile ini = IniFile::parse(
        "[Form2]\r\nCPeriodo=false\r\nDateini2=01/01/2005\r\nEdit2=1,00\r\nRadioButton1=false\r\n"
        "RadioButton2=true\r\nRadioButton3=false\r\nCAplcajursatualcomp=false\r\nCAplcajursatual=false\r\n"
        "Mselicini=01/01/2011\r\n");
    PreviousMethodRequest q;
    abrir_edit(ini, q, progress);
    EXPECT_FALSE(q.CPeriodo);
    EXPECT_EQ(q.Dateini2, "01/01/2005");
    EXPECT_EQ(q.Edit2, "1,00");
    // The "false" entries stored before and after RadioButton2 do not undo its "true".
    EXPECT_TRUE(q.RadioButton2);
    EXPECT_FALSE(q.RadioButton1);
    EXPECT_FALSE(q.CAplcajursatualcomp);
    // The date is kept although CAplcajursatual, stored just before it, is off.
    EXPECT_EQ(q.Mselicini, "01/01/2011");
}

TEST(RequestSectionsTest, ChoosingAnOptionReleasesTheOthersOfItsGroup) {
    NullProgress progress;
    // Two conflicts with the group rules: both flags of one group are "true", and a flag is
    // spelled "TRUE". Keys are matched without regard to case, but flag values are not.
    const IniFile ini = IniFile::parse(
        "[Form2x_1]\r\nCdataunicajur=true\r\nCdataunicajurn=true\r\n"
        "Rhonopredefinido=TRUE\r\nRhonoporcentagen=false\r\n");
    CurrentMethodRequest q;
    abrir_edit(ini, q, progress);
    EXPECT_FALSE(q.Cdataunicajur);  // released by the later choice
    EXPECT_TRUE(q.Cdataunicajurn);
    EXPECT_FALSE(q.Rhonopredefinido);  // only exactly "true" sets
    EXPECT_FALSE(q.Rhonoporcentagen);
}

TEST(RequestSectionsTest, TableCountsAndRowsAreReadByTheirRules) {
    NullProgress progress;
    CurrentMethodRequest q;
    // Known old contents for three rows, so that kept cells can be told from cells that were read.
    fillGrid(q.SCustas, 3, {{"Data", "Valor", "Descrição"}, {"a", "b", "c"}, {"keep", "me", "x"}});
    // SCustas grows to four by four. Row 0 is replaced, row 1 has an empty entry, row 2 has none
    // and row 3 is new. The other two tables have unusable column counts, one of them with a valid
    // row count beside it.
    const IniFile ini = IniFile::parse(
        "[Form2x_1]\r\n"
        "SCustas@c=4\r\nSCustas=4\r\nSCustas@0=D,V,X,Y\r\nSCustas@1=\r\nSCustas@3=\"1,00\",,z\r\n"
        "Smes@c=0\r\n"
        "STJuros@c=-3\r\nSTJuros=2\r\nSTJuros@1=\"1 , 2\"\r\n");
    abrir_edit(ini, q, progress);
    EXPECT_EQ(q.SCustas.colCount(), 4);
    EXPECT_EQ(q.SCustas.rowCount(), 4);
    EXPECT_EQ(q.SCustas.cell(3, 0), "Y");
    EXPECT_EQ(q.SCustas.cell(0, 1), "a");  // empty entry: the row keeps its cells
    EXPECT_EQ(q.SCustas.cell(0, 2), "keep");  // no entry: the row keeps its cells
    EXPECT_EQ(q.SCustas.cell(0, 3), "1,00");
    // The row text "1,00",,z splits into three cells; the quoted comma does not separate, and the
    // empty middle cell is read as one blank.
    EXPECT_EQ(q.SCustas.cell(1, 3), " ");
    EXPECT_EQ(q.SCustas.cell(2, 3), "z");
    // Column counts that are not numbers above 0, and an absent row count,
    // leave the grid's counts.
    EXPECT_EQ(q.Smes.colCount(), 7);
    EXPECT_EQ(q.Smes.rowCount(), 1);
    EXPECT_EQ(q.STJuros.colCount(), 5);
    // The refused column count does not stop the rest of the table from being read. Inside quotes
    // the comma and the blanks around it belong to the cell.
    EXPECT_EQ(q.STJuros.cell(0, 1), "1 , 2");
}

TEST(RequestSectionsTest, CountsTheFileCannotHoldStopTheReading) {
    NullProgress progress;
    // Both numbers fit a 32-bit int, the second being its largest value, so they are well formed
    // and must be refused for their size. Each text has a single row entry to go with them.
    const std::vector<std::string> sections = {
        "[Form2x_1]\r\nSValores=2000000000\r\nSValores@0=a\r\n",
        "[Form2x_1]\r\nSValores@c=2147483647\r\nSValores@0=a\r\n",
    };
    for (const auto& text : sections) {
        CurrentMethodRequest q;
        try {
            abrir_edit(IniFile::parse(text), q, progress);
            // Records the failure without leaving the loop body, so the grid's counts below are
            // still checked.
            ADD_FAILURE() << "no failure for " << text;
        } catch (const UserError& e) {
            EXPECT_NE(std::string(e.what()).find("SValores"), std::string::npos) << e.what();
        }
        // The grid kept its counts.
        EXPECT_EQ(q.SValores.rowCount(), 5);
        EXPECT_EQ(q.SValores.colCount(), 6);
    }
}

// A row count that is not a whole number of at least one would keep only
// part of the installments (eight rows read as four with "SValores=abc"):
// the file is refused, naming the key.
TEST(RequestSectionsTest, DamagedRowCountsStopTheReading) {
    std::string rows;
    // Builds the entries "SValores@0" to "SValores@7", two quoted cells each, shared by the
    // damaged files and the good one at the end.
    for (int r = 0; r < 8; ++r) rows += "SValores@" + std::to_string(r) + "=\"01/01/2020\",\"1,00\"\r\n";
    // Covers text, an empty value, a negative number, zero, a digit followed by the letter O, and
    // a decimal. The last two begin with a digit, so reading just the leading digits would wrongly
    // accept them.
    for (const char* count : {"SValores=abc", "SValores=", "SValores=-1", "SValores=0", "SValores=1O",
                              "SValores=8,0"}) {
        const std::string text = "[Form2x_1]\r\n" + std::string(count) + "\r\n" + rows;
        CurrentMethodRequest q;
        NullProgress progress;
        try {
            abrir_edit(IniFile::parse(text), q, progress);
            ADD_FAILURE() << "no failure for " << count;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "Arquivo de cálculo danificado: SValores") << count;
        }
        // The check before reading a whole file stops on it first.
        try {
            // An empty "[Form2]" is added so that both request sections are present; the message
            // must still name the damaged key.
            checkRequestSectionsComplete(IniFile::parse(text + "[Form2]\r\n"));
            ADD_FAILURE() << "no failure for " << count;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "Arquivo de cálculo danificado: SValores") << count;
        }
    }
    // The whole count reads every row.
    CurrentMethodRequest q;
    NullProgress progress;
    // The same rows with a correct count are accepted, which shows that the refusals above came
    // from the count alone.
    abrir_edit(IniFile::parse("[Form2x_1]\r\nSValores=8\r\n" + rows), q, progress);
    EXPECT_EQ(q.SValores.rowCount(), 8);
    // Row 7 is the last one, so reading it proves that no row was cut off.
    EXPECT_EQ(q.SValores.cell(1, 7), "1,00");
}

// ---------------------------------------------------------------------------
// Opening a calculation file

class OpenCalculationTest : public ::testing::Test {
protected:
    // A file as salp writes it, with the given version text; an older file
    // lacks the header and footer entries.
    std::filesystem::path writeFile(const std::string& version, bool older = true) {
        IniFile ini;
        ini.writeString("Inicio", "Versao", version);
        gravar_edit(ini, filledCurrent(), progress);
        gravar_edit(ini, filledPrevious(), progress);
        std::string text;
        std::istringstream lines(ini.text());
        // getline splits at LF and leaves the CR on each line, so adding "\n" restores the CR LF.
        // rfind with position 0 matches only at the start of a line. The filter ignores sections,
        // so an older file loses these entries for both requests.
        for (std::string line; std::getline(lines, line);)
            if (!older || (line.rfind("Memo1=", 0) != 0 && line.rfind("Memo2=", 0) != 0)) text += line + "\n";
        // The remaining lines are parsed again so that IniFile does the saving, with the same
        // encoding and line ends as in the other tests.
        IniFile::parse(text).save(folder / "calc.atu");
        return folder / "calc.atu";
    }

    // The framework creates a new fixture object for each test, so folder and requests start fresh
    // every time. Within one test they keep their state between calls to novox.
    TempFolder folder;
    NullProgress progress;
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
};

TEST_F(OpenCalculationTest, CurrentVersionReadsBothAndReloadsHeaderFooterIntoTheCurrentWizard) {
    // The literal is split after \xE7 because the following "a" is a hex digit and would be taken
    // into the escape. The byte is "ç" in Windows-1252.
    folder.write("cabecalho.dat", "Tribunal de Justi\xE7" "a\r\nVara 1\r\n");
    folder.write("rodape.dat", "Contador\r\n");
    // writeFile leaves out the Memo entries by default, so the header and footer have to come from
    // the two files in the folder passed as the second argument.
    const OpenResult result = novox(writeFile("Vers 3.01"), folder.path(), current, previous, progress);
    EXPECT_EQ(result.kind, OpenedCalculation::CurrentMethod);
    EXPECT_EQ(result.version, "Vers 3.01");
    expectSame(filledCurrent(), current);
    expectSame(filledPrevious(), previous);
    EXPECT_EQ(current.Memo1, (std::vector<std::string>{"Tribunal de Justiça", "Vara 1"}));
    EXPECT_EQ(current.Memo2, (std::vector<std::string>{"Contador"}));
    // The saved lines go only to the request of the method that was opened; the other one was read
    // too but gets none.
    EXPECT_TRUE(previous.Memo1.empty());
}

TEST_F(OpenCalculationTest, AFileWithItsOwnHeaderAndFooterKeepsThemOverTheSavedDefaults) {
    folder.write("cabecalho.dat", "Cabe\xE7" "alho padr\xE3o\r\n");
    folder.write("rodape.dat", "Rodap\xE9 padr\xE3o\r\n");
    for (const char* version : {"Vers 3.01", "Vers 3.02"}) {
        // Both requests are reset in each round, since the first round's lines would otherwise
        // make the second one pass without reading anything.
        current = CurrentMethodRequest{};
        previous = PreviousMethodRequest{};
        novox(writeFile(version, false), folder.path(), current, previous, progress);
        EXPECT_EQ(current.Memo1, filledCurrent().Memo1) << version;
        EXPECT_EQ(current.Memo2, filledCurrent().Memo2) << version;
        EXPECT_EQ(previous.Memo1, filledPrevious().Memo1) << version;
        EXPECT_EQ(previous.Memo2, filledPrevious().Memo2) << version;
    }
    // Both saved empty: the saved defaults, as for an older file.
    IniFile ini;
    ini.writeString("Inicio", "Versao", "Vers 3.01");
    gravar_edit(ini, CurrentMethodRequest{}, progress);
    gravar_edit(ini, PreviousMethodRequest{}, progress);
    ini.save(folder / "vazio.atu");
    // The requests still hold the lines from the last round above, so the saved defaults must
    // really replace them.
    novox(folder / "vazio.atu", folder.path(), current, previous, progress);
    EXPECT_EQ(current.Memo1, std::vector<std::string>{"Cabeçalho padrão"});
    EXPECT_EQ(current.Memo2, std::vector<std::string>{"Rodapé padrão"});
}

TEST_F(OpenCalculationTest, PreviousVersionOpensThePreviousWizardThoughBothAreRead) {
    folder.write("rodape.dat", "Contador\r\n");
    // A line set beforehand shows what happens when neither the calculation file nor the folder
    // supplies a header: it survives, whereas a missing plain text entry is cleared.
    previous.Memo1 = {"linha mantida"};
    const OpenResult result = novox(writeFile("Vers 3.02"), folder.path(), current, previous, progress);
    EXPECT_EQ(result.kind, OpenedCalculation::PreviousMethod);
    expectSame(filledCurrent(), current);
    expectSame(filledPrevious(), previous);
    // No "cabecalho.dat": the header lines stay as they were.
    EXPECT_EQ(previous.Memo1, (std::vector<std::string>{"linha mantida"}));
    EXPECT_EQ(previous.Memo2, (std::vector<std::string>{"Contador"}));
    // The footer file was loaded into the previous-method request alone, since version 3.02 opens
    // that one.
    EXPECT_TRUE(current.Memo2.empty());
}

TEST_F(OpenCalculationTest, OtherFilesReadNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        OpenedCalculation kind;
        std::string version;
    };
    // A file without a version entry and one with an empty version are both taken as the text
    // layout. An unknown version is reported back with its text. The last two hold a Cindices
    // entry that would show if the section were read.
    const std::vector<Case> cases = {
        {"text layout", "Vers 2.0\r\nIGP-M\r\n01/01/2020\r\n", OpenedCalculation::TextLayout, ""},
        {"empty version", "[Inicio]\r\nVersao=\r\n[Form2x_1]\r\nCindices=x\r\n", OpenedCalculation::TextLayout, ""},
        {"other version", "[Inicio]\r\nVersao=Vers 3.03\r\n[Form2x_1]\r\nCindices=x\r\n",
         OpenedCalculation::UnknownVersion, "Vers 3.03"},
    };
    for (const auto& c : cases) {
        CurrentMethodRequest q;
        // A marker value: it must still be there after novox, whatever kind the file turns out to
        // be.
        q.Cindices = "antes";
        const OpenResult result = novox(folder.write("other.atu", c.bytes), folder.path(), q, previous, progress);
        EXPECT_EQ(result.kind, c.kind) << c.what;
        EXPECT_EQ(result.version, c.version) << c.what;
        EXPECT_EQ(q.Cindices, "antes") << c.what;
    }
}

TEST_F(OpenCalculationTest, MissingFileChangesNothing) {
    current.Cindices = "antes";
    // The path names a file that was never written. Its absence is reported through the result's
    // kind, not as an exception, and the request keeps its earlier text.
    const OpenResult result = novox(folder / "nao existe.atu", folder.path(), current, previous, progress);
    EXPECT_EQ(result.kind, OpenedCalculation::Missing);
    EXPECT_EQ(current.Cindices, "antes");
}

}  // namespace
}  // namespace revalor
