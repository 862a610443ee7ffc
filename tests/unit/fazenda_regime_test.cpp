// The Fazenda Pública regimes: the requisition calendar, the cases this
// version refuses, and installments computed on the shipped tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/regime/fazenda_regime.h"
#include "core/regime/regime_engine.h"
#include "core/text/user_error.h"
#include "support/tables.h"

namespace revalor::testing {
namespace {

MonthNumber month(int year, int m) { return monthNumber(year, m); }

TEST(RequisitionCalendar, GraceEndsAfterTheBudgetCutOff) {
    struct Case {
        RequisitionKind kind;
        const char* presented;
        int lastMonth;
    };
    const Case cases[] = {
        // 1 July up to 2021, the cut-off day itself still in time.
        {RequisitionKind::Precatorio, "01/07/2021", month(2022, 12)},
        {RequisitionKind::Precatorio, "02/07/2021", month(2023, 12)},
        // 2 April from 2022.
        {RequisitionKind::Precatorio, "02/04/2022", month(2023, 12)},
        {RequisitionKind::Precatorio, "03/04/2022", month(2024, 12)},
        {RequisitionKind::Precatorio, "01/07/2025", month(2027, 12)},
        // 1 February from 2026.
        {RequisitionKind::Precatorio, "01/02/2026", month(2027, 12)},
        {RequisitionKind::Precatorio, "02/02/2026", month(2028, 12)},
        // RPV: the presentation month and the next, across a year's end.
        {RequisitionKind::Rpv, "31/12/2025", month(2026, 1)},
        {RequisitionKind::Rpv, "01/06/2022", month(2022, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presented);
        EXPECT_EQ(graceLastMonth(c.kind, StrToDate(c.presented)), c.lastMonth);
    }
    EXPECT_EQ(ec136FirstMonth(DebtorEntity::Federal), month(2025, 9));
    EXPECT_EQ(ec136FirstMonth(DebtorEntity::Subnational), month(2025, 8));
}

TEST(RequisitionCalendar, CaptionsReadBack) {
    for (RequisitionKind kind : {RequisitionKind::None, RequisitionKind::Precatorio, RequisitionKind::Rpv})
        EXPECT_EQ(requisitionKindOf(requisitionCaption(kind)), kind);
    for (DebtorEntity entity : {DebtorEntity::Federal, DebtorEntity::Subnational})
        EXPECT_EQ(debtorEntityOf(debtorEntityCaption(entity)), entity);
    EXPECT_STREQ(debtorEntityCaption(DebtorEntity::Subnational), "Estadual, distrital ou municipal");
}

RegimeCase installment(const char* due, const char* citation, const char* target, const char* amount = "1000") {
    RegimeCase c(StrToDate(due), StrToDate(target), std::stold(amount));
    c.citation = StrToDate(citation);
    return c;
}

Requisition requisition(RequisitionKind kind, DebtorEntity entity, const char* database, const char* presented) {
    return {kind, entity, StrToDate(database), StrToDate(presented)};
}

TEST(FazendaRegime, RefusesWhatThisVersionDoesNotCompute) {
    struct Case {
        FazendaChain chain;
        RegimeCase installment;
        std::optional<Requisition> requisition;
        const char* message;
    };
    const Case cases[] = {
        {FazendaChain::General, installment("31/12/2000", "10/01/2001", "10/01/2010"), std::nullopt,
         "a partir de 01/2001; antes disso a correção usa a UFIR"},
        {FazendaChain::Servants, installment("15/06/1999", "10/01/2001", "10/01/2010"), std::nullopt,
         "a partir de 01/2001; antes disso a correção usa a UFIR"},
        {FazendaChain::SocialSecurity, installment("30/06/1995", "10/01/1996", "10/01/2010"), std::nullopt,
         "a partir de 07/1995; antes disso a correção usa o IPC-r"},
        {FazendaChain::General, installment("10/01/2015", "10/01/2016", "10/01/2023"),
         requisition(RequisitionKind::Precatorio, DebtorEntity::Federal, "30/11/2021", "10/03/2022"),
         "data-base a partir de 12/2021"},
        {FazendaChain::General, installment("10/01/2015", "10/01/2016", "10/01/2023"),
         requisition(RequisitionKind::Precatorio, DebtorEntity::Federal, "10/03/2022", "09/03/2022"),
         "é anterior à data-base da conta"},
        // Presented by 2 April 2022: paid by 12/2023; a target in 01/2024 is late.
        {FazendaChain::SocialSecurity, installment("10/01/2015", "10/01/2016", "02/01/2024"),
         requisition(RequisitionKind::Precatorio, DebtorEntity::Federal, "31/12/2021", "10/03/2022"),
         "passa do prazo de pagamento do precatório (até 12/2023)"},
        {FazendaChain::General, installment("10/01/2015", "10/01/2016", "01/03/2026"),
         requisition(RequisitionKind::Rpv, DebtorEntity::Subnational, "10/12/2025", "31/12/2025"),
         "passa do prazo de pagamento da RPV (até 01/2026)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RegimeCase in = c.installment;
        in.requisition = c.requisition;
        try {
            checkFazendaCase(c.chain, in);
            ADD_FAILURE() << "not refused";
        } catch (const UserError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The engine refuses the same case before computing anything.
        RegimeTables tables(REVALOR_SOURCE_DATA_DIR);
        EXPECT_THROW(computeRegime(fazendaRegime(c.chain), in, tables), UserError);
    }
}

TEST(FazendaRegime, CitationIsRequired) {
    RegimeCase c = installment("10/01/2015", "10/01/2016", "10/01/2023");
    c.citation.reset();
    RegimeTables tables(REVALOR_SOURCE_DATA_DIR);
    EXPECT_THROW(computeRegime(fazendaRegime(FazendaChain::General), c, tables), UserError);
}

// Expected figures from tests/reference/fazenda_reference.py, which reads the
// official series CSVs with exact decimals (command in each comment:
// fazenda_reference.py SERIES CHAIN AMOUNT DUE CITACAO TARGET [KIND ENTE
// DATABASE PRESENTED]).
TEST(FazendaRegime, InstallmentsComeOutToTheCent) {
    struct Case {
        const char* name;
        FazendaChain chain;
        RegimeCase installment;
        std::optional<Requisition> requisition;
        long double corrected;
        long double interest;
    };
    const Case cases[] = {
        // geral 1000.00 15/03/2005 10/06/2007 20/01/2024: IPCA-E to 05/2007,
        // the Selic alone 06/2007-06/2009, savings interest to 11/2021 (Σ
        // 86,5030 %), then Σ Selic 12/2021-12/2023 = 24,81 % on V0.
        {"geral across 2003, 2009 and 12/2021", FazendaChain::General,
         installment("15/03/2005", "10/06/2007", "20/01/2024"), std::nullopt, 2239.00L, 2972.81L},
        // geral 2500.00 10/01/2002 10/10/2002 05/08/2009: 0,5 % to 12/2002,
        // the Selic from 01/2003, 0,5 % in 07/2009; no EC 113 months.
        {"geral before 12/2021", FazendaChain::General, installment("10/01/2002", "10/10/2002", "05/08/2009", "2500"),
         std::nullopt, 2805.83L, 2758.41L},
        // prev 1000.00 20/03/1996 20/03/1998 31/12/2021: INPC, IGP-DI from
        // 05/1996, INPC from 09/2006; 1 % to 06/2009 then savings interest.
        {"prev chain to 11/2021", FazendaChain::SocialSecurity, installment("20/03/1996", "20/03/1998", "31/12/2021"),
         std::nullopt, 6432.27L, 12810.05L},
        // geral 800.00 15/03/2023 15/05/2023 10/05/2026: due after 12/2021,
        // Selic from the due month even before the citação.
        {"geral due after 12/2021", FazendaChain::General, installment("15/03/2023", "15/05/2023", "10/05/2026", "800"),
         std::nullopt, 800.00L, 308.64L},
        // prev 1000.00 15/03/2020 10/06/2020 20/01/2026 precatorio federal
        // 10/05/2025 20/06/2025: Selic to 05/2025, grace IPCA-E 06-08/2025
        // and IPCA 09-12/2025.
        {"prev precatório, grace across the federal switch", FazendaChain::SocialSecurity,
         installment("15/03/2020", "10/06/2020", "20/01/2026"),
         requisition(RequisitionKind::Precatorio, DebtorEntity::Federal, "10/05/2025", "20/06/2025"), 1166.73L,
         525.70L},
        // geral 12345.67 05/05/2019 05/05/2021 10/03/2026 precatorio estadual
        // 15/06/2025 15/09/2025: Selic to 07/2025, EC 136 in 08/2025 (IPCA
        // -0,11 %), grace by the IPCA 09/2025-02/2026.
        {"geral precatório, EC 136 from 08/2025 for a State", FazendaChain::General,
         installment("05/05/2019", "05/05/2021", "10/03/2026", "12345.67"),
         requisition(RequisitionKind::Precatorio, DebtorEntity::Subnational, "15/06/2025", "15/09/2025"), 14665.27L,
         6699.08L},
        // servidor 5000.00 10/03/2001 10/09/2001 15/06/2026: 1 % to 07/2001,
        // 0,5 % from 08/2001, savings interest from 07/2009, Selic from 12/2021.
        {"servidor across 07/2001, 07/2009 and 12/2021", FazendaChain::Servants,
         installment("10/03/2001", "10/09/2001", "15/06/2026", "5000"), std::nullopt, 17789.63L, 39854.97L},
        // servidor 4321.09 20/11/2008 15/02/2012 25/03/2026 precatorio federal
        // 20/12/2025 28/02/2026: EC 136 in 12/2025 and 01/2026, grace 02/2026.
        {"servidor precatório after the federal switch", FazendaChain::Servants,
         installment("20/11/2008", "15/02/2012", "25/03/2026", "4321.09"),
         requisition(RequisitionKind::Precatorio, DebtorEntity::Federal, "20/12/2025", "28/02/2026"), 9251.15L,
         10919.41L},
        // prev 3000.00 10/02/2023 10/02/2024 20/01/2026 rpv federal
        // 20/10/2025 05/12/2025: EC 136 in 10 and 11/2025, grace 12/2025.
        {"prev RPV, EC 136 months then grace", FazendaChain::SocialSecurity,
         installment("10/02/2023", "10/02/2024", "20/01/2026", "3000"),
         requisition(RequisitionKind::Rpv, DebtorEntity::Federal, "20/10/2025", "05/12/2025"), 3018.03L, 960.44L},
    };
    RegimeTables tables(REVALOR_SOURCE_DATA_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegimeCase in = c.installment;
        in.requisition = c.requisition;
        const RegimeResult r = computeRegime(fazendaRegime(c.chain), in, tables);
        EXPECT_DOUBLE_EQ(static_cast<double>(r.corrected), static_cast<double>(c.corrected));
        EXPECT_DOUBLE_EQ(static_cast<double>(r.interest), static_cast<double>(c.interest));
        EXPECT_TRUE(r.warnings.empty());
    }
}

// The Selic cap of EC 136 on small tables: Selic 1 % a month 01/2022-08/2025,
// then IPCA / Selic of 0,50 / 0,90, 1,20 / 1,00 (IPCA + 2/12 % passes the
// Selic: the Selic on the principal instead) and 0,40 / 0,90; grace 12/2025
// IPCA -0,20 %, applied. By hand: interest 1000 × 44 % = 440; 09/2025
// principal 1005, interest 440 × 1,005 + 1005 × 2/12 % = 443,875; 10/2025
// interest + 1005 × 1 % = 453,925; 11/2025 principal 1009,02, interest
// 453,925 × 1,004 + 1009,02 × 2/12 % = 457,4224; grace × 0,998:
// 1007,00196 and 456,5075552.
TEST(FazendaRegime, SelicCapReplacesTheMonthItPasses) {
    std::vector<Row> selic, ipca;
    for (int m = month(2022, 1); m <= month(2025, 8); ++m) selic.push_back({monthText(m), "1,00"});
    selic.push_back({"09/2025", "0,90"});
    selic.push_back({"10/2025", "1,00"});
    selic.push_back({"11/2025", "0,90"});
    selic.push_back({"12/2025", "0,90"});
    ipca = {{"09/2025", "0,50"}, {"10/2025", "1,20"}, {"11/2025", "0,40"}, {"12/2025", "-0,20"}};
    RegimeTables tables;
    tables.add("Selic capitalizada", makeTable("percentual", selic));
    tables.add("IPCA", makeTable("percentual", ipca));
    RegimeCase c = installment("15/01/2022", "15/01/2022", "15/01/2026");
    c.requisition = requisition(RequisitionKind::Precatorio, DebtorEntity::Federal, "10/09/2025", "10/12/2025");
    const RegimeResult r = computeRegime(fazendaRegime(FazendaChain::General), c, tables);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.corrected), 1007.00);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.interest), 456.51);
    std::vector<int> capMonths;
    for (const SegmentOutcome& o : r.outcomes)
        for (const MonthShare& m : o.capMonths) capMonths.push_back(m.month);
    EXPECT_EQ(capMonths, std::vector<int>{month(2025, 10)});
}

// The published Selic example (R$ 1.000,00 from 01/2010 to 05/2021, Silveiro
// via miriangasparin.com.br): compounded 2.650,65; the simple sum EC 113
// requires, read on the same shipped table, 1.978,80.
TEST(FazendaRegime, SelicSimpleSumAgainstCompounding) {
    struct Case {
        RegimeCorrection kind;
        long double corrected;
    };
    RegimeTables tables(REVALOR_SOURCE_DATA_DIR);
    for (const Case& c : {Case{RegimeCorrection::SimpleSum, 1978.80L}, Case{RegimeCorrection::Compound, 2650.65L}}) {
        RegimeSegment selic;
        selic.caption = "Selic";
        selic.correction = {c.kind, "Selic capitalizada", "Selic", CorrectionBase::Principal, 0, {}};
        selic.correctionMonths = wholeMonths(month(2010, 1), month(2021, 5));
        RegimeDescription regime;
        regime.segments = [&](const RegimeCase&) { return std::vector{selic}; };
        RegimeCase in = installment("01/01/2010", "01/01/2010", "01/06/2021");
        EXPECT_DOUBLE_EQ(static_cast<double>(computeRegime(regime, in, tables).corrected),
                         static_cast<double>(c.corrected));
    }
}

}  // namespace
}  // namespace revalor::testing
