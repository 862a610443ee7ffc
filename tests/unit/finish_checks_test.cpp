// The checks on typed dates and values, the Windows-1252 fitting and the
// warnings of "Finalizar".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/request/common_request.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/finish_checks.h"

namespace revalor {
namespace {

// Fills calculation requests by hand, runs the checks made before a calculation is finished, and
// compares the texts they return or show. The checks that speak to the user get this recorder,
// which keeps messages and questions in order and answers each question with a preset value, so a
// test sees both what was told and whether the finish may go on. In the grids, column 0 is the
// date, column 1 the value and column 5 the correction mark; data starts at row 1, so a row number
// in a message is the grid row itself. The recorded lists grow until cleared, so a test clears
// them or takes a new recorder between checks.
class RecordingDialogs : public UserDialogs {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    // The question is stored before the answer is returned, so a test can also tell that nothing
    // was asked.
    bool confirm(const std::string& text) override {
        questions.push_back(text);
        return answer;
    }
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    // Declines unless a test sets it, so a check that asks unexpectedly shows up as a refused
    // finish.
    bool answer = false;
};

// An empty result means the date is accepted, and that includes an empty field or a bare mask.
TEST(FinishChecksTest, TypedDatesThatDoNotExistAreNamed) {
    struct Case {
        const char* typed;
        const char* error;
    };
    // A year typed with two digits and padded by the mask's blanks passes, while three digits do
    // not. "29/02/00  " passes because 00 is taken as a leap year, which 1900 was not. The error
    // quotes the text without its trailing blank: "12/03/202 " is named as "12/03/202".
    const std::vector<Case> cases = {
        {"31/02/2020", "Data inválida: 31/02/2020"}, {"32/13/2020", "Data inválida: 32/13/2020"},
        {"29/02/2021", "Data inválida: 29/02/2021"}, {"00/05/2020", "Data inválida: 00/05/2020"},
        {"1a/02/2020", "Data inválida: 1a/02/2020"}, {"12/03/20  ", ""},
        {"29/02/2020", ""},  {"31/12/1999", ""}, {"  /  /    ", ""}, {"", ""},
        {"29/02/00  ", ""},  {"12/03/202 ", "Data inválida: 12/03/202"},
    };
    for (const Case& c : cases) EXPECT_EQ(typedDateError(c.typed), c.error) << c.typed;
}

TEST(FinishChecksTest, AmountsMayCarryACurrencyPrefixButNoLetters) {
    // Blank text and a lone prefix such as "Cz$" pass too, so an unfilled value does not block the
    // finish. A comma may end the number with no decimals after it, as in "R$ -3,".
    const std::vector<std::string> amounts = {"",        "   ",    "1.234,56", "R$ 1.234,56", "NCz$10",
                                              "cr$ 5,5", "-3,00",  "R$ -3,",   "1.234.567", "Cz$",
                                              "0,001",   " 100 "};
    for (const std::string& text : amounts) EXPECT_TRUE(isAmountText(text)) << text;
    // "1O0,00" has a capital letter O in place of a zero. "12.5" fails because the dot separates
    // thousands and must be followed by three digits, as in "1.234,56".
    const std::vector<std::string> others = {"1O0,00", "abc", "12.5", "10,0a", "US$ 5", "1,2,3", "--1", ".5", "1 000"};
    for (const std::string& text : others) EXPECT_FALSE(isAmountText(text)) << text;
}

TEST(FinishChecksTest, OneMessageListsEveryInvalidValueAndStopsTheFinish) {
    CalculationRequestCommon request;
    // Row 0 counts as well: four installments need five rows.
    request.SValores.setRowCount(5);
    const std::vector<std::vector<std::string>> rows = {
        {"10/01/2020", "100,00"}, {"10/02/2020", "R$ 5,00"}, {"10/03/2020", "1O0,00"}, {"10/04/2020", "abc"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) request.SValores.setCell(c, r + 1, rows[r][c]);
    EXPECT_EQ(invalidValueLines(request.SValores), "Valor inválido na linha 3: 1O0,00\nValor inválido na linha 4: abc");

    RecordingDialogs dialogs;
    EXPECT_FALSE(checkBeforeFinish(request, dialogs));
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"Valor inválido na linha 3: 1O0,00\nValor inválido na linha 4: abc"});

    // A bad cost value stops only when costs are applied.
    request.SValores.setCell(1, 3, "100,00");
    // A dated row with a blank value is not an invalid value, so row 4 stops counting as an error.
    request.SValores.setCell(1, 4, "");
    request.SCustas.setCell(0, 1, "05/05/2020");
    request.SCustas.setCell(1, 1, "5O,00");
    // Later than all four installments, so no late-installment warning gets into the messages
    // compared below.
    request.Datafinal = "01/06/2020";
    dialogs.messages.clear();
    EXPECT_TRUE(checkBeforeFinish(request, dialogs));
    EXPECT_TRUE(dialogs.messages.empty());
    // The cost grid is unchanged since the check that passed; the flag alone makes its bad value
    // count.
    request.CCustas = true;
    EXPECT_FALSE(checkBeforeFinish(request, dialogs));
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Custas:\nValor inválido na linha 1: 5O,00"});

