// The date fields of the regimes and of the art. 523 fine: read as the grids
// read their dates, a date that does not exist refused naming the field,
// where the field is left and when the text is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/current/wizard.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/wizard/typed_dates.h"
#include "support/recording_dialogs.h"

namespace revalor {
namespace {

// Both functions are run on every text so that they cannot drift apart: typedDateError returns the
// message, or an empty text when the date is good, and checkedTypedDateText returns the date in
// full form or throws the same message.
TEST(TypedDates, ReadAsTheGridsReadTheirDates) {
    struct Case {
        const char* typed;
        const char* read;  // empty: refused
    };
    // Accepted texts are brought to dd/mm/yyyy: one-digit days and months are padded, blanks are
    // dropped, and two-digit years are completed, 23 to 2023 and 99 to 1999. A three-digit year, a
    // fourth part or trailing characters are refused, and 29/02 passes only in a leap year.
    const std::vector<Case> cases = {
        {"01/08/2023", "01/08/2023"}, {"1/8/2023", "01/08/2023"},   {"1/8/23", "01/08/2023"},
        {"12/3 /2025", "12/03/2025"}, {" 5/03/99", "05/03/1999"},   {"29/02/2024", "29/02/2024"},
        {"99/99/9999", ""},           {"31/02/2002", ""},           {"00/00/0000", ""},
        {"29/02/2023", ""},           {"2019-03-20", ""},           {"20/03/2019/1", ""},
        {"1a/02/2020", ""},           {"12/03/202", ""},            {"01/01/2020<b>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string error = typedDateError(c.typed, "data da citação");
        if (*c.read != '\0') {
            EXPECT_EQ(error, "");
            EXPECT_EQ(checkedTypedDateText(c.typed, "data da citação"), c.read);
            continue;
        }
        const std::string expected = "Data inválida: " + std::string(trimBlanks(c.typed)) + " (data da citação)";
        EXPECT_EQ(error, expected);
        try {
            checkedTypedDateText(c.typed, "data da citação");
            ADD_FAILURE() << "read";
        } catch (const UserError& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
    // A blank field is no date and no error.
    EXPECT_EQ(typedDateError(kBlankDate, "data da citação"), "");
    EXPECT_EQ(checkedTypedDateText(kBlankDate, "data da citação"), kBlankDate);
}

TEST(TypedDates, TheWizardRefusesAnImpossibleDateWhereItIsTypedNamingTheField) {
    struct Case {
        WizardField field;
        // A pointer to member ties each wizard field to the request text behind it, so one loop
        // can serve all five fields.
        std::string CurrentMethodRequest::*text;
        const char* caption;
    };
    using R = CurrentMethodRequest;
    const std::vector<Case> cases = {
        {WizardField::DAjuizamento, &R::DAjuizamento, "data do ajuizamento da ação"},
        {WizardField::DCitacao, &R::DCitacao, "data da citação"},
        {WizardField::DDataBase, &R::DDataBase, "data-base da conta"},
        {WizardField::DApresentacao, &R::DApresentacao, "data da apresentação (expedição)"},
        {WizardField::Dprazo523, &R::Dprazo523, "último dia do prazo do art. 523"},
    };
    SharedState shared;
    CurrentMethodRequest request;
    testing::RecordingDialogs dialogs;
    // The wizard works on this same request, so a text assigned to it below is what leaveField
    // checks.
    CurrentMethodWizard wizard(request, shared, dialogs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        for (const char* impossible : {"99/99/9999", "31/02/2002", "00/00/0000"}) {
            dialogs.messages.clear();
            request.*c.text = impossible;
            EXPECT_FALSE(wizard.leaveField(c.field));
            // A refused text stays as typed, for the user to correct.
            EXPECT_EQ(request.*c.text, impossible);
            EXPECT_EQ(dialogs.messages,
                      std::vector<std::string>{"Data inválida: " + std::string(impossible) + " (" + c.caption + ")"});
        }
        dialogs.messages.clear();
        request.*c.text = "1/8/23";
        EXPECT_TRUE(wizard.leaveField(c.field));
        // Leaving the field with a good date also rewrites it in full form.
        EXPECT_EQ(request.*c.text, "01/08/2023");
        // Blanking the field is allowed, and it also keeps this field from disturbing the cases of
        // the next one.
        request.*c.text = kBlankDate;
        EXPECT_TRUE(wizard.leaveField(c.field));
        EXPECT_EQ(request.*c.text, kBlankDate);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

}  // namespace
}  // namespace revalor
