// `revalor calcular` on calculation files whose payments, art. 523 or regime
// inputs are damaged or impossible: a lost payments count or row, a
// requisition or entity caption the choices do not have, a date that does
// not exist in any of these fields. Each stops with its message, exit 1 and
// nothing written; the short date forms the installments take are read as
// they are there; a description's markup reaches the report escaped.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "cli_test_support.h"
#include "payments_worked_example.h"
#include "core/regime/fazenda_regime.h"
#include "core/regime/labour_regime.h"
#include "support/law_of_2024_figures.h"

namespace revalor::testing {
namespace {

// A federal precatório under the servants' chain (55.821,22 in all).
CurrentMethodRequest fazendaFile() {
    CurrentMethodRequest q;
    q.CRegime = fazendaRegime(FazendaChain::Servants).caption;
    q.Cindices = fazendaRegime(FazendaChain::Servants).shownTable;
    q.DCitacao = "20/09/2001";
    q.CRequisitorio = "Precatório";
    q.CEnte = "Federal";
    q.DDataBase = "15/07/2025";
    q.DApresentacao = "10/03/2026";
    q.Datafinal = "15/06/2026";
    setInstallment(q, 1, "10/05/2001", "5.000,00", "Parcela");
    return q;
}

CurrentMethodRequest labourFile() {
    CurrentMethodRequest q;
    q.CRegime = labourRegime().caption;
    q.DAjuizamento = "20/03/2019";
    q.Cindices = "IPCA-E";
    q.Datafinal = "15/10/2026";
    setInstallment(q, 1, "10/01/2018", "1.500,00", "Salários");
    return q;
}

// The file's text without the line that starts with `key`.
std::string withoutLine(std::string text, const std::string& key) {
    const std::size_t at = text.find("\r\n" + key);
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return text;
    text.erase(at, text.find("\r\n", at + 2) - at);
    return text;
}

// The file's text with the value of `key` replaced.
std::string withValue(std::string text, const std::string& key, const std::string& value) {
    const std::size_t at = text.find("\r\n" + key + "=");
    EXPECT_NE(at, std::string::npos) << key;
    if (at == std::string::npos) return text;
    const std::size_t from = at + 2 + key.size() + 1;
    text.replace(from, text.find("\r\n", from) - from, value);
    return text;
}

struct CliRun {
    CliRun() { copyShippedData(REVALOR_SOURCE_DATA_DIR, data); }
    // Writes the request, lets `edit` change the file's text, and runs
    // `revalor calcular` on it with a report and a statement file asked.
    CliResult calcular(const CurrentMethodRequest& request, const std::function<std::string(std::string)>& edit) {
        const auto file = folder / "calculo.atu";
        writeCalculationFile(file, "Vers 3.01", request, PreviousMethodRequest{});
        if (edit) {
            const std::string text = edit(readWholeFile(file));
            std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        }
        return runCli({"calcular", file.string(), "--dados", data.string(), "--saida", report().string(),
                       "--demonstrativo", statement().string()},
                      folder.path());
    }
    std::filesystem::path report() const { return folder / "relatorio.html"; }
    std::filesystem::path statement() const { return folder / "demonstrativo.tsv"; }
    TempFolder folder;
    std::filesystem::path data = folder / "dados";
};

TEST(CalcularRegimeAndPaymentInputs, DamagedOrImpossibleInputsStopWithTheirMessage) {
    using Edit = std::function<std::string(std::string)>;
    auto field = [](std::string CurrentMethodRequest::*member, const char* text, CurrentMethodRequest (*base)()) {
        CurrentMethodRequest q = base();
        q.*member = text;
        return q;
    };
    using R = CurrentMethodRequest;
    CurrentMethodRequest badPaymentDate = workedExample();
    badPaymentDate.SPagamentos.setCell(0, 2, "31/02/2025");
    struct Case {
        const char* what;
        CurrentMethodRequest request;
        Edit edit;
        std::string message;
    };
    const Case cases[] = {
        // A lost count or row is refused as the installments grid's is.
        {"payments count line deleted", workedExample(), [](std::string t) { return withoutLine(t, "SPagamentos="); },
         "Arquivo de cálculo incompleto: falta SPagamentos"},
        {"payment row deleted", workedExample(), [](std::string t) { return withoutLine(t, "SPagamentos@2="); },
         "Arquivo de cálculo incompleto: falta SPagamentos@2"},
        {"payments count and column count deleted", workedExample(),
         [](std::string t) { return withoutLine(withoutLine(t, "SPagamentos@c="), "SPagamentos="); },
         "Arquivo de cálculo incompleto: falta SPagamentos"},
        // Captions the choices do not have are never taken for another.
        {"requisition in lower case", field(&R::CRequisitorio, "precatório", fazendaFile), nullptr,
         "Requisição de pagamento desconhecida: precatório"},
        {"requisition without its accent", field(&R::CRequisitorio, "Precatorio", fazendaFile), nullptr,
         "Requisição de pagamento desconhecida: Precatorio"},
        {"entity of another wording", field(&R::CEnte, "Estadual", fazendaFile), nullptr,
         "Ente devedor desconhecido: Estadual"},
        {"entity with markup", field(&R::CEnte, "<style>table{display:none}</style>", fazendaFile), nullptr,
         "Ente devedor desconhecido: <style>table{display:none}</style>"},
        // Dates that do not exist, each named by its field.
        {"citação 99/99/9999", field(&R::DCitacao, "99/99/9999", fazendaFile), nullptr,
         "Data inválida: 99/99/9999 (data da citação)"},
        {"citação 31/02/2002", field(&R::DCitacao, "31/02/2002", fazendaFile), nullptr,
         "Data inválida: 31/02/2002 (data da citação)"},
        {"citação with markup", field(&R::DCitacao, "20/09/2001<img src=http://example.com/x.png>", fazendaFile),
         nullptr, "Data inválida: 20/09/2001<img src=http://example.com/x.png> (data da citação)"},
        {"data-base 00/00/0000", field(&R::DDataBase, "00/00/0000", fazendaFile), nullptr,
         "Data inválida: 00/00/0000 (data-base da conta)"},
        {"presentation 2026-03-10", field(&R::DApresentacao, "2026-03-10", fazendaFile), nullptr,
         "Data inválida: 2026-03-10 (data da apresentação (expedição))"},
        {"filing 00/00/0000", field(&R::DAjuizamento, "00/00/0000", labourFile), nullptr,
         "Data inválida: 00/00/0000 (data do ajuizamento da ação)"},
        {"filing 2019-03-20", field(&R::DAjuizamento, "2019-03-20", labourFile), nullptr,
         "Data inválida: 2019-03-20 (data do ajuizamento da ação)"},
        {"art. 523 deadline 99/99/9999", field(&R::Dprazo523, "99/99/9999", workedExample), nullptr,
         "Data inválida: 99/99/9999 (último dia do prazo do art. 523)"},
        {"payment date 31/02/2025", badPaymentDate, nullptr, "Data inválida: 31/02/2025 (pagamento da linha 2)"},
    };
    CliRun run;
    for (const Case& c : cases) {
        const CliResult result = run.calcular(c.request, c.edit);
        EXPECT_EQ(result.status, 1) << c.what << ": " << result.err;
        EXPECT_NE(result.err.find(c.message + "\n"), std::string::npos) << c.what << ": " << result.err;
        EXPECT_EQ(result.err.find("valid"), std::string::npos) << c.what << ": " << result.err;
        EXPECT_FALSE(std::filesystem::exists(run.report())) << c.what;
        EXPECT_FALSE(std::filesystem::exists(run.statement())) << c.what;
    }
}

TEST(CalcularRegimeAndPaymentInputs, ShortDateFormsAndLeftoverRowsReadAsBefore) {
    struct Case {
        const char* what;
        CurrentMethodRequest request;
        std::function<std::string(std::string)> edit;
        const char* total;
    };
    CurrentMethodRequest shortForms = workedExample();
    shortForms.SPagamentos.setCell(0, 1, "15/8/2023");
    shortForms.SPagamentos.setCell(0, 2, "20/3/25");
    shortForms.Dprazo523 = "5/3/2025";
    CurrentMethodRequest shortFazenda = fazendaFile();
    shortFazenda.DCitacao = "20/9/01";
    shortFazenda.DDataBase = "15/7/2025";
    shortFazenda.DApresentacao = "10/3/2026";
    CurrentMethodRequest shortFiling = labourFile();
    shortFiling.DAjuizamento = "20/3/19";
    const Case cases[] = {
        {"payments and deadline in short forms", shortForms, nullptr, "TOTAL (15/12/2025) =\t23224,21"},
        // A count smaller than the rows present: the rows past it are
        // leftovers, read as before (the first payment only).
        {"rows past the count", workedExample(),
         [](std::string t) { return withValue(t, "SPagamentos", "2"); }, "TOTAL (15/12/2025) =\t"},
        {"Fazenda dates in short forms", shortFazenda, nullptr, "\t55821,22"},
        {"filing in a short form", shortFiling, nullptr, "\t2912,10"},
    };
    CliRun run;
    for (const Case& c : cases) {
        const CliResult result = run.calcular(c.request, c.edit);
        ASSERT_EQ(result.status, 0) << c.what << ": " << result.err;
        const std::string statement = withoutBold(readWholeFile(run.statement()));
        EXPECT_NE(statement.find(c.total), std::string::npos) << c.what << "\n" << statement;
    }
}

TEST(CalcularRegimeAndPaymentInputs, MarkupInAPaymentDescriptionReachesTheReportEscaped) {
    CurrentMethodRequest request = workedExample();
    request.SPagamentos.setCell(2, 1, "<style>table{display:none}</style><img src=http://example.com/x.png>");
    CliRun run;
    const CliResult result = run.calcular(request, nullptr);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string html = windows1252ToUtf8(readWholeFile(run.report()));
    EXPECT_EQ(html.find("<style"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_NE(html.find("&lt;style&gt;table{display:none}&lt;/style&gt;&lt;img src=http://example.com/x.png&gt;"),
              std::string::npos);
}

}  // namespace
}  // namespace revalor::testing
