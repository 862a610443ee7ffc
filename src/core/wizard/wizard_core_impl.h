#pragma once
// The member functions of WizardCore. Only a method's wizard.cpp includes
// this, after the method's calculation and report headers (page3x,
// page3mesames, custax and impx are found by the argument types), and
// instantiates the core for its own types there.
#include <utility>

#include "core/correction/factors.h"
#include "core/text/dates.h"
#include "core/text/user_error.h"
#include "core/wizard/finish_checks.h"
#include "core/wizard/header_footer.h"
#include "core/wizard/table_rule.h"
#include "core/wizard/typed_dates.h"
#include "core/wizard/typed_numbers.h"
#include "core/wizard/wizard_core.h"

namespace revalor {

template <class Request, class Controls, class Calculation>
template <class Action>
bool WizardCore<Request, Controls, Calculation>::showingFailure(Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const UserError& error) {
        showError(error.what());
        return false;
    }
}

// ---------------------------------------------------------------------------
// Showing and choosing

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::FormShow() {
    const bool wasShown = shown_;
    page_ = 0;
    divisor_.reset();
    shown_ = true;
    fieldToShow_.reset();
    applyTableRule();
    // What the user changes is compared with the request as shown; shown
    // again while open, the wizard keeps the request it was first shown with.
    if (!wasShown || !shownRequest_) shownRequest_ = request_;
}

template <class Request, class Controls, class Calculation>
bool WizardCore<Request, Controls, Calculation>::hasChanges() const {
    if (!shownRequest_) return false;
    // The statement, the costs sheet and the period tables are the
    // computation's, not the user's.
    auto typed = [](Request request) {
        for (TextGrid* derived : {&request.STJuros, &request.STJuroscomp, &request.Smes, &request.PlanilhaCustas,
                                  &request.planilha, &request.SFinalJuros, &request.SFinalJuroscomp})
            *derived = TextGrid();
        return request;
    };
    return !(typed(request_) == typed(*shownRequest_));
}

