// `revalor calcular` on calculation files of the three Fazenda Pública
// regimes, with and without a payment requisition: the corrected value and
// the interest of the independent computation in the exported statement,
// and the refusals of what this version does not compute.
#include <gtest/gtest.h>

#include <string>

#include "cli_test_support.h"
#include "core/regime/fazenda_regime.h"
#include "support/law_of_2024_figures.h"

namespace revalor::testing {
namespace {

struct FazendaFile {
    FazendaChain chain;
    const char* amount;
    const char* due;
    const char* citation;
    const char* target;
    const char* requisition = "Nenhuma";
    const char* entity = "Federal";
    const char* database = "  /  /    ";
    const char* presented = "  /  /    ";
};

CurrentMethodRequest fazendaFile(const FazendaFile& f) {
    CurrentMethodRequest q;
    q.CRegime = fazendaRegime(f.chain).caption;
    q.Cindices = fazendaRegime(f.chain).shownTable;
    q.DCitacao = f.citation;
    q.CRequisitorio = f.requisition;
    q.CEnte = f.entity;
    q.DDataBase = f.database;
    q.DApresentacao = f.presented;
    q.Datafinal = f.target;
    setInstallment(q, 1, f.due, f.amount, "Parcela");
    return q;
}

CliResult calcular(TempFolder& folder, const std::filesystem::path& data, const FazendaFile& f) {
    const auto file = folder / "fazenda.atu";
    writeCalculationFile(file, "Vers 3.01", fazendaFile(f), PreviousMethodRequest{});
    return runCli({"calcular", file.string(), "--dados", data.string(), "--saida", (folder / "relatorio.html").string(),
                   "--demonstrativo", "-"},
                  folder.path());
}

TEST(CalcularFazendaRegime, EachRegimeComesOutToTheCentWithAndWithoutARequisition) {
    // Corrected value and interest from tests/reference/fazenda_reference.py
    // over the official series, e.g. `fazenda_reference.py SERIES servidor
    // 5000.00 10/05/2001 20/09/2001 15/06/2026 precatorio federal 15/07/2025
    // 10/03/2026`.
    struct Case {
        FazendaFile file;
        const char* corrected;
        const char* interest;
    };
    const Case cases[] = {
        // 01/2003-06/2009: the Selic is the interest and corrects nothing.
        {{FazendaChain::General, "10.000,00", "15/03/2005", "10/06/2008", "20/05/2024"}, "23565,46", "29608,84"},
        // One month of interest before 12/2021; grace of a state precatório
        // presented on the 2022 cut-off (02/04), IPCA-E to 12/2023.
        {{FazendaChain::General, "20.000,00", "20/11/2021", "05/11/2021", "20/06/2023", "Precatório",
          "Estadual, distrital ou municipal", "12/12/2021", "01/04/2022"},
         "21548,70", "785,51"},
        // 1% a month to 07/2001, then 0,5%, then the savings rate.
        {{FazendaChain::Servants, "5.000,00", "10/05/2001", "20/09/2001", "15/06/2026"}, "17637,62", "39514,44"},
        // The Selic to 08/2025, EC 136 from 09/2025 to 02/2026, the grace
        // from 03/2026 (presented after the 2026 cut-off of 01/02).
        {{FazendaChain::Servants, "5.000,00", "10/05/2001", "20/09/2001", "15/06/2026", "Precatório", "Federal",
          "15/07/2025", "10/03/2026"},
         "18399,21", "37422,01"},
        // INPC to 04/1996, IGP-DI to 08/2006, 1% a month to 06/2009.
        {{FazendaChain::SocialSecurity, "1.000,00", "10/08/1995", "05/02/1997", "10/10/2010"}, "3595,45", "5626,88"},
        // Due after 11/2021: the Selic on the principal; a state RPV whose
        // grace month 08/2025 has a negative IPCA, applied.
        {{FazendaChain::SocialSecurity, "3.000,00", "15/01/2022", "20/04/2022", "25/09/2025", "RPV",
          "Estadual, distrital ou municipal", "10/06/2025", "20/08/2025"},
         "2996,70", "1257,42"},
    };
    TempFolder folder;
    const auto data = folder / "dados";
    copyShippedData(REVALOR_SOURCE_DATA_DIR, data);
    for (const Case& c : cases) {
        const CliResult run = calcular(folder, data, c.file);
        ASSERT_EQ(run.status, 0) << c.file.target << run.err;
        EXPECT_NE(run.out.find(std::string("\t") + c.corrected), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(std::string("\t") + c.interest), std::string::npos) << run.out;
        const bool requisition = std::string(c.file.requisition) != "Nenhuma";
        EXPECT_EQ(run.out.find("sem juros (art. 100, §5º, da Constituição; Súmula Vinculante 17)") != std::string::npos,
                  requisition)
            << run.out;
    }
}

TEST(CalcularFazendaRegime, RefusesWhatThisVersionDoesNotCompute) {
    const FazendaFile good{FazendaChain::General, "1.000,00", "10/03/2015", "10/06/2016", "10/05/2024"};
    struct Case {
        const char* what;
        FazendaFile file;
        const char* message;
    };
    FazendaFile noCitation = good;
    noCitation.citation = "  /  /    ";
    FazendaFile beforeSeries = good;
    beforeSeries.due = "10/12/2000";
    FazendaFile noDatabase = good;
    noDatabase.requisition = "RPV";
    noDatabase.presented = "10/03/2024";
    FazendaFile oldDatabase = noDatabase;
    oldDatabase.database = "10/11/2021";
    FazendaFile late = noDatabase;
    late.database = "10/01/2024";
    late.target = "10/06/2024";
    const Case cases[] = {
        {"no citação", noCitation, "Preencha a data da citação"},
        {"due before the UFIR ended", beforeSeries, "antes disso a correção usa a UFIR"},
        {"requisition without its data-base", noDatabase, "Preencha a data-base da conta"},
        {"data-base before 12/2021", oldDatabase, "requisições com data-base a partir de 12/2021"},
        {"target after the RPV's two months", late, "esta versão não calcula o pagamento em atraso"},
    };
    TempFolder folder;
    const auto data = folder / "dados";
    copyShippedData(REVALOR_SOURCE_DATA_DIR, data);
    for (const Case& c : cases) {
        const CliResult run = calcular(folder, data, c.file);
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    }
}

}  // namespace
}  // namespace revalor::testing