    // Dates that do not exist, kept as typed, come first in each grid's
    // lines; a blank date mask is no date at all.
    request.SValores.setCell(0, 2, "30/02/2021");
    request.SValores.setCell(0, 4, "  /  /    ");
    request.SCustas.setCell(0, 1, "32/13/2020");
    EXPECT_EQ(invalidDateLines(request.SValores), "Data inválida na linha 2: 30/02/2021");
    EXPECT_EQ(invalidGridDates(request), "Data inválida na linha 2: 30/02/2021\nCustas:\n"
                                         "Data inválida na linha 1: 32/13/2020");
    dialogs.messages.clear();
    EXPECT_FALSE(checkBeforeFinish(request, dialogs));
    // Cost row 1 has both a bad date and a bad value. Both are told under a single "Custas:"
    // heading, the date first, and everything goes out in one message.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Data inválida na linha 2: 30/02/2021\nCustas:\n"
                                                         "Data inválida na linha 1: 32/13/2020\n"
                                                         "Valor inválido na linha 1: 5O,00"});
    request.CCustas = false;
    EXPECT_EQ(invalidGridDates(request), "Data inválida na linha 2: 30/02/2021");
}

TEST(FinishChecksTest, FinishWarnsOfLateInstallmentsAndOfAnEmptyCalculationWithoutStopping) {
    struct Case {
        const char* what;
        std::vector<std::string> dates;
        bool costs;
        std::vector<std::string> messages;
    };
    // An installment dated on the update date itself, 01/06/2020, is not late; one dated
    // 02/06/2020 is.
    const std::vector<Case> cases = {
        {"all within", {"10/01/2020", "01/06/2020"}, false, {}},
        {"two late",
         {"10/01/2020", "02/06/2020", "10/07/2020"},
         false,
         {"Atenção:\nParcela com data posterior à data de atualização (01/06/2020) na linha 2, 3."}},
        {"nothing", {}, false, {"Atenção:\nO cálculo não tem nenhuma parcela nem custas."}},
        {"costs only", {}, true, {}},
    };
    for (const Case& c : cases) {
        CalculationRequestCommon request;
        request.Datafinal = "01/06/2020";
        request.SValores.setRowCount(static_cast<int>(c.dates.size()) + 1);
        for (std::size_t i = 0; i < c.dates.size(); ++i) {
            request.SValores.setCell(0, static_cast<int>(i) + 1, c.dates[i]);
            request.SValores.setCell(1, static_cast<int>(i) + 1, "10,00");
        }
        request.CCustas = c.costs;
        // Filled in all the cases, so "nothing" and "costs only" differ just in the flag: a cost
        // row that is not applied leaves the calculation empty.
        request.SCustas.setCell(0, 1, "05/05/2020");
        RecordingDialogs dialogs;
        // The result is true even where a warning is expected, since these messages inform and do
        // not block.
        EXPECT_TRUE(checkBeforeFinish(request, dialogs)) << c.what;
        EXPECT_EQ(dialogs.messages, c.messages) << c.what;
    }
}

// A calculation of many lines is told by its first rows and a count, not by
// every row number.
TEST(FinishChecksTest, RowListsOfManyLinesNameTheFirstFifteenAndCountTheRest) {
    CalculationRequestCommon request;
    request.Datafinal = "01/06/2020";
    request.SValores.setRowCount(1001);
    for (int r = 1; r <= 1000; ++r) {
        request.SValores.setCell(0, r, "10/07/2020");
        request.SValores.setCell(1, r, "10,00");
    }
    const std::string first15 = "1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15";
    // Column 5 was never filled, so all 1000 dated rows count as unmarked: 15 are named and 1000 -
    // 15 = 985 are counted.
    EXPECT_EQ(uncorrectedRows(request.SValores), first15 + " e mais 985");
    RecordingDialogs dialogs;
    EXPECT_TRUE(checkBeforeFinish(request, dialogs));
    // The unmarked rows are not mentioned here, though there are 1000 of them;
    // confirmUncorrectedRows and warnUncorrectedRows tell of those.
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Atenção:\nParcela com data posterior à data de "
                                                         "atualização (01/06/2020) na linha " +
                                                         first15 + " e mais 985."});

    // Each value carries its row number, so the text shows which rows were listed. A result of 0
    // from rfind with position 0 means the text starts with the given lines.
    for (int r = 1; r <= 1000; ++r) request.SValores.setCell(1, r, "x" + std::to_string(r));
    const std::string invalid = invalidValueLines(request.SValores);
    EXPECT_EQ(invalid.rfind("Valor inválido na linha 1: x1\nValor inválido na linha 2: x2\n", 0), 0u);
    EXPECT_NE(invalid.find("\nValor inválido na linha 15: x15\n(e mais 985 linhas)"), std::string::npos);
    EXPECT_EQ(invalid.find("linha 16"), std::string::npos);

    for (int r = 1; r <= 1000; ++r) request.SValores.setCell(0, r, "31/02/2020");
    const std::string dates = invalidDateLines(request.SValores);
    EXPECT_EQ(dates.rfind("Data inválida na linha 1: 31/02/2020\n", 0), 0u);
    EXPECT_NE(dates.find("\nData inválida na linha 15: 31/02/2020\n(e mais 985 linhas)"), std::string::npos);
    EXPECT_EQ(dates.find("linha 16"), std::string::npos);
}