template <class Request, class Controls, class Calculation>
bool WizardCore<Request, Controls, Calculation>::closeAsking() {
    if (shown_ && hasChanges()) {
        switch (dialogs_.askToSave(kSaveCalculationQuestion)) {
            case SaveChoice::Save:
                fitRequestToWindows1252(request_, dialogs_, methodGrids());
                if (finishSteps_.keepTyped && !finishSteps_.keepTyped()) return false;
                break;
            case SaveChoice::Discard:
                request_ = *shownRequest_;
                break;
            case SaveChoice::Cancel:
                return false;
        }
    }
    close();
    return true;
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::refuse(const UserError& error) {
    showError(error.what());
    if (error.field().empty()) return;
    int page = pageOfSharedField(error.field());
    if (page < 0) page = pageOfMethodField(error.field());
    if (page < 0) return;
    page_ = page;
    fieldToShow_ = FieldPlace{error.field(), error.row()};
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::applyTableRule() {
    // On failure the table in use stays; the option rule below still applies to it.
    showingFailure([&] {
        if (auto label = loadChosenTable(shared_, request_.Cindices)) Latualizadoate_ = std::move(*label);
    });
    const bool restricted = restrictsTableOptions(shared_.indice.kind());
    for (auto [flag, control] : {std::pair{&request_.CIndiceN, &controls_.CIndiceN},
                                 std::pair{&request_.Cmesames, &controls_.Cmesames},
                                 std::pair{&request_.Ccalprorata, &controls_.Ccalprorata}}) {
        control->enabled = !restricted;
        if (restricted) *flag = false;
    }
    restrictMethodOptions(restricted);
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::refreshGroupVisibility() {
    controls_.feeGroup.visible = request_.Chonrarios;
    controls_.fineGroup.visible = request_.Cmultas;
}

// ---------------------------------------------------------------------------
// "Próximo" and "Anterior"

template <class Request, class Controls, class Calculation>
bool WizardCore<Request, Controls, Calculation>::checkPeriodDates(const std::string& initial,
                                                                  const std::string& final, int pageOfDates) {
    const char* missing = missingPeriodDateMessage(initial, final);
    if (!missing) return true;
    showError(missing);
    page_ = pageOfDates;
    return false;
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::next() {
    // Only a press that starts on page 3 or later can reach the computation.
    std::optional<Request> restorePoint;
    if (variant_.failureRestores == WizardVariant::FailureRestores::RequestBeforePress && page_ >= 3)
        restorePoint = request_;

    // 1. The method's fixed settings and the group visibility.
    prepareNext();
    refreshGroupVisibility();

    // 2. Defaults when leaving the first page.
    if (page_ == 0) {
        if (!checkFirstPage()) return;
        leaveFirstPage();
    }

    // 3, 4. Leaving an interest page.
    if (page_ == 1 && !leaveMoratoryPage()) return;
    if (page_ == 2 && request_.CAplicajurcomp && !leaveCompensatoryPage()) return;

    // 5. The next page, skipping the pages whose subject is not chosen.
    page_ = pageAfterNext(page_, subjects());

    // 6. The computation on the last page.
    if (page_ == kLastWizardPage) computeOnLastPage(std::move(restorePoint));
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::computeOnLastPage(std::optional<Request> restorePoint) {
    fitRequestToWindows1252(request_, dialogs_, methodGrids());
    // A grid date that does not exist is shown on the grid's page, where it
    // is marked, before anything is computed.
    if (const std::string dates = invalidGridDates(request_); !dates.empty()) {
        if (restorePoint) request_ = *restorePoint;
        finishEnabled_ = false;
        showError(dates);
        page_ = invalidDateLines(request_.SValores).empty() ? kCostsPage : kInstallmentsPage;
        return;
    }
    try {
        compute(restorePoint);
        finishEnabled_ = true;
        // Months the table does not have are told once, after the computation.
        if (coverageNotices_) {
            for (const std::string& notice : *coverageNotices_) showError(notice);
        } else if (auto notice = tableCoverageNotice(shared_.indice, request_)) {
            showError(*notice);
        }
    } catch (const UserError& error) {
        // "Finalizar" is disabled; the wizard goes to the page of the field
        // the failure names, or stays on the last page.
        if (restorePoint) request_ = *restorePoint;
        finishEnabled_ = false;
        refuse(error);
    }
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::compute(std::optional<Request>& restorePoint) {
    checkTypedNumbers(request_);
    beforeComputation();
    coverageNotices_.reset();
    const NegativeIndexOutcome outcome =
        Nnegativo(shared_.dataFolder, request_.Cindices, zeroesNegativeMonths(), shared_.indice);
    shared_.tableChoice = request_.Cindices;
    Latualizadoate_ = outcome.label;
    controls_.Cmesames.enabled = outcome.mesamesEnabled;
    if (!outcome.mesamesEnabled) request_.Cmesames = false;

    if (variant_.failureRestores == WizardVariant::FailureRestores::RequestBeforeEngine) restorePoint = request_;
    Calculation calc{request_, shared_, divisor_};
    if (request_.Cmesames)
        page3mesames(calc);
    else
        page3x(calc);
    if (request_.CCustas) custax(calc);
    if constexpr (requires { calc.coverageNotices; }) coverageNotices_ = calc.coverageNotices;
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::back() {
    finishEnabled_ = false;
    page_ = pageAfterBack(page_, subjects());
}

// ---------------------------------------------------------------------------
// "Finalizar"

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::finish() {
    if (!finishEnabled_) return;
    fitRequestToWindows1252(request_, dialogs_, methodGrids());
    if (!checkBeforeFinish(request_, dialogs_)) return;
    if (!confirmUncorrectedRows(request_, dialogs_)) return;
    beforeFinish();
    auto run = [](const std::function<void()>& step) {
        if (step) step();
    };
    showingFailure([&] {
        run(finishSteps_.showReportPage);
        impx(request_, shared_);
        run(finishSteps_.writeTranscript);
        if (variant_.autosaveBeforeDisablingFinish) run(finishSteps_.autosave);
        finishEnabled_ = false;
        if (!variant_.autosaveBeforeDisablingFinish) run(finishSteps_.autosave);
        shown_ = false;
        run(finishSteps_.refreshReport);
    });
}

// ---------------------------------------------------------------------------
// A new calculation

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::newCalculation() {
    resetRequest();
    FormShow();
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::resetRequest() {
    Request& q = request_;
    // What a fresh start gives, for the grids' row counts.
    const Request fresh;
    // 1. Index table and target date: the table a fresh start chooses (the
    // one in use stays without a catalogue) and the first day of its last
    // month.
    if (std::optional<std::string> table = startingTable(shared_.dataFolder)) q.Cindices = std::move(*table);
    q.Datafinal = proposedTargetDate(shared_, q.Cindices);
    // 2. Flags.
    q.Cmesames = false;
    q.CAplicajur = false;
    q.CAplicajurcomp = false;
    q.Chonrarios = false;
    q.Cmultas = false;
    q.CJurosVencimento = true;
    // 3. Period tables, dates and rates, around the method's own fields.
    resetBeforeInterestFields();
    resetPeriodTable(q.STJuros);
    resetPeriodTable(q.STJuroscomp);
    q.Dateini1 = kBlankDate;
    q.Datefinal1 = kBlankDate;
    q.juros1.clear();
    q.juros2.clear();
    q.Dateini1comp = kBlankDate;
    q.Datefinal1comp = kBlankDate;
    resetMethodFields();
    // 4. Installments, emptied to a fresh start's rows.
    resetDataRows(q.SValores, fresh.SValores.rowCount());
    // 5. Fees.
    q.Rhonoporcentagen = true;
    q.Rhonopredefinido = false;
    q.Ehonorarios.clear();
    // 6. Fine.
    q.Cmultassobrejuros = true;
    q.Emulta.clear();
    // 7. Working tables (the statement has no header row).
    resetDataRows(q.planilha, fresh.planilha.rowCount());
    resetDataRows(q.SFinalJuros, fresh.SFinalJuros.rowCount());
    q.Smes.clear();
    // 8. Report borders.
    q.CGrades = false;
    // 9. Header and footer.
    showingFailure([&] { loadHeaderFooter(shared_.dataFolder, q.Memo1, q.Memo2); });
    // 10. Court costs and the negative months.
    q.CCustas = false;
    q.CIndiceN = false;
    resetDataRows(q.SCustas, fresh.SCustas.rowCount());
}

// ---------------------------------------------------------------------------
// Fields

template <class Request, class Controls, class Calculation>
bool WizardCore<Request, Controls, Calculation>::leaveTextField(std::string& text, FieldRule rule) {
    // A typed number that is not one is refused with its text kept; so is a
    // checked date field's date that does not exist.
    return showingFailure([&] {
        checkTypedNumber(request_, text);
        const std::string_view dateCaption = typedDateCaption(request_, text);
        text = dateCaption.empty() ? normalisedField(text, rule) : checkedTypedDateText(text, dateCaption);
    });
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::Dateini1compDelete() {
    request_.Dateini1comp = kBlankDate;
}

template <class Request, class Controls, class Calculation>
void WizardCore<Request, Controls, Calculation>::saveHeaderFooterFiles() {
    fitRequestToWindows1252(request_, dialogs_, methodGrids());
    showingFailure([&] { saveHeaderFooter(shared_.dataFolder, request_.Memo1, request_.Memo2); });
}

}  // namespace revalor
