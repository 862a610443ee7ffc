// The all-or-nothing table update: the checks of a new table against the
// table in place, and the writing of the tables and the catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/update/table_update.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::Row;
using testing::TempFolder;

// Serves both sides of the tests: the checks take the table itself, the fixture saves its grid()
// as a file. An empty vector gives a table without a month.
IndexTable inpc(const std::vector<Row>& rows) { return makeTable("percentual", rows); }

// kOld plays the table in place. kNew repeats its three months with the same values and adds
// 02/2020, so applying kNew over kOld counts as an update, and kOld over kOld as no change.
const std::vector<Row> kOld = {{"11/2019", "0,54"}, {"12/2019", "1,22"}, {"01/2020", "0,19"}};
const std::vector<Row> kNew = {{"11/2019", "0,54"}, {"12/2019", "1,22"}, {"01/2020", "0,19"}, {"02/2020", "0,17"}};

TEST(TableUpdateCheck, AcceptsAContiguousTableThatKeepsEveryOldMonth) {
    const IndexTable old = inpc(kOld);
    EXPECT_EQ(checkUpdatedTable(inpc(kNew), &old), "");
    // A null old table means there is none in place, so only the new table's own rows are judged.
    EXPECT_EQ(checkUpdatedTable(inpc(kNew), nullptr), "");
    // The same months again (nothing new published) is no failure.
    EXPECT_EQ(checkUpdatedTable(inpc(kOld), &old), "");
    // Currency rows with a divisor, a negative month and a month the user
    // left without a date in the old table.
    const IndexTable withBlank = inpc({{"06/1994", "47,43"}, {"", ""}});
    // The old table's row without a month must not count as a lost month. Its only real month,
    // 06/1994, is still present in the new table, so the result is the empty reason, which means
    // accepted.
    EXPECT_EQ(checkUpdatedTable(inpc({{"06/1994", "47,43"}, {"07/1994", "7,75", "R$", "2750"}, {"08/1994", "-0,5"}}),
                                &withBlank),
              "");
}

TEST(TableUpdateCheck, RefusesBrokenTablesAndLostMonths) {
    struct Case {
        const char* what;
        std::vector<Row> fresh;
        std::vector<Row> old;  // empty: no table in place
        const char* reason;
    };
    // The reasons are compared as whole texts, so a change of wording breaks these cases.
    // "repeated" shows that the order is strict: an equal month is out of order too. "older end"
    // also loses 01/2020, yet expects the message about the last month, so that one takes
    // precedence over the lost month. "first month lost" ends at 01/2020 like kOld and gets past
    // that comparison.
    const std::vector<Case> cases = {
        {"empty", {}, {}, "a tabela nova não tem nenhum mês"},
        {"gap", {{"12/2019", "1"}, {"02/2020", "1"}}, {}, "falta o mês seguinte a 12/2019 (a tabela pula para 02/2020)"},
        {"descending", {{"01/2020", "1"}, {"12/2019", "1"}}, {}, "mês 12/2019 fora de ordem (depois de 01/2020)"},
        {"repeated", {{"01/2020", "1"}, {"01/2020", "1"}}, {}, "mês 01/2020 fora de ordem (depois de 01/2020)"},
        {"bad month", {{"13/2019", "1"}}, {}, "mês inválido na linha 1: \"13/2019\""},
        {"dashed month", {{"2019-12", "1"}}, {}, "mês inválido na linha 1: \"2019-12\""},
        {"value text", {{"12/2019", "n/d"}}, {}, "valor não numérico em 12/2019: \"n/d\""},
        {"empty value", {{"12/2019", ""}}, {}, "valor não numérico em 12/2019: \"\""},
        {"dot decimal", {{"12/2019", "1.22"}}, {}, "valor não numérico em 12/2019: \"1.22\""},
        {"divisor", {{"07/1994", "1", "R$", "2.750"}}, {}, "divisor não numérico em 07/1994: \"2.750\""},
        {"first month lost", {{"12/2019", "1"}, {"01/2020", "1"}}, kOld, "a tabela nova perderia o mês 11/2019 da tabela atual"},
        {"older end",
         {{"11/2019", "1"}, {"12/2019", "1"}},
         kOld,
         "o último mês da tabela nova (12/2019) é anterior ao da tabela atual (01/2020)"},
    };
    for (const Case& c : cases) {
        const IndexTable old = inpc(c.old);
        // The pointer is null for cases without old rows, so a table with no months is never
        // passed as the one in place.
        EXPECT_EQ(checkUpdatedTable(inpc(c.fresh), c.old.empty() ? nullptr : &old), c.reason) << c.what;
    }
}

