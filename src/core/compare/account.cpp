/*
 * Turns a stored calculation into a computed account with nobody at the keyboard. readAccountFile
 * runs the start-up load, then reads the file over the requests it filled, and settles which of
 * the two requests is in force. computeAccount takes that input, shifts its target date if asked,
 * drives the wizard of its method against a private copy of the shared state and reads the
 * figures. Messages raised on the way are collected and end either in the error text or in the
 * account's notices.
 */
#include "core/compare/account.h"

#include "core/current/payments.h"
#include "core/current/report.h"
#include "core/current/wizard.h"
#include "core/files/calculation_file.h"
#include "core/io/files.h"
#include "core/io/platform.h"
#include "core/previous/report.h"
#include "core/previous/wizard.h"
#include "core/startup/startup_load.h"
#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/textlayout/text_layout_reader.h"
#include "core/wizard/finish_checks.h"
#include "core/wizard/run_to_finish.h"

namespace revalor {
namespace {

// Keeps what the wizard says; every question is answered "Não", as on the
// command line.
class KeptMessages final : public UserDialogs {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string&) override { return false; }
    std::vector<std::string> messages;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Compares what validadata returns, not the typed text. A date for which it returns an empty text
// matches nothing, not even itself, so such a period end is never moved.
bool sameDate(const std::string& a, const std::string& b) {
    const std::string x = validadata(a);
    return !x.empty() && x == validadata(b);
}

void moveEnd(std::string& end, const std::string& oldTarget, const std::string& date) {
    if (sameDate(end, oldTarget)) end = date;
}

// "Próximo" up to the last page, then the checks of "Finalizar".
template <class Wizard>
bool computeWith(Wizard& wizard, const CalculationRequestCommon& request, UserDialogs& dialogs) {
    wizard.edit();
    // The order counts: the finish checks run only once the last page is reached, and uncorrected
    // rows are reported only after both have passed.
    if (!pressNextToLastPage(wizard) || !checkBeforeFinish(request, dialogs)) return false;
    warnUncorrectedRows(request, dialogs);
    return true;
}

}  // namespace

const CalculationRequestCommon& AccountInput::request() const {
    if (method == AccountMethod::Current) return current;
    return previous;
}

CalculationRequestCommon& AccountInput::request() {
    if (method == AccountMethod::Current) return current;
    return previous;
}

AccountInput readAccountFile(const std::filesystem::path& file, SharedState& shared, UserDialogs& dialogs,
                             ProgressSink& progress, std::vector<std::string>* catalogue) {
    AccountInput input;
    input.source = platform::utf8FromPath(file.filename());
    // Both requests are filled here because the method is not known until the file is opened. This
    // also precedes the existence check, so with a missing file `shared` and `catalogue` have
    // already been filled.
    const StartupOutcome startup =
        Abrirback(shared, input.current, input.previous, dialogs, progress, AutosaveReopening::Leave);
    if (catalogue != nullptr) *catalogue = startup.catalogue;
    if (!fileExists(file)) throw UserError("Arquivo não encontrado: " + platform::utf8FromPath(file));
    const OpenResult opened = novox(file, shared.dataFolder, input.current, input.previous, progress);
    switch (opened.kind) {
        case OpenedCalculation::CurrentMethod:
            input.method = AccountMethod::Current;
            return input;
        case OpenedCalculation::PreviousMethod:
            input.method = AccountMethod::Previous;
            return input;
        case OpenedCalculation::TextLayout:
            // This layout takes a second reading of the same file, which is given only the
            // previous-method request to fill.
            Abrir2(file, shared.dataFolder, input.previous);
            input.method = AccountMethod::Previous;
            return input;
        case OpenedCalculation::UnknownVersion:
            throw UserError(unknownVersionMessage(opened));
        // Reached when novox reports the file missing although fileExists had just found it; the
        // throw after the switch answers it.
        case OpenedCalculation::Missing:
            break;
    }
    throw UserError("Arquivo não encontrado: " + platform::utf8FromPath(file));
}

bool ComputedAccount::retargeted() const { return !sameDate(fileTarget, request().Datafinal); }

// With an old target of 31/12/2023 and a new one of 10/03/2025, an end on 31/12/2023 becomes
// 10/03/2025 and an end on 30/06/2020 stays. The ends are compared with a copy of the old target,
// and Datafinal itself is written last.
void retarget(AccountInput& input, const std::string& date) {
    CalculationRequestCommon& r = input.request();
    const std::string old = r.Datafinal;
    if (input.method == AccountMethod::Current) {
        moveEnd(input.current.Datefinal1, old, date);
        moveEnd(input.current.Datefinal1comp, old, date);
    } else {
        PreviousMethodRequest& q = input.previous;
        for (std::string* end : {&q.Datefinal1, &q.Datefinal2, &q.Datefinal1comp, &q.Datefinal2comp, &q.Mselicfim})
            moveEnd(*end, old, date);
    }
    r.Datafinal = date;
}

ComputedAccount computeAccount(AccountInput input, const std::string& name, const std::string& letter,
                               const std::optional<std::string>& target, const SharedState& shared,
                               ProgressSink& progress) {
    ComputedAccount account;
    account.name = name;
    account.letter = letter;
    // Must be read before retarget overwrites it: retargeted() compares this value with the
    // request's current target.
    account.fileTarget = input.request().Datafinal;
    account.input = std::make_unique<AccountInput>(std::move(input));
    AccountInput& in = *account.input;
    if (target) retarget(in, *target);

    // Declared outside the branches because the report below needs the same state the wizard
    // worked on, after the wizard itself is gone.
    SharedState own = shared;
    KeptMessages dialogs;
    try {
        progress.setCaption("Calculando " + name + "...");
        progress.setLabel("");
        progress.show();
        bool computed = false;
        if (in.method == AccountMethod::Current) {
            CurrentMethodWizard wizard(in.current, own, dialogs);
            computed = computeWith(wizard, in.current, dialogs);
            account.imputation = computed && usesImputation(in.current);
        } else {
            PreviousMethodWizard wizard(in.previous, own, dialogs);
            // The enabling follows the fields as read; no toggle rule runs.
            wizard.syncControls();
            computed = computeWith(wizard, in.previous, dialogs);
            // What "Finalizar" sets before it writes the report.
            in.previous.CAplcajursatualcomp = true;
        }
        // The failure thrown below passes through the catch, which closes again, so close() has to
        // accept a second call.
        progress.close();
        if (!computed) {
            const std::string why = dialogs.messages.empty() ? "O cálculo não pôde ser concluído." : joined(dialogs.messages);
            throw UserError(name + ": " + why);
        }
        account.notices = dialogs.messages;
        account.figures = readFigures(in.request(), account.imputation);
        // The statements take the form the report gives them, which the
        // export reads, as after "Finalizar".
        const ByteSink discard = [](std::string_view) {};
        // Run for its effect on the request: the document's bytes go to a sink that drops them.
        if (in.method == AccountMethod::Current)
            reportDocument(in.current, own, discard, StatementsAfterReport::Readied);
        else
            reportDocument(in.previous, own, discard, StatementsAfterReport::Readied);
    } catch (const UserError& error) {
        progress.close();
        const std::string text = error.what();
        // The failure thrown above already carries the name, so it goes on unchanged; other errors
        // get the prefix once.
        if (text.rfind(name + ": ", 0) == 0) throw;
        throw UserError(name + ": " + text);
    }
    return account;
}

}  // namespace revalor
