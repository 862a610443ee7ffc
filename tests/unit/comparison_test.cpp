// Two accounts of one debt compared at one date: each side's figures are
// those of the side computed alone to that date, its parts add up to its
// printed total, and every difference is the difference of printed amounts.
#include <gtest/gtest.h>

#include <numeric>

#include "core/compare/comparison.h"
#include "core/compare/comparison_export.h"
#include "core/compare/comparison_report.h"
#include "core/current/wizard.h"
#include "core/previous/wizard.h"
#include "core/regime/regime_catalogue.h"
#include "core/startup/startup_load.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"
#include "core/wizard/run_to_finish.h"
#include "support/account_files.h"
#include "support/law_of_2024_figures.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

namespace fs = std::filesystem;
using testing::AccountFile;

// Takes the first catalogue caption that begins with "Trabalhista": rfind from position 0 can
// match nowhere but at the start.
std::string labourCaption() {
    for (const std::string& caption : regimeCaptions())
        if (caption.rfind("Trabalhista", 0) == 0) return caption;
    return {};
}

// The printed TOTAL of a calculation file computed alone, as "Finalizar"
// computes it (its statement or, with costs, its costs sheet).
Cents totalComputedAlone(const fs::path& file, const fs::path& data) {
    // State, dialogs and both requests are made anew on each call, so a total computed here owes
    // nothing to the comparison it is checked against.
    SharedState shared;
    shared.dataFolder = data;
    testing::RecordingDialogs dialogs;
    NullProgress progress;
    // Both requests are prepared because the method is known only once novox has opened the file
    // and returned its kind.
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    Abrirback(shared, current, previous, dialogs, progress, AutosaveReopening::Leave);
    const OpenResult opened = novox(file, data, current, previous, progress);
    // Points to the request that the file filled, so that the total is read below in the same way
    // for both methods.
    CalculationRequestCommon* r = nullptr;
    if (opened.kind == OpenedCalculation::CurrentMethod) {
        CurrentMethodWizard wizard(current, shared, dialogs);
        wizard.edit();
        EXPECT_TRUE(pressNextToLastPage(wizard)) << file;
        r = &current;
    } else {
        PreviousMethodWizard wizard(previous, shared, dialogs);
        wizard.syncControls();
        wizard.edit();
        EXPECT_TRUE(pressNextToLastPage(wizard)) << file;
        r = &previous;
    }
    // With costs the total comes from the costs sheet, where the amount is in column 5; without
    // them it comes from the statement, in column 6.
    const TextGrid& grid = r->CCustas ? r->PlanilhaCustas : r->Smes;
    // Read from the bottom up, so the lowest TOTAL row with a readable amount wins. A row that
    // says TOTAL but whose amount cell holds no money is passed over. The match is case-sensitive:
    // "Subtotal" does not count.
    for (int row = grid.rowCount() - 1; row >= 0; --row)
        for (int col = 0; col < 6; ++col)
            if (grid.cell(col, row).find("TOTAL") != std::string::npos)
                if (const auto total = printedCents(grid.cell(r->CCustas ? 5 : 6, row))) return *total;
    // Records the failure without ending the test, and the 0 lets the caller go on to its other
    // checks.
    ADD_FAILURE() << "no total in " << file;
    return 0;
}

class ComparisonFixture : public ::testing::Test {
protected:
    // The data are copied to a temporary folder, and the account files are written beside them, so
    // no test writes into the source data.
    ComparisonFixture() {
        testing::copyShippedData(REVALOR_SOURCE_DATA_DIR, folder.path());
        shared.dataFolder = folder.path();
    }

    // The account goes through a real file and the program's own reader. The state is a copy: what
    // reading changes in it does not reach the other side or the later comparison.
    AccountInput read(const AccountFile& account, const std::string& name) {
        const fs::path file = folder.path() / name;
        account.write(file);
        SharedState own = shared;
        return readAccountFile(file, own, dialogs, progress);
    }

    // The side's parts add up to its total; none is left unexplained.
    static void expectWholeTotal(const AccountFigures& f) {
        // Both checks are needed: an Other part could make the sum agree while hiding an amount
        // that no named part explains.
        EXPECT_FALSE(f.has(TotalPart::Other)) << "left over: " << f.part(TotalPart::Other);
        EXPECT_EQ(std::accumulate(f.parts.begin(), f.parts.end(), Cents{0}), f.total);
    }

