#pragma once
// The current method's seven-page wizard without its screens: the page
// counter, which controls are enabled and shown, the defaults, checks and
// page skips of "Próximo" and "Anterior", the computation on the last page,
// "Finalizar", the reset of a new calculation, the field exit rules, the
// till-style rate entry and the grid operations. A screen shows this state
// and forwards the user's actions to it; the rules live here.
//
// Pages: 0 "Escolha o índice", 1 "Juros Moratórios", 2 "Juros
// Compensatórios", 3 "Planilha Valores", 4 "Honorários/Multas ", 5 "Custas",
// 6 "Cabeçalho/Rodapé/Notas".
#include <functional>
#include <string>
#include <string_view>

#include "core/request/current_request.h"
#include "core/session/shared_state.h"
#include "core/tables/lookup.h"
#include "core/wizard/control_state.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/grid_rules.h"
#include "core/wizard/page_flow.h"
#include "core/wizard/request_grids.h"

namespace revalor {

// The controls whose enabling or visibility the rules decide.
struct CurrentWizardControls {
    ControlState CIndiceN{false, true};      // "Não aplicar índices negativos"
    ControlState CValorNominal{false, true}; // "Preservar o valor nominal"
    ControlState Cmesames;                   // "Demonstração mês a mês "
    ControlState Ccalprorata;                // "Pró-rata tempore"
    ControlState Ejurmor{true, false};       // moratory free rate
    ControlState EjurmorLabel{true, false};  // its label "Juros"
    ControlState Ejurcomp{true, false};      // compensatory free rate
    ControlState EjurcompLabel{true, false};
    ControlState feeGroup{true, false};      // "Honorários ": Ehonorarios, both choices, Label2
    ControlState fineGroup{true, false};     // "Multas ": Emulta, Cmultassobrejuros, Lmulta
};

// The fields that have an exit rule.
enum class WizardField { Datafinal, Dateini1, Datefinal1, Dateini1comp, Datefinal1comp, Emulta, Ehonorarios, juros1, juros2 };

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

// What "Finalizar" does besides writing the report, supplied by the program
// that shows the wizard. Each step may be left empty.
struct CurrentWizardFinishSteps {
    std::function<void()> showReportPage;   // the main window switches to its report view
    std::function<void()> writeTranscript;  // the plain-text transcript "temp.back"
    std::function<void()> autosave;         // the autosave "atualz.back" (version suffix "1")
    std::function<void()> refreshReport;    // the report view shows the new "imp.html"
};

class CurrentMethodWizard {
public:
    CurrentMethodWizard(CurrentMethodRequest& request, SharedState& shared, UserDialogs& dialogs);

    // --- State shown by a screen ---
    CurrentMethodRequest& request() { return request_; }
    const CurrentMethodRequest& request() const { return request_; }
    int page() const { return page_; }
    bool finishEnabled() const { return finishEnabled_; }
    bool isShown() const { return shown_; }
    const CurrentWizardControls& controls() const { return controls_; }
    const std::string& Latualizadoate() const { return Latualizadoate_; }
    const GridCursor& valoresCursor() const { return grids_.valoresCursor(); }
    const GridCursor& custasCursor() const { return grids_.custasCursor(); }
    int repeatCursor() const { return grids_.repeatCursor(); }
    // Paste, series generation and whole-column marks of the two grids.
    RequestGrids& grids() { return grids_; }
    LookupDivisor& divisor() { return divisor_; }
    CurrentWizardFinishSteps& finishSteps() { return finishSteps_; }

    // --- Showing, choosing, moving ---
    // FormShow: page 0, lookup divisor "1", the wizard shown, then the table
    // rule.
    void FormShow();
    // CindicesClick: another index table was chosen (the table rule).
    void CindicesClick();
    // CjurmorClick / CjurcompClick: another interest mode was chosen.
    void CjurmorClick();
    void CjurcompClick();
    // "Não aplicar índices negativos" and "Preservar o valor nominal" were
    // clicked: the two exclude each other, setting one releases the other.
    void CIndiceNClick(bool checked);
    void CValorNominalClick(bool checked);

    // "Próximo" (SpeedButton2Click). The screen releases the focus first, so
    // that the exit rule of the focused field runs.
    void next();
    // "Anterior" (SpeedButton1Click).
    void back();
    // "Finalizar" (SpeedButton3Click): writes "imp.html", runs the finish
    // steps and closes the wizard. Does nothing while "Finalizar" is disabled.
    void finish();
    // "Fechar" (SpeedButton4Click): closes the wizard; nothing is computed or saved.
    void close();

    // A new calculation ("Novo"): resetRequest, then the wizard is shown.
    void newCalculation();
    // Editing an existing calculation ("Editar"): shown with the request unchanged.
    void edit() { FormShow(); }
    // The reset of a new calculation, in its fixed order.
    void resetRequest();

    // --- Fields ---
    // The exit rule of a field. Returns false when its text cannot be read
    // (the message is shown and the text stays as it was).
    bool leaveField(WizardField field);
    // The Delete key in Dateini1comp empties the field.
    void Dateini1compDelete();
    // One key in Ejurmor or Ejurcomp.
    void rateKey(RateField field, KeyStroke key);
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
    void applyMoratoryModeVisibility();
    void applyCompensatoryModeVisibility();
    void refreshGroupVisibility();
    bool checkPeriodDates(const std::string& initial, const std::string& final, int pageOfDates);
    WizardSubjects subjects() const;
    void advancePage();
    void warnOfSelicTable();
    void compute();
    void showError(const std::string& text) { dialogs_.message(text); }

    CurrentMethodRequest& request_;
    SharedState& shared_;
    UserDialogs& dialogs_;
    LookupDivisor divisor_;
    CurrentWizardFinishSteps finishSteps_;

    int page_ = 0;
    bool finishEnabled_ = false;
    bool shown_ = false;
    CurrentWizardControls controls_;
    std::string Latualizadoate_;
    RequestGrids grids_;
};

}  // namespace revalor
