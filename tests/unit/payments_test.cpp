#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/correction/factors.h"
#include "core/current/calculation.h"
#include "core/current/payments.h"
#include "core/current/wizard.h"
#include "core/export/statement_export.h"
#include "core/files/ini_file.h"
#include "core/files/progress.h"
#include "core/files/request_sections.h"
#include "core/regime/labour_regime.h"
#include "core/regime/regime_catalogue.h"
#include "core/statement/closing_lines.h"
#include "core/statement/statement_cells.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "support/recording_dialogs.h"

namespace revalor {
namespace {

// A current-method calculation over the shipped tables.
struct PaymentsFixture {
    SharedState shared;
    LookupDivisor divisor;
    CurrentMethodRequest request;
    CurrentMethodCalculation calc{request, shared, divisor};
    int installments = 0;
    int payments = 0;

    PaymentsFixture() { shared.dataFolder = REVALOR_SOURCE_DATA_DIR; }

    void table(const std::string& name, const std::string& target) {
        request.Cindices = name;
        request.Datafinal = target;
    }
    void add(const std::string& due, const std::string& value, const std::string& description = "Parcela") {
        const int row = ++installments;
        if (request.SValores.rowCount() < row + 1) request.SValores.setRowCount(row + 1);
        const std::vector<std::string> cells{due, value, description, "Sim", "", "Sim"};
        for (int c = 0; c < 6; ++c) request.SValores.setCell(c, row, cells[static_cast<std::size_t>(c)]);
    }
    void pay(const std::string& date, const std::string& value, const std::string& description = "") {
        const int row = ++payments;
        if (request.SPagamentos.rowCount() < row + 1) request.SPagamentos.setRowCount(row + 1);
        request.SPagamentos.setCell(0, row, date);
        request.SPagamentos.setCell(1, row, value);
        request.SPagamentos.setCell(2, row, description);
    }
    // Moratory interest as the wizard leaves it when its page is left.
    void moratory(const std::string& mode, const std::string& from, const std::string& to) {
        request.CAplicajur = true;
        request.Cjurmor = mode;
        request.CJurosVencimento = false;
        request.Dateini1 = from;
        request.Datefinal1 = to;
        request.STJuros.setCell(0, 1, from);
        request.STJuros.setCell(1, 1, to);
        request.STJuros.setCell(3, 1, "Sim");
        request.STJuros.setCell(4, 1, "Não");
    }
    void fees(const std::string& percent) {
        request.Chonrarios = true;
        request.Rhonoporcentagen = true;
        request.Ehonorarios = percent;
    }
    void art523(const std::string& deadline) {
        request.Cmulta523 = true;
        request.Dprazo523 = deadline;
    }
    const TextGrid& run() {
        Nnegativo(shared.dataFolder, request.Cindices, false, shared.indice);
        page3x(calc);
        return request.Smes;
    }
};

// The amount column of the first row whose text starts with `text`, empty
// when there is none.
std::string amountAfter(const TextGrid& smes, const std::string& text) {
    for (int r = 0; r < smes.rowCount(); ++r)
        if (smes.cell(0, r).rfind(text, 0) == 0) return smes.cell(6, r);
    return {};
}

// The first row's text that starts with `text`, empty when there is none.
std::string rowStarting(const TextGrid& smes, const std::string& text) {
    for (int r = 0; r < smes.rowCount(); ++r)
        if (smes.cell(0, r).rfind(text, 0) == 0) return smes.cell(0, r);
    return {};
}

// The worked example of the payments rules: two rents of 10.000,00 (INPC,
// 1% a month pro rata from 01/03/2022), payments of 5.000,00 and
// 12.000,00, deadline of art. 523 on 05/03/2025, fees of 10%, target
// 15/12/2025. Every figure below is the rules page's printed one.
void workedExample(PaymentsFixture& f) {
    f.table("INPC", "15/12/2025");
    f.add("10/01/2022", "10.000,00", "Aluguel");
    f.add("10/02/2022", "10.000,00", "Aluguel");
    f.moratory("Juros moratórios simples de 1% ao mês prorata", "01/03/2022", "15/12/2025");
    f.pay("15/08/2023", "5.000,00", "Depósito levantado");
    f.pay("20/03/2025", "12.000,00");
    f.fees("10,00");
    f.art523("05/03/2025");
}

TEST(Payments, WorkedExampleComesOutToTheCent) {
    PaymentsFixture f;
    workedExample(f);
    const TextGrid& smes = f.run();
    EXPECT_EQ(rowStarting(smes, "Pagamento em 15/08/2023"),
              "Pagamento em 15/08/2023: 5.000,00 — imputado aos juros 3.784,68, ao principal 1.215,32 "
              "(Depósito levantado)");
    EXPECT_EQ(rowStarting(smes, "Pagamento em 20/03/2025"),
              "Pagamento em 20/03/2025: 12.000,00 — imputado aos juros 4.212,85, ao principal 7.787,15");
    EXPECT_EQ(amountAfter(smes, "Saldo devedor em 15/08/2023"), "25.448,59");
    EXPECT_EQ(rowStarting(smes, "Saldo após o pagamento"), "Saldo após o pagamento: principal 20.448,59; juros não pagos 0,00");
    EXPECT_EQ(amountAfter(smes, "Juros de 01/03/2022 a 15/08/2023 (17,47%)"), "1.898,66");
    EXPECT_NE(rowStarting(smes, "<b>Art. 523 do CPC:</b> prazo em 05/03/2025; saldo no prazo 26.085,86;")
                  .find("base 28.694,45"),
              std::string::npos);
    EXPECT_EQ(amountAfter(smes, "<b>Saldo do principal em 20/03/2025</b>: 14.189,14"), "14.496,77");
    EXPECT_EQ(amountAfter(smes, "Juros de 20/03/2025 a 15/12/2025 (8,87%)"), "1.285,86");
    EXPECT_EQ(amountAfter(smes, "<b>Subtotal: </b>"), "<b>15.782,63</b>");
    EXPECT_EQ(amountAfter(smes, "<b>Honorários de: </b>10,00%"), "<b>1.578,26</b>");
    EXPECT_EQ(amountAfter(smes, "<b>Multa do art. 523, §1º, do CPC (10%)"), "<b>2.931,66</b>");
    EXPECT_EQ(amountAfter(smes, "<b>Honorários do art. 523, §1º, do CPC (10%)"), "<b>2.931,66</b>");
    EXPECT_EQ(amountAfter(smes, "<b>TOTAL (15/12/2025) = </b>"), "<b>R$23.224,21</b>");
    // The statement ends with the total and states the method once.
    EXPECT_EQ(smes.cell(0, smes.rowCount() - 1), "<b>TOTAL (15/12/2025) = </b>");
    EXPECT_EQ(rowStarting(smes, "Pagamentos imputados primeiro nos juros e depois no principal (Código Civil, "
                                "art. 354); juros não pagos apenas corrigidos."),
              smes.cell(0, 0));
}

// The published examples of art. 523 (and two of its own): every date in
// one month, so no correction and no interest enter; the fine and the fees
// are 10% each of what is left at the deadline.
TEST(Payments, PublishedArt523Examples) {
    struct Case {
        const char* name;
        const char* debt;
        std::vector<std::pair<const char*, const char*>> payments;  // date, amount
        const char* base;                                            // empty: no fine
        const char* fine;
        const char* total;
    };
    const std::vector<Case> cases = {
        // STJ REsp 1.757.033/DF: 10.000,00 gives 1.000,00 + 1.000,00.
        {"P1", "10.000,00", {}, "10.000,00", "1.000,00", "12.000,00"},
        // Migalhas, CPC na prática 290652: 100.000,00 gives 120.000,00.
        {"P2", "100.000,00", {}, "100.000,00", "10.000,00", "120.000,00"},
        // ckmlaw.com.br: 1.000.000,00 gives 1.200.000,00, not 1.210.000,00.
        {"P3", "1.000.000,00", {}, "1.000.000,00", "100.000,00", "1.200.000,00"},
        // TJAL AI 0809248-52.2025: deposits of 87.685,84 leave 25.646,49.
        {"P4", "113.332,33", {{"05/03/2025", "87.685,84"}}, "25.646,49", "2.564,65", "30.775,79"},
        // TJPE / SOS Cálculos: 9.000,00 paid within the days leaves 1.000,00.
        {"P5", "10.000,00", {{"10/03/2025", "9.000,00"}}, "1.000,00", "100,00", "1.200,00"},
        // A payment on the deadline day is on time; one after it does not
        // reduce the base and pays the fine after the principal.
        {"on the day", "10.000,00", {{"15/03/2025", "10.000,00"}}, "", "", "0,00"},
        {"after it", "10.000,00", {{"20/03/2025", "10.000,00"}}, "10.000,00", "1.000,00", "2.000,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentsFixture f;
        f.table("INPC", "31/03/2025");
        f.add("01/03/2025", c.debt, "Débito");
        for (const auto& [date, amount] : c.payments) f.pay(date, amount);
        f.art523("15/03/2025");
        const TextGrid& smes = f.run();
        const std::string art523 = rowStarting(smes, "<b>Art. 523 do CPC:</b>");
        if (std::string(c.base).empty()) {
            EXPECT_NE(art523.find("sem multa nem honorários"), std::string::npos) << art523;
            EXPECT_EQ(amountAfter(smes, "<b>Multa do art. 523"), "");
        } else {
            EXPECT_NE(art523.find(std::string("base ") + c.base + "; multa " + c.fine + " e honorários " + c.fine),
                      std::string::npos)
                << art523;
            EXPECT_EQ(amountAfter(smes, "<b>Multa do art. 523, §1º, do CPC (10%)"), bold(c.fine));
            EXPECT_EQ(amountAfter(smes, "<b>Honorários do art. 523, §1º, do CPC (10%)"), bold(c.fine));
        }
        EXPECT_EQ(amountAfter(smes, "<b>TOTAL (31/03/2025) = </b>"), bold(std::string("R$") + c.total));
    }
}

// A payment after the deadline that pays part of the fine leaves the rest
// dated at the payment; the fees of art. 523 come after the fine.
TEST(Payments, LaterPaymentReachesTheFineBeforeItsFees) {
    PaymentsFixture f;
    f.table("INPC", "31/03/2025");
    f.add("01/03/2025", "10.000,00", "Débito");
    f.art523("15/03/2025");
    f.pay("20/03/2025", "10.500,00");
    const TextGrid& smes = f.run();
    EXPECT_EQ(rowStarting(smes, "Pagamento em 20/03/2025"),
              "Pagamento em 20/03/2025: 10.500,00 — imputado aos juros 0,00, ao principal 10.000,00, à multa do art. "
              "523 500,00");
    EXPECT_EQ(rowStarting(smes, "Saldo após o pagamento"),
              "Saldo após o pagamento: principal 0,00; juros não pagos 0,00; multa do art. 523 500,00; honorários do "
              "art. 523 1.000,00");
    EXPECT_EQ(amountAfter(smes, "<b>Multa do art. 523, §1º"), "<b>500,00</b>");
    EXPECT_EQ(amountAfter(smes, "<b>Honorários do art. 523, §1º"), "<b>1.000,00</b>");
}

// An excess becomes the debtor's credit: it pays the installments falling
// due later at their due dates, and what is left at the target is shown.
TEST(Payments, ExcessBecomesTheDebtorsCredit) {
    struct Case {
        const char* paid;
        const char* total;
        const char* credit;  // the final credit, empty when none
    };
    const Case cases[] = {
        {"1.500,00", "R$500,00", ""},
        {"3.000,00", "R$-1.000,00", "1.000,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        PaymentsFixture f;
        f.table("INPC", "31/03/2025");
        f.add("01/03/2025", "1.000,00");
        f.add("20/03/2025", "1.000,00");
        f.pay("05/03/2025", c.paid);
        const TextGrid& smes = f.run();
        EXPECT_NE(rowStarting(smes, "Pagamento em 05/03/2025").find("excedente"), std::string::npos);
        EXPECT_EQ(amountAfter(smes, "<b>TOTAL (31/03/2025) = </b>"), bold(c.total));
        const std::string finalCredit = rowStarting(smes, "Saldo credor do devedor em 31/03/2025: ");
        if (std::string(c.credit).empty())
            EXPECT_EQ(finalCredit, "");
        else
            EXPECT_EQ(finalCredit, std::string("Saldo credor do devedor em 31/03/2025: ") + c.credit);
    }
}

// A deposit typed as a negative installment can leave the principal
// negative at a payment: the negative principal stays a line dated at the
// payment, corrected and with its interest, and the total keeps it. Figures
// from tests/reference/payments_reference.py (exact fractions) and checked
// by hand: at 15/08/2023, 1.000,00 x 1,086812 and -5.000,00 x 1,079579 with
// 17,47 % of interest give a principal of -4.311,08 and interest of -753,14;
// the payment of 1,00 finds nothing due and becomes a credit. At 15/12/2025
// (factor 1,098010): principal -4.733,61, its interest of 28 % -1.325,41,
// the unpaid interest -826,95 and the credit 1,10: -6.887,07. Dropping the
// principal gave -828,05.
TEST(Payments, NegativePrincipalStaysAfterAPayment) {
    PaymentsFixture f;
    f.table("INPC", "15/12/2025");
    f.add("10/01/2022", "1.000,00");
    f.add("10/02/2022", "-5.000,00");
    f.moratory("Juros moratórios simples de 1% ao mês prorata", "01/03/2022", "15/12/2025");
    f.pay("15/08/2023", "1,00");
    const TextGrid& smes = f.run();
    EXPECT_EQ(rowStarting(smes, "Pagamento em 15/08/2023"),
              "Pagamento em 15/08/2023: 1,00 — imputado aos juros 0,00, ao principal 0,00, excedente 1,00");
    EXPECT_EQ(rowStarting(smes, "Saldo após o pagamento"),
              "Saldo após o pagamento: principal -4.311,08; juros não pagos -753,14; saldo credor 1,00");
    EXPECT_NE(amountAfter(smes, "<b>Saldo do principal em 15/08/2023</b>: -4.311,08 corrigido até 15/12/2025"), "");
    EXPECT_EQ(amountAfter(smes, "<b>TOTAL (15/12/2025) = </b>"), "<b>R$-6.887,07</b>");
}

// Amounts beyond what the report writes stop the computation with the
// statement's one message, with payments or the art. 523 fine as without
// them, instead of wrapping around into a wrong total.
TEST(Payments, AmountsBeyondTheReportAreRefused) {
    struct Case {
        const char* name;
        int installments;
        std::function<void(PaymentsFixture&)> change;
    };
    const std::vector<Case> cases = {
        {"184 installments and a payment", 184, [](PaymentsFixture& f) { f.pay("15/03/2025", "1,00"); }},
        {"two installments and a payment", 2, [](PaymentsFixture& f) { f.pay("15/03/2025", "1,00"); }},
        {"184 installments and the art. 523 fine", 184, [](PaymentsFixture& f) { f.art523("15/03/2025"); }},
        {"184 installments, nothing else", 184, [](PaymentsFixture&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentsFixture f;
        f.table("INPC", "31/03/2025");
        for (int i = 0; i < c.installments; ++i) f.add("01/03/2025", "1.000.000.000.000.000,00");
        c.change(f);
        try {
            f.run();
            ADD_FAILURE() << "computed, total " << f.request.Smes.cell(6, f.request.Smes.rowCount() - 1);
        } catch (const UserError& error) {
            EXPECT_STREQ(error.what(), kUnwritableAmountMessage);
        }
    }
}

// Exported, a statement with payments has the other statements' columns:
// "Valor atualizado" holds only what makes up the total at the target, so
// its amounts but the subtotal and the total add up to the total; the
// payments are negative and dated, and the art. 523 base stays out of it.
TEST(Payments, ExportedStatementAddsUpToItsTotal) {
    struct Case {
        const char* name;
        std::function<void(PaymentsFixture&)> build;
        long long totalCents;
        std::vector<long long> payments;  // as exported, in cents
    };
    const std::vector<Case> cases = {
        {"worked example", workedExample, 2322421, {-500000, -1200000}},
        {"excess",
         [](PaymentsFixture& f) {
             f.table("INPC", "31/03/2025");
             f.add("01/03/2025", "1.000,00");
             f.add("20/03/2025", "1.000,00");
             f.pay("05/03/2025", "3.000,00", "Depósito");
         },
         -100000,
         {-300000}},
        {"art. 523 only",
         [](PaymentsFixture& f) {
             f.table("INPC", "31/03/2025");
             f.add("01/03/2025", "10.000,00");
             f.art523("15/03/2025");
         },
         1200000,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentsFixture f;
        c.build(f);
        f.run();
        const std::vector<Sheet> sheets = statementSheets(f.request);
        ASSERT_FALSE(sheets.empty());
        const std::vector<SheetRow>& rows = sheets[0].rows;
        EXPECT_EQ(plainText(rows[0][4]), "Valor na data");
        EXPECT_EQ(plainText(rows[0][6]), "Valor atualizado");
        auto cents = [](const SheetCell& cell) {
            EXPECT_EQ(cell.kind, SheetCellKind::Number) << cell.value;
            return std::llround(std::stold(cell.value) * 100);
        };
        long long sum = 0;
        std::vector<long long> payments;
        bool base = false;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const SheetRow& row = rows[r];
            const std::string label = plainText(row[5]);
            if (plainText(row[0]).rfind("Pagamento:", 0) == 0) payments.push_back(cents(row[2]));
            if (plainText(row[0]).rfind("Art. 523 do CPC:", 0) == 0) {
                base = true;
                EXPECT_EQ(row[6].kind, SheetCellKind::Empty);
                EXPECT_EQ(row[1].kind, SheetCellKind::Date);
            }
            if (label.rfind("TOTAL (", 0) == 0) {
                EXPECT_EQ(cents(row[6]), c.totalCents);
                EXPECT_EQ(sum, c.totalCents);
            } else if (row[6].kind != SheetCellKind::Empty && label != "Subtotal:") {
                sum += cents(row[6]);
            }
        }
        EXPECT_EQ(payments, c.payments);
        EXPECT_EQ(base, f.request.Cmulta523);
    }
}

// What this version does not compute with payments is refused with a
// message that says so, and nothing is computed.
TEST(Payments, RefusalsNameTheLimit) {
    struct Case {
        const char* name;
        std::function<void(PaymentsFixture&)> change;
        const char* message;  // the start of the message
        const char* field;    // the field to correct
        int row;              // its grid row, 0 for a field
    };
    const std::vector<Case> cases = {
        {"month by month", [](PaymentsFixture& f) { f.request.Cmesames = true; },
         "Esta versão ainda não calcula pagamentos e a multa do art. 523 na demonstração mês a mês", "Cmesames", 0},
        {"compensatory interest", [](PaymentsFixture& f) { f.request.CAplicajurcomp = true; },
         "Esta versão ainda não calcula pagamentos e a multa do art. 523 com juros compensatórios", "CAplicajurcomp",
         0},
        {"installment fine",
         [](PaymentsFixture& f) {
             f.request.Cmultas = true;
             f.request.Emulta = "2,00";
             f.request.SValores.setCell(4, 2, "Sim");
         },
         "Esta versão ainda não calcula pagamentos e a multa do art. 523 com a multa por parcela", "SValores", 2},
        {"acumulado table", [](PaymentsFixture& f) { f.request.Cindices = "Taxa legal"; },
         "Esta versão ainda não calcula pagamentos e a multa do art. 523 com uma tabela acumulada (Taxa legal)",
         "Cindices", 0},
        {"after the target", [](PaymentsFixture& f) { f.pay("16/12/2025", "100,00"); },
         "O pagamento de 16/12/2025 é posterior à data de atualização", "SPagamentos", 3},
        {"before the first installment", [](PaymentsFixture& f) { f.pay("09/01/2022", "100,00"); },
         "O pagamento de 09/01/2022 é anterior à primeira parcela (10/01/2022)", "SPagamentos", 3},
        {"zero", [](PaymentsFixture& f) { f.pay("10/05/2022", "0,00"); },
         "O pagamento de 10/05/2022 não tem valor positivo", "SPagamentos", 3},
        {"negative", [](PaymentsFixture& f) { f.pay("10/05/2022", "-5,00"); },
         "O pagamento de 10/05/2022 não tem valor positivo", "SPagamentos", 3},
        {"not an amount", [](PaymentsFixture& f) { f.pay("10/05/2022", "12a"); },
         "Pagamentos e depósitos levantados:\nValor inválido na linha 3: 12a", "SPagamentos", 3},
        {"no date", [](PaymentsFixture& f) { f.pay(kBlankDate, "100,00"); },
         "Preencha a data do pagamento da linha 3.", "SPagamentos", 3},
        {"no deadline", [](PaymentsFixture& f) { f.request.Dprazo523 = kBlankDate; },
         "Preencha o último dia do prazo do art. 523", "Dprazo523", 0},
        {"both fines", [](PaymentsFixture& f) { f.request.Cmulta475 = true; },
         "Escolha a multa do art. 475-J (CPC/1973) ou a do art. 523 (CPC/2015)", "Cmulta523", 0},
        {"payments under the labour regime",
         [](PaymentsFixture& f) {
             f.request.Cmulta523 = false;
             f.request.CRegime = labourRegime().caption;
             f.request.DAjuizamento = "01/06/2022";
         },
         "Nesta versão os pagamentos não são calculados no regime trabalhista.", "SPagamentos", 1},
        {"art. 523 against the Fazenda Pública",
         [](PaymentsFixture& f) {
             f.request.CRegime = regimeCaptions()[2];
             f.request.DCitacao = "01/06/2022";
         },
         "A multa e os honorários do art. 523 não se aplicam contra a Fazenda Pública (CPC, art. 534, §2º).",
         "Cmulta523", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentsFixture f;
        workedExample(f);
        c.change(f);
        f.request.Smes.setCell(0, 0, "antes");
        try {
            f.run();
            ADD_FAILURE() << "computed";
        } catch (const UserError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
            EXPECT_EQ(error.field(), c.field);
            EXPECT_EQ(error.row(), c.row);
        }
        EXPECT_EQ(f.request.Smes.cell(0, 0), "antes");
    }
}

// A refusal of the computation on the last page takes the wizard to the
// page of the field it names and gives the field to the screen; the last
// page's "Finalizar" stays disabled and what was typed stays.
TEST(Payments, RefusalTakesTheWizardToItsField) {
    struct Case {
        const char* name;
        std::function<void(PaymentsFixture&)> change;
        int page;
        const char* field;
        int row;
    };
    const std::vector<Case> cases = {
        {"no deadline", [](PaymentsFixture& f) { f.request.Dprazo523 = kBlankDate; }, 4, "Dprazo523", 0},
        {"payment after the target", [](PaymentsFixture& f) { f.pay("16/12/2025", "100,00"); }, 3, "SPagamentos", 3},
        {"installment fine",
         [](PaymentsFixture& f) {
             f.request.Cmultas = true;
             f.request.Emulta = "2,00";
             f.request.SValores.setCell(4, 1, "Sim");
         },
         3, "SValores", 1},
        {"month by month", [](PaymentsFixture& f) { f.request.Cmesames = true; }, 0, "Cmesames", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentsFixture f;
        workedExample(f);
        c.change(f);
        testing::RecordingDialogs dialogs;
        CurrentMethodWizard wizard(f.request, f.shared, dialogs);
        wizard.FormShow();
        const CurrentMethodRequest typed = f.request;
        for (int press = 0; press < 7 && dialogs.messages.empty(); ++press) wizard.next();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(wizard.page(), c.page);
        EXPECT_FALSE(wizard.finishEnabled());
        ASSERT_TRUE(wizard.hasFieldToShow());
        const std::optional<FieldPlace> place = wizard.takeFieldToShow();
        EXPECT_EQ(place->field, c.field);
        EXPECT_EQ(place->row, c.row);
        EXPECT_FALSE(wizard.hasFieldToShow());
        EXPECT_EQ(f.request.SPagamentos, typed.SPagamentos);
        EXPECT_EQ(f.request.Dprazo523, typed.Dprazo523);
    }
}

// The payments grid and the art. 523 fields are stored only when used: a
// calculation without them stores none of their entries and reads them as
// a new wizard has them; one with them reopens and saves again identically.
TEST(Payments, CalculationFileKeepsThemOnlyWhenUsed) {
    const std::vector<std::string> keys = {"SPagamentos", "SPagamentos@c", "SPagamentos@1", "Cmulta523",
                                           "Dprazo523", "C523comhonorarios"};
    NullProgress progress;
    {
        PaymentsFixture f;
        f.table("INPC", "15/12/2025");
        f.add("10/01/2022", "10.000,00");
        IniFile file;
        gravar_edit(file, f.request, progress);
        for (const std::string& key : keys) EXPECT_EQ(file.find(kCurrentMethodSection, key), nullptr) << key;
        CurrentMethodRequest reopened;
        reopened.Cmulta523 = true;
        reopened.Dprazo523 = "01/01/2020";
        reopened.SPagamentos.setCell(0, 1, "01/01/2020");
        abrir_edit(file, reopened, progress);
        EXPECT_FALSE(reopened.Cmulta523);
        EXPECT_EQ(reopened.Dprazo523, kBlankDate);
        EXPECT_EQ(reopened.SPagamentos.cell(0, 1), "");
        EXPECT_EQ(reopened.SPagamentos.cell(2, 0), "Descrição");
    }
    PaymentsFixture f;
    workedExample(f);
    f.request.C523comhonorarios = false;
    IniFile file;
    gravar_edit(file, f.request, progress);
    for (const std::string& key : keys) EXPECT_NE(file.find(kCurrentMethodSection, key), nullptr) << key;
    CurrentMethodRequest reopened;
    abrir_edit(IniFile::parse(file.text()), reopened, progress);
    EXPECT_TRUE(reopened.Cmulta523);
    EXPECT_EQ(reopened.Dprazo523, "05/03/2025");
    EXPECT_FALSE(reopened.C523comhonorarios);
    for (int r = 0; r < f.request.SPagamentos.rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(trimBlanks(reopened.SPagamentos.cell(c, r)), f.request.SPagamentos.cell(c, r));
    // Saved as reopened, it reopens and saves to the same text.
    IniFile again;
    gravar_edit(again, reopened, progress);
    CurrentMethodRequest twice;
    abrir_edit(IniFile::parse(again.text()), twice, progress);
    IniFile third;
    gravar_edit(third, twice, progress);
    EXPECT_EQ(third.text(), again.text());
    // Cleared again, the entries already in the file are kept, emptied.
    reopened.Cmulta523 = false;
    reopened.SPagamentos = CurrentMethodRequest().SPagamentos;
    gravar_edit(again, reopened, progress);
    EXPECT_EQ(*again.find(kCurrentMethodSection, "Cmulta523"), "false");
    EXPECT_EQ(*again.find(kCurrentMethodSection, "SPagamentos"), "2");
}

// A payments grid whose count or one of whose promised rows is lost is
// refused as the other grids are, before anything is read; a count smaller
// than the rows present leaves the rows past it as leftovers.
TEST(Payments, ADamagedPaymentsGridIsRefusedAsTheOtherGridsAre) {
    PaymentsFixture f;
    workedExample(f);
    NullProgress progress;
    IniFile written;
    gravar_edit(written, f.request, progress);
    gravar_edit(written, PreviousMethodRequest{}, progress);
    struct Case {
        std::vector<std::string> removed;
        const char* count;  // nullptr: as written
        const char* error;  // nullptr: accepted
    };
    const std::vector<Case> cases = {
        {{"SPagamentos"}, nullptr, "Arquivo de cálculo incompleto: falta SPagamentos"},
        {{"SPagamentos@2"}, nullptr, "Arquivo de cálculo incompleto: falta SPagamentos@2"},
        {{"SPagamentos@0"}, nullptr, "Arquivo de cálculo incompleto: falta SPagamentos@0"},
        {{"SPagamentos", "SPagamentos@c"}, nullptr, "Arquivo de cálculo incompleto: falta SPagamentos"},
        {{}, "4", "Arquivo de cálculo incompleto: falta SPagamentos@3"},
        {{}, "x", "Arquivo de cálculo danificado: SPagamentos"},
        {{}, "2", nullptr},
        {{}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        IniFile file = IniFile::parse(written.text());
        file.removeEntries(kCurrentMethodSection, [&](std::string_view key) {
            return std::find(c.removed.begin(), c.removed.end(), key) != c.removed.end();
        });
        if (c.count) file.writeString(kCurrentMethodSection, "SPagamentos", c.count);
        const std::string what = c.count                ? std::string("count ") + c.count
                                 : c.removed.empty() ? std::string("as written")
                                                     : "without " + c.removed.back();
        if (c.error == nullptr) {
            EXPECT_NO_THROW(checkRequestSectionsComplete(file)) << what;
            continue;
        }
        try {
            checkRequestSectionsComplete(file);
            ADD_FAILURE() << what;
        } catch (const UserError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << what;
        }
    }
}

// The wizard's side: the two fines release each other, the deadline is
// read as a date, the payments grid takes rows pasted from a spreadsheet
// with the installments grid's messages, and a new calculation clears them.
TEST(Payments, WizardFieldsAndGrid) {
    SharedState shared;
    CurrentMethodRequest request;
    testing::RecordingDialogs dialogs;
    CurrentMethodWizard wizard(request, shared, dialogs);

    struct Click {
        bool art523;  // which box is clicked on
        bool expect523, expect475;
    };
    request.Cmulta475 = true;
    for (const Click& c : {Click{true, true, false}, Click{false, false, true}, Click{true, true, false}}) {
        request.C523comhonorarios = false;
        if (c.art523)
            wizard.Cmulta523Click(true);
        else
            wizard.Cmulta475Click(true);
        EXPECT_EQ(request.Cmulta523, c.expect523);
        EXPECT_EQ(request.Cmulta475, c.expect475);
        EXPECT_EQ(request.C523comhonorarios, c.art523);
    }

    // The deadline is read as the grids read their dates: a short form is
    // written out, a date that does not exist is refused and kept.
    request.Dprazo523 = "12/3 /2025";
    EXPECT_TRUE(wizard.leaveField(WizardField::Dprazo523));
    EXPECT_EQ(request.Dprazo523, "12/03/2025");
    request.Dprazo523 = "12/13/2025";
    EXPECT_FALSE(wizard.leaveField(WizardField::Dprazo523));
    EXPECT_EQ(request.Dprazo523, "12/13/2025");
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back(), "Data inválida: 12/13/2025 (último dia do prazo do art. 523)");
    request.Dprazo523 = "05/03/2025";
    EXPECT_TRUE(wizard.leaveField(WizardField::Dprazo523));

    dialogs.messages.clear();
    ASSERT_TRUE(wizard.payments().selectCell(0, 1));
    EXPECT_EQ(wizard.payments().paste("15/08/2023\t5.000,00\tDepósito levantado\r\nontem\tmuito\t\r\n"), 1);
    EXPECT_EQ(request.SPagamentos.cell(0, 1), "15/08/2023");
    EXPECT_EQ(request.SPagamentos.cell(1, 1), "5.000,00");
    EXPECT_EQ(request.SPagamentos.cell(2, 1), "Depósito levantado");
    EXPECT_EQ(dialogs.messages.size(), 1u);

    wizard.newCalculation();
    EXPECT_EQ(request.SPagamentos.cell(0, 1), "");
    EXPECT_FALSE(request.Cmulta523);
    EXPECT_EQ(request.Dprazo523, kBlankDate);
}

}  // namespace
}  // namespace revalor
