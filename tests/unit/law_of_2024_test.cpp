// Interest and correction under the law of 2024 (Lei 14.905/2024): the three
// day-by-day interest modes, the composed correction tables, the
// nominal-value floor, their wizard rules, report notes and calculation-file
// entry, and the worked figures on the shipped tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/current/calculation.h"
#include "core/current/interest_modes.h"
#include "core/current/report.h"
#include "core/current/wizard.h"
#include "core/files/calculation_file.h"
#include "core/files/ini_file.h"
#include "core/files/request_sections.h"
#include "core/interest/daily_rates.h"
#include "core/tables/tab_file.h"
#include "core/tablebuild/table_builder.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"
#include "support/law_of_2024_figures.h"
#include "support/recording_dialogs.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::RecordingDialogs;
using testing::TempFolder;

// Presses "Próximo" up to the computation on the last page.
bool computeThroughWizard(CurrentMethodWizard& wizard) {
    // Callers change the request first and then run this again on the same wizard, so one fixture
    // can compute several variants in a row.
    wizard.edit();
    // Eight steps bound the loop: a page that refuses to advance ends the helper instead of
    // hanging the test.
    for (int i = 0; i < 8 && wizard.page() != kLastWizardPage; ++i) wizard.next();
    // False means the computation was stopped. The reason is then the last entry in the dialogs
    // the wizard was given.
    return wizard.finishEnabled();
}

// ---------------------------------------------------------------------------
// The day-by-day sum

