// A labour calculation through the current method's wizard: the "Regime"
// choice and its filing date, the refusals, the statement lines per segment,
// the court costs corrected by the regime, the report's explanation, and the
// calculation file's entries.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/current/regime_lines.h"
#include "core/current/report.h"
#include "core/current/wizard.h"
#include "core/files/ini_file.h"
#include "core/files/request_sections.h"
#include "core/regime/labour_regime.h"
#include "core/regime/regime_catalogue.h"
#include "core/regime/regime_explanation.h"
#include "support/regime_wizard_run.h"

namespace revalor {
namespace {

using testing::computeThroughWizard;
using testing::statementAmounts;

// Two installments, one due before the filing and one after it, and one
// court cost; every figure below is from tests/reference/labour_regime.py
// over the official series (target 15/10/2026, filing 20/03/2019).
CurrentMethodRequest labourRequest() {
    CurrentMethodRequest q;
    q.CRegime = labourRegime().caption;
    q.DAjuizamento = "20/03/2019";
    q.Cindices = "IPCA-E";
    q.Datafinal = "15/10/2026";
    const std::vector<std::vector<std::string>> rows{{"10/01/2018", "1.500,00", "Salários", "Sim", "Não", "Sim"},
                                                     {"05/05/2020", "2.000,00", "Férias", "Sim", "Não", "Sim"}};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 6; ++c) q.SValores.setCell(c, static_cast<int>(r) + 1, rows[r][c]);
    q.SValores.setRowCount(4);
    q.CCustas = true;
    q.SCustas.setRowCount(3);
    q.SCustas.setCell(0, 1, "20/03/2019");
    q.SCustas.setCell(1, 1, "300,00");
    q.SCustas.setCell(2, 1, "Custas iniciais");
    return q;
}

struct LabourRun : testing::RegimeWizardRun {
    LabourRun() : RegimeWizardRun(REVALOR_SOURCE_DATA_DIR) {}
};

TEST(LabourCalculation, ComesOutToTheCentWithSegmentLinesAndCosts) {
    LabourRun run;
    CurrentMethodRequest request = labourRequest();
    CurrentMethodWizard wizard(request, run.shared, run.dialogs);
    ASSERT_TRUE(computeThroughWizard(wizard)) << (run.dialogs.messages.empty() ? "" : run.dialogs.messages.back());
    EXPECT_TRUE(run.dialogs.messages.empty());

    const std::vector<std::string> expected{"2.471,69", "440,41", "3.019,21", "537,96"};
    const std::vector<std::string> found = statementAmounts(request.Smes);
    ASSERT_GE(found.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + 4), expected);
    // The subtotal adds the printed amounts: 2.471,69 + 440,41 + 3.019,21 + 537,96.
    EXPECT_EQ(found.back(), "R$6.469,27");

    // The first installment runs through the three segments, the second
    // (due after the filing) starts in the Selic segment.
    std::vector<std::string> segmentRows;
    for (int r = 0; r < request.Smes.rowCount(); ++r)
        if (request.Smes.cell(0, r).find("&nbsp;") == 0) segmentRows.push_back(request.Smes.cell(0, r));
    // Three segments and the Selic note for the first; the Selic segment, its
    // note and the last segment for the second.
    ASSERT_EQ(segmentRows.size(), 7u);
    EXPECT_NE(segmentRows[0].find("Fase pré-judicial: IPCA-E e juros pela TRD (01/2018 a 02/2019)"), std::string::npos);
    EXPECT_NE(segmentRows[1].find("Fase judicial até 29/08/2024: Selic (03/2019 a 07/2024 e 08/2024 (29/31))"),
              std::string::npos);
    EXPECT_NE(segmentRows[3].find("A partir de 30/08/2024: IPCA e taxa legal (09/2024 a 09/2026)"), std::string::npos);
    EXPECT_NE(segmentRows[3].find("juros: taxa legal somada"), std::string::npos);
    EXPECT_NE(segmentRows[3].find("(08/2024 (2/31) e 09/2024 a 09/2026)"), std::string::npos);
    EXPECT_NE(segmentRows[4].find("Fase judicial até 29/08/2024: Selic (05/2020 a 07/2024"), std::string::npos);

