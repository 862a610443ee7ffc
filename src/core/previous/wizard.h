#pragma once
// The previous method's seven-page wizard without its screens: the page
// counter, which controls are enabled and shown, the toggle rules of the
// second interest period, compound interest and the Selic interval, the
// checks and page skips of "Próximo" and "Anterior", the computation on the
// last page, "Finalizar", the reset of a new calculation, the field exit
// rules and the grid operations. A screen shows this state and forwards the
// user's actions to it; the rules live here.
//
// Pages: 0 "Escolha o índice", 1 "Juros", 2 "Juros Compensatórios",
// 3 "Planilha Valores", 4 "Honorários/Multas ", 5 "Custas",
// 6 "Cabeçalho/Rodapé/Notas".
#include <functional>
#include <string>

#include "core/request/previous_request.h"
#include "core/session/shared_state.h"
#include "core/tables/lookup.h"
#include "core/wizard/control_state.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/grid_rules.h"
#include "core/wizard/request_grids.h"

namespace revalor {

// The controls whose enabling or visibility the rules decide. Every other
// control is always enabled and shown.
struct PreviousWizardControls {
    // Page 0: decided by the table rule (disabled until a table is loaded).
    ControlState CIndiceN{false, true};   // "Não aplicar índices negativos"
    ControlState Cmesames;                // "Demonstração mês a mês "
    ControlState Ccalprorata;             // "Pró-rata tempore"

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

    // Page 4: shown while their subject is chosen, refreshed on "Próximo".
    ControlState feeGroup{true, false};   // "Honorários ": Ehonorarios, both choices, Label2
    ControlState fineGroup{true, false};  // "Multas ": Emulta, Cmultassobrejuros, Lmulta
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

// What "Finalizar" does besides writing the report, supplied by the program
// that shows the wizard. Each step may be left empty.
struct PreviousWizardFinishSteps {
    std::function<void()> showReportPage;  // the main window switches to its report view
    std::function<void()> autosave;        // the autosave "atualz.back" with version suffix "2" ("Vers 3.02")
    std::function<void()> refreshReport;   // the report view shows the new "imp.html"
};

class PreviousMethodWizard {
public:
    PreviousMethodWizard(PreviousMethodRequest& request, SharedState& shared, UserDialogs& dialogs);

    // --- State shown by a screen ---
    const PreviousMethodRequest& request() const { return request_; }
    int page() const { return page_; }
    bool finishEnabled() const { return finishEnabled_; }
    bool isShown() const { return shown_; }
    const PreviousWizardControls& controls() const { return controls_; }
    const std::string& Latualizadoate() const { return Latualizadoate_; }
    const GridCursor& valoresCursor() const { return grids_.valoresCursor(); }
    const GridCursor& custasCursor() const { return grids_.custasCursor(); }
    int repeatCursor() const { return grids_.repeatCursor(); }
    // Paste, series generation and whole-column marks of the two grids.
    RequestGrids& grids() { return grids_; }
    LookupDivisor& divisor() { return divisor_; }
    PreviousWizardFinishSteps& finishSteps() { return finishSteps_; }

    // The enabling of the period, Selic and fee/fine controls worked out
    // from the fields as they stand, with no toggle rule run, no message and
    // no field changed.
    void syncControls();

    // --- Showing, choosing, moving ---
    // FormShow: page 0, lookup divisor "1", the wizard shown, then the table
    // rule.
    void FormShow();
    // CindicesClick: another index table was chosen (the table rule).
    void CindicesClick();

    // "Próximo" (SpeedButton2Click). The screen releases the focus first, so
    // that the exit rule of the focused field runs.
    void next();
    // "Anterior" (SpeedButton1Click).
    void back();
    // "Finalizar" (SpeedButton3Click): the screen releases the focus first;
    // then CAplcajursatualcomp is set, "imp.html" written, the finish steps
    // run and the wizard closes. Does nothing while "Finalizar" is disabled.
    // A failure is shown and the wizard stays open.
    void finish();
    // "Fechar" (SpeedButton4Click): closes the wizard; nothing is computed or saved.
    void close();

    // A new calculation: resetRequest, then the wizard is shown.
    void newCalculation();
    // Editing an existing calculation: shown with the request unchanged.
    void edit() { FormShow(); }
    // The reset of a new calculation, in its fixed order, each change running
    // its toggle rule.
    void resetRequest();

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
    // The Delete key in Dateini1comp empties the field.
    void Dateini1compDelete();
    // "Gravar" (Button2Click): header and footer lines to their files.
    void saveHeaderFooterFiles();

    // --- The two grids (rules and cursors in RequestGrids) ---
    bool selectValoresCell(int column, int row) { return grids_.selectValoresCell(column, row); }
    void clickValoresCell(int column, int row) { grids_.clickValoresCell(column, row); }
    void tabInValores() { grids_.tabInValores(); }
    bool leaveValores() { return grids_.leaveValores(); }
    void insertValoresRow() { grids_.insertValoresRow(); }
    void deleteValoresRow() { grids_.deleteValoresRow(); }
    void repeatValoresRow() { grids_.repeatValoresRow(); }
    bool selectCustasCell(int column, int row) { return grids_.selectCustasCell(column, row); }
    void tabInCustas() { grids_.tabInCustas(); }
    bool leaveCustas() { return grids_.leaveCustas(); }
    void insertCustasRow() { grids_.insertCustasRow(); }
    void deleteCustasRow() { grids_.deleteCustasRow(); }

private:
    void applyTableRule();
    void refreshGroupVisibility();
    bool leaveMoratoryPage();
    bool leaveCompensatoryPage();
    bool checkPeriodDates(const std::string& initial, const std::string& final, int pageOfDates);
    void computeOnLastPage();
    void compute();
    void showError(const std::string& text) { dialogs_.message(text); }

    PreviousMethodRequest& request_;
    SharedState& shared_;
    UserDialogs& dialogs_;
    LookupDivisor divisor_;
    PreviousWizardFinishSteps finishSteps_;

    int page_ = 0;
    bool finishEnabled_ = false;
    bool shown_ = false;
    PreviousWizardControls controls_;
    std::string Latualizadoate_;
    RequestGrids grids_;
};

}  // namespace revalor
