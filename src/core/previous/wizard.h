#pragma once
// The previous method's seven-page wizard without its screens. The page
// flow, the table rule, the computation on the last page, "Finalizar", the
// reset of a new calculation and the grids are the shared WizardCore; what
// is the previous method's own is here: the toggle rules of the second
// interest period, compound interest and the Selic interval, the Selic
// checks and two-period tables of "Próximo" and the field exit rules (its
// WizardVariant is below, its rule hooks are in wizard.cpp).
//
// Pages: 0 "Escolha o índice", 1 "Juros", 2 "Juros Compensatórios",
// 3 "Planilha Valores", 4 "Honorários/Multas ", 5 "Custas",
// 6 "Cabeçalho/Rodapé/Notas".
#include <string>

#include "core/request/previous_request.h"
#include "core/session/shared_state.h"
#include "core/wizard/control_state.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/wizard_core.h"

namespace revalor {

struct PreviousMethodCalculation;

// The controls whose enabling or visibility the rules decide, besides the
// shared ones (CIndiceN, Cmesames, Ccalprorata, feeGroup, fineGroup). Every
// other control is always enabled and shown.
struct PreviousWizardControls : WizardControls {
    // Page 1: decided by the second-period and Selic toggles.
    ControlState Cprorata;                // "Juros Pró-rata"
    ControlState CJurosVencimento;        // "Juros a partir do vencimento (após um mês)"
    ControlState CPeriodo;                // "Aplicar 0,5% até 01/2003 e 1% após"
    ControlState jurossimples;            // "Juros Simples"
    ControlState juroscompostos;          // "Juros Compostos"
    ControlState Dateini1;
    ControlState Datefinal1;
    ControlState juros1{true, false};     // hidden working copy of Edit1
    ControlState Dateini2{false, true};
    ControlState Datefinal2{false, true};
    ControlState juros2{false, false};    // hidden working copy of Edit2
    ControlState Edit2{false, true};
    ControlState Mselicini{false, true};  // Selic "Data Inicial"
    ControlState Mselicfim{false, true};  // Selic "Data Final"

    // Page 2: decided by the compensatory second-period toggle.
    ControlState Dateini2comp{false, true};
    ControlState Datefinal2comp{false, true};
    ControlState Juros2comp{false, true};
};

// The fields that have an exit rule.
enum class PreviousWizardField {
    // Dates: normalised.
    Datafinal, Dateini1, Datefinal1, Dateini2, Datefinal2, Mselicini, Mselicfim,
    Dateini1comp, Datefinal1comp, Dateini2comp, Datefinal2comp,
    // Rates: written "#,##0.00######".
    Edit1, Edit2, juros1, juros2, Juros1comp, Juros2comp,
    // Amounts: written "#,##0.00".
    Emulta, Ehonorarios,
};

// The previous method's choices in the shared wizard: a failed computation
// restores the request as it was just before the engine ran, and the
// autosave runs while "Finalizar" is still enabled.
inline constexpr WizardVariant kPreviousMethodWizard{WizardVariant::FailureRestores::RequestBeforeEngine, true};

extern template class WizardCore<PreviousMethodRequest, PreviousWizardControls, PreviousMethodCalculation>;

class PreviousMethodWizard
    : public WizardCore<PreviousMethodRequest, PreviousWizardControls, PreviousMethodCalculation> {
public:
    PreviousMethodWizard(PreviousMethodRequest& request, SharedState& shared, UserDialogs& dialogs);

    // The enabling of the period, Selic and fee/fine controls worked out
    // from the fields as they stand, with no toggle rule run, no message and
    // no field changed.
    void syncControls();

    // --- Fields whose change runs a toggle rule ---
    // Each setter changes the field and, when its value really changed, runs
    // the field's toggle rule, whether the user or another rule set it.
    void setCPeriodo(bool value);
    void setCPeriodocomp(bool value);
    void setCAplcajursatual(bool value);
    // The moratory (resp. compensatory) interest type: true selects compound
    // interest, false simple interest. Selecting compound runs its rule.
    void setJuroscompostos(bool compound);
    void setJuroscompostoscomp(bool compound);

    // The toggle rules themselves, for the field's current value.
    void CPeriodoClick();
    void CPeriodocompClick();
    void juroscompostosClick();
    void JuroscompostoscompClick();
    void CAplcajursatualClick();

    // --- Plain fields ---
    // The request for assigning fields directly. Assigning through it runs
    // no toggle rule: a screen changes CPeriodo, CPeriodocomp,
    // CAplcajursatual and the interest types through the setters above,
    // while a calculation file is read back through this and followed by
    // syncControls().
    PreviousMethodRequest& fields() { return request_; }
    // The exit rule of a field. Returns false when its text cannot be read
    // (the message is shown and the text stays as it was).
    bool leaveField(PreviousWizardField field);

private:
    void prepareNext() override;
    void leaveFirstPage() override;
    bool leaveMoratoryPage() override;
    bool leaveCompensatoryPage() override;
    void beforeFinish() override;
    void resetBeforeInterestFields() override;
    void resetMethodFields() override;
};

}  // namespace revalor