    // Declared first, hence destroyed last: the folder outlives the state and dialogs that work
    // with its files.
    testing::TempFolder folder;
    SharedState shared;
    testing::RecordingDialogs dialogs;
    NullProgress progress;
};

// One pair of accounts. sameInstallments is what the comparison must say of the dates and amounts
// of the installments; a different table, interest, method or regime does not change it.
struct PairCase {
    const char* name;
    AccountFile a;
    AccountFile b;
    bool sameInstallments;
};

// googletest finds this by its name and prints the case name in messages, instead of the raw bytes
// of the struct.
void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

// The account is taken by value, so the change is made on a copy and the base account can serve
// every case.
AccountFile with(AccountFile f, auto change) {
    change(f);
    return f;
}

std::vector<PairCase> pairCases() {
    const AccountFile b;
    return {
        {"SameInstallmentsDifferentTableAndInterest",
         with(b, [](AccountFile& f) {
             f.table = "IPCA-E";
             f.moratory = "Juros moratórios simples de 1% ao mês";
             f.target = "01/06/2025";  // recomputed to B's date
         }),
         b, true},
        {"DifferentInstallments",
         with(b, [](AccountFile& f) { f.installments.push_back({"15/05/2020", "10.000,00", "Aluguel 3"}); }), b,
         false},
        {"DifferentMethods", with(b, [](AccountFile& f) {
             // Under the previous method the moratory interest is given as a bare rate, not as the
             // sentence the first case uses.
             f.previousMethod = true;
             f.moratory = "1,00";
             f.art475 = true;
         }),
         b, true},
        {"RegimeAgainstCivil", with(b, [](AccountFile& f) {
             f.regime = labourCaption();
             f.filing = "10/06/2021";
         }),
         b, true},
        {"PaymentsOnOneSideOnly", b, with(b, [](AccountFile& f) {
             // The fine must go before payments are added: with a fine per installment the account
             // would be refused, as the refusal test below shows.
             f.fine.clear();
             f.payments = {{"10/01/2022", "3.000,00", "Pagamento parcial"}};
             f.deadline523 = "10/06/2023";
         }),
         true},
    };
}

class ComparedPairs : public ComparisonFixture, public ::testing::WithParamInterface<PairCase> {};