// Dated installments without "Aplicar Correção" are asked about on
// "Finalizar" (the answer decides) and told as a warning on the command line.
TEST(FinishChecksTest, InstallmentsNotMarkedForCorrectionAreAskedAbout) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;  // date, correction mark
        // Empty when no row should be reported, which also means that no question is expected.
        const char* rowsText;
        const char* sentence;  // the question without ". Continuar?"
    };
    // A mark of "Não" counts the same as a blank one.
    const std::vector<Case> cases = {
        {"all marked", {{"10/01/2020", "Sim"}, {"10/02/2020", "Sim"}}, "", ""},
        {"two unmarked",
         {{"10/01/2020", ""}, {"10/02/2020", "Sim"}, {"10/03/2020", "Não"}},
         "1, 3",
         "As parcelas das linhas 1, 3 não estão marcadas para correção: os valores entram sem atualização"},
        {"undated rows do not count, one row in the singular",
         {{"", ""}, {"  /  /    ", ""}, {"10/03/2020", ""}},
         "3",
         "A parcela da linha 3 não está marcada para correção: o valor entra sem atualização"},
        {"no installment", {}, "", ""},
    };
    for (const Case& c : cases) {
        CalculationRequestCommon request;
        request.SValores.setRowCount(static_cast<int>(c.rows.size()) + 1);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            request.SValores.setCell(0, static_cast<int>(i) + 1, c.rows[i][0]);
            request.SValores.setCell(1, static_cast<int>(i) + 1, "10,00");
            request.SValores.setCell(5, static_cast<int>(i) + 1, c.rows[i][1]);
        }
        EXPECT_EQ(uncorrectedRows(request.SValores), c.rowsText) << c.what;
        const bool asks = *c.rowsText != '\0';
        const std::string sentence = c.sentence;
        for (bool answer : {false, true}) {
            RecordingDialogs dialogs;
            dialogs.answer = answer;
            // With nothing to ask, the result is true whatever the preset answer; otherwise the
            // answer is the result.
            EXPECT_EQ(confirmUncorrectedRows(request, dialogs), answer || !asks) << c.what;
            EXPECT_EQ(dialogs.questions, asks ? std::vector<std::string>{sentence + ". Continuar?"}
                                              : std::vector<std::string>{})
                << c.what;
        }
        RecordingDialogs dialogs;
        // The same sentence goes out as a message ending in a full stop, and no question is asked,
        // so a command-line run does not wait for an answer.
        warnUncorrectedRows(request, dialogs);
        EXPECT_EQ(dialogs.messages, asks ? std::vector<std::string>{"Atenção:\n" + sentence + "."}
                                         : std::vector<std::string>{})
            << c.what;
        EXPECT_TRUE(dialogs.questions.empty()) << c.what;
    }
}

TEST(FinishChecksTest, CharactersWindows1252CannotHoldAreReplacedAndNamed) {
    std::vector<std::string> replaced;
    EXPECT_EQ(fitToWindows1252("idade \u2265 60 \u2192 isento \U0001F600 \u2265 ç – €", replaced),
              "idade >= 60 -> isento ? >= ç – €");
    EXPECT_EQ(replaced, (std::vector<std::string>{"\u2265 por >=", "\u2192 por ->", "\U0001F600 por ?"}));

    CalculationRequestCommon request;
    request.Memo1 = {"Processo \u2116 1", "sem troca"};
    request.SValores.setCell(2, 1, "juros \u2264 1%");
    // A method's own grid (the payments' descriptions) is fitted with them.
    TextGrid payments(3, 2);
    payments.setCell(2, 1, "Penhora \u2192 levantada \u2264 hoje");
    RecordingDialogs dialogs;
    fitRequestToWindows1252(request, dialogs, {&payments});
    EXPECT_EQ(request.Memo1, (std::vector<std::string>{"Processo nº 1", "sem troca"}));
    EXPECT_EQ(request.SValores.cell(2, 1), "juros <= 1%");
    EXPECT_EQ(payments.cell(2, 1), "Penhora -> levantada <= hoje");
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"Alguns caracteres não podem ser gravados nos arquivos do programa e foram "
                                       "trocados: \u2116 por nº, \u2264 por <=, \u2192 por ->."});
    dialogs.messages.clear();
    // The replacements themselves fit Windows-1252, so a second pass finds nothing to change and
    // stays silent.
    fitRequestToWindows1252(request, dialogs, {&payments});
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace revalor