TEST(DailyRates, EachDayEarnsItsMonthsRateOverTheMonthsDaysSplitAtTheLawChanges) {
    // Rates are percent per month. 10/2024 to 02/2025 have no row here, so a case below must not
    // touch those months, while 03/2025 has a written zero, which is a valid rate.
    const IndexTable legal = makeTable("acumulado", {{"08/2024", "0,620000"}, {"09/2024", "0,600000"},
                                                     {"03/2025", "0,000000"}, {"04/2025", "0,300000"}});
    // The hole at 09/2024 lies between two published months, so the failure further down cannot be
    // put down to the table simply ending.
    const IndexTable gap = makeTable("acumulado", {{"08/2024", "0,620000"}, {"10/2024", "0,600000"}});
    const Date lawChange = Date::fromYmd(2024, 8, 30);
    // A stretch holds from its date until the next one begins, so the list runs in date order. It
    // gives either a fixed monthly rate or a table, plus the file name that error messages quote.
    // The empty date opens the first stretch with no lower limit.
    const std::vector<DailyRateStretch> civil{{Date{}, 0.5L, nullptr, {}},
                                              {Date::fromYmd(2003, 1, 11), 1, nullptr, {}},
                                              {lawChange, 0, &legal, "Taxa legal.tab"}};
    struct Case {
        const char* what;
        Date from, to;
        long double expected;
    };
    // The end date itself does not earn: 15/02/2020 to 01/03/2020 is 15 days of 29. In August 2024
    // days 1 to 29 give 29/31 = 0,93548 and days 30 and 31 give 0,62 x 2/31 = 0,04, together
    // 0,97548. The case from 10/03/2025 adds 22 days at zero and 15 of April's 30 days at 0,3,
    // which is 0,15.
    const Case cases[] = {
        {"whole months count their full rate", Date::fromYmd(2020, 3, 1), Date::fromYmd(2020, 6, 1), 3},
        {"a partial month counts its share of days", Date::fromYmd(2020, 2, 15), Date::fromYmd(2020, 3, 1),
         15.0L / 29},
        {"january 2003: 10 days at 0,5% and 21 at 1%", Date::fromYmd(2003, 1, 1), Date::fromYmd(2003, 2, 1),
         0.5L * 10 / 31 + 21.0L / 31},
        {"august 2024: 29 days at 1% and 2 at the taxa legal", Date::fromYmd(2024, 8, 1),
         Date::fromYmd(2024, 9, 1), 29.0L / 31 + 0.62L * 2 / 31},
        {"a published zero month counts zero", Date::fromYmd(2025, 3, 10), Date::fromYmd(2025, 4, 16),
         0 + 0.3L * 15 / 30},
        {"an empty period earns nothing", Date::fromYmd(2024, 9, 5), Date::fromYmd(2024, 9, 5), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sums are long double; both sides are narrowed for the comparison, and the tolerance
        // absorbs the rounding of the day fractions.
        EXPECT_NEAR(static_cast<double>(dailyRatePercent(civil, c.from, c.to)), static_cast<double>(c.expected),
                    1e-12);
    }
    // Only the taxa legal: nothing before 30/08/2024.
    EXPECT_NEAR(static_cast<double>(dailyRatePercent({civil.back()}, Date::fromYmd(2024, 1, 1),
                                                     Date::fromYmd(2024, 10, 1))),
                0.62 * 2 / 31 + 0.6, 1e-12);
    // A month the table lacks stops the sum; it never counts as zero.
    try {
        // The period needs all of September and one day of October. October is in the table, so
        // the month reported must be the missing one, 09/2024.
        dailyRatePercent({{lawChange, 0, &gap, "Taxa legal.tab"}}, Date::fromYmd(2024, 9, 1),
                         Date::fromYmd(2024, 10, 2));
        // Reached only when no exception came, which would mean the hole was passed over silently.
        FAIL() << "a missing month was summed";
    } catch (const UserError& e) {
        // The text names the file given in the stretch and the missing month, so the user can tell
        // which table to update.
        EXPECT_STREQ(e.what(), "A tabela Taxa legal.tab não tem a taxa do mês 09/2024");
    }
    // Running off the end of the table fails just like a hole. April 2025 is the last row, and the
    // end date of 02/05/2025 brings in a single day of May.
    EXPECT_THROW(dailyRatePercent({{lawChange, 0, &legal, "Taxa legal.tab"}}, Date::fromYmd(2025, 4, 1),
                                  Date::fromYmd(2025, 5, 2)),
                 UserError);
}

// ---------------------------------------------------------------------------
// The modes in the list and in the statement

TEST(LawOf2024Modes, AppendedAfterTheTwentySixMoratoryModesAsTabledModes) {
    const auto moratory = interestModeNames(InterestKindId::Moratory);
    // The 26 earlier modes plus three. Stopping here on a wrong size protects the indexing below.
    ASSERT_EQ(moratory.size(), 29u);
    // Checking the last of the earlier modes at its old position shows that the new ones were
    // appended and did not shift it.
    EXPECT_EQ(moratory[25], "Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%");
    EXPECT_EQ(moratory[26], testing::kLegalInterest);
    EXPECT_EQ(moratory[27], testing::kSelicThenLegal);
    EXPECT_EQ(moratory[28], testing::kLegalRateOnly);
    // The new modes belong to moratory interest alone, so the compensatory list keeps its length.
    EXPECT_EQ(interestModeNames(InterestKindId::Compensatory).size(), 22u);
    for (std::size_t i = 26; i < 29; ++i) {
        // The descriptor is looked up by the mode's full text, so a name that differs between the
        // list and the descriptors gives null here and stops the test before it is used.
        const InterestModeDescriptor* mode = findInterestMode(moratory[i]);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->family, InterestFamily::Tabled);
        // These modes take their rates from dated stretches and tables, not from a rate the user
        // types, which is also why the rate field stays hidden for them.
        EXPECT_FALSE(isFreeRateMoratoryMode(moratory[i]));
    }
}

