/*
 * Handles the wizard of the current method: reactions to choices, the checks and defaults applied
 * on leaving pages, and the enabled or visible state of the controls. The handlers write straight
 * into the shared request and mirror it in controls_; applyRegime is the one place that turns the
 * chosen regime into control states. checkFirstPage is the gate for regimes: it refuses what a
 * regime cannot take, then forces the regime's table and switches off the options it replaces. The
 * page-leaving methods then fill blank values and copy the interest periods into their grids.
 * Lookups that can fail run inside showingFailure, so the failure is shown to the user.
 */
#include "core/current/wizard.h"

#include "core/current/calculation.h"
#include "core/current/fazenda_inputs.h"
#include "core/current/interest_modes.h"
#include "core/current/payments.h"
#include "core/current/report.h"
#include "core/regime/regime_catalogue.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/wizard/finish_checks.h"
#include "core/wizard/interest_start.h"
#include "core/wizard/wizard_core_impl.h"

namespace revalor {

// Explicit instantiation: the member definitions from wizard_core_impl.h are compiled here for
// these three types, so other sources can link to them without including that header.
template class WizardCore<CurrentMethodRequest, CurrentWizardControls, CurrentMethodCalculation>;

namespace {

// Used by leaveFirstPage only where the request's own value is blank. The mode texts must match
// the captions findInterestMode knows, since the mode is looked up by its text.
const char* const kDefaultMoratoryMode = "Juros moratórios simples de 0,5% ao mês";
const char* const kDefaultCompensatoryMode = "Juros compensatórios simples de 0,5% ao mês";
const char* const kZeroRate = "0,00";
// The correction table meant for the Selic-then-taxa-legal mode.
const std::string kSelicThenIpcaTable = "IPCA a partir de 09-2024 (Selic antes)";

// Whether `mode` is one of the six free-rate modes of that kind: the modes
// whose rate the user types.
bool isFreeRateMode(std::string_view mode, InterestKindId kind) {
    // Both tests are needed: the family tells a typed rate from a fixed one, and the kind keeps a
    // compensatory mode from showing the moratory rate field. Text that matches no mode gives
    // false.
    const InterestModeDescriptor* descriptor = findInterestMode(mode);
    return descriptor != nullptr && descriptor->family == InterestFamily::Free && descriptor->kind == kind;
}

// Nothing but spaces.
bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// Works on the end of the text only, so the caret position plays no part: a digit is appended, and
// Backspace and Delete alike drop the last character. The whole string is then formatted again,
// separators included: "1,23" and the key 4 hand "1,234" to formatafloat. Tab and characters other
// than digits return the text untouched, without formatting.
std::string tillEntry(std::string_view text, KeyStroke key) {
    std::string result(text);
    switch (key.kind) {
        case KeyStroke::Kind::Character:
            if (key.character < '0' || key.character > '9') return result;
            result.push_back(key.character);
            break;
        case KeyStroke::Kind::Backspace:
        case KeyStroke::Kind::Delete:
            // pop_back on an empty string is undefined behaviour, hence the test; an empty text
            // still goes on to be formatted.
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
    : WizardCore(request, shared, dialogs, kCurrentMethodWizard) {}

// ---------------------------------------------------------------------------
// Choosing

void CurrentMethodWizard::restrictMethodOptions(bool restricted) {
    controls_.CValorNominal.enabled = !restricted;
    if (restricted) request_.CValorNominal = false;
    // Must come last: a regime disables CValorNominal whatever `restricted` says, and running it
    // earlier would let the line above enable the control again.
    applyRegime();
}

void CurrentMethodWizard::CRegimeClick() {
    showingFailure([&] {
        if (const RegimeDescription* regime = findRegime(request_.CRegime)) {
            request_.Cindices = regime->shownTable;
            // Chosen anew, a regime drops the art. 523 fine it does not offer.
            if (!regimeArt523Limit(*regime).empty()) request_.Cmulta523 = false;
        }
    });
    // Runs after the regime's table is in the request, so that it reacts to that table and not to
    // the one chosen before. It also runs when the regime lookup failed.
    CindicesClick();
}

void CurrentMethodWizard::CRequisitorioClick() { applyRegime(); }

// A regime fixes the table and the interest: their choices are disabled and
// its segments shown; the civil choice gives them back.
void CurrentMethodWizard::applyRegime() {
    // Stays null when the lookup fails, so after the message the controls are set as for the civil
    // choice.
    const RegimeDescription* regime = nullptr;
    showingFailure([&] { regime = findRegime(request_.CRegime); });
    const bool free = regime == nullptr;
    controls_.Cindices.enabled = free;
    controls_.CAplicajur.enabled = free;
    controls_.CAplicajurcomp.enabled = free;
    controls_.DAjuizamento.visible = regime != nullptr && regime->needsFiling;
    controls_.fazenda.visible = regime != nullptr && regime->needsCitation;
    controls_.requisition.enabled = hasRequisition(request_);
    controls_.regimeSegments = free ? std::vector<std::string>{} : regime->segmentSummary;
    controls_.art523Unavailable = free ? std::string() : regimeArt523Limit(*regime);
    controls_.paymentsUnavailable = free ? std::string() : regimePaymentsLimit(*regime);
    // A limit disables the choice only while it is unmarked. If the request already has the fine
    // under such a regime, the control stays enabled so that the user can unmark it; page3x
    // refuses the combination. The payments below follow the same rule, with hasPayments as the
    // mark.
    controls_.Cmulta523.enabled = controls_.art523Unavailable.empty() || request_.Cmulta523;
    controls_.payments.enabled = controls_.paymentsUnavailable.empty() || hasPayments(request_);
    if (free) return;
    // A requisition or entity caption the choices do not have (a file's) is
    // told as soon as the regime shows it, as an unknown regime is.
    if (regime->needsCitation && hasRequisition(request_))
        showingFailure([&] {
            // Called only for the failure they raise on an unknown caption; the results are not
            // needed here.
            static_cast<void>(requisitionKindOf(request_.CRequisitorio));
            static_cast<void>(debtorEntityOf(request_.CEnte));
        });
    // These four are only switched off here, never on again for the civil choice. For
    // CValorNominal, restrictMethodOptions does that just before calling this method.
    for (ControlState* control : {&controls_.Cmesames, &controls_.CIndiceN, &controls_.Ccalprorata,
                                  &controls_.CValorNominal})
        control->enabled = false;
    request_.CValorNominal = false;
}

// Stops at the first problem and leaves the request unchanged until every check has passed; only
// then are the regime's values forced. The civil choice passes at once, with nothing altered.
bool CurrentMethodWizard::checkFirstPage() {
    const RegimeDescription* regime = nullptr;
    if (!showingFailure([&] { regime = findRegime(request_.CRegime); })) return false;
    if (regime == nullptr) return true;
    if (regime->needsFiling && !checkinteiro(request_.DAjuizamento)) {
        refuse(UserError("Preencha a data do ajuizamento", "DAjuizamento"));
        return false;
    }
    if (regime->needsFiling) {
        const std::string& filing = request_.DAjuizamento;
        // An empty text from typedDateError means the date is good. The blank field was handled
        // above, with a message of its own.
        if (std::string error = typedDateError(filing, typedDateCaption(request_, filing)); !error.empty()) {
            refuse(UserError(error, "DAjuizamento"));
            return false;
        }
    }
    if (regime->needsCitation) {
        if (const std::optional<UserError> problem = fazendaInputProblem(request_)) {
            refuse(*problem);
            return false;
        }
    }
    // Compensatory interest and the monthly statement are refused, not cleared, so the user learns
    // that they will be missing. The moratory choice is cleared silently further down, because the
    // regime brings its own interest.
    if (request_.CAplicajurcomp) {
        refuse(UserError("Nesta versão os juros compensatórios não são calculados no " + regime->name +
                             ": desmarque \"Aplicar Juros Compensatórios\".",
                         "CAplicajurcomp"));
        return false;
    }
    if (request_.Cmesames) {
        refuse(UserError("Nesta versão a demonstração mês a mês não está disponível no " + regime->name +
                             ": desmarque \"Demonstração mês a mês\".",
                         "Cmesames"));
        return false;
    }
    // The regime's own interest replaces the moratory interest modes.
    request_.Cindices = regime->shownTable;
    // With CAplicajur off, leaveMoratoryPage accepts its page without writing a period,
    // beforeComputation gives no warning and the report has no moratory section.
    request_.CAplicajur = false;
    request_.CValorNominal = false;
    request_.CIndiceN = false;
    request_.Ccalprorata = false;
    return true;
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
    // This mode forces the flag on. Choosing another mode afterwards does not clear it here, and
    // the compensatory handler below behaves alike.
    if (request_.Cjurmor == "Juros moratórios Selic") request_.CJurosVencimento = true;
}

void CurrentMethodWizard::CjurcompClick() {
    applyCompensatoryModeVisibility();
    if (request_.Cjurcomp == "Juros compensatórios Selic") request_.CJurosVencimentocomp = true;
}

std::string CurrentMethodWizard::moratoryStartNotice() const {
    return firstInstallmentInterestStart(request_.SValores, request_.Dateini1, request_.Cdataunicajur,
                                         request_.CJurosVencimento);
}

std::string CurrentMethodWizard::compensatoryStartNotice() const {
    return firstInstallmentInterestStart(request_.SValores, request_.Dateini1comp, request_.Cdataunicajurcomp,
                                         request_.CJurosVencimentocomp);
}

// This choice and CValorNominal exclude each other: marking one clears the other, while unmarking
// one leaves the other as it is.
void CurrentMethodWizard::CIndiceNClick(bool checked) {
    request_.CIndiceN = checked;
    if (checked) request_.CValorNominal = false;
}

void CurrentMethodWizard::CValorNominalClick(bool checked) {
    request_.CValorNominal = checked;
    if (checked) request_.CIndiceN = false;
}

// Marking the art. 523 fine drops the art. 475-J one and switches its fees on as a starting
// choice. Unmarking changes neither, so the earlier fine does not come back by itself.
void CurrentMethodWizard::Cmulta523Click(bool checked) {
    request_.Cmulta523 = checked;
    if (!checked) return;
    request_.Cmulta475 = false;
    request_.C523comhonorarios = true;
}

void CurrentMethodWizard::Cmulta475Click(bool checked) {
    request_.Cmulta475 = checked;
    if (checked) request_.Cmulta523 = false;
}

WizardSubjects CurrentMethodWizard::subjects() const {
    WizardSubjects result = subjectsOf(request_);
    result.art523 = request_.Cmulta523;
    return result;
}

// ---------------------------------------------------------------------------
// "Próximo"

void CurrentMethodWizard::prepareNext() {
    // One interest period; the start date counts from each installment
    // unless one of the two choices is set.
    request_.STJuros.setRowCount(2);
    if (!request_.Cdataunicajurn && !request_.Cdataunicajur) request_.Cdataunicajurn = true;
    if (!request_.Cdataunicajurcompn && !request_.Cdataunicajurcomp) request_.Cdataunicajurcompn = true;
}

// Only blank values are filled, so what the user typed survives a second pass through the page.
// The same holds for a date copied earlier: if Datefinal1 received 31/12/2023 and Datafinal then
// becomes 31/01/2024, this method leaves Datefinal1 at 31/12/2023.
void CurrentMethodWizard::leaveFirstPage() {
    // A chosen interest period ends, until told otherwise, on the date to
    // update to.
    if (request_.CAplicajur && !checkinteiro(request_.Datefinal1)) request_.Datefinal1 = request_.Datafinal;
    if (request_.CAplicajurcomp && !checkinteiro(request_.Datefinal1comp))
        request_.Datefinal1comp = request_.Datafinal;
    applyMoratoryModeVisibility();
    if (isBlank(request_.Ejurmor)) request_.Ejurmor = kZeroRate;
    if (isBlank(request_.Cjurmor)) request_.Cjurmor = kDefaultMoratoryMode;
    if (isBlank(request_.Cjurcomp)) request_.Cjurcomp = kDefaultCompensatoryMode;
    applyCompensatoryModeVisibility();
    if (isBlank(request_.Ejurcomp)) request_.Ejurcomp = kZeroRate;
}

// The single period goes into row 1 of STJuros, the second of the two rows prepareNext sets. It is
// written before the dates are checked, so a refused page leaves its row in the grid until the
// next attempt overwrites it.
bool CurrentMethodWizard::leaveMoratoryPage() {
    if (!request_.CAplicajur) return true;
    TextGrid& st = request_.STJuros;
    st.setCell(0, 1, request_.Dateini1);
    st.setCell(1, 1, request_.Datefinal1);
    // A blank rate is copied as it stands; only a filled one goes through RemovePontoX.
    st.setCell(2, 1, checkinteiro(request_.juros1) ? RemovePontoX(request_.juros1) : request_.juros1);
    st.setCell(3, 1, "Sim");
    st.setCell(4, 1, "Não");
    return checkPeriodDates(request_.Dateini1, request_.Datefinal1, 1);
}

// Unlike leaveMoratoryPage, this does not look at CAplicajurcomp: the row is written and the dates
// are checked whenever it is called. The rate cell is left empty.
bool CurrentMethodWizard::leaveCompensatoryPage() {
    TextGrid& st = request_.STJuroscomp;
    st.setCell(0, 1, request_.Dateini1comp);
    st.setCell(1, 1, request_.Datefinal1comp);
    st.setCell(2, 1, "");
    st.setCell(3, 1, "Sim");
    st.setCell(4, 1, "Não");
    return checkPeriodDates(request_.Dateini1comp, request_.Datefinal1comp, 2);
}

// ---------------------------------------------------------------------------
// The computation

void CurrentMethodWizard::beforeComputation() {
    // The Selic-then-taxa-legal mode wants the table that starts after the
    // Selic period; any other table is warned of.
    if (!request_.CAplicajur || request_.Cindices == kSelicThenIpcaTable) return;
    // The mode is recognised by its daily rate rule, not by its caption. The message is only a
    // warning: nothing is returned, and the request keeps the user's table.
    const InterestModeDescriptor* mode = findInterestMode(request_.Cjurmor);
    if (mode == nullptr || mode->daily != DailyRateRule::SelicThenLegal) return;
    showError("Os juros pela Selic até 29/08/2024 já incluem a correção monetária desse período; a tabela " +
              request_.Cindices + " corrige também esse período. Use a tabela \"" + kSelicThenIpcaTable +
              "\" com este tipo de juros.");
}

bool CurrentMethodWizard::zeroesNegativeMonths() const {
    // The floor excludes the zeroing of negative months (a file may hold both).
    return request_.CIndiceN && !request_.CValorNominal;
}

// ---------------------------------------------------------------------------
// A new calculation

void CurrentMethodWizard::resetMethodFields() {
    // A default-constructed request supplies the starting values, so the defaults stay in one
    // place, the request's own declaration.
    const CurrentMethodRequest fresh;
    request_.CValorNominal = false;
    request_.CRegime.clear();
    request_.DAjuizamento = kBlankDate;
    request_.SPagamentos = fresh.SPagamentos;
    request_.Cmulta523 = fresh.Cmulta523;
    request_.Dprazo523 = fresh.Dprazo523;
    request_.C523comhonorarios = fresh.C523comhonorarios;
    request_.DCitacao = fresh.DCitacao;
    request_.CRequisitorio = fresh.CRequisitorio;
    request_.CEnte = fresh.CEnte;
    request_.DDataBase = fresh.DDataBase;
    request_.DApresentacao = fresh.DApresentacao;
}

// ---------------------------------------------------------------------------
// Fields

bool CurrentMethodWizard::leaveField(WizardField field) {
    CurrentMethodRequest& q = request_;
    switch (field) {
        case WizardField::Datafinal: return leaveTextField(q.Datafinal, FieldRule::Date);
        case WizardField::DAjuizamento: {
            // The comparison with the target date runs only once the field holds an accepted date.
            // Its warning does not keep the user in the field, since the result is true either
            // way.
            if (!leaveTextField(q.DAjuizamento, FieldRule::Date)) return false;
            warnFilingAfterTarget();
            return true;
        }
        case WizardField::DCitacao: return leaveTextField(q.DCitacao, FieldRule::Date);
        case WizardField::DDataBase: return leaveTextField(q.DDataBase, FieldRule::Date);
        case WizardField::DApresentacao: return leaveTextField(q.DApresentacao, FieldRule::Date);
        case WizardField::Dateini1: return leaveTextField(q.Dateini1, FieldRule::Date);
        case WizardField::Datefinal1: return leaveTextField(q.Datefinal1, FieldRule::Date);
        case WizardField::Dateini1comp: return leaveTextField(q.Dateini1comp, FieldRule::Date);
        case WizardField::Datefinal1comp: return leaveTextField(q.Datefinal1comp, FieldRule::Date);
        case WizardField::Emulta: return leaveTextField(q.Emulta, FieldRule::Amount);
        case WizardField::Ehonorarios: return leaveTextField(q.Ehonorarios, FieldRule::Amount);
        case WizardField::juros1: return leaveTextField(q.juros1, FieldRule::Rate);
        case WizardField::juros2: return leaveTextField(q.juros2, FieldRule::Rate);
        case WizardField::Dprazo523: return leaveTextField(q.Dprazo523, FieldRule::Date);
    }
    return true;
}

void CurrentMethodWizard::warnFilingAfterTarget() {
    const std::string& filing = request_.DAjuizamento;
    const std::string& target = request_.Datafinal;
    // With either date blank or invalid there is nothing to compare, and StrToDate below is not
    // reached. Equal dates do not warn: a filing on 10/05/2024 with a target of 30/04/2024 does,
    // one on 30/04/2024 does not.
    for (const std::string* date : {&filing, &target})
        if (!checkinteiro(*date) || !typedDateError(*date).empty()) return;
    if (StrToDate(validadata(filing)) <= StrToDate(validadata(target))) return;
    showError("A data do ajuizamento da ação (" + validadata(filing) + ") é posterior a \"Atualizar até\" (" +
              validadata(target) + "): a fase judicial não entra no cálculo. Confira as duas datas.");
}

// Maps a field name, as carried by a UserError such as page3x's "SPagamentos", to the index of the
// page that shows it; -1 means the name is not one handled here. The art. 523 choice is on page 0,
// but its deadline and fees are on page 4.
int CurrentMethodWizard::pageOfMethodField(std::string_view field) const {
    for (std::string_view first : {"CRegime", "DAjuizamento", "DCitacao", "CRequisitorio", "CEnte", "DDataBase",
                                   "DApresentacao", "Cmulta523", "CValorNominal"})
        if (field == first) return 0;
    if (field == "SPagamentos") return kInstallmentsPage;
    if (field == "Dprazo523" || field == "C523comhonorarios") return 4;
    return -1;
}

void CurrentMethodWizard::rateKey(RateField field, KeyStroke key) {
    std::string& text = field == RateField::Ejurmor ? request_.Ejurmor : request_.Ejurcomp;
    // The assignment happens only after tillEntry returns, so if formatting fails the field keeps
    // its previous text.
    showingFailure([&] { text = tillEntry(text, key); });
}

}  // namespace revalor
