// A Fazenda Pública calculation through the current method's wizard: the
// citação and requisition inputs and their refusals, the statement lines per
// segment (the value consolidated at 11/2021, the EC 136 cap, the grace
// period), the court costs, the report's legal basis, and the calculation
// file's entries.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/current/report.h"
#include "core/current/wizard.h"
#include "core/files/ini_file.h"
#include "core/files/request_sections.h"
#include "core/regime/fazenda_regime.h"
#include "core/text/codec.h"
#include "support/regime_wizard_run.h"

namespace revalor {
namespace {

using testing::computeThroughWizard;
using testing::statementAmounts;

// Condemnation in general, citação 10/06/2008, target 20/05/2024: one
// installment due in 2005 (through the Selic-as-interest months), one due
// after 11/2021, and one court cost. Figures from
// tests/reference/fazenda_reference.py over the official series.
CurrentMethodRequest fazendaRequest() {
    CurrentMethodRequest q;
    q.CRegime = fazendaRegime(FazendaChain::General).caption;
    q.DCitacao = "10/06/2008";
    q.Cindices = "IPCA-E";
    q.Datafinal = "20/05/2024";
    const std::vector<std::vector<std::string>> rows{{"15/03/2005", "10.000,00", "Diferenças", "Sim", "Não", "Sim"},
                                                     {"10/02/2022", "2.000,00", "Diferenças", "Sim", "Não", "Sim"}};
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 6; ++c) q.SValores.setCell(c, static_cast<int>(r) + 1, rows[r][c]);
    q.SValores.setRowCount(4);
    q.CCustas = true;
    q.SCustas.setRowCount(3);
    q.SCustas.setCell(0, 1, "10/03/2019");
    q.SCustas.setCell(1, 1, "500,00");
    q.SCustas.setCell(2, 1, "Custas iniciais");
    return q;
}

// A federal precatório presented after the 2026 cut-off (01/02): the Selic
// to 08/2025, EC 136 from 09/2025 to 02/2026, the grace period from 03/2026
// to 12/2028.
CurrentMethodRequest requisitionRequest() {
    CurrentMethodRequest q = fazendaRequest();
    q.CRegime = fazendaRegime(FazendaChain::Servants).caption;
    q.DCitacao = "20/09/2001";
    q.CRequisitorio = "Precatório";
    q.CEnte = "Federal";
    q.DDataBase = "15/07/2025";
    q.DApresentacao = "10/03/2026";
    q.Datafinal = "15/06/2026";
    const std::vector<std::string> row{"10/05/2001", "5.000,00", "Diferenças", "Sim", "Não", "Sim"};
    for (int c = 0; c < 6; ++c) {
        q.SValores.setCell(c, 1, row[c]);
        q.SValores.setCell(c, 2, "");
    }
    q.CCustas = false;
    return q;
}

struct FazendaRun : testing::RegimeWizardRun {
    FazendaRun() : RegimeWizardRun(REVALOR_SOURCE_DATA_DIR) {}
};

std::string statementText(const TextGrid& smes) {
    std::string text;
    for (int r = 0; r < smes.rowCount(); ++r) text += smes.cell(0, r) + "\n";
    return text;
}

TEST(FazendaCalculation, ComesOutToTheCentWithSegmentLinesAndCosts) {
    FazendaRun run;
    CurrentMethodRequest request = fazendaRequest();
    CurrentMethodWizard wizard(request, run.shared, run.dialogs);
    ASSERT_TRUE(computeThroughWizard(wizard)) << (run.dialogs.messages.empty() ? "" : run.dialogs.messages.back());
    EXPECT_TRUE(run.dialogs.messages.empty());

    const std::vector<std::string> expected{"23.565,46", "29.608,84", "2.000,00", "536,00"};
    const std::vector<std::string> found = statementAmounts(request.Smes);
    ASSERT_GE(found.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + 4), expected);
    // 23.565,46 + 29.608,84 + 2.000,00 + 536,00.
    EXPECT_EQ(found.back(), "R$55.710,30");

