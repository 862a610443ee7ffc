// The typed number fields of both methods (fine and fee percentages, interest
// rates) hold numbers as value cells do: where a field is left, where a
// calculation file is read and before a computation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/current/wizard.h"
#include "core/files/calculation_file.h"
#include "core/files/ini_file.h"
#include "core/files/progress.h"
#include "core/previous/wizard.h"
#include "core/session/shared_state.h"
#include "core/tables/tab_file.h"
#include "core/text/user_error.h"
#include "core/textlayout/text_layout_reader.h"
#include "core/wizard/typed_numbers.h"
#include "support/recording_dialogs.h"
#include "support/tables.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::makeTable;
using testing::RecordingDialogs;
using testing::TempFolder;

// Texts whose letters or separators the number readers would skip, each
// giving another number than the one meant: "1O,00" read 1,00, "1.5" read 15.
const std::vector<std::string> kBadTexts = {"1O,00", "1.5", "abc", "2,5,0", "10%%", "1 000", "5,0a"};

// The texts are compared whole, so this is the single place to change when the wording of the
// error changes.
std::string messageFor(const std::string& caption, const std::string& text) {
    return "Valor inválido em " + caption + ": " + text;
}

// The two methods have different request types and field enumerations. The template lets each have
// its own list of field, text behind it and caption.
template <class Request, class Field>
struct LeftField {
    Field field;
    std::string Request::*text;
    std::string caption;
};

class TypedNumbersTest : public ::testing::Test {
protected:
    // The wizards look for their tables in shared.dataFolder. This small monthly table, 01/2013 to
    // 03/2013, gives the computation test an index that covers its dates.
    void SetUp() override {
        shared.dataFolder = folder.path();
        SaveToFile(folder / "INPC teste.tab",
                   makeTable("percentual", {{"01/2013", "0,50"}, {"02/2013", "0,40"}, {"03/2013", "0,30"}}).grid());
    }

    TempFolder folder;
    SharedState shared;
    RecordingDialogs dialogs;
};

TEST_F(TypedNumbersTest, NumbersAsTheValueCellsTakeThemPassAPercentSignIncluded) {
    // A blank text is no error. A dot is accepted where it separates thousands, as in "1.234,56",
    // but "1.5" is refused; blanks may stand at the ends or before the percent sign, but not
    // between digits as in "1 000".
    for (const char* good : {"", "  ", "0,00", "10", "10%", "0,5 %", "1.234,56", "-1,00", " 2,5 ", "R$ 1.000,00"}) {
        SCOPED_TRACE(good);
        EXPECT_EQ(typedNumberError(good, "Porcentagem da multa"), "");
    }
    for (const std::string& bad : kBadTexts) EXPECT_EQ(typedNumberError(bad, "X"), messageFor("X", bad));
    // The blanks around the text are left out of the message.
    EXPECT_EQ(typedNumberError(" 1O,00 ", "X"), messageFor("X", "1O,00"));
}