// Gives each test its own folder with three tables and a catalogue, plus a copy of the bytes of
// all four files. Tests then compare the files with that copy, either all at once through now() or
// one by one by position: 0 is INPC, 1 IPCA, 2 Minha tabela, 3 the catalogue.
class TableUpdateApply : public ::testing::Test {
protected:
    void SetUp() override {
        SaveToFile(tableFilePath(folder.path(), "INPC"), inpc(kOld).grid());
        SaveToFile(tableFilePath(folder.path(), "IPCA"), inpc(kOld).grid());
        SaveToFile(tableFilePath(folder.path(), "Minha tabela"), inpc({{"01/2000", "9,99"}}).grid());
        // The user's own table is listed first, so a rewrite that sorts the catalogue or puts the
        // plan's names in front would be noticed.
        writeTextLines(folder / "tabela.tab", {"Minha tabela", "INPC", "IPCA"});
        // Must come after the four writes above, since it records the state that a failed update
        // has to preserve.
        before = {folder.read("INPC.tab"), folder.read("IPCA.tab"), folder.read("Minha tabela.tab"),
                  folder.read("tabela.tab")};
    }
    // Keeps the order of the files in before, otherwise comparing the two vectors would pair
    // different files.
    std::vector<std::string> now() const {
        return {folder.read("INPC.tab"), folder.read("IPCA.tab"), folder.read("Minha tabela.tab"),
                folder.read("tabela.tab")};
    }

    TempFolder folder;
    std::vector<std::string> before;
};

TEST_F(TableUpdateApply, WritesEveryTableAndAddsMissingCatalogueEntriesAtTheEnd) {
    UpdatePlan plan;
    // Three situations in one plan: INPC gains a month, IPCA comes with the rows it already has,
    // and IGP-M has no file yet.
    plan.tables = {{"INPC", inpc(kNew)}, {"IPCA", inpc(kOld)}, {"IGP-M", inpc(kNew)}};
    plan.kept = {{"Tabela Prática TJSP", TableOutcome::Kept, "não é publicada pelo Banco Central"}};
    plan.catalogue = {"INPC", "IPCA", "IGP-M", "Tabela Prática TJSP"};
    const UpdateResult result = applyUpdate(folder.path(), plan);

    ASSERT_TRUE(result.committed);
    // Three tables and one kept entry: the reports follow the plan's tables in their order, and
    // the kept one comes after them at index 3.
    ASSERT_EQ(result.tables.size(), 4u);
    EXPECT_EQ(result.tables[0].outcome, TableOutcome::Updated);
    EXPECT_EQ(describeReport(result.tables[0]), "INPC: atualizada (de 11/2019 a 02/2020)");
    EXPECT_EQ(result.tables[1].outcome, TableOutcome::Unchanged);
    EXPECT_EQ(result.tables[2].outcome, TableOutcome::Updated);
    EXPECT_EQ(describeReport(result.tables[3]), "Tabela Prática TJSP: mantida (não é publicada pelo Banco Central)");

    IndexTable written;
    LoadFromFile(folder / "INPC.tab", written);
    EXPECT_EQ(written.grid(), inpc(kNew).grid());
    EXPECT_EQ(folder.read("IPCA.tab"), before[1]);
    EXPECT_EQ(folder.read("Minha tabela.tab"), before[2]);
    // The user's entry stays first; the TJSP table has no file, so it is not
    // listed (the program would otherwise ask for it at every start).
    EXPECT_EQ(readTextLines(folder / "tabela.tab"), (std::vector<std::string>{"Minha tabela", "INPC", "IPCA", "IGP-M"}));
    // INPC and IPCA were listed already, so IGP-M is the single addition reported.
    EXPECT_EQ(result.catalogueAdded, (std::vector<std::string>{"IGP-M"}));
}

