/*
 * Drives a step-by-step calculation wizard the way a user would and checks the pages it shows, the
 * request it fills in and the messages it gives. The fixture owns the request, the shared state
 * and a recorder of dialogs; the wizard works on those same objects, so a test changes the request
 * directly and reads the effect there, in wizard.controls() or in dialogs.messages. Tests that
 * move between pages show the wizard first, then press next() and back(). Reaching the last page
 * runs the computation, which enables finish(). Table, header and report files live in a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/current/wizard.h"
#include "core/io/files.h"
#include "core/regime/regime_catalogue.h"
#include "core/request/current_request.h"
#include "core/session/shared_state.h"
#include "core/tables/tab_file.h"
#include "core/text/dates.h"
#include "core/text/user_error.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/table_rule.h"
#include "support/tables.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::RecordingDialogs;
using testing::TempFolder;

// A data folder with a "percentual" and an "acumulado" table, the wizard on
// the percentual one, a target date inside it and both interest periods
// filled.
class CurrentWizardTest : public ::testing::Test {
protected:
    // Runs after the wizard is constructed. That works because the wizard reads the request and
    // the shared state when it is shown or stepped, not in its constructor. The two tables end in
    // different months, 03/2013 and 04/2013, so a date or a label taken from the wrong table shows
    // up in the tests.
    void SetUp() override {
        shared.dataFolder = folder.path();
        SaveToFile(folder / "INPC teste.tab",
                   makeTable("percentual", {{"01/2013", "0,50"}, {"02/2013", "0,40"}, {"03/2013", "0,30"}}).grid());
        SaveToFile(folder / "TR teste.tab",
                   makeTable("acumulado", {{"01/2013", "0,10"}, {"02/2013", "0,20"}, {"04/2013", "0,30"}}).grid());
        request.Cindices = "INPC teste";
        request.Datafinal = "01/03/2013";
        request.Dateini1 = "01/01/2013";
        request.Datefinal1 = "01/03/2013";
        request.Dateini1comp = "01/01/2013";
        request.Datefinal1comp = "01/03/2013";
    }

    // The arguments follow the page order: moratory interest is page 1, compensatory interest page
    // 2, fees and fines share page 4, costs are page 5. Pages 0, 3 and 6 appear whatever is
    // chosen.
    void setSubjects(bool moratory, bool compensatory, bool fees, bool fines, bool costs) {
        request.CAplicajur = moratory;
        request.CAplicajurcomp = compensatory;
        request.Chonrarios = fees;
        request.Cmultas = fines;
        request.CCustas = costs;
    }

    // Presses "Próximo" until the last page (at most 7 times) and lists the
    // pages shown, from the first.
    std::vector<int> walkForward() {
        // The starting page goes in before the first press, so a refused step shows up as the same
        // number twice in a row. The longest path takes 6 presses; the limit of 7 keeps a wizard
        // that refuses to advance from looping forever.
        std::vector<int> pages{wizard.page()};
        for (int i = 0; i < 7 && wizard.page() != kLastWizardPage; ++i) {
            wizard.next();
            pages.push_back(wizard.page());
        }
        return pages;
    }

    // The mirror of walkForward: it stops on page 0, and its list begins with the page the wizard
    // stands on when called.
    std::vector<int> walkBack() {
        std::vector<int> pages{wizard.page()};
        for (int i = 0; i < 7 && wizard.page() != 0; ++i) {
            wizard.back();
            pages.push_back(wizard.page());
        }
        return pages;
    }

    TempFolder folder;
    SharedState shared;
    CurrentMethodRequest request;
    RecordingDialogs dialogs;
    // Declared last because it is built from references to the members above: they must exist
    // before it and outlive it. Members are constructed in declaration order and destroyed in
    // reverse, so moving this line up would break that.
    CurrentMethodWizard wizard{request, shared, dialogs};
};

// One choice of subjects with the page lists expected from walkForward and walkBack. Both lists
// include the page the walk starts on, so the backward one begins with 6.
struct PagePathCase {
    const char* name;
    bool moratory, compensatory, fees, fines, costs;
    std::vector<int> forward;
    std::vector<int> backward;
};

// One wizard serves the whole list of cases, so FormShow must bring it back to page 0 and the path
// must follow the subjects chosen now, not those of the case before. The interest dates filled in
// by SetUp matter here: a blank one would stop the walk on page 1 or 2.
TEST_F(CurrentWizardTest, PagesSkipTheSubjectsNotChosenInBothDirections) {
    const std::vector<PagePathCase> cases = {
        {"everything", true, true, true, true, true, {0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}},
        {"correction only", false, false, false, false, false, {0, 3, 6}, {6, 3, 0}},
        {"moratory only", true, false, false, false, false, {0, 1, 3, 6}, {6, 3, 1, 0}},
        {"compensatory only", false, true, false, false, false, {0, 2, 3, 6}, {6, 3, 2, 0}},
        {"fees only", false, false, true, false, false, {0, 3, 4, 6}, {6, 4, 3, 0}},
        {"fines and costs", false, false, false, true, true, {0, 3, 4, 5, 6}, {6, 5, 4, 3, 0}},
        {"costs only", false, false, false, false, true, {0, 3, 5, 6}, {6, 5, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSubjects(c.moratory, c.compensatory, c.fees, c.fines, c.costs);
        wizard.FormShow();
        EXPECT_EQ(walkForward(), c.forward);
        EXPECT_TRUE(wizard.finishEnabled());

        // "Próximo" on the last page stays there and computes again.
        wizard.next();
        EXPECT_EQ(wizard.page(), 6);
        EXPECT_TRUE(wizard.finishEnabled());

        // Going back from the last page withdraws "Finalizar", because the user may now change
        // what was computed. The further press on page 0 has nowhere to go and must leave the
        // wizard there.
        EXPECT_EQ(walkBack(), c.backward);
        EXPECT_FALSE(wizard.finishEnabled());
        wizard.back();
        EXPECT_EQ(wizard.page(), 0);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// The divisor is changed while the wizard is closed, and edit() must put it back to "1". It is
// therefore a value of the showing, not something carried from one showing to the next, and the
// same goes for the page reached.
TEST_F(CurrentWizardTest, AStepBackDisablesFinishAndShowAlwaysStartsOnTheFirstPage) {
    setSubjects(false, false, false, false, false);
    wizard.FormShow();
    EXPECT_TRUE(wizard.isShown());
    walkForward();
    ASSERT_TRUE(wizard.finishEnabled());
    wizard.close();
    EXPECT_FALSE(wizard.isShown());
    wizard.divisor().text = "1000";
    wizard.edit();
    EXPECT_TRUE(wizard.isShown());
    EXPECT_EQ(wizard.page(), 0);
    EXPECT_EQ(wizard.divisor().text, "1");
}

// Both interest kinds are chosen so that pages 1 and 2 are on the path. Each refused press adds
// one message and leaves the page as it is, which gives the four messages counted at the end.
TEST_F(CurrentWizardTest, MissingPeriodDatesStopTheStepOnTheirPage) {
    setSubjects(true, true, false, false, false);
    request.Dateini1 = kBlankDate;
    // The currency sign shows that the rate is cleaned on its way into the period row: the cell
    // ends up as "1.234,5", with the digits otherwise as typed and no decimal added.
    request.juros1 = "R$ 1.234,5";
    wizard.FormShow();
    wizard.next();
    ASSERT_EQ(wizard.page(), 1);

    wizard.next();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Preencha a Data Inicial"});
    EXPECT_EQ(wizard.page(), 1);
    // What the press did before the check stays: the period row is rebuilt.
    EXPECT_EQ(request.STJuros.cell(0, 1), kBlankDate);
    EXPECT_EQ(request.STJuros.cell(1, 1), "01/03/2013");
    EXPECT_EQ(request.STJuros.cell(2, 1), "1.234,5");
    EXPECT_EQ(request.STJuros.cell(3, 1), "Sim");
    EXPECT_EQ(request.STJuros.cell(4, 1), "Não");

    // A single digit is enough to pass; a blank final date is next.
    request.Dateini1 = "1 /  /    ";
    // The initial date is checked before the final one, so the message about the final date can
    // only appear once the initial date passes. The test for blank looks for digits and not for a
    // valid date, which is why "1 /  /    " gets through.
    request.Datefinal1 = kBlankDate;
    wizard.next();
    EXPECT_EQ(dialogs.messages.back(), "Preencha a Data Final");
    EXPECT_EQ(wizard.page(), 1);

    request.Datefinal1 = "01/03/2013";
    wizard.next();
    ASSERT_EQ(wizard.page(), 2);

    // A mask holding only spaces and slashes counts as blank, just as kBlankDate does. It is set
    // here on page 2, because leaving page 0 would have filled it with the target date.
    request.Datefinal1comp = "  /  /    ";
    wizard.next();
    EXPECT_EQ(dialogs.messages.back(), "Preencha a Data Final");
    EXPECT_EQ(wizard.page(), 2);
    EXPECT_EQ(request.STJuroscomp.cell(0, 1), "01/01/2013");
    EXPECT_EQ(request.STJuroscomp.cell(2, 1), "");

    // Now both compensatory dates are blank, and the message names the initial one: one message
    // for each press, for the first date missing.
    request.Dateini1comp = kBlankDate;
    wizard.next();
    EXPECT_EQ(dialogs.messages.back(), "Preencha a Data Inicial");
    EXPECT_EQ(wizard.page(), 2);
    EXPECT_EQ(dialogs.messages.size(), 4u);
    EXPECT_FALSE(wizard.finishEnabled());
}

// An accumulated table rules out the three options, so loading one both clears and disables them;
// a percentual table enables them again. The steps below change the table on one wizard to show
// what carries over from the table before.
TEST_F(CurrentWizardTest, TableRuleLoadsTheTableAndDecidesTheThreeOptions) {
    request.Cindices = "TR teste";
    request.Cmesames = request.CIndiceN = request.Ccalprorata = true;
    EXPECT_FALSE(wizard.controls().CIndiceN.enabled);  // disabled until a table is loaded
    wizard.FormShow();
    EXPECT_EQ(shared.indice.kind(), IndexKind::Acumulado);
    EXPECT_EQ(shared.tableChoice, "TR teste");
    EXPECT_EQ(wizard.Latualizadoate(), "Índice atualizado de: 01/2013 até: 04/2013");
    // The pairs copy the flags and controls at the moment the list is built, so it has to stand
    // after FormShow. Built earlier, it would hold the values from before the table rule ran.
    for (auto [flag, control] : {std::pair{request.Cmesames, wizard.controls().Cmesames},
                                 std::pair{request.CIndiceN, wizard.controls().CIndiceN},
                                 std::pair{request.Ccalprorata, wizard.controls().Ccalprorata}}) {
        EXPECT_FALSE(flag);
        EXPECT_FALSE(control.enabled);
    }

    // Changing back to a percentual table makes the options available but does not bring back the
    // ticks: the values cleared by the accumulated table are lost, and the user has to choose them
    // again.
    request.Cindices = "INPC teste";
    wizard.CindicesClick();
    EXPECT_EQ(shared.indice.kind(), IndexKind::Percentual);
    EXPECT_EQ(wizard.Latualizadoate(), "Índice atualizado de: 01/2013 até: 03/2013");
    EXPECT_TRUE(wizard.controls().Cmesames.enabled);
    EXPECT_TRUE(wizard.controls().CIndiceN.enabled);
    EXPECT_TRUE(wizard.controls().Ccalprorata.enabled);
    EXPECT_FALSE(request.Cmesames);
    EXPECT_FALSE(request.CIndiceN);
    EXPECT_FALSE(request.Ccalprorata);

    // A percentual table keeps the values the user chose.
    request.Ccalprorata = true;
    wizard.CindicesClick();
    EXPECT_TRUE(request.Ccalprorata);

    // A table without its file: the loaded one stays, silently, and its
    // kind still decides.
    request.Cindices = "TR teste";
    // The accumulated table is loaded first so that the next click has something to fall back on.
    // The name without a file then leaves that table in place, and its kind clears Ccalprorata
    // although the request names another table.
    wizard.CindicesClick();
    request.Cindices = "Sem arquivo";
    request.Ccalprorata = true;
    wizard.CindicesClick();
    EXPECT_EQ(shared.indice.kind(), IndexKind::Acumulado);
    EXPECT_EQ(shared.tableChoice, "TR teste");
    EXPECT_FALSE(request.Ccalprorata);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The rate field is shown only for modes whose rate the user types. Selic brings its own rates, so
// its click hides the field with its label and sets the next-month flag. The rule is one-way:
// changing to another mode leaves the flag as it stands.
TEST_F(CurrentWizardTest, ModeRuleShowsTheRateFieldAndSelicSetsTheNextMonthFlag) {
    request.CJurosVencimento = false;
    request.Cjurmor = "Juros moratórios Selic";
    wizard.CjurmorClick();
    EXPECT_TRUE(request.CJurosVencimento);
    EXPECT_FALSE(wizard.controls().Ejurmor.visible);
    EXPECT_FALSE(wizard.controls().EjurmorLabel.visible);

    request.Cjurmor = "Juros moratórios compostos mensal prorata";
    wizard.CjurmorClick();
    EXPECT_TRUE(request.CJurosVencimento);  // stays set
    EXPECT_TRUE(wizard.controls().Ejurmor.visible);
    EXPECT_TRUE(wizard.controls().EjurmorLabel.visible);

    // The compensatory side starts from a free-rate mode to show that such a mode does not set the
    // flag by itself; only the change to Selic does.
    request.CJurosVencimentocomp = false;
    request.Cjurcomp = "Juros compensatórios simples anual";
    wizard.CjurcompClick();
    EXPECT_FALSE(request.CJurosVencimentocomp);
    EXPECT_TRUE(wizard.controls().Ejurcomp.visible);
    request.Cjurcomp = "Juros compensatórios Selic";
    wizard.CjurcompClick();
    EXPECT_TRUE(request.CJurosVencimentocomp);
    EXPECT_FALSE(wizard.controls().Ejurcomp.visible);
    EXPECT_FALSE(wizard.controls().EjurcompLabel.visible);

    // A moratory name is not a free compensatory mode and the reverse.
    EXPECT_FALSE(isFreeRateCompensatoryMode("Juros moratórios simples mensal"));
    EXPECT_FALSE(isFreeRateMoratoryMode("Juros compensatórios simples mensal"));
    EXPECT_FALSE(isFreeRateMoratoryMode("Juros moratórios simples de 0,5% ao mês"));
}

// Leaving page 0 supplies defaults for what was left blank, and a text made only of spaces counts
// as blank. Where neither single-date option of an interest kind is chosen, the one whose name
// ends in n is set, so the computation has a choice to work with.
TEST_F(CurrentWizardTest, LeavingTheFirstPageFillsBlankModesAndRates) {
    request.Cjurmor = "";
    request.Ejurmor = "   ";
    request.Cjurcomp = " ";
    request.Ejurcomp = "";
    request.Cdataunicajurn = request.Cdataunicajur = false;
    request.Cdataunicajurcompn = request.Cdataunicajurcomp = false;
    request.Chonrarios = true;
    wizard.FormShow();
    wizard.next();
    EXPECT_EQ(request.Cjurmor, "Juros moratórios simples de 0,5% ao mês");
    EXPECT_EQ(request.Ejurmor, "0,00");
    EXPECT_EQ(request.Cjurcomp, "Juros compensatórios simples de 0,5% ao mês");
    EXPECT_EQ(request.Ejurcomp, "0,00");
    EXPECT_TRUE(request.Cdataunicajurn);
    EXPECT_TRUE(request.Cdataunicajurcompn);
    // The default mode carries its rate in its own name, 0,5% a month, so there is nothing to type
    // and the field is hidden. The step also applies the choice of subjects inside page 4: fees
    // were chosen and fines were not.
    EXPECT_FALSE(wizard.controls().Ejurmor.visible);
    EXPECT_TRUE(wizard.controls().feeGroup.visible);
    EXPECT_FALSE(wizard.controls().fineGroup.visible);

    // A chosen mode and a typed rate are not touched.
    wizard.back();
    // A single press back already returns to page 0 from the page the first step reached, and a
    // further one stays there, so the next press leaves the first page again and reruns its rules.
    wizard.back();
    request.Cjurmor = "Juros moratórios simples anual";
    request.Ejurmor = "12,00";
    wizard.next();
    EXPECT_EQ(request.Cjurmor, "Juros moratórios simples anual");
    EXPECT_EQ(request.Ejurmor, "12,00");
    EXPECT_TRUE(wizard.controls().Ejurmor.visible);
}

// A chosen interest period's blank "Data Final" starts as "Atualizar até";
// a filled one, or one of a period not chosen, is left as it is.
TEST_F(CurrentWizardTest, LeavingTheFirstPageEndsABlankChosenPeriodOnTheTargetDate) {
    // The target date is written again here because the expected results depend on it. Only the
    // moratory period is chosen at first, so one blank date is filled and the other keeps its
    // blank mask.
    request.Datafinal = "01/03/2013";
    request.CAplicajur = true;
    request.CAplicajurcomp = false;
    request.Datefinal1 = "  /  /    ";
    request.Datefinal1comp = "  /  /    ";
    wizard.FormShow();
    wizard.next();
    EXPECT_EQ(request.Datefinal1, "01/03/2013");
    EXPECT_EQ(request.Datefinal1comp, "  /  /    ");

    // The filling runs at each departure from page 0, so a period chosen later still gets its end
    // date. The moratory date, now 15/02/2013, must not be pulled to the target date of
    // 01/03/2013.
    wizard.back();
    request.CAplicajurcomp = true;
    request.Datefinal1 = "15/02/2013";
    wizard.next();
    EXPECT_EQ(request.Datefinal1, "15/02/2013");
    EXPECT_EQ(request.Datefinal1comp, "01/03/2013");
}

// The line beside "Juros a partir do mês seguinte ..." follows each kind's
// own initial date, choice and option.
TEST_F(CurrentWizardTest, StartNoticesFollowEachInterestKind) {
    // Grid cells are addressed column first, then row, and row 0 holds the headings, so (0, 1) is
    // the date of the first installment. The two notices start from different dates: moratory
    // interest from this one, 10/02/2013, giving 10/03/2013, and compensatory interest, with a
    // single date chosen, from 01/01/2013, giving 01/02/2013.
    request.SValores.setCell(0, 1, "10/02/2013");
    request.Dateini1 = "01/01/2013";
    request.Dateini1comp = "01/01/2013";
    request.Cdataunicajur = false;
    request.Cdataunicajurcomp = true;
    request.CJurosVencimento = true;
    request.CJurosVencimentocomp = true;
    EXPECT_EQ(wizard.moratoryStartNotice(), "Juros da 1ª parcela a partir de 10/03/2013");
    EXPECT_EQ(wizard.compensatoryStartNotice(), "Juros da 1ª parcela a partir de 01/02/2013");
    request.CJurosVencimentocomp = false;
    EXPECT_EQ(wizard.compensatoryStartNotice(), "");
}

TEST_F(CurrentWizardTest, NewCalculationResetsTheRequestAndKeepsTheChoices) {
    // The file holds one byte per accented letter, not UTF-8. The literal is split after \xE7
    // because a hexadecimal escape takes in as many hex digits as follow, and the next letter, a,
    // is one.
    folder.write("cabecalho.dat", "Tribunal de Justi\xE7" "a\r\nVara C\xEDvel\r\n");
    // The list names "INPC teste" first while the request holds "TR teste", so the check on
    // Cindices below can tell a reset choice from a kept one.
    folder.write("tabela.tab", "INPC teste\r\nTR teste\r\n");
    request.Cindices = "TR teste";
    wizard.FormShow();
    // Set after FormShow, since the accumulated table loaded there would clear it. It survives
    // newCalculation() only if the request is moved to the percentual table before the table rule
    // runs; in the other order the rule would clear it.
    request.Ccalprorata = true;
    request.Cjurmor = "Juros moratórios simples mensal";
    request.Ejurmor = "1,00";
    request.Cjurcomp = "Juros compensatórios Selic";
    // Deliberately at odds with the Selic mode on the line above, whose click would set this flag.
    // It is still false at the end, so neither the reset nor the showing that follows may run that
    // mode rule.
    request.CJurosVencimentocomp = false;
    request.Cmulta475 = request.C475JSH = true;
    request.Cdataunicajur = true;
    request.Cdataunicajurn = false;
    setSubjects(true, true, true, true, true);
    request.Cmesames = request.CIndiceN = request.CGrades = true;
    request.CJurosVencimento = false;
    request.juros1 = request.juros2 = "1,00";
    // Old text goes into rows 1 to 3 so that the reset is tested on the visible row, on the
    // prepared second row and on a row beyond both.
    request.STJuros.setRowCount(4);
    for (int r = 1; r < 4; ++r) request.STJuros.setCell(0, r, "velho");
    // A long calculation before: its grids grown well beyond a fresh start's.
    request.SValores.setRowCount(58);
    for (int r = 1; r < 58; ++r) request.SValores.setCell(1, r, "100");
    request.SValores.setCell(3, 1, "Sim");
    request.SCustas.setRowCount(12);
    request.planilha.setRowCount(9);
    request.Rhonoporcentagen = false;
    request.Rhonopredefinido = true;
    request.Ehonorarios = request.Emulta = "10,00";
    request.Cmultassobrejuros = false;
    request.Smes.setCell(6, 0, "1,00");
    request.SFinalJuros.setRowCount(2);
    request.SFinalJuros.setCell(0, 1, "x");
    request.Memo2 = {"rodapé antigo"};
    request.SCustas.setCell(1, 1, "50");
    // A grid the reset must leave alone, unlike SCustas just above, which is emptied.
    request.PlanilhaCustas.setCell(0, 1, "fica");

    wizard.newCalculation();

    EXPECT_EQ(request.Datafinal, "01/03/2013");
    EXPECT_FALSE(request.Cmesames || request.CAplicajur || request.CAplicajurcomp || request.Chonrarios ||
                 request.Cmultas || request.CCustas || request.CIndiceN || request.CGrades);
    EXPECT_TRUE(request.CJurosVencimento);
    // Lowering a grid's row count hides rows without emptying them: the texts of row 2 come back
    // when the count is raised to 3. The reset therefore has to clear the cells beyond the new
    // count as well, or "velho" would return as soon as a period is added.
    for (TextGrid* st : {&request.STJuros, &request.STJuroscomp}) {
        EXPECT_EQ(st->rowCount(), 2);
        EXPECT_EQ(st->cell(0, 1), "");
        EXPECT_EQ(st->cell(3, 1), "Sim");
        EXPECT_EQ(st->cell(4, 1), "Não");
        // Row 2 waits, hidden, with the same two texts.
        st->setRowCount(3);
        EXPECT_EQ(st->cell(0, 2), "");
        EXPECT_EQ(st->cell(3, 2), "Sim");
        EXPECT_EQ(st->cell(4, 2), "Não");
        EXPECT_EQ(st->cell(0, 3), "");
    }
    EXPECT_EQ(request.Dateini1, kBlankDate);
    EXPECT_EQ(request.Datefinal1, kBlankDate);
    EXPECT_EQ(request.Dateini1comp, kBlankDate);
    EXPECT_EQ(request.Datefinal1comp, kBlankDate);
    EXPECT_EQ(request.juros1, "");
    EXPECT_EQ(request.juros2, "");
    // The table and the grids' rows of a fresh start.
    const CurrentMethodRequest fresh;
    // Row counts are compared with those of a newly built request and not with fixed numbers, so
    // this test keeps its meaning if the starting size of a grid changes.
    EXPECT_EQ(request.Cindices, "INPC teste");
    EXPECT_EQ(request.SValores.rowCount(), fresh.SValores.rowCount());
    EXPECT_EQ(request.SCustas.rowCount(), fresh.SCustas.rowCount());
    EXPECT_EQ(request.planilha.rowCount(), fresh.planilha.rowCount());
    EXPECT_EQ(request.SValores.cell(0, 0), "Data");
    // The count is raised again to the 58 rows used before, so that text left in hidden rows would
    // be seen. The loop then covers rows 1 to 57 in 6 columns; row 0 keeps its headings.
    request.SValores.setRowCount(58);
    for (int r = 1; r < 58; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(request.SValores.cell(c, r), "");
    EXPECT_TRUE(request.Rhonoporcentagen);
    EXPECT_FALSE(request.Rhonopredefinido);
    EXPECT_EQ(request.Ehonorarios, "");
    EXPECT_TRUE(request.Cmultassobrejuros);
    EXPECT_EQ(request.Emulta, "");
    EXPECT_EQ(request.Smes.cell(6, 0), "");
    EXPECT_EQ(request.SFinalJuros.cell(0, 1), "");
    EXPECT_EQ(request.Memo1, (std::vector<std::string>{"Tribunal de Justiça", "Vara Cível"}));
    // Only a header file was written to the folder, so the old footer has to disappear and not
    // stay for want of a replacement.
    EXPECT_TRUE(request.Memo2.empty());
    EXPECT_EQ(request.SCustas.cell(1, 1), "");
    EXPECT_EQ(request.SCustas.cell(0, 0), "Data");

    // Kept.
    EXPECT_TRUE(request.Ccalprorata);
    EXPECT_EQ(request.Cjurmor, "Juros moratórios simples mensal");
    EXPECT_EQ(request.Ejurmor, "1,00");
    EXPECT_EQ(request.Cjurcomp, "Juros compensatórios Selic");
    EXPECT_FALSE(request.CJurosVencimentocomp);
    EXPECT_TRUE(request.Cmulta475 && request.C475JSH);
    EXPECT_TRUE(request.Cdataunicajur);
    EXPECT_FALSE(request.Cdataunicajurn);
    EXPECT_EQ(request.PlanilhaCustas.cell(0, 1), "fica");

    // Then shown on the first page, the table rule applied.
    EXPECT_TRUE(wizard.isShown());
    EXPECT_EQ(wizard.page(), 0);
    EXPECT_TRUE(wizard.controls().CIndiceN.enabled);
}

TEST_F(CurrentWizardTest, NewCalculationWithAnEmptyTableGivesABareTargetDate) {
    // The target date is made by putting "01/" before the table's last month. An index table just
    // constructed has no months, so only the prefix is left, and the reset must get through that
    // without failing.
    shared.indice = IndexTable();
    wizard.resetRequest();
    EXPECT_EQ(request.Datafinal, "01/");
}

TEST_F(CurrentWizardTest, NewCalculationTakesTheTargetDateFromTheWizardsTableNotTheOneViewedElsewhere) {
    // The main window views "TR teste" (up to 04/2013) while the wizard's
    // table is "INPC teste" (up to 03/2013).
    ASSERT_TRUE(loadChosenTable(shared, "TR teste"));
    // The target date comes from the table the request names. The shared state still holds "TR
    // teste" after this call, as the second reset shows: its name has no file, so the date falls
    // back on the loaded table and becomes 01/04/2013.
    wizard.resetRequest();
    EXPECT_EQ(request.Datafinal, "01/03/2013");
    request.Cindices = "sem arquivo";
    wizard.resetRequest();
    EXPECT_EQ(request.Datafinal, "01/04/2013");
}

TEST_F(CurrentWizardTest, FinishRefusesAnInvalidValueAndKeepsTheWizardOpen) {
    setSubjects(false, false, false, false, false);
    request.SValores.setCell(0, 1, "10/01/2013");
    // The middle character is the letter O, not a zero. The way to the last page does not object
    // to it, so finish() needs its own check, made before the first file is written and before the
    // wizard closes.
    request.SValores.setCell(1, 1, "1O0,00");
    bool autosaved = false;
    wizard.finishSteps().autosave = [&] { autosaved = true; };
    wizard.FormShow();
    walkForward();
    ASSERT_TRUE(wizard.finishEnabled());
    wizard.finish();
    EXPECT_FALSE(autosaved);
    EXPECT_TRUE(wizard.isShown());
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Valor inválido na linha 1: 1O0,00"});
    EXPECT_FALSE(fileExists(folder / "imp.html"));
}

// Each case writes the typed text into the request through a pointer to member, calls leaveField
// for the matching field and reads the rewritten text from the same member.
TEST_F(CurrentWizardTest, FieldExitRulesRewriteDatesAndNumbers) {
    struct Case {
        WizardField field;
        std::string CurrentMethodRequest::*text;
        std::string typed;
        std::string shown;
    };
    // Dates are repaired where the numbers can be read: day 31 of February 2012 becomes 29, the
    // last day in a leap year, and month 13 becomes 12. Amounts and rates differ: "0,005" is
    // rounded up to "0,01", while a rate keeps up to 8 decimals and is cut, so "0,123456789" ends
    // in 8 and not in 9.
    const std::vector<Case> cases = {
        {WizardField::Datafinal, &CurrentMethodRequest::Datafinal, "05/03/13  ", "05/03/2013"},
        {WizardField::Dateini1, &CurrentMethodRequest::Dateini1, "31/02/2012", "29/02/2012"},
        {WizardField::Datefinal1, &CurrentMethodRequest::Datefinal1, "  /  /    ", kBlankDate},
        {WizardField::Dateini1comp, &CurrentMethodRequest::Dateini1comp, "31/13/2013", "31/12/2013"},
        {WizardField::Datefinal1comp, &CurrentMethodRequest::Datefinal1comp, "1 /  /    ", kBlankDate},
        {WizardField::Emulta, &CurrentMethodRequest::Emulta, "1.234,5", "1.234,50"},
        {WizardField::Emulta, &CurrentMethodRequest::Emulta, "", "0,00"},
        {WizardField::Ehonorarios, &CurrentMethodRequest::Ehonorarios, "10%", "10,00"},
        {WizardField::Ehonorarios, &CurrentMethodRequest::Ehonorarios, "0,005", "0,01"},
        {WizardField::juros1, &CurrentMethodRequest::juros1, "0,123456789", "0,12345678"},
        {WizardField::juros2, &CurrentMethodRequest::juros2, "1000", "1.000,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        request.*c.text = c.typed;
        EXPECT_TRUE(wizard.leaveField(c.field));
        EXPECT_EQ(request.*c.text, c.shown);
    }
    EXPECT_TRUE(dialogs.messages.empty());

    // A date position that is not a number: the message, and the text stays.
    request.Dateini1 = "12/3 /2013";
    // The space inside the month makes this position unreadable, unlike month 13 above, which is a
    // number and can be brought into range. The false return tells the caller that the field was
    // not rewritten.
    EXPECT_FALSE(wizard.leaveField(WizardField::Dateini1));
    EXPECT_EQ(request.Dateini1, "12/3 /2013");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(dialogs.messages[0].empty());

    request.Dateini1comp = "01/01/2013";
    wizard.Dateini1compDelete();
    EXPECT_EQ(request.Dateini1comp, kBlankDate);
}

// The text is treated as a whole number of cents. A digit is appended on the right, so 0,12 and a
// 3 give 1,23; backspace and delete both drop the last digit, wherever a cursor might be. Other
// keys, the comma included, change nothing.
TEST(TillEntry, TypesLikeATill) {
    std::string text = "0,00";
    std::vector<std::string> shown;
    for (char c : {'1', '2', '3', '4'}) {
        text = tillEntry(text, KeyStroke::typed(c));
        shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0,01", "0,12", "1,23", "12,34"}));
    EXPECT_EQ(tillEntry("12,34", KeyStroke::typed('a')), "12,34");
    EXPECT_EQ(tillEntry("12,34", KeyStroke::typed(',')), "12,34");
    EXPECT_EQ(tillEntry("12,34", KeyStroke::tab()), "12,34");
    EXPECT_EQ(tillEntry("12,34", KeyStroke::backspace()), "1,23");
    EXPECT_EQ(tillEntry("1,23", KeyStroke::del()), "0,12");
    EXPECT_EQ(tillEntry("0,01", KeyStroke::backspace()), "0,00");
    EXPECT_EQ(tillEntry("", KeyStroke::backspace()), "0,00");
    EXPECT_EQ(tillEntry("", KeyStroke::typed('7')), "0,07");
    // The separators are worked out afresh after each key: 12.345,67 is 1234567 cents, an 8 makes
    // it 12345678, and the point moves to give 123.456,78.
    EXPECT_EQ(tillEntry("12.345,67", KeyStroke::typed('8')), "123.456,78");
    EXPECT_EQ(tillEntry("123.456,78", KeyStroke::backspace()), "12.345,67");
}

// The same rule reached through the wizard, which reads the field from the request and writes the
// result back, so that four calls in a row build up 12,34.
TEST_F(CurrentWizardTest, RateFieldsTakeKeysLikeATill) {
    request.Ejurmor = "0,00";
    for (char c : {'1', '2', '3', '4'}) wizard.rateKey(RateField::Ejurmor, KeyStroke::typed(c));
    EXPECT_EQ(request.Ejurmor, "12,34");
    request.Ejurcomp = "0,50";
    wizard.rateKey(RateField::Ejurcomp, KeyStroke::typed('x'));
    EXPECT_EQ(request.Ejurcomp, "0,50");
    // The digits of "0,50" are 050; without the last one they are 05, which is shown as "0,05".
    wizard.rateKey(RateField::Ejurcomp, KeyStroke::del());
    EXPECT_EQ(request.Ejurcomp, "0,05");

    // A text without digits cannot be rebuilt: the message, the text stays.
    request.Ejurcomp = "abc";
    wizard.rateKey(RateField::Ejurcomp, KeyStroke::backspace());
    EXPECT_EQ(request.Ejurcomp, "abc");
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(CurrentWizardTest, GravarWritesHeaderAndFooterFiles) {
    request.Memo1 = {"Tribunal", "Ação de cobrança"};
    request.Memo2 = {};
    wizard.saveHeaderFooterFiles();
    // Each line is closed by a carriage return and a line feed, the last one included, and
    // accented letters take one byte each. An empty footer still produces a file, with nothing in
    // it.
    EXPECT_EQ(folder.read("cabecalho.dat"), "Tribunal\r\nA\xE7\xE3o de cobran\xE7" "a\r\n");
    EXPECT_EQ(folder.read("rodape.dat"), "");

    // A new calculation loads them back.
    request.Memo1 = {"outro"};
    // Both memos are overwritten first, so the texts found after the reset can only have come from
    // the files.
    request.Memo2 = {"outro"};
    wizard.resetRequest();
    EXPECT_EQ(request.Memo1, (std::vector<std::string>{"Tribunal", "Ação de cobrança"}));
    EXPECT_TRUE(request.Memo2.empty());
}

// The files use one byte per character and have no place for signs such as ≥ or →. These are
// replaced by plain ones, ≥ by >= and → by ->, and the replacement is reported in a message and
// not made silently.
TEST_F(CurrentWizardTest, CharactersTheFilesCannotHoldAreReplacedBeforeTheyAreWritten) {
    // "Gravar": the header file gets the replacement, and the user is told.
    request.Memo1 = {"Valor ≥ R$ 1.000,00"};
    wizard.saveHeaderFooterFiles();
    EXPECT_EQ(folder.read("cabecalho.dat"), "Valor >= R$ 1.000,00\r\n");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("≥ por >="), std::string::npos);

    // The way to the last page: descriptions enter the statement replaced.
    setSubjects(false, false, false, false, false);
    request.SValores.setCell(0, 1, "10/01/2013");
    request.SValores.setCell(1, 1, "1.000,00");
    request.SValores.setCell(2, 1, "Aluguel → maio");
    wizard.FormShow();
    walkForward();
    // The grid cell itself is changed, so the user sees in the wizard the same text that the
    // statement holds. This replacement gives its own message, the second after the one for the
    // header.
    EXPECT_EQ(request.SValores.cell(2, 1), "Aluguel -> maio");
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

// The steps build on one another: the cursors and rows left by one call are the starting point of
// the next, so their order cannot be changed freely.
TEST_F(CurrentWizardTest, GridOperationsActOnTheSelectedCells) {
    request.SValores.setCell(0, 1, "10/01/13  ");
    request.SValores.setCell(1, 1, "100,00");
    request.SValores.setCell(1, 2, "valor sem data");
    request.SValores.setCell(3, 2, "Sim");

    // Moving the selection also tidies the dates typed so far, here by completing the two-digit
    // year, and sets the repeat cursor to the selected row.
    ASSERT_TRUE(wizard.selectValoresCell(3, 1));
    EXPECT_EQ(request.SValores.cell(0, 1), "10/01/2013");
    EXPECT_EQ(wizard.repeatCursor(), 1);
    wizard.clickValoresCell(3, 1);
    EXPECT_EQ(request.SValores.cell(3, 1), "Sim");

    // "Repetir" from row 1.
    wizard.repeatValoresRow();
    // Row 2 gets the date one month later and the value of row 1, replacing the text it had
    // without a date. The selection then stands on the filled row and the repeat cursor one row
    // further, so repeating again would carry on down the grid.
    EXPECT_EQ(request.SValores.cell(0, 2), "10/02/2013");
    EXPECT_EQ(request.SValores.cell(1, 2), "100,00");
    EXPECT_EQ(request.SValores.cell(3, 2), "Sim");  // flags are not copied: row 2 keeps its own
    EXPECT_EQ(wizard.valoresCursor().row, 2);
    EXPECT_EQ(wizard.repeatCursor(), 3);

    // Leaving the grid empties a row holding a value but no date.
    request.SValores.setCell(1, 3, "55");
    request.SValores.setCell(2, 3, "sem data");
    ASSERT_TRUE(wizard.leaveValores());
    EXPECT_EQ(request.SValores.cell(1, 3), "");
    EXPECT_EQ(request.SValores.cell(2, 3), "");
    EXPECT_EQ(request.SValores.cell(1, 2), "100,00");

    // A selection in the costs grid moves the repeat cursor too.
    ASSERT_TRUE(wizard.selectCustasCell(0, 1));
    EXPECT_EQ(wizard.repeatCursor(), 1);
    EXPECT_EQ(wizard.custasCursor().row, 1);

    // The costs grid starts with one data row: "Excluir Linha" does nothing.
    ASSERT_EQ(request.SCustas.rowCount(), 2);
    request.SCustas.setCell(1, 1, "50");
    wizard.deleteCustasRow();
    EXPECT_EQ(request.SCustas.rowCount(), 2);
    EXPECT_EQ(request.SCustas.cell(1, 1), "50");
    // Column 2 of the only data row is the end of the grid, so the Tab has no next cell to go to
    // and adds a row. The insert that follows adds another, which makes 4 with the heading.
    ASSERT_TRUE(wizard.selectCustasCell(2, 1));
    wizard.tabInCustas();
    EXPECT_EQ(request.SCustas.rowCount(), 3);
    wizard.insertCustasRow();
    EXPECT_EQ(request.SCustas.rowCount(), 4);

    // A selection refused by an unreadable date leaves the cursor where it was.
    request.SValores.setCell(0, 4, "12/3 /2013");
    // The date is checked before the cursor moves, so a refusal leaves the selection on row 2. The
    // single message recorded also shows that the calls before this one were silent.
    EXPECT_FALSE(wizard.selectValoresCell(1, 4));
    EXPECT_EQ(wizard.valoresCursor().row, 2);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// --- The computation on the last page and "Finalizar" ---

TEST_F(CurrentWizardTest, LastPageComputesTheStatementAndFinishWritesTheReport) {
    setSubjects(false, false, false, false, false);
    request.SValores.setCell(0, 1, "10/01/2013");
    request.SValores.setCell(1, 1, "1.000,00");
    request.SValores.setCell(5, 1, "Sim");
    request.Memo1 = {"Cabeçalho do relatório"};
    std::vector<std::string> steps;
    // The hooks stand in for the steps around the report. Each records its name, and some check
    // the wizard's state at that moment, so the test fixes both the order of the steps and when
    // "Finalizar" is disabled and the wizard closed.
    wizard.finishSteps().showReportPage = [&] { steps.push_back("report page"); };
    wizard.finishSteps().writeTranscript = [&] {
        EXPECT_TRUE(wizard.finishEnabled());
        steps.push_back("transcript");
    };
    wizard.finishSteps().autosave = [&] {
        EXPECT_FALSE(wizard.finishEnabled());
        steps.push_back("autosave");
    };
    wizard.finishSteps().refreshReport = [&] {
        EXPECT_FALSE(wizard.isShown());
        steps.push_back("refresh");
    };

    // "Finalizar" does nothing before a computation.
    wizard.FormShow();
    wizard.finish();
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(fileExists(folder / "imp.html"));

    EXPECT_EQ(walkForward(), (std::vector<int>{0, 3, 6}));
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    ASSERT_TRUE(wizard.finishEnabled());
    // January 0,50% and February 0,40% up to 01/03/2013: 1,005 x 1,004.
    bool found = false;
    // 1.000,00 x 1,005 x 1,004 is 1.009,02. January counts in full although the installment is
    // dated the 10th, and March's 0,30% is left out because the target date is its first day.
    for (int r = 0; r < request.Smes.rowCount(); ++r)
        if (request.Smes.cell(6, r).find("1.009,02") != std::string::npos) found = true;
    EXPECT_TRUE(found);

    wizard.finish();
    EXPECT_EQ(steps, (std::vector<std::string>{"report page", "transcript", "autosave", "refresh"}));
    EXPECT_FALSE(wizard.finishEnabled());
    EXPECT_FALSE(wizard.isShown());
    // The report is written to the data folder in the same one-byte encoding as the header file,
    // hence the escapes in the last search.
    const std::string report = folder.read("imp.html");
    EXPECT_NE(report.find("1.009,02"), std::string::npos);
    EXPECT_NE(report.find("Cabe\xE7" "alho do relat\xF3rio"), std::string::npos);
}

TEST_F(CurrentWizardTest, NegativeIndicesCountAsZeroWhenAsked) {
    // The file is replaced before FormShow, which is the call that loads it; replaced later, the
    // first table loaded would still be the one from SetUp.
    SaveToFile(folder / "INPC teste.tab",
               makeTable("percentual", {{"01/2013", "-0,50"}, {"02/2013", "0,40"}, {"03/2013", "0,30"}}).grid());
    setSubjects(false, false, false, false, false);
    request.SValores.setCell(0, 1, "10/01/2013");
    request.SValores.setCell(1, 1, "1.000,00");
    request.SValores.setCell(5, 1, "Sim");
    wizard.FormShow();
    request.CIndiceN = true;
    walkForward();
    ASSERT_TRUE(wizard.finishEnabled());
    // The negative rate is replaced in the loaded table itself, not only in the arithmetic. With
    // January at zero only February counts: 1.000,00 x 1,004 is 1.004,00.
    EXPECT_EQ(shared.indice.cell(1, 1), "0,00");
    bool found = false;
    for (int r = 0; r < request.Smes.rowCount(); ++r)
        if (request.Smes.cell(6, r).find("1.004,00") != std::string::npos) found = true;
    EXPECT_TRUE(found);
}

// Searches the whole grid, heading row included, for a cell that holds the text anywhere in it.
// cell() takes the column first, so the loop variables are passed in the opposite order to the
// loops.
bool anyCellContains(const TextGrid& grid, const std::string& text) {
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            if (grid.cell(c, r).find(text) != std::string::npos) return true;
    return false;
}

TEST_F(CurrentWizardTest, MonthByMonthStatementOnlyWhereTheTableAllowsIt) {
    setSubjects(false, false, false, false, false);
    request.SValores.setCell(0, 1, "10/01/2013");
    request.SValores.setCell(1, 1, "1.000,00");
    request.SValores.setCell(5, 1, "Sim");
    wizard.FormShow();
    request.Cmesames = true;
    walkForward();
    ASSERT_TRUE(wizard.finishEnabled());
    // The month's rate appears with four decimals only in the month-by-month statement, so this
    // text tells the two forms of statement apart.
    EXPECT_TRUE(anyCellContains(request.Smes, "0,4000%"));  // February's row

    // The table file has become an accumulated one by the time of the
    // computation: the reload clears and disables the month-by-month option.
    SaveToFile(folder / "INPC teste.tab",
               makeTable("acumulado", {{"01/2013", "0,10"}, {"02/2013", "0,20"}, {"03/2013", "0,30"}}).grid());
    // Pressing "Próximo" on the last page computes again and rereads the table file, though the
    // chosen name is the same. The rate text must then be gone, which shows that the statement was
    // rebuilt and not left from the first run.
    wizard.next();
    ASSERT_TRUE(wizard.finishEnabled());
    EXPECT_FALSE(request.Cmesames);
    EXPECT_FALSE(wizard.controls().Cmesames.enabled);
    EXPECT_FALSE(anyCellContains(request.Smes, "0,4000%"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// A grid date that does not exist (kept as typed) stops the computation
// before it runs: one message, the page of the grid that holds it, no
// "Finalizar"; the request stays as before the press.
TEST_F(CurrentWizardTest, AGridDateThatDoesNotExistStopsTheComputationOnItsGridsPage) {
    // In each case just one of the two dates is impossible, so the page and the message can be
    // traced to one grid. The costs message starts with "Custas:" because the row number alone
    // would not say which grid is meant.
    struct Case {
        const char* what;
        const char* installmentDate;
        const char* costDate;
        int page;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"installments", "30/02/2013", "05/02/2013", 3, "Data inválida na linha 1: 30/02/2013"},
        {"costs", "10/01/2013", "32/13/2013", 5, "Custas:\nData inválida na linha 1: 32/13/2013"},
    };
    for (const Case& c : cases) {
        setSubjects(false, false, false, false, true);
        request.SValores.setCell(0, 1, c.installmentDate);
        request.SValores.setCell(1, 1, "100,00");
        request.SCustas.setCell(0, 1, c.costDate);
        request.SCustas.setCell(1, 1, "10,00");
        // The recorder is shared by the cases, so it is emptied to let the exact comparison below
        // see one case's messages only.
        dialogs.messages.clear();
        wizard.FormShow();
        std::vector<int> pages{wizard.page()};
        // With costs as the only subject the path is 0, 3, 5, and the third press would compute
        // and reach page 6. Instead it goes back to page 3 for an installment, or stays on page 5
        // for a cost.
        for (int press = 0; press < 3; ++press) {
            wizard.next();
            pages.push_back(wizard.page());
        }
        EXPECT_EQ(pages, (std::vector<int>{0, 3, 5, c.page})) << c.what;
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message}) << c.what;
        EXPECT_FALSE(wizard.finishEnabled()) << c.what;
        EXPECT_EQ(request.SValores.cell(0, 1), c.installmentDate) << c.what;
        EXPECT_EQ(request.SCustas.cell(0, 1), c.costDate) << c.what;
    }
}

// A successful computation comes first, so "Finalizar" is enabled and the failing press has
// something to withdraw. The text put into Smes marks the earlier statement: if it is still there
// afterwards, the failed run left nothing behind.
TEST_F(CurrentWizardTest, AFailedComputationIsShownAndLeavesTheRequestAsBeforeThePress) {
    setSubjects(false, false, false, false, false);
    wizard.FormShow();
    walkForward();
    ASSERT_TRUE(wizard.finishEnabled());

    // An installment date that cannot be read.
    request.SValores.setCell(0, 1, "12/3 /2013");
    request.SValores.setCell(1, 1, "100,00");
    request.Cdataunicajurn = request.Cdataunicajur = false;  // the press would choose one
    request.Smes.setCell(6, 0, "anterior");
    // A full copy taken just before the press, to compare whole grids with afterwards.
    const CurrentMethodRequest before = request;
    std::string conversionMessage;
    try {
        // The expected text is taken from the conversion itself, so the test asks for that message
        // to reach the user unchanged without repeating its wording here.
        validadata("12/3 /2013");
    } catch (const UserError& e) {
        conversionMessage = e.what();
    }
    ASSERT_FALSE(conversionMessage.empty());

    wizard.next();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{conversionMessage});
    EXPECT_EQ(wizard.page(), 6);
    EXPECT_TRUE(wizard.isShown());
    EXPECT_FALSE(wizard.finishEnabled());
    EXPECT_FALSE(request.Cdataunicajurn);
    EXPECT_EQ(request.Smes, before.Smes);
    EXPECT_EQ(request.SValores, before.SValores);
    // With the computation failed, finish() must do nothing, and the missing report file proves
    // it.
    wizard.finish();
    EXPECT_FALSE(fileExists(folder / "imp.html"));

    // A table of no known kind is reported the same way.
    SaveToFile(folder / "Outro.tab", makeTable("outro", {{"01/2013", "1"}}).grid());
    request.Cindices = "Outro";
    request.SValores.setCell(0, 1, "10/01/2013");
    wizard.next();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages.back().find("Outro"), std::string::npos);
    EXPECT_FALSE(wizard.finishEnabled());
}

// The answers to "Salvar as alterações do cálculo?" a test gives.
class SaveChoiceDialogs final : public RecordingDialogs {
public:
    SaveChoice askToSave(const std::string& text) override {
        questions.push_back(text);
        return choice;
    }
    SaveChoice choice = SaveChoice::Cancel;
};

// "Fechar" asks as leaving the program asks, only when something was
// changed since the wizard was shown (the computation's own tables aside):
// "Salvar" keeps what was typed through the keepTyped step and closes unless
// that step was cancelled, "Descartar" puts the request back, "Cancelar"
// stays.
TEST_F(CurrentWizardTest, ClosingWithChangesAsksAsLeavingTheProgramDoes) {
    struct Case {
        const char* what;
        bool typed;            // an installment typed after the wizard was shown
        bool statementOnly;    // only the statement changed
        SaveChoice choice;
        bool saved;            // what the keepTyped step returns
        // In order: whether the question was put, whether closeAsking() closed the wizard, whether
        // the keepTyped step ran, and whether the typed value is still in the request afterwards.
        bool asked, closed, kept, keptTyped;
    };
    const Case cases[] = {
        {"nothing changed", false, false, SaveChoice::Save, true, false, true, false, false},
        {"only the statement", false, true, SaveChoice::Save, true, false, true, false, false},
        {"saved", true, false, SaveChoice::Save, true, true, true, true, true},
        {"saving cancelled", true, false, SaveChoice::Save, false, true, false, true, true},
        {"discarded", true, false, SaveChoice::Discard, true, true, true, false, false},
        {"cancelled", true, false, SaveChoice::Cancel, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on its own copy of the request with its own wizard, so what one case
        // types cannot count as a change in the next.
        CurrentMethodRequest q = request;
        SaveChoiceDialogs answers;
        answers.choice = c.choice;
        CurrentMethodWizard w(q, shared, answers);
        bool keepRan = false;
        w.finishSteps().keepTyped = [&] {
            keepRan = true;
            // The typed value has to be in the request while this step runs, since saving is done
            // from it. The return value then decides whether the wizard may close: false means
            // that saving was cancelled.
            EXPECT_EQ(q.SValores.cell(1, 1), "100,00");
            return c.saved;
        };
        // Showing the wizard fixes the state that later changes are compared with, so the typing
        // has to come after it. The checks of hasChanges() before and after show both sides.
        w.edit();
        EXPECT_FALSE(w.hasChanges());
        if (c.typed) w.grids().typeIntoValores(0, 1, "10/01/2013");
        if (c.typed) w.grids().typeIntoValores(1, 1, "100,00");
        if (c.statementOnly) q.Smes.setCell(0, 0, "Demonstrativo");
        EXPECT_EQ(w.hasChanges(), c.typed);
        EXPECT_EQ(w.closeAsking(), c.closed);
        EXPECT_EQ(answers.questions, c.asked ? std::vector<std::string>{kSaveCalculationQuestion}
                                             : std::vector<std::string>{});
        EXPECT_EQ(keepRan, c.kept);
        EXPECT_EQ(w.isShown(), !c.closed);
        EXPECT_EQ(q.SValores.cell(1, 1), c.keptTyped ? "100,00" : "");
    }
}

// Shown again while open (another "Editar"), the wizard still compares with
// the request it was first shown with.
TEST_F(CurrentWizardTest, ShowingAgainKeepsTheChangesToAskAbout) {
    wizard.edit();
    // Changed between two calls of edit() with no close in between. If the second call took a new
    // starting point, this change would no longer count and closing would not ask about it. After
    // close() a showing does start afresh, so the same value is then no change.
    request.Ehonorarios = "10,00";
    wizard.edit();
    EXPECT_TRUE(wizard.hasChanges());
    wizard.close();
    wizard.edit();
    EXPECT_FALSE(wizard.hasChanges());
}

// What a regime does not take is shown unavailable with its reason: the
// art. 523 fine and fees do not apply against the Fazenda Pública and are
// not computed under the labour regime, payments under neither; a choice
// that holds something stays enabled, so that it can be undone.
TEST_F(CurrentWizardTest, RegimesShowWhatTheyDoNotTakeAsUnavailable) {
    // The regimes are taken by position from the program's own list and not typed out: position 1
    // is the labour regime, 2 and 3 are regimes against the Fazenda Pública.
    const std::vector<std::string> captions = regimeCaptions();
    struct Case {
        const char* what;
        std::string regime;
        bool art523Chosen;
        bool paymentTyped;
        bool art523Enabled;
        const char* art523Reason;
        bool paymentsEnabled;
        const char* paymentsReason;
    };
    const Case cases[] = {
        {"civil", "", false, false, true, "", true, ""},
        {"labour", captions[1], false, false, false,
         "Nesta versão a multa e os honorários do art. 523 não são calculados no regime trabalhista.", false,
         "Nesta versão os pagamentos não são calculados no regime trabalhista."},
        {"Fazenda", captions[2], false, false, false,
         "A multa e os honorários do art. 523 não se aplicam contra a Fazenda Pública (CPC, art. 534, §2º).", false,
         "Nesta versão os pagamentos não são calculados no regime da Fazenda Pública."},
        {"Fazenda, both already there", captions[3], true, true, true,
         "A multa e os honorários do art. 523 não se aplicam contra a Fazenda Pública (CPC, art. 534, §2º).", true,
         "Nesta versão os pagamentos não são calculados no regime da Fazenda Pública."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        request.CRegime = c.regime;
        request.Cmulta523 = c.art523Chosen;
        request.SPagamentos.setCell(0, 1, c.paymentTyped ? "10/02/2013" : "");
        // Refreshes the controls without applying the rule of a change of regime. CRegimeClick
        // would drop the fine, as the end of this test shows, and the last case, with a fine
        // already chosen under such a regime, could not be set up.
        wizard.CRequisitorioClick();
        const CurrentWizardControls& shown = wizard.controls();
        EXPECT_EQ(shown.Cmulta523.enabled, c.art523Enabled);
        // The reason depends on the regime alone, so in the last case it is shown even though the
        // control stays enabled: the user can remove the choice and also sees why it has no effect
        // there.
        EXPECT_EQ(shown.art523Unavailable, c.art523Reason);
        EXPECT_EQ(shown.payments.enabled, c.paymentsEnabled);
        EXPECT_EQ(shown.paymentsUnavailable, c.paymentsReason);
    }
    // Choosing a regime against the Fazenda Pública drops the art. 523 fine.
    request.CRegime = captions[2];
    request.Cmulta523 = true;
    wizard.CRegimeClick();
    EXPECT_FALSE(request.Cmulta523);
    // With the choice dropped there is nothing left to undo, so the control is disabled at once.
    EXPECT_FALSE(wizard.controls().Cmulta523.enabled);
}

}  // namespace
}  // namespace revalor
