// The exported statement of a calculation with court costs: its closing
// total, computed by each method and statement kind, is named apart from
// the costs sheet's "TOTAL (dd/mm/aaaa) =", while the report's cells stay
// as the report prints them; without costs the export keeps the report's
// label.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/current/wizard.h"
#include "core/export/statement_export.h"
#include "core/previous/wizard.h"
#include "core/session/shared_state.h"
#include "core/statement/statement_cells.h"
#include "core/tables/tab_file.h"
#include "core/wizard/page_flow.h"
#include "support/recording_dialogs.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::RecordingDialogs;
using testing::TempFolder;

enum class Method { Current, Previous };

struct ClosingCase {
    const char* name;
    Method method;
    bool monthByMonth;
    bool moratory;  // the previous method's first interest period
    bool costs;
    const char* reportLabel;  // column 5 of the statement's last row, as the report prints it
    const char* sheetLabel;   // the same cell in the sheet "Demonstrativo"
};

const std::string kRenamed = "Total do demonstrativo, antes das custas (01/03/2013):";

const std::vector<ClosingCase> kCases = {
    {"previous, correction only, costs", Method::Previous, false, false, true, "<b>TOTAL(01/03/2013): </b>",
     kRenamed.c_str()},
    {"previous, interest, costs", Method::Previous, false, true, true, "<b>TOTAL (01/03/2013): </b>",
     kRenamed.c_str()},
    {"previous, month by month, costs", Method::Previous, true, false, true, "<b>TOTAL (01/03/2013): </b>",
     kRenamed.c_str()},
    {"current, month by month, costs", Method::Current, true, false, true, "<b>TOTAL (01/03/2013): </b>",
     kRenamed.c_str()},
    // The current method's statement with one line per installment ends with
    // "Subtotal:" when there are costs, as its installments' subtotal reads.
    {"current, costs", Method::Current, false, false, true, "<b>Subtotal: </b>", kRenamed.c_str()},
    {"previous, no costs", Method::Previous, false, false, false, "<b>TOTAL(01/03/2013): </b>",
     "TOTAL(01/03/2013):"},
    {"previous, interest, no costs", Method::Previous, false, true, false, "<b>TOTAL (01/03/2013): </b>",
     "TOTAL (01/03/2013):"},
    {"previous, month by month, no costs", Method::Previous, true, false, false, "<b>TOTAL (01/03/2013): </b>",
     "TOTAL (01/03/2013):"},
    {"current, month by month, no costs", Method::Current, true, false, false, "<b>TOTAL (01/03/2013): </b>",
     "TOTAL (01/03/2013):"},
    {"current, no costs", Method::Current, false, false, false, "<b>TOTAL(01/03/2013): </b>",
     "TOTAL(01/03/2013):"},
};

// Two installments and, with costs, one cost line, corrected by a small
// percentual table up to 01/03/2013.
void fill(CalculationRequestCommon& q, const ClosingCase& c) {
    q.Cindices = "INPC teste";
    q.Datafinal = "01/03/2013";
    q.Cmesames = c.monthByMonth;
    const std::vector<std::vector<std::string>> rows{{"10/01/2013", "1.000,00", "Aluguel", "Sim", "Não", "Sim"},
                                                     {"10/02/2013", "2.000,00", "Aluguel", "Sim", "Não", "Sim"}};
    q.SValores.setRowCount(4);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int col = 0; col < 6; ++col) q.SValores.setCell(col, static_cast<int>(r) + 1, rows[r][col]);
    q.CCustas = c.costs;
    if (c.costs) {
        q.SCustas.setRowCount(3);
        q.SCustas.setCell(0, 1, "15/01/2013");
        q.SCustas.setCell(1, 1, "300,00");
        q.SCustas.setCell(2, 1, "Custas iniciais");
    }
}

// Presses "Próximo" up to the computation on the last page.
template <class Wizard>
bool compute(Wizard& wizard) {
    wizard.edit();
    for (int i = 0; i < 8 && wizard.page() != kLastWizardPage; ++i) wizard.next();
    return wizard.finishEnabled();
}

