#include "core/current/wizard.h"

#include <array>
#include <optional>

#include "core/correction/factors.h"
#include "core/current/calculation.h"
#include "core/current/report.h"
#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/current/interest_modes.h"
#include "core/wizard/field_rules.h"
#include "core/wizard/finish_checks.h"
#include "core/wizard/header_footer.h"
#include "core/wizard/page_flow.h"
#include "core/wizard/table_rule.h"

namespace revalor {
namespace {

const char* const kDefaultMoratoryMode = "Juros moratórios simples de 0,5% ao mês";
const char* const kDefaultCompensatoryMode = "Juros compensatórios simples de 0,5% ao mês";
const char* const kZeroRate = "0,00";

// Whether `mode` is one of the six free-rate modes of that kind: the modes
// whose rate the user types.
bool isFreeRateMode(std::string_view mode, InterestKindId kind) {
    const InterestModeDescriptor* descriptor = findInterestMode(mode);
    return descriptor != nullptr && descriptor->family == InterestFamily::Free && descriptor->kind == kind;
}

// Nothing but spaces.
bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string tillEntry(std::string_view text, KeyStroke key) {
    std::string result(text);
    switch (key.kind) {
        case KeyStroke::Kind::Character:
            if (key.character < '0' || key.character > '9') return result;
            result.push_back(key.character);
            break;
        case KeyStroke::Kind::Backspace:
        case KeyStroke::Kind::Delete:
            if (!result.empty()) result.pop_back();
            break;
        case KeyStroke::Kind::Tab:
            return result;
    }
    return formatafloat("#,##0.00", result);
}

bool isFreeRateMoratoryMode(std::string_view mode) { return isFreeRateMode(mode, InterestKindId::Moratory); }
bool isFreeRateCompensatoryMode(std::string_view mode) {
    return isFreeRateMode(mode, InterestKindId::Compensatory);
}

CurrentMethodWizard::CurrentMethodWizard(CurrentMethodRequest& request, SharedState& shared, UserDialogs& dialogs)
    : request_(request), shared_(shared), dialogs_(dialogs), grids_(request, dialogs) {}

// ---------------------------------------------------------------------------
// Showing and choosing

void CurrentMethodWizard::FormShow() {
    page_ = 0;
    divisor_.reset();
    shown_ = true;
    applyTableRule();
}

void CurrentMethodWizard::CindicesClick() { applyTableRule(); }

void CurrentMethodWizard::applyTableRule() {
    try {
        if (auto label = loadChosenTable(shared_, request_.Cindices)) Latualizadoate_ = std::move(*label);
    } catch (const UserError& error) {
        // The table in use stays; the option rule below still applies to it.
        showError(error.what());
    }
    const bool restricted = restrictsTableOptions(shared_.indice.kind());
    for (auto [flag, control] : {std::pair{&request_.CIndiceN, &controls_.CIndiceN},
                                 std::pair{&request_.Cmesames, &controls_.Cmesames},
                                 std::pair{&request_.Ccalprorata, &controls_.Ccalprorata}}) {
        control->enabled = !restricted;
        if (restricted) *flag = false;
    }
}

void CurrentMethodWizard::applyMoratoryModeVisibility() {
    const bool visible = isFreeRateMoratoryMode(request_.Cjurmor);
    controls_.Ejurmor.visible = visible;
    controls_.EjurmorLabel.visible = visible;
}

void CurrentMethodWizard::applyCompensatoryModeVisibility() {
    const bool visible = isFreeRateCompensatoryMode(request_.Cjurcomp);
    controls_.Ejurcomp.visible = visible;
    controls_.EjurcompLabel.visible = visible;
}

void CurrentMethodWizard::CjurmorClick() {
    applyMoratoryModeVisibility();
    if (request_.Cjurmor == "Juros moratórios Selic") request_.CJurosVencimento = true;
}

void CurrentMethodWizard::CjurcompClick() {
    applyCompensatoryModeVisibility();
    if (request_.Cjurcomp == "Juros compensatórios Selic") request_.CJurosVencimentocomp = true;
}

void CurrentMethodWizard::refreshGroupVisibility() {
    controls_.feeGroup.visible = request_.Chonrarios;
    controls_.fineGroup.visible = request_.Cmultas;
}

// ---------------------------------------------------------------------------
// "Próximo" and "Anterior"

bool CurrentMethodWizard::checkPeriodDates(const std::string& initial, const std::string& final, int pageOfDates) {
    const char* missing = missingPeriodDateMessage(initial, final);
    if (!missing) return true;
    showError(missing);
    page_ = pageOfDates;
    return false;
}

void CurrentMethodWizard::next() {
    // Only a press that starts on page 3 or later can reach the computation;
    // the request as it was before such a press is kept for its failure.
    std::optional<CurrentMethodRequest> beforePress;
    if (page_ >= 3) beforePress = request_;

    // 1. Period table, group visibility, start-date choices.
    request_.STJuros.setRowCount(2);
    refreshGroupVisibility();
    if (!request_.Cdataunicajurn && !request_.Cdataunicajur) request_.Cdataunicajurn = true;
    if (!request_.Cdataunicajurcompn && !request_.Cdataunicajurcomp) request_.Cdataunicajurcompn = true;

    // 2. Defaults when leaving the first page.
    if (page_ == 0) {
        applyMoratoryModeVisibility();
        if (isBlank(request_.Ejurmor)) request_.Ejurmor = kZeroRate;
        if (isBlank(request_.Cjurmor)) request_.Cjurmor = kDefaultMoratoryMode;
        if (isBlank(request_.Cjurcomp)) request_.Cjurcomp = kDefaultCompensatoryMode;
        applyCompensatoryModeVisibility();
        if (isBlank(request_.Ejurcomp)) request_.Ejurcomp = kZeroRate;
    }

    // 3. Leaving the moratory page.
    if (page_ == 1 && request_.CAplicajur) {
        TextGrid& st = request_.STJuros;
        st.setCell(0, 1, request_.Dateini1);
        st.setCell(1, 1, request_.Datefinal1);
        st.setCell(2, 1, checkinteiro(request_.juros1) ? RemovePontoX(request_.juros1) : request_.juros1);
        st.setCell(3, 1, "Sim");
        st.setCell(4, 1, "Não");
        if (!checkPeriodDates(request_.Dateini1, request_.Datefinal1, 1)) return;
    }

    // 4. Leaving the compensatory page.
    if (page_ == 2 && request_.CAplicajurcomp) {
        TextGrid& st = request_.STJuroscomp;
        st.setCell(0, 1, request_.Dateini1comp);
        st.setCell(1, 1, request_.Datefinal1comp);
        st.setCell(2, 1, "");
        st.setCell(3, 1, "Sim");
        st.setCell(4, 1, "Não");
        if (!checkPeriodDates(request_.Dateini1comp, request_.Datefinal1comp, 2)) return;
    }

    // 5. The next page, skipping the pages whose subject is not selected.
    advancePage();

    // 6. The computation on the last page.
    if (page_ == kLastWizardPage) {
        fitRequestToWindows1252(request_, dialogs_);
        try {
            compute();
            finishEnabled_ = true;
        } catch (const UserError& error) {
            // The user's fields go back to what they were before the press;
            // the wizard stays on the last page with "Finalizar" disabled.
            if (beforePress) request_ = *beforePress;
            finishEnabled_ = false;
            showError(error.what());
        }
    }
}

WizardSubjects CurrentMethodWizard::subjects() const {
    const CurrentMethodRequest& q = request_;
    return {q.CAplicajur, q.CAplicajurcomp, q.Chonrarios, q.Cmultas, q.CCustas};
}

void CurrentMethodWizard::advancePage() { page_ = pageAfterNext(page_, subjects()); }

void CurrentMethodWizard::compute() {
    const NegativeIndexOutcome outcome =
        Nnegativo(shared_.dataFolder, request_.Cindices, request_.CIndiceN, shared_.indice);
    if (outcome.reloaded) {
        shared_.tableChoice = request_.Cindices;
        Latualizadoate_ = outcome.label;
    }
    controls_.Cmesames.enabled = outcome.mesamesEnabled;
    if (!outcome.mesamesEnabled) request_.Cmesames = false;

    CurrentMethodCalculation calc{request_, shared_, divisor_};
    if (request_.Cmesames)
        page3mesames(calc);
    else
        page3x(calc);
    if (request_.CCustas) custax(calc);
}

void CurrentMethodWizard::back() {
    finishEnabled_ = false;
    page_ = pageAfterBack(page_, subjects());
}

// ---------------------------------------------------------------------------
// "Finalizar" and "Fechar"

void CurrentMethodWizard::finish() {
    if (!finishEnabled_) return;
    fitRequestToWindows1252(request_, dialogs_);
    if (!checkBeforeFinish(request_, dialogs_)) return;
    try {
        if (finishSteps_.showReportPage) finishSteps_.showReportPage();
        impx(request_, shared_);
        if (finishSteps_.writeTranscript) finishSteps_.writeTranscript();
        finishEnabled_ = false;
        if (finishSteps_.autosave) finishSteps_.autosave();
        shown_ = false;
        if (finishSteps_.refreshReport) finishSteps_.refreshReport();
    } catch (const UserError& error) {
        showError(error.what());
    }
}

void CurrentMethodWizard::close() { shown_ = false; }

// ---------------------------------------------------------------------------
// A new calculation

void CurrentMethodWizard::newCalculation() {
    resetRequest();
    FormShow();
}

void CurrentMethodWizard::resetRequest() {
    CurrentMethodRequest& q = request_;
    // 1. Target date: the first day of the chosen table's last month.
    q.Datafinal = proposedTargetDate(shared_, q.Cindices);
    // 2. Flags.
    q.Cmesames = false;
    q.CAplicajur = false;
    q.CAplicajurcomp = false;
    q.Chonrarios = false;
    q.Cmultas = false;
    q.CJurosVencimento = true;
    // 3. Period tables.
    resetPeriodTable(q.STJuros);
    resetPeriodTable(q.STJuroscomp);
    // 4. Period dates and rates.
    q.Dateini1 = kBlankDate;
    q.Datefinal1 = kBlankDate;
    q.juros1.clear();
    q.juros2.clear();
    q.Dateini1comp = kBlankDate;
    q.Datefinal1comp = kBlankDate;
    // 5. Installments (the row count stays).
    clearDataRows(q.SValores);
    // 6. Fees.
    q.Rhonoporcentagen = true;
    q.Rhonopredefinido = false;
    q.Ehonorarios.clear();
    // 7. Fine.
    q.Cmultassobrejuros = true;
    q.Emulta.clear();
    // 8. Working tables (the statement has no header row).
    clearDataRows(q.planilha);
    clearDataRows(q.SFinalJuros);
    q.Smes.clear();
    // 9. Report borders.
    q.CGrades = false;
    // 10. Header and footer.
    try {
        loadHeaderFooter(shared_.dataFolder, q.Memo1, q.Memo2);
    } catch (const UserError& error) {
        showError(error.what());
    }
    // 11. Court costs.
    q.CCustas = false;
    q.CIndiceN = false;
    clearDataRows(q.SCustas);
}

// ---------------------------------------------------------------------------
// Fields

bool CurrentMethodWizard::leaveField(WizardField field) {
    try {
        switch (field) {
            case WizardField::Datafinal: request_.Datafinal = normalisedDateField(request_.Datafinal); break;
            case WizardField::Dateini1: request_.Dateini1 = normalisedDateField(request_.Dateini1); break;
            case WizardField::Datefinal1: request_.Datefinal1 = normalisedDateField(request_.Datefinal1); break;
            case WizardField::Dateini1comp:
                request_.Dateini1comp = normalisedDateField(request_.Dateini1comp);
                break;
            case WizardField::Datefinal1comp:
                request_.Datefinal1comp = normalisedDateField(request_.Datefinal1comp);
                break;
            case WizardField::Emulta: request_.Emulta = normalisedAmountField(request_.Emulta); break;
            case WizardField::Ehonorarios: request_.Ehonorarios = normalisedAmountField(request_.Ehonorarios); break;
            case WizardField::juros1: request_.juros1 = normalisedRateField(request_.juros1); break;
            case WizardField::juros2: request_.juros2 = normalisedRateField(request_.juros2); break;
        }
        return true;
    } catch (const UserError& error) {
        showError(error.what());
        return false;
    }
}

void CurrentMethodWizard::Dateini1compDelete() { request_.Dateini1comp = kBlankDate; }

void CurrentMethodWizard::rateKey(RateField field, KeyStroke key) {
    std::string& text = field == RateField::Ejurmor ? request_.Ejurmor : request_.Ejurcomp;
    try {
        text = tillEntry(text, key);
    } catch (const UserError& error) {
        showError(error.what());
    }
}

void CurrentMethodWizard::saveHeaderFooterFiles() {
    fitRequestToWindows1252(request_, dialogs_);
    try {
        saveHeaderFooter(shared_.dataFolder, request_.Memo1, request_.Memo2);
    } catch (const UserError& error) {
        showError(error.what());
    }
}

}  // namespace revalor
