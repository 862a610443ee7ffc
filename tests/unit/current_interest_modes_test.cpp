/*
 * Checks interest from the name of a mode down to the line written in the statement. A mode name
 * is looked up to get its kind, family and rate table; a start date is chosen from the due date
 * and the period; then a percentage is accumulated or summed from a rate file and applied to the
 * installment. The early tests call these pieces directly, while the later ones use a fixture that
 * runs calcjurmoratorios on one installment of 1.000,00. Moratory and compensatory interest share
 * the code and differ in the request fields they read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/current/calculation.h"
#include "core/current/interest_modes.h"
#include "core/tables/tab_file.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::Row;
using testing::TempFolder;

// ---------------------------------------------------------------------------
// The mode lists

TEST(InterestModeList, EveryModeIsFoundByItsExactNameInItsFamily) {
    // The rate table is named without its ".tab" extension and is empty for modes that need no
    // file. Two modes may share one table, as the direct and indirect expropriation modes do.
    struct Expected {
        const char* name;
        InterestKindId kind;
        InterestFamily family;
        const char* rateTable;
    };
    using enum InterestKindId;
    using enum InterestFamily;
    // The names are keys and must match letter for letter. The lists mix spellings such as "Juros
    // compensatórios" and "Juros Compensatórios", so tidying the capitals would break the lookup.
    const std::vector<Expected> modes{
        {"Juros moratórios simples mensal", Moratory, Free, ""},
        {"Juros moratórios compostos anual", Moratory, Free, ""},
        {"Juros moratórios simples de 0,5% ao mês", Moratory, Fixed, ""},
        {"Juros moratórios compostos de 12% ao ano", Moratory, Fixed, ""},
        {"Juros moratórios Selic", Moratory, Tabled, "Selic capitalizada"},
        {"Juros JF - Ações Condenatórias em Geral (Devedor não enquadra como Fazenda Pública)", Moratory, Tabled,
         "JFacaocond1"},
        {"Juros JF - Ações Condenatórias em Geral (Devedor Fazenda Pública)", Moratory, Tabled, "JFacaocond2"},
        {"Juros JF - Benefícios Previdenciários", Moratory, Tabled, "JFbenprev"},
        {"Juros JF - Repetição de Indébito Tributário", Moratory, Tabled, "JFindtrib"},
        {"Juros JF - Desapropriações Diretas", Moratory, Tabled, "JFdesapropri"},
        {"Juros JF - Desapropriações Indiretas", Moratory, Tabled, "JFdesapropri"},
        {"Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%", Moratory, Tabled, "NCcivil"},
        {"Juros compensatórios simples mensal prorata", Compensatory, Free, ""},
        {"Juros compensatórios compostos de 6% ao ano", Compensatory, Fixed, ""},
        {"Juros compensatórios Selic", Compensatory, Tabled, "Selic capitalizada"},
        {"Juros Compensatórios JF - Desapropriações diretas", Compensatory, Tabled, "JFddirjcomp"},
        {"Juros Compensatórios JF - Desapropriações indiretas", Compensatory, Tabled, "JFddirjcomp"},
        {"Juros Compensatórios de 0,5% ao mês até 10/01/2003 e após esta data 1%", Compensatory, Tabled,
         "NCcivil"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        const InterestModeDescriptor* d = findInterestMode(m.name);
        // Has to be an assertion: the checks that follow dereference the descriptor, and a null
        // one would crash the test instead of reporting the name.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->kind, m.kind);
        EXPECT_EQ(d->family, m.family);
        EXPECT_EQ(d->rateTable, m.rateTable);
        // The flag goes with the word in the name, for both kinds. Such modes sum from 1 instead
        // of 0, as the tabled tests below show.
        EXPECT_EQ(d->selic, std::string(m.name).find("Selic") != std::string::npos);
    }
    EXPECT_EQ(findInterestMode("juros moratórios simples mensal"), nullptr);  // case matters
    // A trailing blank is enough to miss, since names are not trimmed before the comparison.
    EXPECT_EQ(findInterestMode("Juros moratórios simples mensal "), nullptr);
}

// ---------------------------------------------------------------------------
// Accumulated percentages

struct PercentCase {
    // Dates are day/month/year. The expected text is the percentage alone, without a percent sign.
    const char* mode;
    const char* from;
    const char* to;
    const char* expected;
};

// The two typed rates differ on purpose, so a mode reading the other kind's field gives a
// different figure. Free pro rata example: two months at 2% plus 15 days at 2/30% is 4 + 1 = 5,00.
TEST(Devolvejuro, FixedAndFreeModesAccumulateTheirMonthlyRate) {
    CurrentMethodRequest request;
    request.Ejurmor = "2,00";
    request.Ejurcomp = "1,00";
    const std::vector<PercentCase> cases{
        // 6 whole months at 0,5 %: the monthly and the yearly names agree.
        {"Juros moratórios simples de 0,5% ao mês", "01/01/2013", "01/07/2013", "3,00"},
        {"Juros moratórios simples de 6% ao ano", "01/01/2013", "01/07/2013", "3,00"},
        {"Juros moratórios simples de 12% ao ano", "01/01/2013", "01/07/2013", "6,00"},
        // 2 months and 15 days: the days count only with pro rata (0,5 / 30 x 15 = 0,25).
        {"Juros moratórios simples de 0,5% ao mês", "10/01/2013", "25/03/2013", "1,00"},
        {"Juros moratórios simples de 0,5% ao mês prorata", "10/01/2013", "25/03/2013", "1,25"},
        {"Juros moratórios simples de 1% ao mês", "10/01/2013", "25/03/2013", "2,00"},
        {"Juros moratórios simples de 1% ao mês prorata", "10/01/2013", "25/03/2013", "2,50"},
        // 1,005^12 = 1,0616778; 1,01^12 = 1,1268250.
        {"Juros moratórios compostos de 0,5% ao mês", "01/01/2013", "01/01/2014", "6,17"},
        {"Juros moratórios compostos de 1% ao mês", "01/01/2013", "01/01/2014", "12,68"},
        // 1,005^2 - 1 = 1,0025 %, plus 0,25 for the days, not compounded.
        {"Juros moratórios compostos de 0,5% ao mês prorata", "10/01/2013", "25/03/2013", "1,25"},
        // 1 month at 1 % plus 15 days at 1/30 %.
        {"Juros moratórios compostos de 1% ao mês prorata", "10/01/2013", "25/02/2013", "1,50"},
        // The monthly equivalents of 6 % and 12 % a year give the yearly rate over 12 months.
        {"Juros moratórios compostos de 6% ao ano", "01/01/2013", "01/01/2014", "6,00"},
        {"Juros moratórios compostos de 12% ao ano", "01/01/2013", "01/01/2014", "12,00"},
        {"Juros compensatórios compostos de 1% ao mês", "01/01/2013", "01/01/2014", "12,68"},
        // Free modes read the rate typed for their own kind: 2 % moratory, 1 % compensatory.
        {"Juros moratórios simples mensal", "01/01/2013", "01/07/2013", "12,00"},
        {"Juros moratórios simples mensal prorata", "10/01/2013", "25/03/2013", "5,00"},
        {"Juros moratórios compostos mensal", "01/01/2013", "01/03/2013", "4,04"},
        {"Juros compensatórios simples mensal prorata", "10/01/2013", "25/03/2013", "2,50"},
        {"Juros compensatórios simples mensal", "10/01/2013", "25/03/2013", "2,00"},
        {"Juros compensatórios compostos mensal prorata", "10/01/2013", "25/02/2013", "1,50"},
        // Equal dates and a start after the end give nothing.
        {"Juros moratórios simples de 1% ao mês", "10/01/2013", "10/01/2013", "0,00"},
        {"Juros moratórios compostos de 1% ao mês", "10/05/2013", "10/01/2013", "0,00"},
        // Tabled modes and names in neither list.
        {"Juros moratórios Selic", "01/01/2013", "01/07/2013", "0"},
        {"Juros compensatórios Selic", "01/01/2013", "01/07/2013", "0"},
        {"Juros moratórios de brinde", "01/01/2013", "01/07/2013", "0"},
    };
    // Read "0,00" and "0" apart in the expected texts: the first is a computed percentage that
    // came to nothing, the second is what modes without a monthly rate return, whether tabled or
    // not listed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(devolvejuro(request, c.from, c.to, c.mode), c.expected);
    }
}

// Simple modes divide the yearly rate by 12, compound ones take the twelfth root of 1 + rate. That
// is why 12% compounded gives exactly 12,00 over a year but 5,83, not 6,00, over half of one.
TEST(Devolvejuro, YearlyFreeModesTurnTheTypedRateIntoAMonthlyOne) {
    struct YearlyCase {
        const char* mode;
        const char* typed;
        const char* from;
        const char* to;
        const char* expected;
    };
    const std::vector<YearlyCase> cases{
        // 9 % a year is 0,75 % a month: 6 months give 4,50.
        {"Juros moratórios simples anual", "9,00", "01/01/2013", "01/07/2013", "4,50"},
        // 12 % a year compounded monthly: over 6 months sqrt(1,12) - 1 = 5,83 %.
        {"Juros moratórios compostos anual", "12,00", "01/01/2013", "01/07/2013", "5,83"},
        {"Juros moratórios compostos anual", "12,00", "01/01/2013", "01/01/2014", "12,00"},
        // A rate that is not above zero earns nothing.
        {"Juros moratórios simples anual", "-5,00", "01/01/2013", "01/07/2013", "0,00"},
        {"Juros moratórios compostos anual", "0,00", "01/01/2013", "01/07/2013", "0,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.typed);
        // A new request for each case, because the typed rate is part of the case.
        CurrentMethodRequest request;
        request.Ejurmor = c.typed;
        request.Ejurcomp = "50,00";  // never read by a moratory mode
        EXPECT_EQ(devolvejuro(request, c.from, c.to, c.mode), c.expected);
    }
}

// ---------------------------------------------------------------------------
// Interest start date

TEST(InterestStartDate, CountsFromTheLaterOfDueDateAndInitialDateUnlessFirstInstallmentIsChosen) {
    // The start is the later of the due date and the initial date, or the initial date alone when
    // firstInstallment is set. The extra month is added after that choice: 20/07/2010 becomes
    // 20/08/2010.
    struct StartCase {
        const char* due;
        bool firstInstallment;
        bool oneMonthLater;
        const char* expected;
    };
    const std::vector<StartCase> cases{
        {"10/05/2010", false, false, "15/06/2010"},  // due before the period: its initial date
        {"20/07/2010", false, false, "20/07/2010"},  // due after: its own date
        {"15/06/2010", false, false, "15/06/2010"},  // the same day: the initial date
        {"10/05/2010", false, true, "15/07/2010"},
        {"20/07/2010", false, true, "20/08/2010"},
        {"20/07/2010", true, false, "15/06/2010"},  // every installment from the first one
        {"20/07/2010", true, true, "15/07/2010"},
        {"  /  /    ", false, false, ""},  // no due date, no start date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.due) + (c.firstInstallment ? " first" : " each") +
                     (c.oneMonthLater ? " +1" : ""));
        CurrentMethodRequest request;
        // Column 0 of the period row is its initial date and column 1 its final date. The final
        // date lies after every date in the cases, so it plays no part in the choice.
        request.STJuros.setCell(0, 1, "15/06/2010");
        request.STJuros.setCell(1, 1, "01/01/2014");
        // A due date left as the empty input mask, slashes and blanks only, counts as no date and
        // gives an empty start.
        request.SValores.setCell(0, 1, c.due);
        request.Cdataunicajur = c.firstInstallment;
        request.CJurosVencimento = c.oneMonthLater;
        EXPECT_EQ(interestStartDate(request, moratoryKind(request), 1), c.expected);
    }
}

// There is no 31 February, so the result is held at the last day of that month and does not run
// over into March.
TEST(InterestStartDate, OneMonthLaterKeepsTheLastDayOfAShorterMonth) {
    CurrentMethodRequest request;
    request.STJuros.setCell(0, 1, "31/01/2013");
    request.SValores.setCell(0, 1, "31/01/2013");
    request.CJurosVencimento = true;
    EXPECT_EQ(interestStartDate(request, moratoryKind(request), 1), "28/02/2013");
}

// Moratory: due 20/07 is later than 15/06, so it stands. Compensatory: its own 15/08 is later than
// the due date, and its own switch then adds a month, giving 15/09.
TEST(InterestStartDate, EachKindReadsItsOwnPeriodAndChoices) {
    CurrentMethodRequest request;
    request.SValores.setCell(0, 1, "20/07/2010");
    request.STJuros.setCell(0, 1, "15/06/2010");
    request.STJuroscomp.setCell(0, 1, "15/08/2010");
    request.CJurosVencimento = false;
    request.CJurosVencimentocomp = true;
    EXPECT_EQ(interestStartDate(request, moratoryKind(request), 1), "20/07/2010");
    EXPECT_EQ(interestStartDate(request, compensatoryKind(request), 1), "15/09/2010");
}

// ---------------------------------------------------------------------------
// Interest lines

// A calculation whose installment row 1 has interest on and whose
// installment line, at row 0 of the statement, holds 1.000,00.
struct InterestLineFixture {
    // The order matters: calc is built from request, shared and divisor and must come after them.
    // It refers to them, so a test may change the request after construction, but a copy of the
    // fixture would still work on the original's members.
    TempFolder folder;
    SharedState shared;
    LookupDivisor divisor;
    CurrentMethodRequest request;
    CurrentMethodCalculation calc{request, shared, divisor};

    InterestLineFixture() {
        shared.dataFolder = folder.path();
        request.CAplicajur = true;
        request.Cjurmor = "Juros moratórios simples de 1% ao mês";
        setPeriod("10/01/2013", "10/07/2013");
        setInstallment("10/01/2013");
        // One row only, so that the interest line is appended as row 1, where text() and amount()
        // look for it.
        request.Smes.setRowCount(1);
        request.Smes.setCell(0, 0, "<b>Parcela</b>");
        request.Smes.setCell(6, 0, "<b>1.000,00</b>");
    }
    // The period row as the wizard fills it for moratory interest.
    void setPeriod(const std::string& from, const std::string& to) {
        request.Dateini1 = from;
        request.Datefinal1 = to;
        request.STJuros.setCell(0, 1, from);
        request.STJuros.setCell(1, 1, to);
        request.STJuros.setCell(2, 1, request.juros1);
        request.STJuros.setCell(3, 1, "Sim");
        request.STJuros.setCell(4, 1, "Não");
    }
    // Column 0 is the due date, column 1 the amount and column 3 the switch for interest on this
    // installment. Clearing column 3 turns the interest line off.
    void setInstallment(const std::string& due) {
        request.SValores.setCell(0, 1, due);
        request.SValores.setCell(1, 1, "1.000,00");
        request.SValores.setCell(3, 1, "Sim");
    }
    // Passes the running total in and returns it with the interest added. Call it before reading
    // text() or amount(), since the row they read does not exist until the step has written it.
    long double moratoryLine(long double tot3 = 0) {
        return calcjurmoratorios(calc, moratoryKind(request), 0, 1, 0, tot3);
    }
    // Returns a reference into the statement grid, so it shows the current contents at each call.
    const std::string& text() const { return request.Smes.cell(0, 1); }
    const std::string& amount() const { return request.Smes.cell(6, 1); }
    // Saves the rates where the step looks for them, in the data folder under the mode's table
    // name. A tabled test must call it before moratoryLine.
    void writeRates(const std::string& name, const std::vector<Row>& rows) {
        SaveToFile(tableFilePath(folder.path(), name), makeTable("percentual", rows).grid());
    }
};

TEST(InterestLine, FixedModeWritesPeriodPercentageAndAmountAndAddsIt) {
    InterestLineFixture f;
    // The total returned is 5 + 60, while the amount cell below holds the 60,00 of this line
    // alone.
    EXPECT_EQ(f.moratoryLine(5), 65);  // 6 months at 1 % of 1.000,00, on top of 5
    EXPECT_EQ(f.text(), "<b>Juros moratórios simples de 1% ao mês de: 10/01/2013 a 10/07/2013 (6,00%)");
    EXPECT_EQ(f.amount(), "60,00");
    // The third column of the period row is overwritten once a line is computed; when no interest
    // applies it keeps the value set by the fixture, as a later test checks.
    EXPECT_EQ(f.request.STJuros.cell(2, 1), "0");
}

// A due date of 10/08 lies past the final date of 10/07. A fixed mode then writes a short line
// without a period. Counting from the first installment ignores the due date and gives the full
// six months, 6,00%.
TEST(InterestLine, DueAfterThePeriodGivesTheZeroLineUnlessFirstInstallmentIsChosen) {
    InterestLineFixture f;
    f.setInstallment("10/08/2013");
    EXPECT_EQ(f.moratoryLine(), 0);
    EXPECT_EQ(f.text(), "<b>Juros moratórios simples de 1% ao mês de: </b>0% (0,00)");
    EXPECT_EQ(f.amount(), "0,00");

    InterestLineFixture first;
    first.setInstallment("10/08/2013");
    first.request.Cdataunicajur = true;
    // The two switches are opposite choices and are set together, so the request never holds both.
    first.request.Cdataunicajurn = false;
    EXPECT_EQ(first.moratoryLine(), 60);
    EXPECT_EQ(first.text(), "<b>Juros moratórios simples de 1% ao mês de: 10/01/2013 a 10/07/2013 (6,00%)");
    EXPECT_EQ(first.amount(), "60,00");
}

// Six months at the typed 2% make 12,00%, or 120,00. When the installment is due after the period,
// a free mode still writes its full line with the dates and 0,00%, unlike the short line of a
// fixed mode.
TEST(InterestLine, FreeModeShowsTheTypedRateEvenWhenNothingIsDue) {
    InterestLineFixture f;
    f.request.Cjurmor = "Juros moratórios simples mensal";
    f.request.Ejurmor = "2,00";
    EXPECT_EQ(f.moratoryLine(), 120);
    EXPECT_EQ(f.text(), "<b>Juros moratórios simples mensal de 2,00% de: 10/01/2013 a 10/07/2013 (12,00%)");
    EXPECT_EQ(f.amount(), "120,00");

    InterestLineFixture late;
    late.request.Cjurmor = "Juros moratórios simples mensal";
    late.request.Ejurmor = "2,00";
    late.setInstallment("10/08/2013");
    EXPECT_EQ(late.moratoryLine(), 0);
    EXPECT_EQ(late.text(), "<b>Juros moratórios simples mensal de 2,00% de: 10/08/2013 a 10/07/2013 (0,00%)");
    EXPECT_EQ(late.amount(), "0,00");
}

// The moratory fields stay filled with their own mode and period, which would give 60,00. Getting
// 25,00, two months and 15 days at 1%, shows that only the compensatory ones were used.
TEST(InterestLine, CompensatoryKindReadsItsOwnFields) {
    InterestLineFixture f;
    f.request.CAplicajurcomp = true;
    f.request.Cjurcomp = "Juros compensatórios simples mensal prorata";
    f.request.Ejurcomp = "1,00";
    f.request.CJurosVencimentocomp = false;
    f.request.STJuroscomp.setCell(0, 1, "10/01/2013");
    f.request.STJuroscomp.setCell(1, 1, "25/03/2013");
    // Called directly, because the fixture's helper is tied to the moratory kind. The other
    // arguments match those of the helper.
    EXPECT_EQ(calcjurmoratorios(f.calc, compensatoryKind(f.request), 0, 1, 0, 0), 25);
    EXPECT_EQ(f.text(),
              "<b>Juros compensatórios simples mensal prorata de 1,00% de: 10/01/2013 a 25/03/2013 (2,50%)");
    EXPECT_EQ(f.amount(), "25,00");
}

// An unknown name does not stop the calculation: the line is written with "0%", the amount cell
// stays empty and the running total comes back unchanged.
TEST(InterestLine, UnlistedModeWritesTheDefaultTextAndNoAmount) {
    InterestLineFixture f;
    f.request.Cjurmor = "Juros moratórios de brinde";
    EXPECT_EQ(f.moratoryLine(7), 7);
    EXPECT_EQ(f.text(), "<b>Juros moratórios de brinde de: 10/01/2013 a 10/07/2013 (0%)");
    EXPECT_EQ(f.amount(), "");
}

// Either switch is enough to skip the line: the one on the installment or the one for the whole
// kind. In both cases the total passes through and no row is appended to the statement.
TEST(InterestLine, NothingIsWrittenWithoutInterestOnTheInstallmentOrTheKind) {
    InterestLineFixture noInterest;
    noInterest.request.SValores.setCell(3, 1, "");
    EXPECT_EQ(noInterest.moratoryLine(3), 3);
    EXPECT_EQ(noInterest.request.Smes.rowCount(), 1);
    EXPECT_EQ(noInterest.request.STJuros.cell(2, 1), "0,00");

    InterestLineFixture switchedOff;
    switchedOff.request.CAplicajur = false;
    EXPECT_EQ(switchedOff.moratoryLine(3), 3);
    EXPECT_EQ(switchedOff.request.Smes.rowCount(), 1);
}

// The divisor text applies to the amount, not to the percentage: 60,00 / 1000 = 0,06. The returned
// total carries the divided value too.
TEST(InterestLine, TheLookupDivisorDividesTheAmount) {
    InterestLineFixture f;
    f.divisor.text = "1000";
    // 0,06 has no exact binary form, so the comparison allows for rounding; the cast is needed
    // because the total is a long double.
    EXPECT_DOUBLE_EQ(static_cast<double>(f.moratoryLine()), 0.06);
    EXPECT_EQ(f.amount(), "0,06");
}

// ---------------------------------------------------------------------------
// Tabled lines

const std::vector<Row> kSelicRates{
    {"01/2010", "1,00"}, {"02/2010", "1,00"}, {"03/2010", "0,80"}, {"04/2010", "0,70"}, {"05/2010", "0,60"},
    {"06/2010", "0,50"}, {"07/2010", "0,40"}, {"08/2010", "0,30"}, {"09/2010", "0,20"},
};

// The text is the complete line, markup included, and the amount is that percentage of 1.000,00.
struct TabledCase {
    const char* label;
    const char* due;
    bool oneMonthLater;
    bool firstInstallment;
    const char* text;
    const char* amount;
};

// The start shown combines two dates: month and year of the chosen start with the day of the
// initial date. Due 10/06 with an initial date of 15/03 therefore prints 15/06/2010.
TEST(TabledLine, SelicSumsFromTheLaterOfDueAndInitialDateShowingTheTypedDay) {
    // Initial date 15/03/2010, final date 10/09/2010. Selic sums start at 1.
    const std::vector<TabledCase> cases{
        // From 06/2010 to 08/2010: 1 + 0,50 + 0,40 + 0,30.
        {"due after the initial date", "10/06/2010", false, false,
         "<b>Juros moratórios Selic de: 15/06/2010 a 10/09/2010: </b>2,20%", "22,00"},
        // From 03/2010: 1 + 0,80 + 0,70 + 0,60 + 0,50 + 0,40 + 0,30.
        {"due before the initial date", "10/02/2010", false, false,
         "<b>Juros moratórios Selic de: 15/03/2010 a 10/09/2010: </b>4,30%", "43,00"},
        // Both dates a month later: from 07/2010, 1 + 0,40 + 0,30.
        {"one month later", "10/06/2010", true, false,
         "<b>Juros moratórios Selic de: 15/07/2010 a 10/09/2010: </b>1,70%", "17,00"},
        {"from the first installment", "10/06/2010", false, true,
         "<b>Juros moratórios Selic de: 15/03/2010 a 10/09/2010: </b>4,30%", "43,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        InterestLineFixture f;
        f.writeRates("Selic capitalizada", kSelicRates);
        f.request.Cjurmor = "Juros moratórios Selic";
        f.setPeriod("15/03/2010", "10/09/2010");
        f.setInstallment(c.due);
        // The late option moves the first month summed from June to July, yet the final date and
        // the last month summed, August, stay put.
        f.request.CJurosVencimento = c.oneMonthLater;
        f.request.Cdataunicajur = c.firstInstallment;
        f.request.Cdataunicajurn = !c.firstInstallment;
        const long double added = f.moratoryLine(1);
        EXPECT_EQ(f.text(), c.text);
        EXPECT_EQ(f.amount(), c.amount);
        // The total passed in was 1, so the result must be 1 plus the amount read back from its
        // cell. An exact comparison works because these amounts are whole numbers.
        EXPECT_EQ(added, 1 + RemovePonto(c.amount, NumberReader::Current));
    }
}

TEST(TabledLine, TheRateFileIsLoadedIntoTheInterestRateTable) {
    InterestLineFixture f;
    f.writeRates("Selic capitalizada", kSelicRates);
    // A leftover table with one unrelated month. If the step kept it instead of loading the file,
    // the last month would still be 01/1999 and the sum would differ.
    f.shared.Sselic = makeTable("percentual", {{"01/1999", "9,99"}});
    f.request.Cjurmor = "Juros moratórios Selic";
    f.setPeriod("15/03/2010", "10/09/2010");
    f.setInstallment("10/06/2010");
    f.moratoryLine();
    EXPECT_EQ(f.shared.Sselic.lastMonth(), "09/2010");
    EXPECT_EQ(f.amount(), "22,00");
}

// The file holds 0,50 for January 2003, but an initial day after the 10th makes that month count
// as 1,00. Day 11 gives 0,50 + 1,00 + 1,00 = 2,50; day 10 gives 0,50 + 0,50 + 1,00 = 2,00. March
// is the final month and is left out, and the sum starts at 0.
TEST(TabledLine, TheNewCivilCodeModeCountsJanuary2003ByTheDayOfTheInitialDate) {
    const std::vector<Row> rates{
        {"11/2002", "0,5000"}, {"12/2002", "0,5000"}, {"01/2003", "0,5000"},
        {"02/2003", "1,0000"}, {"03/2003", "1,0000"},
    };
    struct Case {
        const char* initial;
        const char* text;
        const char* amount;
    };
    // From 12/2002 to 02/2003: 0,50 + (1,00 or 0,50) + 1,00.
    const std::vector<Case> cases{
        {"11/12/2002",
         "<b>Juros de 0,5% ao mês até 10/01/2003 e após esta data 1% de: 11/12/2002 a 10/03/2003: </b>2,50%",
         "25,00"},
        {"10/12/2002",
         "<b>Juros de 0,5% ao mês até 10/01/2003 e após esta data 1% de: 10/12/2002 a 10/03/2003: </b>2,00%",
         "20,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial);
        InterestLineFixture f;
        f.writeRates("NCcivil", rates);
        f.request.Cjurmor = "Juros de 0,5% ao mês até 10/01/2003 e após esta data 1%";
        f.setPeriod(c.initial, "10/03/2003");
        // The due date equals the initial date, so the start does not depend on which of the two
        // is taken.
        f.setInstallment(c.initial);
        f.moratoryLine();
        EXPECT_EQ(f.text(), c.text);
        EXPECT_EQ(f.amount(), c.amount);
    }
}

// The line's percentage is still 4,30%, worth 43,00; dividing by 1000 gives 0,043, which is shown
// with two decimals.
TEST(TabledLine, TheLookupDivisorDividesTheTabledAmount) {
    InterestLineFixture f;
    f.writeRates("Selic capitalizada", kSelicRates);
    f.request.Cjurmor = "Juros moratórios Selic";
    f.setPeriod("15/03/2010", "10/09/2010");
    f.setInstallment("10/02/2010");
    f.divisor.text = "1000";
    f.moratoryLine();
    EXPECT_EQ(f.amount(), "0,04");  // 43,00 / 1000
}

// A rate file does exist in the folder, but under another name. The step must ask for the mode's
// own file and stop, naming it with its extension, rather than go on with other rates.
TEST(TabledLine, AMissingRateFileStopsTheComputationNamingTheFile) {
    InterestLineFixture f;
    f.writeRates("Selic capitalizada", kSelicRates);
    f.request.Cjurmor = "Juros JF - Benefícios Previdenciários";
    try {
        f.moratoryLine();
        FAIL() << "expected a failure";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Arquivo de taxas não encontrado: JFbenprev.tab");
    }
}

// The period is set in both places, the comp date fields and the STJuroscomp row, as setPeriod
// does for moratory interest. The fixture's 2013 moratory dates stay as they are and must not show
// up in the line.
TEST(TabledLine, CompensatoryTabledModeReadsTheCompensatoryDateFields) {
    InterestLineFixture f;
    f.writeRates("Selic capitalizada", kSelicRates);
    f.request.CAplicajurcomp = true;
    f.request.Cjurcomp = "Juros compensatórios Selic";
    f.request.CJurosVencimentocomp = false;
    f.request.Dateini1comp = "05/04/2010";
    f.request.Datefinal1comp = "10/07/2010";
    f.request.STJuroscomp.setCell(0, 1, "05/04/2010");
    f.request.STJuroscomp.setCell(1, 1, "10/07/2010");
    // Due on 20/05 with an initial date of 05/04: the month comes from the due date and the day
    // from the initial date, hence 05/05/2010 in the text. July, the final month, is not summed.
    f.setInstallment("20/05/2010");
    calcjurmoratorios(f.calc, compensatoryKind(f.request), 0, 1, 0, 0);
    // From 05/2010 to 06/2010: 1 + 0,60 + 0,50.
    EXPECT_EQ(f.text(), "<b>Juros compensatórios Selic de: 05/05/2010 a 10/07/2010: </b>2,10%");
    EXPECT_EQ(f.amount(), "21,00");
}

}  // namespace
}  // namespace revalor
