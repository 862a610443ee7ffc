#pragma once
// The current method's seven-page wizard without its screens. The page
// flow, the table rule, the computation on the last page, "Finalizar", the
// reset of a new calculation and the grids are the shared WizardCore; what
// is the current method's own is here: the option controls, the interest
// mode choices, the defaults and period tables of "Próximo", the warning for
// Selic interest, the field exit rules and the till-style rate entry (its
// WizardVariant is below, its rule hooks are in wizard.cpp).
//
// Pages: 0 "Escolha o índice", 1 "Juros Moratórios", 2 "Juros
// Compensatórios", 3 "Planilha Valores", 4 "Honorários/Multas ", 5 "Custas",
// 6 "Cabeçalho/Rodapé/Notas".
#include <string>
#include <string_view>
#include <vector>

#include "core/current/payment_grid.h"
#include "core/request/current_request.h"
#include "core/session/shared_state.h"
#include "core/wizard/control_state.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/wizard_core.h"

namespace revalor {

struct CurrentMethodCalculation;

// The controls whose enabling or visibility the rules decide, besides the
// shared ones (CIndiceN, Cmesames, Ccalprorata, feeGroup, fineGroup).
struct CurrentWizardControls : WizardControls {
    ControlState CValorNominal{false, true}; // "Preservar o valor nominal"
    ControlState Ejurmor{true, false};       // moratory free rate
    ControlState EjurmorLabel{true, false};  // its label "Juros"
    ControlState Ejurcomp{true, false};      // compensatory free rate
    ControlState EjurcompLabel{true, false};
    // Set by a regime other than the civil one: the table and the interest
    // choices are the regime's, shown disabled with its segments beside them.
    ControlState Cindices;
    ControlState CAplicajur;
    ControlState CAplicajurcomp;
    ControlState DAjuizamento{true, false};  // "Data do ajuizamento da ação"
    // The Fazenda Pública inputs: the citação and the requisition's choice
    // (shown under a Fazenda regime), then the requisition's entity and
    // dates (enabled with a requisition).
    ControlState fazenda{true, false};
    ControlState requisition{false, true};
    std::vector<std::string> regimeSegments;
    // What this version does not offer under the chosen regime: the art. 523
    // choice and the payments grid with its buttons are disabled, the reason
    // shown beside them (empty when offered). Either stays enabled while it
    // holds something, so that it can be undone.
    ControlState Cmulta523;
    std::string art523Unavailable;
    ControlState payments;
    std::string paymentsUnavailable;
};

// The fields that have an exit rule.
enum class WizardField { Datafinal, DAjuizamento, DCitacao, DDataBase, DApresentacao, Dateini1, Datefinal1, Dateini1comp, Datefinal1comp, Emulta, Ehonorarios, juros1, juros2, Dprazo523 };

// The two rate fields typed like a till.
enum class RateField { Ejurmor, Ejurcomp };

// One key pressed in a rate field.
struct KeyStroke {
    enum class Kind { Character, Backspace, Delete, Tab };
    Kind kind = Kind::Character;
    char character = 0;  // for Kind::Character

    static KeyStroke typed(char c) { return {Kind::Character, c}; }
    static KeyStroke backspace() { return {Kind::Backspace, 0}; }
    static KeyStroke del() { return {Kind::Delete, 0}; }
    static KeyStroke tab() { return {Kind::Tab, 0}; }
};

// The till-style entry: the text a rate field shows after one key. Digits go
// to the end of the text, Backspace and Delete remove its last character,
// Tab and every other key leave it as it is. After a change the digits are
// read as a whole number of hundredths and written "#,##0.00" (an empty text
// becomes "0,00"): typing 1, 2, 3, 4 into "0,00" shows 0,01, 0,12, 1,23,
// 12,34. A changed text without digits fails as an invalid number.
std::string tillEntry(std::string_view text, KeyStroke key);

// Whether a mode name is one of the six free-rate modes of its kind (the
// modes whose rate the user types in Ejurmor or Ejurcomp).
bool isFreeRateMoratoryMode(std::string_view mode);
bool isFreeRateCompensatoryMode(std::string_view mode);

// The current method's choices in the shared wizard: a failed computation
// restores the request as it was before the press that led to the last
// page, and the autosave runs once "Finalizar" is disabled.
inline constexpr WizardVariant kCurrentMethodWizard{WizardVariant::FailureRestores::RequestBeforePress, false};

extern template class WizardCore<CurrentMethodRequest, CurrentWizardControls, CurrentMethodCalculation>;

class CurrentMethodWizard : public WizardCore<CurrentMethodRequest, CurrentWizardControls, CurrentMethodCalculation> {
public:
    CurrentMethodWizard(CurrentMethodRequest& request, SharedState& shared, UserDialogs& dialogs);

    // --- State shown by a screen ---
    using WizardCore::request;
    CurrentMethodRequest& request() { return request_; }

    // --- Choosing ---
    // CRegimeClick: another "Regime" was chosen (its caption in CRegime).
    void CRegimeClick();
    // "Requisição de pagamento" was chosen (its caption in CRequisitorio):
    // the entity and the two dates are enabled with a requisition.
    void CRequisitorioClick();
    // CjurmorClick / CjurcompClick: another interest mode was chosen.
    void CjurmorClick();
    void CjurcompClick();
    // "Não aplicar índices negativos" and "Preservar o valor nominal" were
    // clicked: the two exclude each other, setting one releases the other.
    void CIndiceNClick(bool checked);
    void CValorNominalClick(bool checked);
    // "Multa e honorários do art. 523" and "Multa do Art. 475J" were
    // clicked: the two exclude each other, setting one releases the other;
    // setting the art. 523 fine includes the condemnation's fees in its base.
    void Cmulta523Click(bool checked);
    void Cmulta475Click(bool checked);
    // The deadline Dprazo523 and the option C523comhonorarios on page 4:
    // shown while the art. 523 fine is chosen, which also shows page 4.
    ControlState art523Fields() const { return {true, request_.Cmulta523}; }
    WizardSubjects subjects() const override;

    // The line beside each "Juros a partir do mês seguinte ao vencimento da
    // parcela": when the first installment's interest starts
    // (firstInstallmentInterestStart), empty while the option is off.
    std::string moratoryStartNotice() const;
    std::string compensatoryStartNotice() const;

    // --- The payments grid ---
    PaymentsGrid& payments() { return payments_; }

    // --- Fields ---
    // The exit rule of a field. Returns false when its text cannot be read
    // (the message is shown and the text stays as it was).
    bool leaveField(WizardField field);
    // One key in Ejurmor or Ejurcomp.
    void rateKey(RateField field, KeyStroke key);

private:
    void prepareNext() override;
    void leaveFirstPage() override;
    bool leaveMoratoryPage() override;
    bool leaveCompensatoryPage() override;
    void beforeComputation() override;
    bool zeroesNegativeMonths() const override;
    void restrictMethodOptions(bool restricted) override;
    void resetMethodFields() override;
    std::vector<TextGrid*> methodGrids() override { return {&request_.SPagamentos}; }
    int pageOfMethodField(std::string_view field) const override;
    // A filing date after "Atualizar até" is warned of (nothing is stopped).
    void warnFilingAfterTarget();

    PaymentsGrid payments_{request_, dialogs_};

    bool checkFirstPage() override;
    void applyRegime();
    void applyMoratoryModeVisibility();
    void applyCompensatoryModeVisibility();
};

}  // namespace revalor
