/*
 * Drives a PreviousMethodWizard over a PreviousMethodRequest, with recorded dialogs instead of
 * windows and table files in a temporary folder, and checks what each step leaves in the request,
 * the controls and the messages. Nearly all tests build a Harness, let prepare fill the request
 * and call FormShow, then change fields and press next, back or finish. Plain assignments through
 * fields() bypass the wizard's rules, while setters such as setCPeriodo run them, so the choice
 * between the two is part of each test. Harnesses within one test share the fixture's SharedState,
 * which holds the data folder and the loaded table. One test needs no wizard and checks
 * pageAfterNext, pageAfterBack and stepOf against skip rules written out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/io/files.h"
#include "core/previous/wizard.h"
#include "core/request/previous_request.h"
#include "core/session/shared_state.h"
#include "core/tables/tab_file.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/page_flow.h"
#include "support/tables.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::RecordingDialogs;
using testing::TempFolder;

// Held as a std::string so that it fits the case tables and compares directly with the request's
// date texts.
const std::string kBlank = kBlankDate;
// These message texts are compared whole with what the dialogs recorded, so a change of wording,
// accent or spelling in the wizard has to be repeated here.
const std::string kNoSelicStart = "Digite a data inicial para o cálculo de juros com a Selic";
const std::string kNoSelicEnd = "Digite a data final para o cálculo de juros com a Selic";
const std::string kSelicTooEarly = "No cálculo de juros com a Selic a data inicial não pode ser inferior a 01/01/1995";
const std::string kNoCompound = "Esta opção não está disponivel para cálculo de juros compostos";

// One wizard over its own request, so that each table case starts afresh.
struct Harness {
    // The wizard gets the request, the shared state and the dialogs of its surroundings; the
    // shared state belongs to the fixture and outlives the harness.
    explicit Harness(SharedState& shared) : wizard(request, shared, dialogs) {}
    // Declaration order matters: members are built from top to bottom and destroyed in reverse, so
    // the request and the dialogs exist before the wizard receives them and are still there while
    // it is destroyed.
    PreviousMethodRequest request;
    RecordingDialogs dialogs;
    PreviousMethodWizard wizard;
};

using Rows = std::vector<std::vector<std::string>>;

// Columns 0 to 4 of the rows in use below the header.
Rows periodRows(const TextGrid& table) {
    Rows rows;
    // Row 0 is the header, so a table with a row count of 2 yields one period and a count of 3
    // yields two. Cells are addressed column first, then row.
    for (int r = 1; r < table.rowCount(); ++r) {
        std::vector<std::string> row;
        // The five columns are start date, end date, rate, simple interest and compound interest,
        // the last two as "Sim" or "Não".
        for (int c = 0; c < 5; ++c) row.push_back(table.cell(c, r));
        rows.push_back(row);
    }
    return rows;
}

// A data folder with a "percentual" and an "acumulado" table; every request
// starts on the percentual one, with a target date inside it and the first
// period of both interest kinds filled.
class PreviousWizardTest : public ::testing::Test {
protected:
    // Runs before each test and points the shared state at the temporary folder, so that a table
    // choice such as "INPC teste" is found there as "INPC teste.tab". The second table leaves out
    // 03/2013 and ends in 04/2013, which gives the two tables different last months.
    void SetUp() override {
        shared.dataFolder = folder.path();
        SaveToFile(folder / "INPC teste.tab",
                   makeTable("percentual", {{"01/2013", "0,50"}, {"02/2013", "0,40"}, {"03/2013", "0,30"}}).grid());
        SaveToFile(folder / "TR teste.tab",
                   makeTable("acumulado", {{"01/2013", "0,10"}, {"02/2013", "0,20"}, {"04/2013", "0,30"}}).grid());
    }

    // Fees, fines and costs default to off, so a test names just the subjects it needs. The five
    // flags decide which pages the wizard will show.
    void prepare(Harness& h, bool moratory, bool compensatory, bool fees = false, bool fines = false,
                 bool costs = false) {
        // These are plain assignments that run no rules. They have to come before FormShow, which
        // loads the table named in Cindices and sets the options that depend on it.
        PreviousMethodRequest& q = h.wizard.fields();
        q.Cindices = "INPC teste";
        q.Datafinal = "01/03/2013";
        q.Dateini1 = "01/01/2013";
        q.Datefinal1 = "01/03/2013";
        q.Dateini1comp = "01/01/2013";
        q.Datefinal1comp = "01/03/2013";
        q.CAplicajur = moratory;
        q.CAplicajurcomp = compensatory;
        q.Chonrarios = fees;
        q.Cmultas = fines;
        q.CCustas = costs;
        h.wizard.FormShow();
    }

    // Declared before the shared state, so the folder is created first and removed last.
    TempFolder folder;
    // One instance serves all harnesses of a test, so a table loaded by one loop pass is still
    // loaded when the next pass starts.
    SharedState shared;
};

// ---------------------------------------------------------------------------
// Moving between pages

struct PagePathCase {
    const char* name;
    // The flags stand in the order moratory, compensatory, fees, fines, costs, the same order in
    // which the test hands them to prepare.
    WizardSubjects subjects;
    // Page numbers as visited, the starting page included, so three entries mean two presses.
    std::vector<int> forward;
    std::vector<int> backward;
};

// Pages 0, 3 and 6 occur in every path. Page 1 belongs to moratory interest, 2 to compensatory
// interest, 4 to fees or fines and 5 to costs. With fees and costs, for example, pages 1 and 2 are
// skipped and the path is 0, 3, 4, 5, 6.
const std::vector<PagePathCase> kPagePaths = {
    {"everything", {true, true, true, true, true}, {0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}},
    {"correction only", {false, false, false, false, false}, {0, 3, 6}, {6, 3, 0}},
    {"moratory only", {true, false, false, false, false}, {0, 1, 3, 6}, {6, 3, 1, 0}},
    {"compensatory only", {false, true, false, false, false}, {0, 2, 3, 6}, {6, 3, 2, 0}},
    {"fines only", {false, false, false, true, false}, {0, 3, 4, 6}, {6, 4, 3, 0}},
    {"fees and costs", {false, false, true, false, true}, {0, 3, 4, 5, 6}, {6, 5, 4, 3, 0}},
    {"costs only", {false, false, false, false, true}, {0, 3, 5, 6}, {6, 5, 3, 0}},
};

TEST_F(PreviousWizardTest, PagesSkipTheSubjectsNotChosenInBothDirections) {
    for (const auto& c : kPagePaths) {
        SCOPED_TRACE(c.name);
        Harness h(shared);
        const WizardSubjects& s = c.subjects;
        // No installments are entered, so the computation on page 6 runs on an empty list; it
        // still has to succeed for the finish checks below.
        prepare(h, s.moratory, s.compensatory, s.fees, s.fines, s.costs);

        std::vector<int> forward{h.wizard.page()};
        // Seven pages need at most six presses. The bound ends the loop if the wizard gets stuck,
        // and the comparison of the paths then reports it instead of the test hanging.
        for (int i = 0; i < 7 && h.wizard.page() != 6; ++i) {
            h.wizard.next();
            forward.push_back(h.wizard.page());
        }
        EXPECT_EQ(forward, c.forward);
        EXPECT_TRUE(h.wizard.finishEnabled());

        // "Próximo" on the last page stays there and computes again.
        h.wizard.next();
        EXPECT_EQ(h.wizard.page(), 6);
        EXPECT_TRUE(h.wizard.finishEnabled());

        std::vector<int> backward{h.wizard.page()};
        for (int i = 0; i < 7 && h.wizard.page() != 0; ++i) {
            h.wizard.back();
            // A single step back from the last page already withdraws "Finalizar", and it stays
            // withdrawn on the way to page 0; reaching page 6 again is what computes and enables
            // it.
            EXPECT_FALSE(h.wizard.finishEnabled());
            backward.push_back(h.wizard.page());
        }
        EXPECT_EQ(backward, c.backward);
        // Going back from the first page has to stay there, just as going forward stays on the
        // last one.
        h.wizard.back();
        EXPECT_EQ(h.wizard.page(), 0);
        EXPECT_TRUE(h.dialogs.messages.empty());
    }
}

TEST(PreviousWizardPageFlow, EveryPageOfEveryChoiceFollowsTheSkipRules) {
    // The skip rules by hand: a page is shown when it is 0, 3 or 6, or its
    // subject is chosen (page 4: fees, fines or the current method's art.
    // 523 fine).
    for (int bits = 0; bits < 64; ++bits) {
        const WizardSubjects s{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                               (bits & 16) != 0, (bits & 32) != 0};
        // Pages 0, 3 and 6 fall into the default branch and are always shown. The two skipping
        // loops below rely on this: going forward they stop at 6 at the latest, going back at 0.
        auto shown = [&](int page) {
            switch (page) {
                case 1: return s.moratory;
                case 2: return s.compensatory;
                case 4: return s.fees || s.fines || s.art523;
                case 5: return s.costs;
                default: return true;
            }
        };
        // Hidden pages serve as starting points too. With no subject chosen, page 4 still has to
        // lead forward to 6 and back to 3.
        for (int page = 0; page <= 6; ++page) {
            SCOPED_TRACE("subjects " + std::to_string(bits) + ", page " + std::to_string(page));
            // Starts with the neighbouring page and moves on while it is hidden. With costs alone,
            // page 3 first proposes 4, which is hidden, and ends on 5.
            int expectedNext = page == 6 ? 6 : page + 1;
            while (!shown(expectedNext)) ++expectedNext;
            EXPECT_EQ(pageAfterNext(page, s), expectedNext);
            int expectedBack = page == 0 ? 0 : page - 1;
            while (!shown(expectedBack)) --expectedBack;
            EXPECT_EQ(pageAfterBack(page, s), expectedBack);
            // "Passo k de n": the shown pages counted by hand.
            int count = 0;
            // Stays 0 when the page asked about is hidden, so stepOf has to report step 0 for such
            // a page. With no subject chosen, page 3 is step 2 of 3.
            int step = 0;
            for (int p = 0; p <= 6; ++p)
                if (shown(p)) {
                    ++count;
                    if (p == page) step = count;
                }
            EXPECT_EQ(stepOf(page, s).step, step);
            EXPECT_EQ(stepOf(page, s).count, count);
        }
    }
}

// ---------------------------------------------------------------------------
// The Selic interval

TEST_F(PreviousWizardTest, SelicChecksRefuseMissingDatesAndStartsBefore1995) {
    // The dates are what the user left in the Selic interval, and the message is the one expected
    // when leaving page 1.
    struct Case {
        const char* name;
        bool selic;
        std::string start, end;
        std::string message;  // empty: the page is left
    };
    // The cases fix the order of the checks: a missing start is reported before a missing end, and
    // with both missing there is one message. The limit of 01/01/1995 applies to any start that is
    // filled in, even with the Selic flag off, while blank dates are refused just when the flag is
    // on.
    const std::vector<Case> cases = {
        {"start missing", true, kBlank, "01/06/2013", kNoSelicStart},
        {"end missing", true, "01/01/2013", kBlank, kNoSelicEnd},
        {"both missing", true, kBlank, kBlank, kNoSelicStart},
        {"last day of 1994", true, "31/12/1994", "01/06/2013", kSelicTooEarly},
        {"first day of 1995", true, "01/01/1995", "01/06/2013", ""},
        {"last day of 1994 without Selic", false, "31/12/1994", kBlank, kSelicTooEarly},
        {"first day of 1995 without Selic", false, "01/01/1995", kBlank, ""},
        {"no Selic, no dates", false, kBlank, kBlank, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(shared);
        prepare(h, true, false);
        // The flag is off after prepare, so the cases without Selic do not change it here, and the
        // rule that sets a second period when the flag is cleared stays out of play. The single
        // row expected below depends on that.
        h.wizard.setCAplcajursatual(c.selic);
        h.wizard.fields().Mselicini = c.start;
        h.wizard.fields().Mselicfim = c.end;
        h.wizard.next();
        // The Selic checks belong to leaving page 1, so the test must stand there before the
        // second press; stopping here keeps a wrong page from looking like a failed check.
        ASSERT_EQ(h.wizard.page(), 1);
        h.wizard.next();

        if (!c.message.empty()) {
            EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{c.message});
            // A refused press leaves the wizard on the page where the date can be corrected.
            EXPECT_EQ(h.wizard.page(), 1);
            continue;
        }
        EXPECT_TRUE(h.dialogs.messages.empty());
        EXPECT_EQ(h.wizard.page(), 3);
        // With Selic the interval is copied over the first period; without it, the dates set by
        // prepare survive even when a start stands in the unused Selic field.
        const std::string expectedStart = c.selic ? c.start : "01/01/2013";
        const std::string expectedEnd = c.selic ? c.end : "01/03/2013";
        EXPECT_EQ(h.request.Dateini1, expectedStart);
        EXPECT_EQ(h.request.Datefinal1, expectedEnd);
        // No rate is entered in this test, so the period row shows 0,00 with or without Selic.
        EXPECT_EQ(periodRows(h.request.STJuros), (Rows{{expectedStart, expectedEnd, "0,00", "Sim", "Não"}}));
    }
}

TEST_F(PreviousWizardTest, SelicIntervalReplacesPeriodOneAsOneSimplePeriod) {
    Harness h(shared);
    prepare(h, true, false);
    // A compound choice and a second period from an older file, assigned
    // without their rules.
    h.wizard.fields().CPeriodo = true;
    h.wizard.fields().Dateini2 = "11/01/2003";
    h.wizard.fields().Datefinal2 = "01/06/2003";
    h.wizard.fields().juroscompostos = true;
    h.wizard.fields().jurossimples = false;
    h.wizard.fields().CAplcajursatual = true;
    // Plain assignments do not touch the controls, so they have to be derived from the flags
    // afterwards. The Selic flag wins over CPeriodo: the second period's start is disabled
    // although CPeriodo is still true at this point.
    h.wizard.syncControls();
    EXPECT_TRUE(h.wizard.controls().Mselicini.enabled);
    EXPECT_FALSE(h.wizard.controls().Dateini2.enabled);
    // The interval differs from the dates of both periods, so the row checked at the end can come
    // from nowhere else.
    h.wizard.fields().Mselicini = "01/02/2000";
    h.wizard.fields().Mselicfim = "01/02/2013";
    h.wizard.next();
    h.wizard.next();
    EXPECT_TRUE(h.dialogs.messages.empty());
    EXPECT_EQ(h.wizard.page(), 3);
    // Leaving page 1 settles the contradictory choices: the second period is dropped and simple
    // interest replaces compound interest without the message that the setters would show.
    EXPECT_FALSE(h.request.CPeriodo);
    EXPECT_TRUE(h.request.jurossimples);
    EXPECT_FALSE(h.request.juroscompostos);
    EXPECT_EQ(periodRows(h.request.STJuros), (Rows{{"01/02/2000", "01/02/2013", "0,00", "Sim", "Não"}}));
}

TEST_F(PreviousWizardTest, SelicToggleSwitchesTheMoratoryControls) {
    Harness h(shared);
    prepare(h, true, false);
    // Both options are switched on first, so that the checks below can tell that turning Selic on
    // clears them as well as disabling them.
    h.wizard.fields().Cprorata = true;
    h.wizard.fields().CJurosVencimento = true;
    // A reference to the wizard's own control states, not a copy. The pointers collected next
    // therefore show the current state after each toggle.
    const PreviousWizardControls& c = h.wizard.controls();
    const std::vector<const ControlState*> periodControls = {&c.jurossimples, &c.juroscompostos, &c.Dateini1,
                                                             &c.Datefinal1,   &c.Dateini2,       &c.Datefinal2,
                                                             &c.juros1,       &c.juros2,         &c.Cprorata,
                                                             &c.CJurosVencimento};
    EXPECT_FALSE(c.Mselicini.enabled);

    // Uses the setter, not a plain assignment, because the rule behind the flag is what this test
    // is about.
    h.wizard.setCAplcajursatual(true);
    EXPECT_TRUE(c.Mselicini.enabled);
    EXPECT_TRUE(c.Mselicfim.enabled);
    EXPECT_FALSE(h.request.CPeriodo);
    EXPECT_FALSE(c.CPeriodo.enabled);
    for (const ControlState* control : periodControls) EXPECT_FALSE(control->enabled);
    EXPECT_FALSE(h.request.Cprorata);
    EXPECT_FALSE(h.request.CJurosVencimento);

    // Clearing the flag sets the second period, which proposes its dates
    // and rates.
    h.wizard.setCAplcajursatual(false);
    EXPECT_FALSE(c.Mselicini.enabled);
    EXPECT_FALSE(c.Mselicfim.enabled);
    EXPECT_TRUE(h.request.CPeriodo);
    EXPECT_TRUE(c.CPeriodo.enabled);
    for (const ControlState* control : periodControls) EXPECT_TRUE(control->enabled);
    EXPECT_TRUE(c.Edit2.enabled);
    // The proposal overwrites the 01/03/2013 that prepare had put here. The second period starts
    // on the day after the first one ends, so the two neither overlap nor leave a gap.
    EXPECT_EQ(h.request.Datefinal1, "10/01/2003");
    EXPECT_EQ(h.request.Dateini2, "11/01/2003");
    EXPECT_EQ(h.request.Edit1, "0,5%");
    EXPECT_EQ(h.request.Edit2, "1,0%");
    // The header and two periods.
    EXPECT_EQ(h.request.STJuros.rowCount(), 3);
    EXPECT_TRUE(h.dialogs.messages.empty());
}

// ---------------------------------------------------------------------------
// Second period and compound interest, on both interest pages

struct InterestPage {
    const char* name;
    // Pointers to members let one test body run over both interest pages; each field names the
    // setter, flag, table or control that plays the same part on its page.
    void (PreviousMethodWizard::*setPeriod)(bool);
    void (PreviousMethodWizard::*setCompound)(bool);
    bool PreviousMethodRequest::*period;
    bool PreviousMethodRequest::*simple;
    bool PreviousMethodRequest::*compound;
    TextGrid PreviousMethodRequest::*table;
    // The order counts: end of the first period, start of the second, first rate, second rate. It
    // matches the list of proposals in the test, and one check reads entry 0 as the end of the
    // first period.
    std::vector<std::string PreviousMethodRequest::*> proposedFields;
    // The controls that may be used just while the second period is on.
    std::vector<ControlState PreviousWizardControls::*> secondPeriodControls;
};

// The pages are not quite symmetrical. The moratory page receives its proposed rates in Edit1 and
// Edit2 and has both juros2 and Edit2 to enable, while the compensatory page uses Juros1comp and
// Juros2comp for its rates and has one rate control for the second period.
const std::vector<InterestPage> kInterestPages = {
    {"moratory", &PreviousMethodWizard::setCPeriodo, &PreviousMethodWizard::setJuroscompostos,
     &PreviousMethodRequest::CPeriodo, &PreviousMethodRequest::jurossimples, &PreviousMethodRequest::juroscompostos,
     &PreviousMethodRequest::STJuros,
     {&PreviousMethodRequest::Datefinal1, &PreviousMethodRequest::Dateini2, &PreviousMethodRequest::Edit1,
      &PreviousMethodRequest::Edit2},
     {&PreviousWizardControls::Dateini2, &PreviousWizardControls::Datefinal2, &PreviousWizardControls::juros2,
      &PreviousWizardControls::Edit2}},
    {"compensatory", &PreviousMethodWizard::setCPeriodocomp, &PreviousMethodWizard::setJuroscompostoscomp,
     &PreviousMethodRequest::CPeriodocomp, &PreviousMethodRequest::jurossimplescomp,
     &PreviousMethodRequest::Juroscompostoscomp, &PreviousMethodRequest::STJuroscomp,
     {&PreviousMethodRequest::Datefinal1comp, &PreviousMethodRequest::Dateini2comp,
      &PreviousMethodRequest::Juros1comp, &PreviousMethodRequest::Juros2comp},
     {&PreviousWizardControls::Dateini2comp, &PreviousWizardControls::Datefinal2comp,
      &PreviousWizardControls::Juros2comp}},
};

TEST_F(PreviousWizardTest, SecondPeriodProposesItsDatesAndRatesAndEnablesItsFields) {
    // Listed in the order of proposedFields, since the two lists are compared entry by entry.
    const std::vector<std::string> proposals = {"10/01/2003", "11/01/2003", "0,5%", "1,0%"};
    for (const auto& p : kInterestPages) {
        SCOPED_TRACE(p.name);
        Harness h(shared);
        // Both subjects are chosen so that either page can be tested with the same preparation.
        prepare(h, true, true);
        const PreviousWizardControls& controls = h.wizard.controls();
        // The parentheses are needed: the member access dot binds more tightly than the
        // pointer-to-member operator.
        for (auto control : p.secondPeriodControls) EXPECT_FALSE((controls.*control).enabled);

        (h.wizard.*p.setPeriod)(true);
        std::vector<std::string> proposed;
        for (auto field : p.proposedFields) proposed.push_back(h.request.*field);
        EXPECT_EQ(proposed, proposals);
        for (auto control : p.secondPeriodControls) EXPECT_TRUE((controls.*control).enabled);
        EXPECT_EQ((h.request.*p.table).rowCount(), 3);

        // Clearing keeps the texts and disables the second period again.
        (h.wizard.*p.setPeriod)(false);
        for (auto control : p.secondPeriodControls) EXPECT_FALSE((controls.*control).enabled);
        EXPECT_EQ((h.request.*p.table).rowCount(), 2);
        // Turning the second period off does not bring back the end date that the proposal
        // replaced, so the first period still ends on 10/01/2003.
        EXPECT_EQ(h.request.*p.proposedFields[0], "10/01/2003");
        EXPECT_TRUE(h.dialogs.messages.empty());
    }
}

TEST_F(PreviousWizardTest, CompoundInterestDropsTheSecondPeriodOnce) {
    for (const auto& p : kInterestPages) {
        SCOPED_TRACE(p.name);
        Harness h(shared);
        prepare(h, true, true);
        (h.wizard.*p.setPeriod)(true);

        // Compound clears the second period, whose rule refuses compound
        // interest and selects simple interest again.
        (h.wizard.*p.setCompound)(true);
        // The whole vector is compared, so this also proves that enabling the second period before
        // had shown nothing.
        EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{kNoCompound});
        EXPECT_FALSE(h.request.*p.period);
        EXPECT_TRUE(h.request.*p.simple);
        EXPECT_FALSE(h.request.*p.compound);
        EXPECT_EQ((h.request.*p.table).rowCount(), 2);

        // The second selection succeeds.
        (h.wizard.*p.setCompound)(true);
        // The second period is already off, so its rule does not run again: no further message,
        // and compound interest stays selected.
        EXPECT_EQ(h.dialogs.messages.size(), 1u);
        EXPECT_TRUE(h.request.*p.compound);
        EXPECT_FALSE(h.request.*p.simple);

        // Setting the second period under compound interest: the message
        // again, and simple interest.
        (h.wizard.*p.setPeriod)(true);
        EXPECT_EQ(h.dialogs.messages.size(), 2u);
        // Here the conflict is settled the other way round: the second period is kept and compound
        // interest gives way.
        EXPECT_TRUE(h.request.*p.period);
        EXPECT_TRUE(h.request.*p.simple);
        EXPECT_FALSE(h.request.*p.compound);
    }
}

TEST_F(PreviousWizardTest, SecondPeriodWithoutDatesIsDroppedSilently) {
    struct Case {
        const char* name;
        std::string start2, end2;
        std::string message;
        // The page on which the wizard stands after the press that leaves page 1.
        int page;
        bool secondPeriodStays;
    };
    // Two blank dates mean that there is no second period, so it is dropped and the wizard goes
    // on. One blank date is an incomplete entry: it is reported and the choice is kept.
    const std::vector<Case> cases = {
        {"both dates blank", kBlank, kBlank, "", 3, false},
        {"final date missing", "11/01/2003", kBlank, "Preencha a Data Final", 1, true},
        {"initial date missing", kBlank, "01/06/2003", "Preencha a Data Inicial", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(shared);
        prepare(h, true, false);
        // Has to come before the dates, because the setter writes its own proposals into
        // Datefinal1 and Dateini2 and would overwrite the case's values.
        h.wizard.setCPeriodo(true);
        // The proposal ends the first period on 10/01/2003, so the start of 01/01/2013 from
        // prepare would lie after it.
        h.wizard.fields().Dateini1 = "01/01/2002";
        h.wizard.fields().Dateini2 = c.start2;
        h.wizard.fields().Datefinal2 = c.end2;
        h.wizard.next();
        h.wizard.next();
        EXPECT_EQ(h.wizard.page(), c.page);
        EXPECT_EQ(h.request.CPeriodo, c.secondPeriodStays);
        EXPECT_EQ(h.wizard.controls().Dateini2.enabled, c.secondPeriodStays);
        EXPECT_EQ(h.request.STJuros.rowCount(), c.secondPeriodStays ? 3 : 2);
        // An empty message stands for no dialog at all, not for a dialog with an empty text.
        EXPECT_EQ(h.dialogs.messages, c.message.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.message});
        if (c.page == 3) {
            // The rate was proposed as "0,5%"; the moratory table takes it over without the
            // percent sign.
            EXPECT_EQ(periodRows(h.request.STJuros), (Rows{{"01/01/2002", "10/01/2003", "0,5", "Sim", "Não"}}));
            // The computation goes on with one period.
            h.wizard.next();
            EXPECT_EQ(h.wizard.page(), 6);
            EXPECT_TRUE(h.wizard.finishEnabled());
        }
    }
}

// ---------------------------------------------------------------------------
// Leaving the first page and the interest pages

TEST_F(PreviousWizardTest, RatesOfOlderFilesComeFromTheWorkingCopies) {
    struct Case {
        // The text in the rate field, the text in its working copy, and what the rate field should
        // hold after page 0 is left.
        std::string edit, copy, expected;
    };
    // The comparison is on the text, not on the number: just the exact text "0,00" is replaced by
    // the copy, so "0,0" stays although its value is also zero. A rate such as "2,00" wins over
    // the copy.
    const std::vector<Case> cases = {
        {"0,00", "1,00", "1,00"},
        {"0,00", "0,00", "0,00"},
        {"0,00", "", ""},  // an emptied copy is "not 0,00" too
        {"0,0", "1,00", "0,0"},
        {"2,00", "1,00", "2,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit + " / " + c.copy);
        Harness h(shared);
        // Without interest the first press goes from page 0 to page 3, so the interest pages
        // cannot alter the rates before they are checked.
        prepare(h, false, false);
        h.wizard.fields().Edit1 = c.edit;
        h.wizard.fields().juros1 = c.copy;
        h.wizard.fields().Edit2 = c.edit;
        h.wizard.fields().juros2 = c.copy;
        h.wizard.next();
        EXPECT_EQ(h.wizard.page(), 3);
        EXPECT_EQ(h.request.Edit1, c.expected);
        EXPECT_EQ(h.request.Edit2, c.expected);
    }
}

TEST_F(PreviousWizardTest, LeavingTheFirstPageOnlyCopiesThere) {
    Harness h(shared);
    prepare(h, false, false);
    h.wizard.fields().juros1 = "1,00";
    h.wizard.fields().Edit1 = "2,00";
    h.wizard.next();
    ASSERT_EQ(h.wizard.page(), 3);
    // On page 0 a rate of 0,00 would be replaced by a differing working copy. Typed later, it has
    // to survive the next step forward.
    h.wizard.fields().Edit1 = "0,00";
    h.wizard.next();
    EXPECT_EQ(h.request.Edit1, "0,00");
}

TEST_F(PreviousWizardTest, InterestPagesRebuildTheirPeriodTables) {
    struct Case {
        const char* name;
        // Runs after prepare and before the first press, and is free to mix setters with plain
        // assignments.
        std::function<void(PreviousMethodWizard&)> setUp;
        Rows moratory;
        Rows compensatory;
    };
    // The two tables treat the same rate differently. The moratory one keeps just the number, so
    // "0,5%" becomes "0,5" and "R$ 1.000,5" becomes "1.000,5"; the compensatory one takes the text
    // as typed, so "0,5%" keeps its sign.
    const std::vector<Case> cases = {
        {"one simple period each",
         [](PreviousMethodWizard& w) {
             w.fields().Edit1 = "0,5%";
             w.fields().Juros1comp = "0,5%";
         },
         {{"01/01/2013", "01/03/2013", "0,5", "Sim", "Não"}},
         {{"01/01/2013", "01/03/2013", "0,5%", "Sim", "Não"}}},
        {"compound interest",
         [](PreviousMethodWizard& w) {
             // No second period is set after prepare, so one call is enough for compound interest
             // and no message appears.
             w.setJuroscompostos(true);
             w.setJuroscompostoscomp(true);
             w.fields().Edit1 = "R$ 1.000,5";
             w.fields().Juros1comp = "1,00";
         },
         {{"01/01/2013", "01/03/2013", "1.000,5", "Não", "Sim"}},
         {{"01/01/2013", "01/03/2013", "1,00", "Não", "Sim"}}},
        {"two periods each",
         [](PreviousMethodWizard& w) {
             w.setCPeriodo(true);
             w.setCPeriodocomp(true);
             // The setters have proposed 10/01/2003 as the end of both first periods. The starts
             // are moved before that date and the missing ends of the second periods are filled
             // in, otherwise leaving the pages would be refused.
             w.fields().Dateini1 = "01/01/2002";
             w.fields().Datefinal2 = "01/06/2003";
             w.fields().Dateini1comp = "01/02/2002";
             w.fields().Datefinal2comp = "01/07/2003";
         },
         {{"01/01/2002", "10/01/2003", "0,5", "Sim", "Não"}, {"11/01/2003", "01/06/2003", "1,0", "Sim", "Não"}},
         {{"01/02/2002", "10/01/2003", "0,5%", "Sim", "Não"}, {"11/01/2003", "01/07/2003", "1,0%", "Sim", "Não"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h(shared);
        prepare(h, true, true);
        c.setUp(h.wizard);
        // Three presses lead from page 0 over 1 and 2 to 3. Each interest page handles its own
        // table when it is left, so both must be passed.
        h.wizard.next();
        h.wizard.next();
        h.wizard.next();
        EXPECT_EQ(h.wizard.page(), 3);
        EXPECT_TRUE(h.dialogs.messages.empty());
        EXPECT_EQ(periodRows(h.request.STJuros), c.moratory);
        EXPECT_EQ(periodRows(h.request.STJuroscomp), c.compensatory);
        // The working copies keep the rates as typed.
        EXPECT_EQ(h.request.juros1, h.request.Edit1);
        // Every step forward asks for monthly rates and the corrected amount.
        EXPECT_TRUE(h.request.RadioButton1);
        EXPECT_TRUE(h.request.CAplcajursatualcomp);
    }
}

TEST_F(PreviousWizardTest, MissingCompensatoryDatesStopOnTheirPage) {
    Harness h(shared);
    prepare(h, false, true);
    h.wizard.setCPeriodocomp(true);
    // The setter proposes a start for the second period but leaves its end to the user, so this
    // end is the one date missing.
    h.wizard.fields().Datefinal2comp = kBlank;
    h.wizard.next();
    // With compensatory interest alone, page 1 is skipped and the first press already reaches page
    // 2.
    ASSERT_EQ(h.wizard.page(), 2);
    h.wizard.next();
    EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"Preencha a Data Final"});
    EXPECT_EQ(h.wizard.page(), 2);
    // What the press did before the check stays.
    EXPECT_EQ(h.request.STJuroscomp.rowCount(), 3);
    EXPECT_EQ(h.request.STJuroscomp.cell(0, 2), "11/01/2003");
}

TEST_F(PreviousWizardTest, FeeAndFineGroupsFollowTheirSubjectsOnEveryStep) {
    Harness h(shared);
    prepare(h, false, false, true, false);
    // Opening the wizard does not show the group yet, even though fees are chosen.
    EXPECT_FALSE(h.wizard.controls().feeGroup.visible);
    h.wizard.next();
    // The press leads to page 3, before the fee page, and the group is visible already: visibility
    // follows the chosen subjects, not the current page.
    EXPECT_TRUE(h.wizard.controls().feeGroup.visible);
    EXPECT_FALSE(h.wizard.controls().fineGroup.visible);
}

// ---------------------------------------------------------------------------
// Table rule and field exit rules

TEST_F(PreviousWizardTest, TableRuleLoadsTheTableAndDecidesTheThreeOptions) {
    Harness h(shared);
    h.wizard.fields().Cindices = "TR teste";
    // All three options are set beforehand so that clearing them can be observed; an "acumulado"
    // table allows none of them.
    h.wizard.fields().Cmesames = h.wizard.fields().CIndiceN = h.wizard.fields().Ccalprorata = true;
    EXPECT_FALSE(h.wizard.controls().CIndiceN.enabled);
    h.wizard.FormShow();
    EXPECT_EQ(shared.tableChoice, "TR teste");
    // The text names the first and last month of the table. The gap at 03/2013 does not show in
    // it.
    EXPECT_EQ(h.wizard.Latualizadoate(), "Índice atualizado de: 01/2013 até: 04/2013");
    EXPECT_FALSE(h.request.Cmesames || h.request.CIndiceN || h.request.Ccalprorata);
    EXPECT_FALSE(h.wizard.controls().Cmesames.enabled || h.wizard.controls().CIndiceN.enabled ||
                 h.wizard.controls().Ccalprorata.enabled);

    h.wizard.fields().Cindices = "INPC teste";
    // The assignment alone does not load anything; the table rule runs on the click.
    h.wizard.CindicesClick();
    // Set after a "percentual" table is loaded, which allows the option, to find out below whether
    // a failed change of table leaves it alone.
    h.wizard.fields().Ccalprorata = true;
    EXPECT_TRUE(h.wizard.controls().Cmesames.enabled && h.wizard.controls().CIndiceN.enabled &&
                h.wizard.controls().Ccalprorata.enabled);
    EXPECT_EQ(h.wizard.Latualizadoate(), "Índice atualizado de: 01/2013 até: 03/2013");

    // A table without a file: the loaded one stays, and so do its options.
    h.wizard.fields().Cindices = "Sem arquivo";
    h.wizard.CindicesClick();
    // The shared state keeps describing the table that is really loaded, although the request now
    // names another one.
    EXPECT_EQ(shared.indice.kind(), IndexKind::Percentual);
    EXPECT_EQ(shared.tableChoice, "INPC teste");
    EXPECT_TRUE(h.request.Ccalprorata);
    EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(PreviousWizardTest, FieldExitRulesRewriteDatesRatesAndAmounts) {
    struct Case {
        PreviousWizardField field;
        // Says which text of the request belongs to the field, so that each case can write it and
        // read it back.
        std::string PreviousMethodRequest::*text;
        std::string typed, expected;
    };
    // Interest rates gain decimals up to two but keep up to eight, and further digits are cut:
    // 0,123456789 becomes 0,12345678, where rounding would give 0,12345679. The fine is rounded to
    // two decimals, 2,345 to 2,35, and an empty fee becomes 0,00. For dates, the short year 95
    // becomes 1995, a day past the end of the month falls back to its last day, and a blank date
    // is accepted as it is.
    const std::vector<Case> cases = {
        {PreviousWizardField::Edit1, &PreviousMethodRequest::Edit1, "0,5%", "0,50"},
        {PreviousWizardField::juros2, &PreviousMethodRequest::juros2, "0,123456789", "0,12345678"},
        {PreviousWizardField::Juros2comp, &PreviousMethodRequest::Juros2comp, "1.234,5", "1.234,50"},
        {PreviousWizardField::Emulta, &PreviousMethodRequest::Emulta, "2,345", "2,35"},
        {PreviousWizardField::Ehonorarios, &PreviousMethodRequest::Ehonorarios, "", "0,00"},
        {PreviousWizardField::Mselicini, &PreviousMethodRequest::Mselicini, "01/01/95", "01/01/1995"},
        {PreviousWizardField::Datefinal2comp, &PreviousMethodRequest::Datefinal2comp, "31/02/2013", "28/02/2013"},
        {PreviousWizardField::Dateini2, &PreviousMethodRequest::Dateini2, kBlank, kBlank},
    };
    // One harness serves all cases, since each case writes its own field first. FormShow is not
    // called, as these rules need no table.
    Harness h(shared);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        h.wizard.fields().*c.text = c.typed;
        EXPECT_TRUE(h.wizard.leaveField(c.field));
        EXPECT_EQ(h.request.*c.text, c.expected);
    }
    EXPECT_TRUE(h.dialogs.messages.empty());

    // A date that cannot be read: the message, and the text stays.
    h.wizard.fields().Datefinal2 = "1/1/2000";
    EXPECT_FALSE(h.wizard.leaveField(PreviousWizardField::Datefinal2));
    // The message quotes the first two characters, "1/", because the day is expected to have two
    // digits.
    EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"''1/'' is not a valid integer value"});
    EXPECT_EQ(h.request.Datefinal2, "1/1/2000");

    h.wizard.fields().Dateini1comp = "01/01/2013";
    h.wizard.Dateini1compDelete();
    EXPECT_EQ(h.request.Dateini1comp, kBlank);
}

TEST_F(PreviousWizardTest, RepeatFollowsTheCursorOfEitherGrid) {
    Harness h(shared);
    TextGrid& values = h.wizard.fields().SValores;
    // The count includes the header, so this makes room for two installments.
    values.setRowCount(3);
    values.setCell(0, 1, "10/01/2013");
    values.setCell(1, 1, "100,00");
    values.setCell(0, 2, "10/02/2013");
    values.setCell(1, 2, "200,00");
    // Pressed first with row 2 selected: nothing; the next press fills row 3.
    ASSERT_TRUE(h.wizard.selectValoresCell(1, 2));
    h.wizard.repeatValoresRow();
    EXPECT_EQ(values.rowCount(), 3);
    h.wizard.repeatValoresRow();
    EXPECT_EQ(values.rowCount(), 4);
    // The copy moves the date on by one month and takes the amount over unchanged.
    EXPECT_EQ(values.cell(0, 3), "10/03/2013");
    EXPECT_EQ(values.cell(1, 3), "200,00");

    // A cell selected in the costs grid moves the same cursor.
    h.wizard.fields().SCustas.setRowCount(2);
    ASSERT_TRUE(h.wizard.selectCustasCell(1, 1));
    // The cursor now points at row 1 although the installments were last left at another row, so a
    // repeat in one grid depends on the last cell selected in either.
    EXPECT_EQ(h.wizard.repeatCursor(), 1);
    h.wizard.deleteCustasRow();  // a single data row stays
    EXPECT_EQ(h.request.SCustas.rowCount(), 2);
}

// ---------------------------------------------------------------------------
// A new calculation

TEST_F(PreviousWizardTest, NewCalculationResetsTheRequestAndKeepsTheListedFields) {
    Harness h(shared);
    prepare(h, true, true, true, true, true);
    PreviousMethodWizard& w = h.wizard;
    // Stays bound to the wizard's request through the reset, so the checks after newCalculation
    // read the live fields.
    PreviousMethodRequest& q = w.fields();
    // "Gravar" keeps the header that the reset loads back.
    q.Memo1 = {"Tribunal de Justiça", "Vara Cível"};
    q.Memo2 = {};
    w.saveHeaderFooterFiles();
    // The file holds one byte per character, with ç as E7 and í as ED, and each line ends with a
    // carriage return and a line feed. The literal is split after \xE7 because the following "a"
    // is a hexadecimal digit and would be taken into the escape; the "v" after \xED is not, so no
    // split is needed there.
    ASSERT_EQ(folder.read("cabecalho.dat"), "Tribunal de Justi\xE7" "a\r\nVara C\xEDvel\r\n");

    // Every field away from its reset value.
    q.Datafinal = "01/01/2013";
    q.Cmesames = q.Cprorata = q.Cdataunicajur = true;
    q.CJurosVencimento = false;
    // Through the setter, so the proposed dates and rates are filled in. The rates 0,5% and 1,0%
    // checked among the kept fields come from here.
    w.setCPeriodo(true);
    w.setCPeriodocomp(true);
    q.juros1 = "1,00";
    q.juros2 = "2,00";
    q.Dateini2 = "11/01/2003";
    q.Datefinal2 = "01/06/2003";
    q.Mselicini = "01/01/2000";
    q.Mselicfim = "01/06/2000";
    q.Juros1comp = "1,00";
    q.Datefinal2comp = "01/07/2003";
    q.Cproratacomp = true;
    q.CJurosVencimentocomp = false;
    q.SValores.setCell(0, 1, "10/01/2013");
    q.SValores.setCell(3, 1, "Sim");
    q.Rhonoporcentagen = false;
    q.Rhonopredefinido = true;
    q.Ehonorarios = "5,00";
    q.Emulta = "2,00";
    q.Cmultassobrejuros = false;
    q.Cmulta475 = q.C475JSH = q.Ccalprorata = q.CGrades = q.CIndiceN = true;
    q.Smes.setCell(6, 3, "<b>1,00</b>");
    q.planilha.setRowCount(2);
    q.planilha.setCell(0, 1, "x");
    q.SCustas.setCell(0, 1, "10/01/2013");
    // Both texts now differ from what was saved, so the old header and the empty footer can only
    // come back from the files.
    q.Memo1 = {"outro"};
    q.Memo2 = {"rodapé"};
    // Leaves page 0, so that the return to it can be seen.
    w.next();
    ASSERT_EQ(w.page(), 1);

    w.newCalculation();
    EXPECT_EQ(w.page(), 0);
    EXPECT_TRUE(w.isShown());
    EXPECT_TRUE(h.dialogs.messages.empty());

    // Reset.
    EXPECT_EQ(q.Datafinal, "01/03/2013");
    EXPECT_FALSE(q.Cmesames || q.CAplicajur || q.CAplicajurcomp || q.Chonrarios || q.Cmultas || q.Cprorata);
    // Reset means switched on for this option, which is why it was switched off above. Its
    // compensatory counterpart is not reset at all.
    EXPECT_TRUE(q.CJurosVencimento);
    EXPECT_FALSE(q.CPeriodo);
    EXPECT_FALSE(w.controls().Dateini2.enabled);
    EXPECT_TRUE(q.jurossimples && q.jurossimplescomp);
    EXPECT_FALSE(q.juroscompostos || q.Juroscompostoscomp);
    for (const std::string* date : {&q.Dateini1, &q.Datefinal1, &q.Dateini2, &q.Datefinal2, &q.Dateini1comp,
                                    &q.Datefinal1comp, &q.Dateini2comp, &q.Datefinal2comp})
        EXPECT_EQ(*date, kBlank);
    // The reset empties these texts; it does not write 0,00.
    for (const std::string* rate : {&q.juros1, &q.juros2, &q.Juros1comp, &q.Juros2comp, &q.Ehonorarios, &q.Emulta})
        EXPECT_EQ(*rate, "");
    EXPECT_FALSE(q.CAplcajursatual);
    EXPECT_FALSE(q.CAplcajursatualcomp);
    EXPECT_EQ(q.SValores.cell(0, 1), "");
    EXPECT_EQ(q.SValores.cell(3, 1), "");
    // Emptying the installments must spare the header row.
    EXPECT_EQ(q.SValores.cell(0, 0), "Data");
    EXPECT_TRUE(q.Rhonoporcentagen);
    EXPECT_FALSE(q.Rhonopredefinido);
    EXPECT_TRUE(q.Cmultassobrejuros);
    EXPECT_EQ(q.Smes.cell(6, 3), "");
    EXPECT_EQ(q.planilha.cell(0, 1), "");
    EXPECT_FALSE(q.CGrades || q.CCustas || q.CIndiceN);
    EXPECT_EQ(q.SCustas.cell(0, 1), "");
    EXPECT_EQ(q.Memo1, (std::vector<std::string>{"Tribunal de Justiça", "Vara Cível"}));
    EXPECT_EQ(q.Memo2, std::vector<std::string>{});

    // Both period tables hold row 1, with "Sim" and "Não" left waiting in
    // row 2 for when a second period is shown again.
    for (const TextGrid* table : {&q.STJuros, &q.STJuroscomp}) {
        EXPECT_EQ(periodRows(*table), (Rows{{"", "", "", "Sim", "Não"}}));
        // Works on a copy, because growing the table is just a way to look at the row behind the
        // visible ones; cells beyond the row count keep their text.
        TextGrid grown = *table;
        grown.setRowCount(3);
        // Entry 1 is row 2 of the grid, since periodRows leaves out the header.
        EXPECT_EQ(periodRows(grown)[1], (std::vector<std::string>{"", "", "", "Sim", "Não"}));
    }

    // Kept.
    EXPECT_EQ(q.Cindices, "INPC teste");
    EXPECT_EQ(q.Edit1, "0,5%");
    EXPECT_EQ(q.Edit2, "1,0%");
    EXPECT_TRUE(q.Cdataunicajur);
    // The Selic interval is kept while the Selic flag itself is cleared.
    EXPECT_EQ(q.Mselicini, "01/01/2000");
    EXPECT_EQ(q.Mselicfim, "01/06/2000");
    EXPECT_TRUE(q.Cproratacomp);
    EXPECT_FALSE(q.CJurosVencimentocomp);
    // The flag survives although its period table is back to a single row.
    EXPECT_TRUE(q.CPeriodocomp);
    EXPECT_TRUE(q.Cmulta475 && q.C475JSH && q.Ccalprorata);
}

TEST_F(PreviousWizardTest, NewCalculationAfterSelicSetsTheSecondPeriodAgain) {
    Harness h(shared);
    prepare(h, true, false);
    // Selic has to be on before the reset. In the preceding test it was off already, so clearing
    // it changed nothing and CPeriodo ended up false.
    h.wizard.setCAplcajursatual(true);
    h.wizard.newCalculation();
    // Clearing the Selic flag is the reset's last period change: its rule
    // sets the second period, which proposes its dates and rates.
    EXPECT_FALSE(h.request.CAplcajursatual);
    EXPECT_TRUE(h.request.CPeriodo);
    // The dates are blanked before the Selic flag is cleared, so the start stays blank while the
    // end of the first period carries the proposal.
    EXPECT_EQ(h.request.Dateini1, kBlank);
    EXPECT_EQ(h.request.Datefinal1, "10/01/2003");
    EXPECT_EQ(h.request.Dateini2, "11/01/2003");
    EXPECT_EQ(h.request.Edit1, "0,5%");
    EXPECT_EQ(h.request.Edit2, "1,0%");
    EXPECT_EQ(h.request.STJuros.rowCount(), 3);
    EXPECT_EQ(h.request.STJuros.cell(3, 2), "Sim");
    EXPECT_TRUE(h.wizard.controls().Cprorata.enabled);
    EXPECT_FALSE(h.wizard.controls().Mselicini.enabled);
}

// ---------------------------------------------------------------------------
// The computation and "Finalizar"

TEST_F(PreviousWizardTest, LastPageComputesAndFinishWritesTheReport) {
    Harness h(shared);
    prepare(h, false, false, true, false);
    PreviousMethodRequest& q = h.wizard.fields();
    q.SValores.setCell(0, 1, "10/01/2013");
    q.SValores.setCell(1, 1, "1.000,00");
    q.Ehonorarios = "10,00";
    int autosaves = 0;
    bool reportShown = false;
    // Both callbacks are replaced by recorders, so the test can tell whether finishing ran them.
    h.wizard.finishSteps().autosave = [&] { ++autosaves; };
    h.wizard.finishSteps().refreshReport = [&] { reportShown = true; };

    h.wizard.finish();  // disabled before the computation
    EXPECT_FALSE(fileExists(folder / "imp.html"));

    // With fees alone beyond the fixed pages, three presses lead over 3 and 4 to 6.
    for (int i = 0; i < 3; ++i) h.wizard.next();
    ASSERT_EQ(h.wizard.page(), 6);
    // On failure the first recorded message is printed, which names the reason why the computation
    // stopped.
    ASSERT_TRUE(h.wizard.finishEnabled()) << (h.dialogs.messages.empty() ? "" : h.dialogs.messages.front());
    // 1.000,00 at face value plus 10% fees: 1.100,00.
    const int last = q.Smes.rowCount() - 1;
    EXPECT_EQ(q.Smes.cell(5, last), "<b>TOTAL (01/03/2013): </b>");
    EXPECT_EQ(q.Smes.cell(6, last), "<b>R$1.100,00</b>");

    // Cleared by hand so that the check after finishing can show that "Finalizar" sets it again.
    q.CAplcajursatualcomp = false;
    // The installment is not marked for correction: "Não" leaves the wizard
    // as it was, "Sim" goes on.
    h.dialogs.prepareAnswer(false);
    h.wizard.finish();
    EXPECT_EQ(h.dialogs.questions, std::vector<std::string>{"A parcela da linha 1 não está marcada para "
                                                            "correção: o valor entra sem atualização. Continuar?"});
    EXPECT_FALSE(fileExists(folder / "imp.html"));
    // A "Não" does not use up the computed result, so finishing can be tried again without another
    // press of "Próximo".
    EXPECT_TRUE(h.wizard.finishEnabled());
    EXPECT_TRUE(h.wizard.isShown());
    h.dialogs.prepareAnswer(true);
    h.wizard.finish();
    EXPECT_TRUE(q.CAplcajursatualcomp);
    EXPECT_TRUE(fileExists(folder / "imp.html"));
    EXPECT_NE(folder.read("imp.html").find("1.100,00"), std::string::npos);
    // Of the three calls to finish, the disabled one and the declined one must not have saved
    // anything.
    EXPECT_EQ(autosaves, 1);
    EXPECT_TRUE(reportShown);
    EXPECT_FALSE(h.wizard.finishEnabled());
    EXPECT_FALSE(h.wizard.isShown());
    EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(PreviousWizardTest, AFailedComputationStaysOnTheLastPageWithTheRequestUnchanged) {
    Harness h(shared);
    prepare(h, false, false);
    PreviousMethodRequest& q = h.wizard.fields();
    q.SValores.setCell(0, 1, "10/01/2013");
    q.SValores.setCell(1, 1, "1.000,00");
    h.wizard.next();
    h.wizard.next();
    ASSERT_TRUE(h.wizard.finishEnabled());
    // A copy of the statement from the successful computation, to compare with after the failing
    // one.
    const TextGrid statement = q.Smes;

    // An amount that cannot be read stops the computation.
    q.SValores.setCell(1, 1, "1,0,0");
    // Taken after the unreadable amount is entered, so it shows whether the failed press altered
    // the installments as the user left them.
    const PreviousMethodRequest before = q;
    // The wizard is already on the last page, so this press does nothing but compute again.
    h.wizard.next();
    EXPECT_EQ(h.wizard.page(), 6);
    EXPECT_FALSE(h.wizard.finishEnabled());
    EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"'1,0,0' is not a valid floating point value"});
    EXPECT_TRUE(q.Smes == statement);
    EXPECT_TRUE(q.SValores == before.SValores);
    // Finishing is disabled after the failure, so no report may be written from the older
    // statement that is still in the request.
    h.wizard.finish();
    EXPECT_FALSE(fileExists(folder / "imp.html"));
    EXPECT_TRUE(h.wizard.isShown());
}

// What this method keeps that the current method does not: a failed
// computation undoes only the engine's work, so the fixed settings of the
// press stay; and "Finalizar" autosaves before it disables itself.
TEST_F(PreviousWizardTest, AFailedComputationKeepsThePressSettingsAndFinishAutosavesWhileEnabled) {
    Harness h(shared);
    prepare(h, false, false);
    PreviousMethodRequest& q = h.wizard.fields();
    q.SValores.setCell(0, 1, "10/01/2013");
    q.SValores.setCell(1, 1, "1,0,0");
    h.wizard.next();
    // The settings have to be changed while the computation is still ahead, because the press from
    // page 3 both corrects them and computes.
    ASSERT_EQ(h.wizard.page(), 3);
    // Hidden settings as an older calculation file may hold them.
    q.RadioButton1 = false;
    q.RadioButton2 = true;
    q.CAplcajursatualcomp = false;
    h.wizard.next();
    // The page changes even though the computation fails; the failure shows in the disabled
    // "Finalizar" and in the message.
    ASSERT_EQ(h.wizard.page(), 6);
    EXPECT_FALSE(h.wizard.finishEnabled());
    EXPECT_EQ(h.dialogs.messages, std::vector<std::string>{"'1,0,0' is not a valid floating point value"});
    EXPECT_TRUE(q.RadioButton1);
    EXPECT_FALSE(q.RadioButton2);
    EXPECT_TRUE(q.CAplcajursatualcomp);

    q.SValores.setCell(1, 1, "1.000,00");
    h.wizard.next();
    ASSERT_TRUE(h.wizard.finishEnabled());
    // Collects one entry for each autosave, so comparing with a single true checks both that it
    // ran once and that finishing was still enabled at that moment.
    std::vector<bool> finishEnabledDuringAutosave;
    h.wizard.finishSteps().autosave = [&] { finishEnabledDuringAutosave.push_back(h.wizard.finishEnabled()); };
    h.dialogs.prepareAnswer(true);  // the installment at face value, as asked
    h.wizard.finish();
    EXPECT_EQ(finishEnabledDuringAutosave, std::vector<bool>{true});
    EXPECT_FALSE(h.wizard.finishEnabled());
    EXPECT_FALSE(h.wizard.isShown());
}

}  // namespace
}  // namespace revalor