// For a bad text leaveField returns false, shows exactly one message and leaves the request as
// typed. Clearing the messages before each try keeps an earlier one from satisfying the check.
TEST_F(TypedNumbersTest, EachMethodsFieldLeftWithABadTextShowsItsCaptionAndKeepsTheText) {
    CurrentMethodRequest current;
    CurrentMethodWizard currentWizard{current, shared, dialogs};
    using C = CurrentMethodRequest;
    const std::vector<LeftField<C, WizardField>> currentFields = {
        {WizardField::Emulta, &C::Emulta, "Porcentagem da multa"},
        {WizardField::Ehonorarios, &C::Ehonorarios, "Valor/porcentagem dos honorários %"},
    };
    for (const auto& f : currentFields)
        for (const std::string& bad : kBadTexts) {
            SCOPED_TRACE(f.caption + " " + bad);
            dialogs.messages.clear();
            current.*f.text = bad;
            EXPECT_FALSE(currentWizard.leaveField(f.field));
            EXPECT_EQ(current.*f.text, bad);
            EXPECT_EQ(dialogs.messages, std::vector<std::string>{messageFor(f.caption, bad)});
        }

    PreviousMethodRequest previous;
    PreviousMethodWizard previousWizard{previous, shared, dialogs};
    using P = PreviousMethodRequest;
    using PF = PreviousWizardField;
    // Edit1 and juros1 share one caption, as do Edit2 and juros2, so a failure trace that shows
    // only the caption does not tell which of the two fields is meant.
    const std::vector<LeftField<P, PF>> previousFields = {
        {PF::Edit1, &P::Edit1, "Percentual% (1º período)"}, {PF::Edit2, &P::Edit2, "Percentual% (2º período)"},
        {PF::juros1, &P::juros1, "Percentual% (1º período)"}, {PF::juros2, &P::juros2, "Percentual% (2º período)"},
        {PF::Juros1comp, &P::Juros1comp, "Juros% (1º período)"}, {PF::Juros2comp, &P::Juros2comp, "Juros% (2º período)"},
        {PF::Emulta, &P::Emulta, "Porcentagem da multa"},
        {PF::Ehonorarios, &P::Ehonorarios, "Valor/porcentagem dos honorários %"},
    };
    for (const auto& f : previousFields) {
        SCOPED_TRACE(f.caption);
        dialogs.messages.clear();
        previous.*f.text = "1O,00";
        EXPECT_FALSE(previousWizard.leaveField(f.field));
        EXPECT_EQ(previous.*f.text, "1O,00");
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{messageFor(f.caption, "1O,00")});
        // Corrected, the field is left and written as before.
        previous.*f.text = "10";
        EXPECT_TRUE(previousWizard.leaveField(f.field));
        // A good text is rewritten with two decimals when the field is left, so "10" becomes
        // "10,00".
        EXPECT_EQ(previous.*f.text, "10,00");
    }
}

TEST_F(TypedNumbersTest, ComputationStopsOnABadTypedNumberItDidNotSeeLeft) {
    // A text the rule never saw (set as a file or a paste would leave it):
    // the last page refuses to compute, "Finalizar" stays off.
    CurrentMethodRequest current;
    current.Cindices = "INPC teste";
    current.Datafinal = "01/03/2013";
    // The fine is switched on so that its percentage matters to the computation.
    current.Cmultas = true;
    // The text is assigned directly, without leaveField, so no earlier check has seen it when the
    // wizard moves through its pages.
    current.Emulta = "1O,00";
    current.SValores.setCell(0, 1, "01/01/2013");
    current.SValores.setCell(1, 1, "100,00");
    CurrentMethodWizard wizard{current, shared, dialogs};
    wizard.FormShow();
    // The limit of 8 steps ends the loop even if a page refuses to be left, so a failure shows up
    // in the checks below and not as an endless run.
    for (int i = 0; i < 8 && wizard.page() != kLastWizardPage; ++i) wizard.next();
    EXPECT_FALSE(wizard.finishEnabled());
    // The message is searched for in the whole list, because other dialogs may be shown on the way
    // to the last page.
    EXPECT_NE(std::find(dialogs.messages.begin(), dialogs.messages.end(),
                        messageFor("Porcentagem da multa", "1O,00")),
              dialogs.messages.end());
}

// Each case saves a good calculation, spoils one key in it and opens the result. Version "1" goes
// with the section Form2x_1 of the current method, version "2" with Form2 of the previous one.
TEST_F(TypedNumbersTest, ACalculationFileWithABadTypedNumberIsRefusedAndNothingIsRead) {
    struct Case {
        std::string version;  // the wizard that wrote the file
        std::string section;
        std::string key;
        std::string caption;
    };
    const std::vector<Case> cases = {
        {"1", "Form2x_1", "Emulta", "Porcentagem da multa"},
        {"1", "Form2x_1", "Ehonorarios", "Valor/porcentagem dos honorários %"},
        {"1", "Form2x_1", "Ejurmor", "Juros (Juros Moratórios)"},
        {"1", "Form2x_1", "Ejurcomp", "Juros (Juros Compensatórios)"},
        {"2", "Form2", "Edit1", "Percentual% (1º período)"},
        {"2", "Form2", "juros2", "Percentual% (2º período)"},
        {"2", "Form2", "Juros1comp", "Juros% (1º período)"},
        {"2", "Form2", "Juros2comp", "Juros% (2º período)"},
        {"2", "Form2", "Emulta", "Porcentagem da multa"},
    };
    NullProgress quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section + " " + c.key);
        CurrentMethodRequest current;
        PreviousMethodRequest previous;
        ASSERT_TRUE(salp(folder.path(), current, previous, c.version, quiet, dialogs));
        // Starting from a file that salp itself wrote keeps everything but the one key valid, so
        // the error can come only from that key.
        IniFile file = IniFile::load(autosavePath(folder.path()));
        file.writeString(c.section, c.key, "1O,00");
        file.save(folder / "calculo.atu");

        CurrentMethodRequest readCurrent;
        PreviousMethodRequest readPrevious;
        // Marker values in both requests show whether anything was written. They must survive the
        // failure, so the numbers have to be checked before the first field is assigned, unlike in
        // copiax, which keeps what it read before failing.
        readCurrent.Cindices = readPrevious.Cindices = "antes";
        readCurrent.Emulta = readPrevious.Emulta = "3,00";
        try {
            novox(folder / "calculo.atu", folder.path(), readCurrent, readPrevious, quiet);
            ADD_FAILURE() << "no error";
        } catch (const UserError& error) {
            EXPECT_EQ(std::string(error.what()), messageFor(c.caption, "1O,00"));
        }
        EXPECT_EQ(readCurrent.Cindices, "antes");
        EXPECT_EQ(readPrevious.Cindices, "antes");
        EXPECT_EQ(readCurrent.Emulta, "3,00");
        EXPECT_EQ(readPrevious.Emulta, "3,00");
    }
}