    // The cost, corrected by the regime without interest: 472,93; the total
    // adds it to the subtotal (6.469,27 + 472,93).
    const TextGrid& costs = request.PlanilhaCustas;
    bool costFound = false;
    bool totalFound = false;
    for (int r = 0; r < costs.rowCount(); ++r) {
        for (int c = 0; c < costs.colCount(); ++c) {
            costFound = costFound || costs.cell(c, r).find("472,93") != std::string::npos;
            totalFound = totalFound || costs.cell(c, r).find("6.942,20") != std::string::npos;
        }
    }
    EXPECT_TRUE(costFound);
    EXPECT_TRUE(totalFound);
}

TEST(LabourCalculation, RefusesWhatThisVersionDoesNotCompute) {
    struct Case {
        const char* what;
        void (*change)(CurrentMethodRequest&);
        const char* message;
        const char* field;  // the field the wizard shows, empty for none
    };
    const Case cases[] = {
        {"no filing date", [](CurrentMethodRequest& q) { q.DAjuizamento = kBlankDate; },
         "Preencha a data do ajuizamento", "DAjuizamento"},
        {"compensatory interest", [](CurrentMethodRequest& q) { q.CAplicajurcomp = true; },
         "Nesta versão os juros compensatórios não são calculados no regime trabalhista: desmarque \"Aplicar Juros "
         "Compensatórios\".",
         "CAplicajurcomp"},
        {"month by month", [](CurrentMethodRequest& q) { q.Cmesames = true; },
         "Nesta versão a demonstração mês a mês não está disponível no regime trabalhista: desmarque "
         "\"Demonstração mês a mês\".",
         "Cmesames"},
        {"a caption no regime has", [](CurrentMethodRequest& q) { q.CRegime = "Trabalhista antigo"; },
         "Regime desconhecido: Trabalhista antigo", ""},
        {"a filing date that does not exist", [](CurrentMethodRequest& q) { q.DAjuizamento = "00/00/0000"; },
         "Data inválida: 00/00/0000 (data do ajuizamento da ação)", "DAjuizamento"},
        {"a filing date in another form", [](CurrentMethodRequest& q) { q.DAjuizamento = "2019-03-20"; },
         "Data inválida: 2019-03-20 (data do ajuizamento da ação)", "DAjuizamento"},
    };
    for (const Case& c : cases) {
        LabourRun run;
        CurrentMethodRequest request = labourRequest();
        c.change(request);
        CurrentMethodWizard wizard(request, run.shared, run.dialogs);
        wizard.edit();
        wizard.next();
        EXPECT_EQ(wizard.page(), 0) << c.what;
        ASSERT_FALSE(run.dialogs.messages.empty()) << c.what;
        EXPECT_EQ(run.dialogs.messages.back(), c.message) << c.what;
        const std::optional<FieldPlace> place = wizard.takeFieldToShow();
        EXPECT_EQ(place ? place->field : std::string(), c.field) << c.what;
    }
}