class StatementExportClosingTotal : public ::testing::Test {
protected:
    void SetUp() override {
        shared.dataFolder = folder.path();
        SaveToFile(folder / "INPC teste.tab",
                   makeTable("percentual", {{"01/2013", "0,50"}, {"02/2013", "0,40"}, {"03/2013", "0,30"}}).grid());
        std::ofstream(folder / "tabela.tab", std::ios::binary) << "INPC teste\r\n";
    }

    TempFolder folder;
    SharedState shared;
};

TEST_F(StatementExportClosingTotal, WithCourtCostsTheStatementsTotalIsNamedApartFromTheCostsSheets) {
    for (const ClosingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs dialogs;
        CurrentMethodRequest current;
        PreviousMethodRequest previous;
        CurrentMethodWizard currentWizard(current, shared, dialogs);
        PreviousMethodWizard previousWizard(previous, shared, dialogs);
        CalculationRequestCommon* request = nullptr;
        if (c.method == Method::Current) {
            fill(current, c);
            ASSERT_TRUE(compute(currentWizard)) << (dialogs.messages.empty() ? "" : dialogs.messages.back());
            request = &current;
        } else {
            fill(previous, c);
            previous.CAplicajur = c.moratory;
            previous.Dateini1 = "10/01/2013";
            previous.Datefinal1 = "01/03/2013";
            ASSERT_TRUE(compute(previousWizard)) << (dialogs.messages.empty() ? "" : dialogs.messages.back());
            request = &previous;
        }
        EXPECT_TRUE(dialogs.messages.empty()) << (dialogs.messages.empty() ? "" : dialogs.messages.front());

        // The report's cells are untouched: the report prints its own label.
        const TextGrid& smes = request->Smes;
        const int last = smes.rowCount() - 1;
        ASSERT_GE(last, 0);
        EXPECT_EQ(smes.cell(kAmountColumn - 1, last), c.reportLabel);

        const std::vector<Sheet> sheets = statementSheets(*request);
        ASSERT_EQ(sheets.size(), c.costs ? 2u : 1u);
        const SheetRow& closing = sheets[0].rows.back();
        EXPECT_EQ(closing[kAmountColumn - 1], textCell(c.sheetLabel, true));
        // The amount beside it is the statement's total as the report prints it.
        EXPECT_EQ(closing[kAmountColumn], cleanStatementCell(smes.cell(kAmountColumn, last)));
        EXPECT_EQ(closing[kAmountColumn].kind, SheetCellKind::Number);
        if (!c.costs) continue;

        // The costs sheet still ends with the calculation's total, the
        // statement's total and the costs together.
        const SheetRow& costsTotal = sheets[1].rows.back();
        EXPECT_EQ(plainText(costsTotal[1]), "TOTAL (01/03/2013) =");
        const double statementTotal = std::stod(closing[kAmountColumn].value);
        const double grandTotal = std::stod(costsTotal[5].value);
        EXPECT_GT(grandTotal, statementTotal + 300);
    }
}

// Only the statement's last row is its closing total: a row above it that
// reads the same (the installments' subtotal, a description typed so) keeps
// its text.
TEST(StatementExportClosingTotalRow, OnlyTheLastRowIsRenamed) {
    CalculationRequestCommon request;
    request.Datafinal = "01/03/2013";
    request.CCustas = true;
    request.Smes = TextGrid(7, 3);
    request.Smes.setCell(5, 0, "TOTAL (01/03/2013):");
    request.Smes.setCell(6, 0, "1,00");
    request.Smes.setCell(5, 1, "<b>Subtotal: </b>");
    request.Smes.setCell(6, 1, "<b>1,00</b>");
    request.Smes.setCell(5, 2, "<b>TOTAL (01/03/2013): </b>");
    request.Smes.setCell(6, 2, "<b>R$1,00</b>");
    const std::vector<Sheet> sheets = statementSheets(request);
    ASSERT_EQ(sheets[0].rows.size(), 4u);  // the titles, then the three rows
    EXPECT_EQ(plainText(sheets[0].rows[1][5]), "TOTAL (01/03/2013):");
    EXPECT_EQ(plainText(sheets[0].rows[2][5]), "Subtotal:");
    EXPECT_EQ(plainText(sheets[0].rows[3][5]), kRenamed);
}

}  // namespace
}  // namespace revalor