TEST_F(TypedNumbersTest, AnOlderTextLayoutFileWithABadFineOrInterestRateIsRefused) {
    // "Vers 1.0": installments, a one-period moratory table (its rate is
    // juros1), the fee and fine texts among the flags.
    auto file = [](const std::string& rate, const std::string& fine) {
        return "Vers 1.0\r\nIPCA-E\r\n01/06/2024\r\nfalse\r\n1\r\n2\r\n01/02/2020,01/01/2024,\"" + rate +
               "\",Sim,Não\r\nfalse\r\nfalse\r\nfalse\r\nfalse\r\nfalse\r\ntrue\r\n0,00\r\nfalse\r\ntrue\r\n" +
               fine + "\r\nfalse\r\nfalse\r\nfalse\r\nfalse\r\n\r\n\r\n";
    };
    PreviousMethodRequest read;
    // The good file is opened first, so that the refusals below can be put down to the changed
    // text and not to the layout.
    EXPECT_EQ(Abrir2(folder.write("bom.atu", file("1,00", "2,00")), folder.path(), read), TextLayout::V1);
    EXPECT_EQ(read.juros1, "1,00");
    EXPECT_EQ(read.Emulta, "2,00");
    // The bad characters are lookalikes: a capital O for the last zero of the fine, and a small
    // letter l for the 1 of the rate. The rate is reported under the caption of juros1, the field
    // it is handed to.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {file("1,00", "2,0O"), messageFor("Porcentagem da multa", "2,0O")},
        {file("l,00", "2,00"), messageFor("Percentual% (1º período)", "l,00")},
    };
    for (const auto& [bytes, message] : bad) {
        try {
            Abrir2(folder.write("ruim.atu", bytes), folder.path(), read);
            ADD_FAILURE() << message;
        } catch (const UserError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

// Opening a file checks the section of the method that wrote it. A bad number in the other section
// is read without complaint and is refused only when checkTypedNumbers is run on that request.
TEST_F(TypedNumbersTest, TheOtherMethodsSectionIsCheckedWhenItsWizardComputesNotWhenTheFileOpens) {
    NullProgress quiet;
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    current.Emulta = "2,00";
    ASSERT_TRUE(salp(folder.path(), current, previous, "1", quiet, dialogs));
    IniFile file = IniFile::load(autosavePath(folder.path()));
    // The file was written by version "1", so Form2 is the section of the method that is not being
    // opened.
    file.writeString("Form2", "Emulta", "1O,00");
    file.save(folder / "calculo.atu");

    CurrentMethodRequest readCurrent;
    PreviousMethodRequest readPrevious;
    EXPECT_EQ(novox(folder / "calculo.atu", folder.path(), readCurrent, readPrevious, quiet).kind,
              OpenedCalculation::CurrentMethod);
    EXPECT_EQ(readCurrent.Emulta, "2,00");
    // The exception also shows that the bad text did reach the previous request; a request left
    // untouched would have had nothing to refuse.
    EXPECT_THROW(checkTypedNumbers(readPrevious), UserError);
}

}  // namespace
}  // namespace revalor