// A data folder with small rate tables and a percentual table without
// movement, so that each line shows its interest alone.
class LawOf2024Statement : public ::testing::Test {
protected:
    void SetUp() override {
        shared.dataFolder = folder.path();
        // The last rate is 09/2024, just enough for a count ending on 01/10/2024. One day more
        // needs a month that is not there, and a later test relies on that.
        SaveToFile(folder / "Taxa legal.tab",
                   makeTable("acumulado", {{"08/2024", "0,600000"}, {"09/2024", "0,300000"}}).grid());
        // The Selic rows may stop at 08/2024 because the mode leaves the Selic after 29/08/2024.
        SaveToFile(folder / "Selic capitalizada.tab",
                   makeTable("acumulado", {{"07/2024", "0,900000"}, {"08/2024", "0,870000"}}).grid());
        // Zero movement keeps the corrected value at 1.000,00, so an interest amount is ten times
        // its percentage: 1,8226% gives 18,23.
        SaveToFile(folder / "Zero.tab",
                   makeTable("percentual", {{"07/2024", "0"}, {"08/2024", "0"}, {"09/2024", "0"}}).grid());
        request.Cindices = "Zero";
        request.Datafinal = "01/10/2024";
        const std::string cells[] = {"15/07/2024", "1.000,00", "Parcela", "Sim", "Não", "Sim"};
        // Grid cells are addressed by column first, then row; the installment goes in row 1.
        for (int c = 0; c < 6; ++c) request.SValores.setCell(c, 1, cells[c]);
        request.CAplicajur = true;
        request.CJurosVencimento = false;
        // This lies before the installment's date of 15/07/2024, so the count begins at the
        // installment. A start date after it takes over instead, as the 20/08/2024 case shows.
        request.Dateini1 = "01/07/2024";
        request.Datefinal1 = "01/10/2024";
    }

    TempFolder folder;
    SharedState shared;
    CurrentMethodRequest request;
    RecordingDialogs dialogs;
    // Declared last because it is built from the three members above: they must exist before the
    // wizard and outlive it. Tests change the request afterwards and the wizard works on those
    // changes.
    CurrentMethodWizard wizard{request, shared, dialogs};
};

TEST_F(LawOf2024Statement, LinesShowTheRealStartDateAndFourDecimals) {
    struct Case {
        const char* mode;
        const char* start;     // Dateini1
        // Sets CJurosVencimento, which moves the start from 15/07/2024 to 15/08/2024.
        bool oneMonthLater;
        const char* line;
        const char* amount;
    };
    // The last two cases start on different days, 20/08 and 15/08, yet give the same 0,3387%: in
    // this mode the days before 30/08/2024 earn nothing. On 1.000,00 that is 3,387, written 3,39.
    const Case cases[] = {
        // 17/31 x 1 + 29/31 x 1 + 2/31 x 0,6 + 0,3 = 1,82258
        {testing::kLegalInterest, "01/07/2024", false,
         "Juros legais: 0,5% ao mês até 10/01/2003, 1% ao mês até 29/08/2024 e taxa legal a partir de 30/08/2024 "
         "de: 15/07/2024 a 01/10/2024: 1,8226%",
         "18,23"},
        // 17/31 x 0,90 + 29/31 x 0,87 + 2/31 x 0,6 + 0,3 = 1,64613
        {testing::kSelicThenLegal, "01/07/2024", false,
         "Juros pela Selic até 29/08/2024 e taxa legal a partir de 30/08/2024 de: 15/07/2024 a 01/10/2024: "
         "1,6461%",
         "16,46"},
        // A later initial date starts the count: 2/31 x 0,6 + 0,3 = 0,33871
        {testing::kLegalRateOnly, "20/08/2024", false,
         "Juros pela taxa legal (Lei 14.905/2024) de: 20/08/2024 a 01/10/2024: 0,3387%", "3,39"},
        // One month later: from 15/08/2024.
        {testing::kLegalRateOnly, "01/07/2024", true,
         "Juros pela taxa legal (Lei 14.905/2024) de: 15/08/2024 a 01/10/2024: 0,3387%", "3,39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The wizard and request are shared by the cases, so the mode, start date and one-month
        // flag are set anew each time and nothing carries over.
        request.Cjurmor = c.mode;
        request.Dateini1 = c.start;
        request.CJurosVencimento = c.oneMonthLater;
        // Success is judged by the returned flag and not by an empty message list, since the Selic
        // mode warns about the table Zero and still computes.
        ASSERT_TRUE(computeThroughWizard(wizard)) << (dialogs.messages.empty() ? "" : dialogs.messages.back());
        // Row 0 of the statement is the installment and row 1 its interest line, with the text in
        // column 0 and the amount in column 6.
        EXPECT_EQ(testing::withoutBold(request.Smes.cell(0, 1)), c.line);
        EXPECT_EQ(request.Smes.cell(6, 1), c.amount);
    }
}

TEST_F(LawOf2024Statement, AMonthBeyondTheTableStopsTheComputation) {
    request.Cjurmor = testing::kLegalRateOnly;
    // Both end dates move by one day, so 01/10/2024 now has to earn and its month has no rate in
    // the table.
    request.Datafinal = request.Datefinal1 = "02/10/2024";
    // The computation ends without a result; it does not show interest summed up to the last known
    // month.
    EXPECT_FALSE(computeThroughWizard(wizard));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), "A tabela Taxa legal.tab não tem a taxa do mês 10/2024");
}