// The report explains only the phases the calculation went through: a
// target date before 30/08/2024 leaves out the last phase, a filing date
// after the target the judicial ones; with every phase the explanation is
// the regime's whole. Leaving a filing date after the target warns of it.
TEST(LabourCalculation, TheReportDescribesOnlyThePhasesThatApplied) {
    struct Case {
        const char* what;
        const char* target;
        const char* filing;
        bool selicPhase;
        bool legalPhase;
    };
    const Case cases[] = {
        {"every phase", "15/10/2026", "20/03/2019", true, true},
        {"target before 30/08/2024", "15/07/2024", "20/03/2019", true, false},
        {"filing after the target", "15/07/2024", "10/08/2024", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabourRun run;
        CurrentMethodRequest request = labourRequest();
        request.Datafinal = c.target;
        request.DAjuizamento = c.filing;
        CurrentMethodWizard wizard(request, run.shared, run.dialogs);
        wizard.edit();
        EXPECT_TRUE(wizard.leaveField(WizardField::DAjuizamento));
        const bool warned = !run.dialogs.messages.empty() &&
                            run.dialogs.messages.back().rfind("A data do ajuizamento da ação (" + std::string(c.filing) +
                                                                  ") é posterior a \"Atualizar até\" (" + c.target + ")",
                                                              0) == 0;
        EXPECT_EQ(warned, !c.selicPhase);
        run.dialogs.messages.clear();
        ASSERT_TRUE(computeThroughWizard(wizard)) << (run.dialogs.messages.empty() ? "" : run.dialogs.messages.back());
        const std::string html = reportDocument(request, run.shared);
        EXPECT_NE(html.find("ADC 58"), std::string::npos);
        EXPECT_EQ(html.find("Do ajuizamento da a") != std::string::npos, c.selicPhase);
        EXPECT_EQ(html.find("A partir de 30/08/2024 (Lei 14.905/2024)") != std::string::npos, c.legalPhase);
        const std::set<std::string> reached = reachedSegmentCaptions(request, labourRegime());
        const std::vector<std::string> paragraphs = explanationOf(labourRegime(), reached);
        EXPECT_EQ(paragraphs.size(), labourRegime().explanation.size() - !c.selicPhase - !c.legalPhase);
        if (c.selicPhase && c.legalPhase) {
            EXPECT_EQ(paragraphs, labourRegime().explanation);
        }
    }
}

TEST(LabourCalculation, TheReportNamesTheRegimeAndItsLegalBasis) {
    LabourRun run;
    CurrentMethodRequest request = labourRequest();
    CurrentMethodWizard wizard(request, run.shared, run.dialogs);
    ASSERT_TRUE(computeThroughWizard(wizard));
    const std::string html = reportDocument(request, run.shared);
    for (const char* text : {"INDEXADOR USADO: Trabalhista: IPCA-E e TRD at", "ADC 58", "E-ED-RR-713-03.2010.5.04.0029",
                             "Lei 14.905/2024", "Res. CMN 5.171/2024", "Data do ajuizamento da a", "6.942,20"})
        EXPECT_NE(html.find(text), std::string::npos) << text;
    // The filing date the report quotes is escaped as descriptions are.
    request.DAjuizamento += "<img src=http://example.com/x.png>";
    const std::string forged = reportDocument(request, run.shared);
    EXPECT_EQ(forged.find("<img"), std::string::npos);
    EXPECT_NE(forged.find("&lt;img src=http://example.com/x.png&gt;"), std::string::npos);
}

TEST(LabourCalculation, TheRegimeAndFilingDateAreSavedOnlyWhenUsed) {
    struct Case {
        std::string regime, filing;
        bool written;
    };
    for (const Case& c : {Case{labourRegime().caption, "20/03/2019", true}, Case{"", kBlankDate, false}}) {
        CurrentMethodRequest saved;
        saved.CRegime = c.regime;
        saved.DAjuizamento = c.filing;
        IniFile file;
        NullProgress progress;
        gravar_edit(file, saved, progress);
        EXPECT_EQ(file.find(kCurrentMethodSection, "CRegime") != nullptr, c.written);
        EXPECT_EQ(file.find(kCurrentMethodSection, "DAjuizamento") != nullptr, c.written);
        CurrentMethodRequest reopened;
        reopened.CRegime = "x";
        abrir_edit(file, reopened, progress);
        EXPECT_EQ(reopened.CRegime, c.regime);
        EXPECT_EQ(reopened.DAjuizamento, c.filing);
    }
}

}  // namespace
}  // namespace revalor