TEST_F(TableUpdateApply, AnyFailureLeavesEveryFileByteIdentical) {
    UpdatePlan refused;
    // IPCA lacks 11/2019, which its file has, so the check refuses it. It stands between two good
    // tables, so neither the one before nor the one after may be written.
    refused.tables = {{"INPC", inpc(kNew)}, {"IPCA", inpc({{"12/2019", "1,22"}, {"01/2020", "0,19"}})}, {"IGP-M", inpc(kNew)}};
    refused.catalogue = {"INPC", "IPCA", "IGP-M"};

    UpdatePlan notBuilt;
    notBuilt.tables = {{"INPC", inpc(kNew)}};
    // Here the failure arises before any check: IPCA never became a table, and the plan only
    // carries its report. INPC alone would pass, but must still be held back.
    notBuilt.failures = {{"IPCA", TableOutcome::Failed, "Resposta inválida do Banco Central para IPCA (série 433): falta o mês 12/2019"}};
    notBuilt.catalogue = {"INPC", "IPCA", "IGP-M"};

    for (const UpdatePlan& plan : {refused, notBuilt}) {
        const UpdateResult result = applyUpdate(folder.path(), plan);
        EXPECT_FALSE(result.committed);
        EXPECT_EQ(now(), before);
        EXPECT_FALSE(fileExists(folder / "IGP-M.tab"));
        EXPECT_TRUE(result.catalogueAdded.empty());
        // Without this flag the loop would also pass if no report had the outcome Failed.
        bool namedFailure = false;
        for (const TableReport& report : result.tables) {
            if (report.outcome == TableOutcome::Failed) {
                EXPECT_EQ(report.name, "IPCA");
                namedFailure = true;
            }
            if (report.name == "INPC") {
                // A good table that was not written because of another one is told apart from the
                // table that failed.
                EXPECT_EQ(report.outcome, TableOutcome::Cancelled);
            }
        }
        EXPECT_TRUE(namedFailure);
        EXPECT_EQ(describeResult(result),
                  "Nenhuma tabela foi alterada: a atualização falhou e as tabelas anteriores foram mantidas.");
    }
}

TEST_F(TableUpdateApply, AWriteFailureMidwayPutsTheWrittenTablesBack) {
    // "IPCA.tab" as a folder: the table before it is written, then the
    // rename over the folder fails.
    std::filesystem::remove(folder / "IPCA.tab");
    std::filesystem::create_directory(folder / "IPCA.tab");
    UpdatePlan plan;
    // The order matters: INPC is written before IPCA fails and has to be restored, while IGP-M
    // comes after it and must not appear.
    plan.tables = {{"INPC", inpc(kNew)}, {"IPCA", inpc(kNew)}, {"IGP-M", inpc(kNew)}};
    plan.catalogue = {"INPC", "IPCA", "IGP-M"};
    const UpdateResult result = applyUpdate(folder.path(), plan);
    EXPECT_FALSE(result.committed);
    EXPECT_EQ(folder.read("INPC.tab"), before[0]);
    EXPECT_EQ(folder.read("tabela.tab"), before[3]);
    EXPECT_FALSE(fileExists(folder / "IGP-M.tab"));
}

TEST(TableUpdateCatalogue, ACatalogueIsCreatedWhenThereIsNone) {
    TempFolder folder;
    UpdatePlan plan;
    plan.tables = {{"INPC", inpc(kNew)}, {"Selic capitalizada", inpc(kNew)}};
    // Selic capitalizada is among the tables but not in this list. The new catalogue holds INPC
    // alone, so its entries come from here and not from the tables written.
    plan.catalogue = {"INPC"};
    const UpdateResult result = applyUpdate(folder.path(), plan);
    ASSERT_TRUE(result.committed);
    EXPECT_EQ(readTextLines(folder / "tabela.tab"), std::vector<std::string>{"INPC"});
    // Read as raw bytes to pin the line end: CR LF, also after the last line.
    EXPECT_EQ(folder.read("tabela.tab"), "INPC\r\n");
}

}  // namespace
}  // namespace revalor