TEST_F(LawOf2024Statement, SelicModeWarnsOfAnyOtherCorrectionTableAndStillComputes) {
    request.Cjurmor = testing::kSelicThenLegal;
    ASSERT_TRUE(computeThroughWizard(wizard));
    // Exactly one message, although the computation succeeded: this is a warning that does not
    // block. It must name both the table the mode expects and the one chosen.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("\"IPCA a partir de 09-2024 (Selic antes)\""), std::string::npos);
    EXPECT_NE(dialogs.messages[0].find("Zero"), std::string::npos);

    // Emptied so that the check after the second run sees that run's messages alone.
    dialogs.messages.clear();
    // The expected table has no movement through 08/2024, the period in which this mode already
    // counts the Selic. The warning depends on the chosen table's name, so the file is created
    // under exactly that name.
    SaveToFile(folder / "IPCA a partir de 09-2024 (Selic antes).tab",
               makeTable("percentual", {{"07/2024", "0"}, {"08/2024", "0"}, {"09/2024", "0,44"}}).grid());
    request.Cindices = "IPCA a partir de 09-2024 (Selic antes)";
    ASSERT_TRUE(computeThroughWizard(wizard));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(LawOf2024Statement, ModeRuleLeavesTheOneMonthFlagAndShowsNoRateField) {
    for (const char* mode : {testing::kLegalInterest, testing::kSelicThenLegal, testing::kLegalRateOnly}) {
        request.Cjurmor = mode;
        request.CJurosVencimento = false;
        // The click handler applies the rules of the selected mode to the request and the
        // controls. The flag was cleared just before, so a rule that switched it on would show.
        wizard.CjurmorClick();
        EXPECT_FALSE(request.CJurosVencimento) << mode;
        EXPECT_FALSE(wizard.controls().Ejurmor.visible) << mode;
    }
}

TEST_F(LawOf2024Statement, ReportExplainsEachModeWithItsLegalBasis) {
    const std::pair<const char*, const char*> expected[] = {
        {testing::kLegalInterest, "De 11/01/2003 até 29/08/2024 1% ao mês simples"},
        {testing::kSelicThenLegal, "a tabela de correção não deve corrigir esse período"},
        {testing::kLegalRateOnly, "Até 29/08/2024 sem juros"},
    };
    for (const auto& [mode, row] : expected) {
        SCOPED_TRACE(mode);
        request.Cjurmor = mode;
        // The report comes out in Windows-1252 while the expected texts here are UTF-8, so
        // accented words would not match without this conversion. No computation is run first: the
        // notes follow from the request alone.
        const std::string report = windows1252ToUtf8(reportDocument(request, shared));
        EXPECT_NE(report.find(row), std::string::npos);
        EXPECT_NE(report.find("Lei 14.905/2024; Resolução CMN 5.171/2024"), std::string::npos);
        EXPECT_NE(report.find("SGS 29543"), std::string::npos);
        // Res. CMN 5.171/2024, art. 2: the Selic factor of the month before
        // over the IPCA-15 factor of the month before.
        EXPECT_NE(report.find("a Selic acumulada no mês anterior deduzida a variação do IPCA-15 do mês anterior"),
                  std::string::npos);
    }
}

// ---------------------------------------------------------------------------
// The nominal-value floor

class NominalFloor : public ::testing::Test {
protected:
    void SetUp() override {
        shared.dataFolder = folder.path();
        // -1% in 01/2020 and 02/2020, +0,5% in 03/2020.
        SaveToFile(folder / "Deflação.tab",
                   makeTable("percentual", {{"12/2019", "0,50"}, {"01/2020", "-1,00"}, {"02/2020", "-1,00"},
                                            {"03/2020", "0,50"}, {"04/2020", "0,50"}})
                       .grid());
        request.Cindices = "Deflação";
        // With an installment of 10/01/2020 this applies the indices of 01/2020 and 02/2020, both
        // -1%, and leaves out the +0,5% of 03/2020. The factor is 0,99 x 0,99 = 0,9801, below 1 as
        // the floor tests need.
        request.Datafinal = "01/03/2020";
        const std::string cells[] = {"10/01/2020", "1.000,00", "Parcela", "Não", "Não", "Sim"};
        for (int c = 0; c < 6; ++c) request.SValores.setCell(c, 1, cells[c]);
        // The cost of 05/01/2020 meets the same two negative months, so 100,00 falls to 98,01 when
        // the floor is off.
        request.CCustas = true;
        const std::string cost[] = {"05/01/2020", "100,00", "Custas iniciais"};
        for (int c = 0; c < 3; ++c) request.SCustas.setCell(c, 1, cost[c]);
    }

    TempFolder folder;
    SharedState shared;
    CurrentMethodRequest request;
    RecordingDialogs dialogs;
    CurrentMethodWizard wizard{request, shared, dialogs};
};

TEST_F(NominalFloor, InstallmentsAndCostsNeverFallBelowTheirNominalValue) {
    // The first run leaves the floor off and proves that the data really deflates; without it the
    // 1.000,00 checked later could come from a table that was not applied.
    ASSERT_TRUE(computeThroughWizard(wizard));
    EXPECT_EQ(testing::withoutBold(request.Smes.cell(6, 0)), "980,10");  // 1000 x 0,99 x 0,99
    EXPECT_EQ(request.PlanilhaCustas.cell(5, 1), "=R$98,01");

    request.CValorNominal = true;
    ASSERT_TRUE(computeThroughWizard(wizard));
    EXPECT_EQ(testing::withoutBold(request.Smes.cell(6, 0)), "1.000,00");
    // The floor shows in the written factor as well as the amount: 1,000000 takes the place of
    // 0,980100, so the printed multiplication still agrees with its result.
    EXPECT_NE(request.Smes.cell(0, 0).find("X 1,000000"), std::string::npos);
    EXPECT_EQ(request.PlanilhaCustas.cell(4, 1), "X1,000000");
    EXPECT_EQ(request.PlanilhaCustas.cell(5, 1), "=R$100,00");
    const std::string report = windows1252ToUtf8(reportDocument(request, shared));
    EXPECT_NE(report.find("preservado o valor nominal (STJ, REsp 1.361.191)"), std::string::npos);

    // A factor above 1 is not touched.
    request.SValores.setCell(0, 1, "10/12/2019");
    // Between 10/12/2019 and this date only the 0,50% of 12/2019 applies: 1.000,00 x 1,005 =
    // 1.005,00, with the floor still switched on.
    request.Datafinal = "01/01/2020";
    ASSERT_TRUE(computeThroughWizard(wizard));
    EXPECT_EQ(testing::withoutBold(request.Smes.cell(6, 0)), "1.005,00");
}

TEST_F(NominalFloor, MonthByMonthClosingRowCarriesTheNominalValue) {
    request.CCustas = false;
    request.Cmesames = true;
    request.CValorNominal = true;
    ASSERT_TRUE(computeThroughWizard(wizard));
    // Rows: installment, 01/02/2020 (-1%), 01/03/2020 (-1%), closing row.
    EXPECT_EQ(request.Smes.cell(6, 1), "990,00");
    // The monthly rows keep the true running value, 990,00 x 0,99 = 980,10, even though the floor
    // is on. Raising each month separately would change the base of the next one.
    EXPECT_EQ(request.Smes.cell(6, 2), "980,10");
    // The closing row repeats the date of the last month, and the floor acts there: 980,10 is
    // lifted to the nominal 1.000,00.
    EXPECT_EQ(testing::withoutBold(request.Smes.cell(1, 3)), "01/03/2020");
    EXPECT_EQ(testing::withoutBold(request.Smes.cell(6, 3)), "1.000,00");
}

TEST_F(NominalFloor, ExcludesNotApplyingNegativeIndices) {
    wizard.FormShow();
    EXPECT_TRUE(wizard.controls().CValorNominal.enabled);
    wizard.CIndiceNClick(true);
    // The handlers receive the new state of the box. Ticking one option clears the other, so the
    // last one ticked wins, in whichever order they are clicked.
    wizard.CValorNominalClick(true);
    EXPECT_TRUE(request.CValorNominal);
    EXPECT_FALSE(request.CIndiceN);
    wizard.CIndiceNClick(true);
    EXPECT_TRUE(request.CIndiceN);
    EXPECT_FALSE(request.CValorNominal);
    // Unticking an option does not bring the other back; having neither is a valid state.
    wizard.CIndiceNClick(false);
    EXPECT_FALSE(request.CIndiceN || request.CValorNominal);
}

// ---------------------------------------------------------------------------
// The calculation file

TEST(LawOf2024File, NewModesAndTheFloorSaveAndReopenIdentically) {
    // Picked by position: the checks below expect this figure to use the Selic mode with an
    // installment of 20.000,00, so reordering the figures breaks this test.
    CurrentMethodRequest saved = testing::figureRequest(testing::lawOf2024Figures()[3]);
    saved.CValorNominal = true;
    NullProgress progress;
    IniFile ini;
    gravar_edit(ini, saved, progress);
    // Stops the test when the entry is absent, because the next line dereferences the pointer.
    ASSERT_NE(ini.find(kCurrentMethodSection, "CValorNominal"), nullptr);
    EXPECT_EQ(*ini.find(kCurrentMethodSection, "CValorNominal"), "true");
    CurrentMethodRequest reopened;
    abrir_edit(ini, reopened, progress);
    EXPECT_TRUE(reopened.CValorNominal);
    EXPECT_EQ(reopened.Cjurmor, testing::kSelicThenLegal);
    EXPECT_EQ(reopened.SValores.cell(1, 1), "20.000,00");
    // Saved again and reopened: the same file (a blank grid row is stored
    // as blanks once it has been read back).
    auto stored = [](const IniFile& file) {
        // Entries are gathered in file order as key=value, so the comparison also notices a
        // changed order or a key that appears or disappears.
        std::vector<std::string> lines;
        for (const IniFile::Entry& e : file.entries(kCurrentMethodSection)) lines.push_back(e.key + "=" + e.value);
        return lines;
    };
    // Both files compared are written from requests that were read back, so blank rows have
    // already taken their stored form. Comparing with the first file could differ on those rows
    // alone.
    IniFile second;
    gravar_edit(second, reopened, progress);
    CurrentMethodRequest reopenedAgain;
    abrir_edit(second, reopenedAgain, progress);
    IniFile third;
    gravar_edit(third, reopenedAgain, progress);
    EXPECT_EQ(stored(third), stored(second));

    // Released and saved over the same file: stored as not set.
    reopened.CValorNominal = false;
    // This file already holds "true" for the entry. Leaving the entry out whenever the floor is
    // off would let the old value survive and switch the floor on at the next opening.
    gravar_edit(ini, reopened, progress);
    EXPECT_EQ(*ini.find(kCurrentMethodSection, "CValorNominal"), "false");

    // A calculation without the floor has no entry, as older files, and an
    // older file reads it as not set.
    IniFile old;
    gravar_edit(old, CurrentMethodRequest{}, progress);
    EXPECT_EQ(old.find(kCurrentMethodSection, "CValorNominal"), nullptr);
    CurrentMethodRequest fromOld;
    // Set beforehand so that the reading has to clear it; a reader that skipped missing entries
    // would leave it true and fail.
    fromOld.CValorNominal = true;
    abrir_edit(old, fromOld, progress);
    EXPECT_FALSE(fromOld.CValorNominal);
}

// ---------------------------------------------------------------------------
// The composed correction tables

TEST(LawOf2024Tables, BuiltFromInpcAndIpcaSwitchingIn092024) {
    SeriesSet set;
    set.currencies = readCurrencyChanges(
        "effective_date,month_used_by_tjsp_table,new_currency,new_symbol,old_currency,old_symbol,"
        "old_units_per_new_unit\n1994-07-01,1994-07,Real,R$,Cruzeiro Real,CR$,2750\n",
        "currency_changes.csv");
    auto series = [](int fromYear, int fromMonth, int toYear, int toMonth, const char* value) {
        MonthlySeries s;
        // Both end months are included, and month numbers run on across the turn of a year.
        for (MonthNumber m = monthNumber(fromYear, fromMonth); m <= monthNumber(toYear, toMonth); ++m)
            s.values[m] = value;
        return s;
    };
    // This series runs past the switch and the IPCA begins before it, so both have values from
    // 01/2024 to 12/2024. The different values, 0.2 and 0.4, then reveal which source each month
    // was taken from.
    set.monthly[series_files::kInpc] = series(1994, 6, 2024, 12, "0.2");
    set.monthly[series_files::kIpca] = series(2024, 1, 2025, 2, "0.4");
    const TableBuild build = buildTables(set);
    auto find = [&](const std::string& name) -> const BuiltTable* {
        for (const BuiltTable& t : build.tables)
            if (t.name == name) return &t;
        // A table that was not built gives null; a found one points into the build, which must
        // stay alive while it is used.
        return nullptr;
    };
    struct Case {
        const char* table;
        const char* month;
        const char* value;
        const char* currency;
        const char* divisor;
    };
    // The divisor stands only in the month the currency changes, 07/1994, and is blank before and
    // after. The second table has zeros from its first month through 08/2024, where the first
    // carries the INPC.
    const Case cases[] = {
        {"INPC e IPCA (Lei 14.905-2024)", "06/1994", "0,2", "CR$", ""},
        {"INPC e IPCA (Lei 14.905-2024)", "07/1994", "0,2", "R$", "2750"},
        {"INPC e IPCA (Lei 14.905-2024)", "08/2024", "0,2", "R$", ""},
        {"INPC e IPCA (Lei 14.905-2024)", "09/2024", "0,4", "R$", ""},
        {"INPC e IPCA (Lei 14.905-2024)", "02/2025", "0,4", "R$", ""},
        {"IPCA a partir de 09-2024 (Selic antes)", "07/1994", "0,00", "R$", "2750"},
        {"IPCA a partir de 09-2024 (Selic antes)", "08/2024", "0,00", "R$", ""},
        {"IPCA a partir de 09-2024 (Selic antes)", "09/2024", "0,4", "R$", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.month);
        const BuiltTable* t = find(c.table);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->inCatalogue);
        EXPECT_EQ(t->table.kindText(), "percentual");
        const int row = t->table.firstRowOf(c.month);
        // Row 0 or below is taken as a month not found, and the cell checks stop there.
        ASSERT_GT(row, 0);
        EXPECT_EQ(t->table.cell(1, row), c.value);
        EXPECT_EQ(t->table.cell(2, row), c.currency);
        EXPECT_EQ(t->table.cell(3, row), c.divisor);
    }
    EXPECT_EQ(find("IPCA a partir de 09-2024 (Selic antes)")->table.firstMonth(), "07/1994");
    // After the switch the IPCA alone decides how far the table goes: it reaches 02/2025 although
    // the INPC series stops at 12/2024.
    EXPECT_EQ(find("INPC e IPCA (Lei 14.905-2024)")->table.lastMonth(), "02/2025");
    // Catalogue order: after the existing tables.
    std::vector<std::string> catalogue;
    for (const BuiltTable& t : build.tables)
        if (t.inCatalogue) catalogue.push_back(t.name);
    // The index below subtracts from an unsigned size, so a shorter list would wrap around.
    ASSERT_GE(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[catalogue.size() - 2], "INPC e IPCA (Lei 14.905-2024)");
    EXPECT_EQ(catalogue.back(), "IPCA a partir de 09-2024 (Selic antes)");

    // A month missing in the IPCA after the switch refuses the tables.
    set.monthly[series_files::kIpca].values.erase(monthNumber(2024, 11));
    // The removed 11/2024 has values on both sides, so this is a hole and not an earlier end. A
    // later switch month would be needed to make it harmless.
    const TableBuild refused = buildTables(set);
    // Counts by table name and by the missing month in the reason, so other refusals in the build
    // do not affect the result. Each of the two composed tables must give one.
    int refusals = 0;
    for (const RefusedTable& r : refused.refused)
        if ((r.name == "INPC e IPCA (Lei 14.905-2024)" || r.name == "IPCA a partir de 09-2024 (Selic antes)") &&
            r.reason.find("11/2024") != std::string::npos)
            ++refusals;
    EXPECT_EQ(refusals, 2);
}