    const std::string text = statementText(request.Smes);
    for (const char* line : {
             "Tema 905 do STJ, até 11/2021: correção pelo IPCA-E e juros de mora (03/2005 a 11/2021): IPCA-E, fator "
             "2,356546; sem correção em 06/2008 a 06/2009; juros: taxa do Tema 905 somada, 75,8730% (06/2008 a "
             "11/2021); principal ao fim: R$\u00A023.565,46; valor consolidado: R$\u00A041.445,28 (principal "
             "corrigido R$\u00A023.565,46 + juros R$\u00A017.879,82).",
             "EC 113/2021, desde 12/2021: Selic simples sobre o valor consolidado em 11/2021 (12/2021 a 04/2024): "
             "Selic somada, 28,3000% (fator 1,283000, aplicado uma única vez)",
             // The installment due after 11/2021: the Selic from its month.
             "EC 113/2021, desde 12/2021: Selic simples sobre o valor consolidado em 11/2021 (02/2022 a 04/2024): "
             "Selic somada, 26,8000%",
             "sem 1% no mês do pagamento", "Juros (taxa do Tema 905 + Selic), conforme as fases acima"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    // The cost, without interest of mora: IPCA-E 03/2019-11/2021 and the
    // Selic 12/2021-04/2024 (500 x 1,179141 x 1,283 = 756,42); the total
    // adds it (55.710,30 + 756,42).
    std::string costs;
    for (int r = 0; r < request.PlanilhaCustas.rowCount(); ++r)
        for (int c = 0; c < request.PlanilhaCustas.colCount(); ++c) costs += request.PlanilhaCustas.cell(c, r) + "|";
    EXPECT_NE(costs.find("756,42"), std::string::npos) << costs;
    EXPECT_NE(costs.find("56.466,72"), std::string::npos) << costs;
}

TEST(FazendaCalculation, ARequisitionShowsTheEc136CapAndTheGracePeriod) {
    FazendaRun run;
    CurrentMethodRequest request = requisitionRequest();
    CurrentMethodWizard wizard(request, run.shared, run.dialogs);
    ASSERT_TRUE(computeThroughWizard(wizard)) << (run.dialogs.messages.empty() ? "" : run.dialogs.messages.back());
    const std::vector<std::string> found = statementAmounts(request.Smes);
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found[0], "18.399,21");
    EXPECT_EQ(found[1], "37.422,01");
    const std::string text = statementText(request.Smes);
    for (const char* line : {
             "(12/2021 a 08/2025): Selic somada, 43,8900%",
             "EC 136/2025, mora do requisitório: IPCA e juros de 2% ao ano, limitados à Selic (09/2025 a 02/2026): "
             "IPCA e 0,1667% ao mês sobre o principal, mês a mês; fator 1,021274; teto: Selic dos mesmos meses "
             "somada",
             "o teto não foi atingido em nenhum mês",
             "Período de graça do art. 100, §5º, da Constituição: correção pelo IPCA (03/2026 a 05/2026): IPCA, "
             "fator 1,021449",
             "Apresentação em 10/03/2026, depois do corte orçamentário de 01/02/2026; pagamento até 31/12/2028; "
             "sem juros (art. 100, §5º, da Constituição; Súmula Vinculante 17)."})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST(FazendaCalculation, RefusesWhatThisVersionDoesNotCompute) {
    struct Case {
        const char* what;
        void (*change)(CurrentMethodRequest&);
        const char* message;
        const char* field;  // the field the wizard shows
    };
    const Case cases[] = {
        {"no citação", [](CurrentMethodRequest& q) { q.DCitacao = kBlankDate; }, "Preencha a data da citação",
         "DCitacao"},
        {"requisition without data-base", [](CurrentMethodRequest& q) { q.DDataBase = kBlankDate; },
         "Preencha a data-base da conta", "DDataBase"},
        {"requisition without presentation", [](CurrentMethodRequest& q) { q.DApresentacao = kBlankDate; },
         "Preencha a data da apresentação (expedição)", "DApresentacao"},
        {"data-base before 12/2021", [](CurrentMethodRequest& q) { q.DDataBase = "30/11/2021"; },
         "Data-base da conta 30/11/2021: esta versão calcula requisições com data-base a partir de 12/2021.",
         "DDataBase"},
        {"presented before the data-base", [](CurrentMethodRequest& q) { q.DApresentacao = "14/07/2025"; },
         "A data da apresentação (expedição), 14/07/2025, é anterior à data-base da conta, 15/07/2025.",
         "DApresentacao"},
        {"target after the grace period", [](CurrentMethodRequest& q) { q.Datafinal = "03/01/2029"; },
         "A data final, 03/01/2029, passa do prazo de pagamento do precatório (até 12/2028): esta versão não "
         "calcula o pagamento em atraso.", "Datafinal"},
        // A caption the choices do not have is never taken for another.
        {"requisition in lower case", [](CurrentMethodRequest& q) { q.CRequisitorio = "precatório"; },
         "Requisição de pagamento desconhecida: precatório", "CRequisitorio"},
        {"requisition without its accent", [](CurrentMethodRequest& q) { q.CRequisitorio = "Precatorio"; },
         "Requisição de pagamento desconhecida: Precatorio", "CRequisitorio"},
        {"entity of another wording", [](CurrentMethodRequest& q) { q.CEnte = "Estadual"; },
         "Ente devedor desconhecido: Estadual", "CEnte"},
        // A date that does not exist is never brought into range.
        {"citação 99/99/9999", [](CurrentMethodRequest& q) { q.DCitacao = "99/99/9999"; },
         "Data inválida: 99/99/9999 (data da citação)", "DCitacao"},
        {"citação 31/02/2002", [](CurrentMethodRequest& q) { q.DCitacao = "31/02/2002"; },
         "Data inválida: 31/02/2002 (data da citação)", "DCitacao"},
        {"data-base 00/00/0000", [](CurrentMethodRequest& q) { q.DDataBase = "00/00/0000"; },
         "Data inválida: 00/00/0000 (data-base da conta)", "DDataBase"},
        {"presentation 2026-03-10", [](CurrentMethodRequest& q) { q.DApresentacao = "2026-03-10"; },
         "Data inválida: 2026-03-10 (data da apresentação (expedição))", "DApresentacao"},
        {"compensatory interest", [](CurrentMethodRequest& q) { q.CAplicajurcomp = true; },
         "Nesta versão os juros compensatórios não são calculados no regime da Fazenda Pública: desmarque "
         "\"Aplicar Juros Compensatórios\".",
         "CAplicajurcomp"},
        {"month by month", [](CurrentMethodRequest& q) { q.Cmesames = true; },
         "Nesta versão a demonstração mês a mês não está disponível no regime da Fazenda Pública: desmarque "
         "\"Demonstração mês a mês\".",
         "Cmesames"},
    };
    for (const Case& c : cases) {
        FazendaRun run;
        CurrentMethodRequest request = requisitionRequest();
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

    // A due date before the chain's series stops the computation.
    FazendaRun run;
    CurrentMethodRequest request = fazendaRequest();
    request.SValores.setCell(0, 1, "15/12/2000");
    CurrentMethodWizard wizard(request, run.shared, run.dialogs);
    computeThroughWizard(wizard);
    ASSERT_FALSE(run.dialogs.messages.empty());
    EXPECT_NE(run.dialogs.messages.back().find("antes disso a correção usa a UFIR, série que esta versão do programa "
                                               "não tem"),
              std::string::npos)
        << run.dialogs.messages.back();
}

TEST(FazendaCalculation, TheInputsShowOnlyUnderAFazendaRegime) {
    FazendaRun run;
    CurrentMethodRequest request;
    CurrentMethodWizard wizard(request, run.shared, run.dialogs);
    wizard.edit();
    EXPECT_FALSE(wizard.controls().fazenda.visible);
    request.CRegime = fazendaRegime(FazendaChain::SocialSecurity).caption;
    wizard.CRegimeClick();
    EXPECT_TRUE(wizard.controls().fazenda.visible);
    EXPECT_FALSE(wizard.controls().requisition.enabled);
    EXPECT_TRUE(wizard.controls().requisition.visible);
    EXPECT_FALSE(wizard.controls().Cindices.enabled);
    EXPECT_EQ(request.Cindices, "INPC");
    EXPECT_FALSE(wizard.controls().regimeSegments.empty());
    request.CRequisitorio = "RPV";
    wizard.CRequisitorioClick();
    EXPECT_TRUE(wizard.controls().requisition.enabled);
}

TEST(FazendaCalculation, TheReportNamesTheRegimeItsInputsAndLegalBasis) {
    FazendaRun run;
    CurrentMethodRequest request = requisitionRequest();
    CurrentMethodWizard wizard(request, run.shared, run.dialogs);
    ASSERT_TRUE(computeThroughWizard(wizard));
    const std::string html = reportDocument(request, run.shared);
    for (const char* text :
         {"Tema 905", "EC 113/2021, art. 3", "Res. CNJ 303/2019, art. 22", "Res. CJF 822/2023, art. 7",
          "EC 136/2025", "Provimento CNJ 207/2025", "Data da cita", "20/09/2001", "ente devedor: Federal",
          "data-base da conta: 15/07/2025", "(expedi", "10/03/2026", "55.821,22"})
        EXPECT_NE(html.find(text), std::string::npos) << text;
}

// The inputs the report quotes are escaped as descriptions are, so that no
// text of the request can open a tag of its own in the report; valid ones
// read as typed.
TEST(FazendaCalculation, TheReportEscapesTheInputsItQuotes) {
    FazendaRun run;
    CurrentMethodRequest request = requisitionRequest();
    CurrentMethodWizard wizard(request, run.shared, run.dialogs);
    ASSERT_TRUE(computeThroughWizard(wizard));
    const char* payload = "<style>table{display:none}</style><img src=http://example.com/x.png>";
    for (std::string* field : {&request.DCitacao, &request.CRequisitorio, &request.CEnte, &request.DDataBase,
                               &request.DApresentacao}) {
        const std::string kept = *field;
        *field = std::string(kept) + payload;
        const std::string html = windows1252ToUtf8(reportDocument(request, run.shared));
        EXPECT_EQ(html.find("<style"), std::string::npos) << kept;
        EXPECT_EQ(html.find("<img"), std::string::npos) << kept;
        EXPECT_NE(html.find(kept + "&lt;style&gt;table{display:none}&lt;/style&gt;&lt;img "
                                   "src=http://example.com/x.png&gt;"),
                  std::string::npos)
            << kept;
        *field = kept;
    }
}

TEST(FazendaCalculation, TheInputsAreSavedOnlyWhenUsed) {
    const char* keys[] = {"DCitacao", "CRequisitorio", "CEnte", "DDataBase", "DApresentacao"};
    struct Case {
        CurrentMethodRequest request;
        std::vector<bool> written;
    };
    CurrentMethodRequest none = fazendaRequest();
    const Case cases[] = {{requisitionRequest(), {true, true, true, true, true}},
                          {none, {true, false, false, false, false}},
                          {CurrentMethodRequest{}, {false, false, false, false, false}}};
    for (const Case& c : cases) {
        IniFile file;
        NullProgress progress;
        gravar_edit(file, c.request, progress);
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_EQ(file.find(kCurrentMethodSection, keys[k]) != nullptr, c.written[k]) << keys[k];
        CurrentMethodRequest reopened;
        reopened.DCitacao = reopened.CRequisitorio = reopened.CEnte = "x";
        abrir_edit(file, reopened, progress);
        EXPECT_EQ(reopened.CRegime, c.request.CRegime);
        EXPECT_EQ(reopened.DCitacao, c.request.DCitacao);
        EXPECT_EQ(reopened.CRequisitorio, c.request.CRequisitorio);
        EXPECT_EQ(reopened.CEnte, c.request.CEnte);
        EXPECT_EQ(reopened.DDataBase, c.request.DDataBase);
        EXPECT_EQ(reopened.DApresentacao, c.request.DApresentacao);
    }
}

}  // namespace
}  // namespace revalor