// Computes each pair twice, once through compareAccounts and once file by file through the
// wizards, and requires equal totals. The parts, installments, closing lines, sheet and report are
// then checked against those same figures.
TEST_P(ComparedPairs, EachSideIsItsOwnComputationAndTheDifferencesArePrintedAmounts) {
    const PairCase& c = GetParam();
    ComparisonRequest request;
    request.a = read(c.a, "a.atu");
    request.b = read(c.b, "b.atu");
    // B is left without a name, so the closing lines below show both forms of label, with and
    // without one.
    request.nameA = "Exequente";
    const Comparison comparison = compareAccounts(std::move(request), shared, progress);

    // Both sides at B's date; A as its file computed alone to that date.
    ASSERT_EQ(comparison.date, c.b.target);
    // A is written again with B's target date, since its own file may end at another date and its
    // total would then not be comparable. B needs no second file: read() has already left b.atu in
    // the folder.
    const AccountFile aAtDate = with(c.a, [&](AccountFile& f) { f.target = c.b.target; });
    aAtDate.write(folder.path() / "a-alone.atu");
    EXPECT_EQ(comparison.totalA(), totalComputedAlone(folder.path() / "a-alone.atu", folder.path()));
    EXPECT_EQ(comparison.totalB(), totalComputedAlone(folder.path() / "b.atu", folder.path()));
    // A counts as retargeted exactly when its own date differs from B's; an equal date must not
    // set the mark.
    EXPECT_EQ(comparison.a->retargeted(), c.a.target != c.b.target);
    expectWholeTotal(comparison.a->figures);
    expectWholeTotal(comparison.b->figures);

    // Each part's difference is the difference of the two printed parts.
    for (const PartRow& row : comparison.parts()) {
        // Two full accounts give an amount on both sides of every row. This must be an ASSERT, as
        // the amounts are dereferenced next.
        ASSERT_TRUE(row.a && row.b) << row.caption;
        if (row.total) {
            EXPECT_EQ(*row.a - *row.b, comparison.totalA() - comparison.totalB());
        }
    }
    EXPECT_EQ(comparison.b->figures.payments.has_value(), !c.b.payments.empty());

    // The installments: paired when both hold the same dates and amounts;
    // the updated totals of a statement of installments add up to its
    // installment parts.
    EXPECT_EQ(comparison.sameInstallments(), c.sameInstallments);
    for (const ComputedAccount* side : {comparison.a.get(), comparison.b.get()}) {
        const AccountFigures& f = side->figures;
        // A side with imputation is left out, because the sum below holds for a statement of
        // installments.
        if (side->imputation) continue;
        Cents sum = 0;
        for (const auto& total : f.installmentTotals) sum += total.value();
        // Just these four parts belong to the installments; whatever else the total holds is not
        // in their sums.
        EXPECT_EQ(sum, f.part(TotalPart::Principal) + f.part(TotalPart::Moratory) +
                           f.part(TotalPart::Compensatory) + f.part(TotalPart::Fine))
            << side->name;
    }

    const std::vector<ClosingLine> lines = comparison.closingLines();
    const Cents difference = comparison.totalA() - comparison.totalB();
    // Stops here if there are fewer than three lines, before they are indexed.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].label, "Total pelo cálculo A — Exequente (" + c.b.target + ")");
    EXPECT_EQ(lines[1].label, "Total pelo cálculo B (" + c.b.target + ")");
    EXPECT_EQ(*lines[2].amount, difference);
    EXPECT_EQ(lines[2].label, "Diferença (A − B), " + percentOf(difference, comparison.totalA()) + " do total de A");
    // The sentence on the excess appears only when A is above B. An equal or lower A ends with the
    // difference line, whose amount is then zero or negative.
    ASSERT_EQ(lines.size(), difference > 0 ? 4u : 3u);
    if (difference > 0) {
        EXPECT_EQ(lines[3].sentence, "O valor que se entende correto é de " + reais(comparison.totalB()) + " em " +
                                         c.b.target + "; o excesso é de " + reais(difference) + " (" +
                                         percentOf(difference, comparison.totalA()) + " do valor executado).");
    }

    // The export's last row is the last closing line, its amount last.
    const Sheet sheet = comparisonSheet(comparison);
    ASSERT_FALSE(sheet.rows.empty());
    const SheetCell& last = sheet.rows.back().back();
    EXPECT_EQ(last.kind, SheetCellKind::Number);
    // Written out and read back, the difference must keep its value and its sign, as A may be the
    // lower side.
    EXPECT_EQ(printedCents(centsAmount(difference)), difference);
    const std::string report = comparisonHtml(comparison, shared);
    EXPECT_NE(report.find(reais(difference)), std::string::npos);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Pairs, ComparedPairs, ::testing::ValuesIn(pairCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Here side A is a bare amount with a date: request.a stays empty, and B is recomputed to the date
// of the claim instead of its own target.
TEST_F(ComparisonFixture, AClaimedTotalIsComparedWithBComputedToItsDate) {
    const AccountFile b;
    ComparisonRequest request;
    request.claimed = ClaimedTotal{readClaimedAmount("R$ 60.000,00"), readComparisonDate("10/03/2025", "--em")};
    request.b = read(b, "b.atu");
    const Comparison comparison = compareAccounts(std::move(request), shared, progress);

    const AccountFile bAtDate = with(b, [](AccountFile& f) { f.target = "10/03/2025"; });
    bAtDate.write(folder.path() / "b-alone.atu");
    const Cents computed = totalComputedAlone(folder.path() / "b-alone.atu", folder.path());
    EXPECT_EQ(comparison.date, "10/03/2025");
    // In cents: R$ 60.000,00 is 6.000.000.
    EXPECT_EQ(comparison.totalA(), 6'000'000);
    EXPECT_EQ(comparison.totalB(), computed);
    expectWholeTotal(comparison.b->figures);
    const std::vector<ClosingLine> lines = comparison.closingLines();
    // Four lines means the claim must exceed B's computed total; an account worth more than R$
    // 60.000,00 would yield three.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(*lines[3].amount, 6'000'000 - computed);
    EXPECT_EQ(lines[3].sentence, "O valor que se entende correto é de " + reais(computed) +
                                     " em 10/03/2025; o excesso é de " + reais(6'000'000 - computed) + " (" +
                                     percentOf(6'000'000 - computed, 6'000'000) + " do valor executado).");
    // A claimed total has no parts.
    for (const PartRow& row : comparison.parts()) EXPECT_EQ(row.a.has_value(), row.total) << row.caption;
}

TEST_F(ComparisonFixture, WhatCannotBeComparedIsRefusedNamingTheSide) {
    // Returns the text of the refusal, or "no refusal". The files are read outside the try, so an
    // error in reading them cannot pass for a refusal by the comparison.
    auto message = [&](const AccountFile& a, const AccountFile& b, std::optional<ClaimedTotal> claimed) {
        ComparisonRequest request;
        // A claim takes the place of account A, so in the last call below the first account is
        // passed but not read.
        if (!claimed) request.a = read(a, "a.atu");
        request.claimed = claimed;
        request.b = read(b, "b.atu");
        // Only B has a name, so a refusal begins "Cálculo A:" for one side and "Cálculo B —
        // Executado:" for the other.
        request.nameB = "Executado";
        try {
            compareAccounts(std::move(request), shared, progress);
        } catch (const UserError& error) {
            return std::string(error.what());
        }
        return std::string("no refusal");
    };
    const AccountFile good;
    // A fine per installment with payments is not computed in this version.
    const AccountFile refused = with(good, [](AccountFile& f) {
        f.payments = {{"10/01/2022", "3.000,00", ""}};
    });
    EXPECT_EQ(message(refused, good, std::nullopt).rfind("Cálculo A: Esta versão ainda não calcula pagamentos", 0), 0u);
    EXPECT_EQ(message(good, refused, std::nullopt).rfind("Cálculo B — Executado: Esta versão", 0), 0u);
    // rfind at 0 compares just the beginning of the message. It stops at "até " because the last
    // month depends on the table in the data folder.
    EXPECT_EQ(message(good, good, ClaimedTotal{100, "10/03/2099"}).rfind("A data do valor alegado (10/03/2099) é "
                                                                          "posterior ao fim da tabela do Cálculo B "
                                                                          "— Executado (INPC, até ",
                                                                          0),
              0u);
}

TEST(ClaimedAmounts, ReadAsTypedOrRefused) {
    // Results are in cents. One decimal digit means tenths, so "123.456,7" is 12.345.670, and a
    // lone point before one digit is read as the decimal mark: "1234.5" is 123.450.
    EXPECT_EQ(readClaimedAmount("123.456,78"), 12'345'678);
    EXPECT_EQ(readClaimedAmount("R$ 123.456,7"), 12'345'670);
    EXPECT_EQ(readClaimedAmount("1234.5"), 123'450);
    // Refused are a word, three decimals, an empty text, a negative amount and zero.
    for (const char* text : {"abc", "12,345", "", "-10,00", "0,00"})
        EXPECT_THROW(readClaimedAmount(text), UserError) << text;
    EXPECT_THROW(readComparisonDate("31/02/2025", "--em"), UserError);
    EXPECT_EQ(readComparisonDate("1/3/2025", "--em"), "01/03/2025");
}

TEST(PrintedAmounts, ReadAsTheStatementPrintsThem) {
    // Tags, an equals sign and the currency are skipped, and a minus is accepted before the number
    // even when it follows "R$".
    EXPECT_EQ(printedCents("<b>R$41.083,36</b>"), 4'108'336);
    EXPECT_EQ(printedCents("=R$690,54"), 69'054);
    EXPECT_EQ(printedCents("-3.000,00"), -300'000);
    EXPECT_EQ(printedCents("R$-12,30"), -1'230);
    EXPECT_FALSE(printedCents("<b>Subtotal: </b>"));
    // Six decimals make an index factor, not money; reading it as an amount would give a false
    // total.
    EXPECT_FALSE(printedCents("1,380379"));
    EXPECT_FALSE(printedCents("&nbsp;"));
    EXPECT_EQ(percentOf(1, 3), "33,33%");
    // Rounded by magnitude: -66,666… becomes -66,67. A negative amount puts its minus before "R$".
    EXPECT_EQ(percentOf(-2, 3), "-66,67%");
    EXPECT_EQ(reais(-123'456'78), "-R$ 123.456,78");
}

}  // namespace
}  // namespace revalor