// ---------------------------------------------------------------------------
// The worked figures, on the shipped tables, through the wizard

TEST(LawOf2024Figures, ComeOutToTheCentThroughTheWizard) {
    TempFolder folder;
    // Works on a copy of the shipped tables, so the figures are checked against the real data
    // without the test running inside the source folder.
    testing::copyShippedData(REVALOR_SOURCE_DATA_DIR, folder.path());
    for (const testing::LawOf2024Figure& f : testing::lawOf2024Figures()) {
        SCOPED_TRACE(f.name);
        // State, request, dialogs and wizard are new for each figure, so no result depends on the
        // one before.
        SharedState shared;
        shared.dataFolder = folder.path();
        CurrentMethodRequest request = testing::figureRequest(f);
        RecordingDialogs dialogs;
        CurrentMethodWizard wizard(request, shared, dialogs);
        ASSERT_TRUE(computeThroughWizard(wizard)) << (dialogs.messages.empty() ? "" : dialogs.messages.back());
        // Success is not enough here: a warning, such as the Selic mode's about the correction
        // table, also fails the figure.
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(testing::withoutBold(request.Smes.cell(6, 0)), f.corrected);
        // An empty percentage marks a figure with correction alone, which has no interest line to
        // check.
        if (std::string(f.percent).empty()) continue;
        const std::string line = testing::withoutBold(request.Smes.cell(0, 1));
        // The percentage is what follows the last colon and space. Searching from the end matters
        // because a mode's own text may contain that pair, as in "Juros legais: 0,5% ao mês"; the
        // 2 skips the pair itself.
        EXPECT_EQ(line.substr(line.rfind(": ") + 2), std::string(f.percent) + "%");
        EXPECT_EQ(request.Smes.cell(6, 1), f.interest);
    }
}

}  // namespace
}  // namespace revalor
