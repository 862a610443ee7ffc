#pragma once
// The seven-page wizard both calculation methods share, without its screens:
// the page counter, the table rule, the page flow of "Próximo" and
// "Anterior", the computation on the last page, "Finalizar", the reset of a
// new calculation and the grid operations. What a method does differently is
// said in two places of that method's wizard: its WizardVariant (the choices
// that are plain data) and its overrides of the rule hooks below (the rules
// that need its own fields). A screen shows this state and forwards the
// user's actions to it.
//
// Pages: 0 "Escolha o índice", 1 moratory interest, 2 compensatory interest,
// 3 "Planilha Valores", 4 "Honorários/Multas ", 5 "Custas",
// 6 "Cabeçalho/Rodapé/Notas".
//
// The member functions are defined in wizard_core_impl.h and instantiated
// once per method, in that method's wizard.cpp.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/session/shared_state.h"
#include "core/tables/lookup.h"
#include "core/text/user_error.h"
#include "core/wizard/control_state.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/field_rules.h"
#include "core/wizard/grid_rules.h"
#include "core/wizard/page_flow.h"
#include "core/wizard/request_grids.h"

namespace revalor {

// The controls of both wizards whose enabling or visibility the shared rules
// decide. Each method's controls add their own.
struct WizardControls {
    // Page 0: decided by the table rule (disabled until a table is loaded).
    ControlState CIndiceN{false, true};  // "Não aplicar índices negativos"
    ControlState Cmesames;               // "Demonstração mês a mês "
    ControlState Ccalprorata;            // "Pró-rata tempore"

    // Page 4: shown while their subject is chosen, refreshed on "Próximo".
    ControlState feeGroup{true, false};   // "Honorários ": Ehonorarios, both choices, Label2
    ControlState fineGroup{true, false};  // "Multas ": Emulta, Cmultassobrejuros, Lmulta
};

// What "Finalizar" does besides writing the report, supplied by the program
// that shows the wizard. Each step may be left empty.
struct WizardFinishSteps {
    std::function<void()> showReportPage;   // the main window switches to its report view
    std::function<void()> writeTranscript;  // the plain-text transcript "temp.back"
    std::function<void()> autosave;         // the autosave "atualz.back" with the method's version suffix
    std::function<void()> refreshReport;    // the report view shows the new "imp.html"
    // "Salvar" when a wizard with changes is closed: what was typed goes to
    // the autosave and is saved as leaving the program saves it; false (the
    // saving was cancelled or failed) keeps the wizard open.
    std::function<bool()> keepTyped;
};

// The choices of a calculation method in the shared wizard that are plain
// data. Every such difference is one field.
struct WizardVariant {
    // What a computation that fails on the last page puts back.
    enum class FailureRestores {
        // The request as it was before the "Próximo" press that led there:
        // the defaults that press set and the options the table check
        // switched off are undone as well.
        RequestBeforePress,
        // The request as it was just before the engine ran: what the press
        // and the table check set stays.
        RequestBeforeEngine,
    };
    FailureRestores failureRestores;
    // "Finalizar" runs the autosave while "Finalizar" is still enabled
    // (true) or once it is disabled (false).
    bool autosaveBeforeDisablingFinish;
};

// One wizard of one method. `Request` is the method's request record,
// `Controls` its controls (derived from WizardControls) and `Calculation` the
// engine record that page3x, page3mesames and custax of the method take.
template <class Request, class Controls, class Calculation>
class WizardCore {
public:
    // --- State shown by a screen ---
    const Request& request() const { return request_; }
    int page() const { return page_; }
    bool finishEnabled() const { return finishEnabled_; }
    bool isShown() const { return shown_; }
    const Controls& controls() const { return controls_; }
    const std::string& Latualizadoate() const { return Latualizadoate_; }
    // The field a refusal named, once (its page is the current page): the
    // screen puts the focus there.
    bool hasFieldToShow() const { return fieldToShow_.has_value(); }
    std::optional<FieldPlace> takeFieldToShow() { return std::exchange(fieldToShow_, std::nullopt); }
    // Whether the request differs from the one the wizard was shown with,
    // the tables the computation writes aside: what the user changed.
    bool hasChanges() const;
    // The subjects that decide which pages "Próximo" and "Anterior" show.
    virtual WizardSubjects subjects() const { return subjectsOf(request_); }
    const GridCursor& valoresCursor() const { return grids_.valoresCursor(); }
    const GridCursor& custasCursor() const { return grids_.custasCursor(); }
    int repeatCursor() const { return grids_.repeatCursor(); }
    // Paste, series generation and whole-column marks of the two grids.
    RequestGrids& grids() { return grids_; }
    LookupDivisor& divisor() { return divisor_; }
    WizardFinishSteps& finishSteps() { return finishSteps_; }

    // --- Showing, choosing, moving ---
    // FormShow: page 0, lookup divisor "1", the wizard shown, then the table
    // rule.
    void FormShow();
    // CindicesClick: another index table was chosen (the table rule).
    void CindicesClick() { applyTableRule(); }

    // "Próximo" (SpeedButton2Click). The screen releases the focus first, so
    // that the exit rule of the focused field runs.
    void next();
    // "Anterior" (SpeedButton1Click).
    void back();
    // "Finalizar" (SpeedButton3Click): writes "imp.html", runs the finish
    // steps and closes the wizard. Does nothing while "Finalizar" is
    // disabled. A failure is shown and the wizard stays open.
    void finish();
    // Closes the wizard; nothing is computed or saved.
    void close() { shown_ = false; }
    // "Fechar" (SpeedButton4Click) and the window's close button: with
    // changes (hasChanges), "Salvar as alterações do cálculo?" is asked
    // first, as leaving the program asks: "Salvar" runs the keepTyped step,
    // "Descartar" puts the request back as it was shown, "Cancelar" stays.
    // Returns whether the wizard closed.
    bool closeAsking();

    // A new calculation ("Novo"): resetRequest, then the wizard is shown.
    void newCalculation();
    // Editing an existing calculation ("Editar"): shown with the request unchanged.
    void edit() { FormShow(); }
    // The reset of a new calculation, in its fixed order.
    void resetRequest();

    // --- Fields ---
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

protected:
    WizardCore(Request& request, SharedState& shared, UserDialogs& dialogs, const WizardVariant& variant)
        : request_(request), shared_(shared), dialogs_(dialogs), variant_(variant), grids_(request, dialogs) {}
    virtual ~WizardCore() = default;

    // --- The rule hooks each method supplies ---
    // "Próximo", before anything else: the method's fixed settings.
    virtual void prepareNext() = 0;
    // "Próximo" on page 0, first: false stops the press (the message is
    // shown).
    virtual bool checkFirstPage() { return true; }
    // "Próximo" on page 0: the defaults of the interest pages.
    virtual void leaveFirstPage() = 0;
    // "Próximo" on page 1 and, with compensatory interest chosen, on page 2:
    // the page's checks and its period table. False stops the press (the
    // message is shown; the page may have been set to the page to correct).
    virtual bool leaveMoratoryPage() = 0;
    virtual bool leaveCompensatoryPage() = 0;
    // Before the computation, with the request as it is then (a warning at
    // most; nothing is stopped).
    virtual void beforeComputation() {}
    // Whether the computation zeroes the table's negative months.
    virtual bool zeroesNegativeMonths() const { return request_.CIndiceN; }
    // The table rule for the method's own options: `restricted` says whether
    // the loaded table rules them out.
    virtual void restrictMethodOptions(bool /*restricted*/) {}
    // "Finalizar", before the report is written.
    virtual void beforeFinish() {}
    // The reset of a new calculation: before the shared interest fields are
    // emptied, and after them.
    virtual void resetBeforeInterestFields() {}
    virtual void resetMethodFields() {}
    // The method's own user grids, fitted to Windows-1252 with the shared
    // ones.
    virtual std::vector<TextGrid*> methodGrids() { return {}; }

    // --- Shared steps the hooks use ---
    // Shows a failure of `action` and returns false; true when it did not fail.
    template <class Action>
    bool showingFailure(Action&& action);
    // The exit rule of a field: false, with the message shown and the text
    // as it was, when the text cannot be read.
    bool leaveTextField(std::string& text, FieldRule rule);
    // The fee and fine groups follow their subjects.
    void refreshGroupVisibility();
    // False, with the missing-date message shown and `pageOfDates` made the
    // current page, when one date of an interest period is not filled.
    bool checkPeriodDates(const std::string& initial, const std::string& final, int pageOfDates);
    void showError(const std::string& text) { dialogs_.message(text); }
    // Shows a failure; when it names a field, that field's page becomes the
    // current page and the field is given to the screen to show.
    void refuse(const UserError& error);
    // The page of a field of the method's own (-1: not one).
    virtual int pageOfMethodField(std::string_view /*field*/) const { return -1; }

    Request& request_;
    SharedState& shared_;
    UserDialogs& dialogs_;
    Controls controls_;
    int page_ = 0;

private:
    void applyTableRule();
    void computeOnLastPage(std::optional<Request> restorePoint);
    void compute(std::optional<Request>& restorePoint);

    const WizardVariant& variant_;
    LookupDivisor divisor_;
    WizardFinishSteps finishSteps_;
    bool finishEnabled_ = false;
    bool shown_ = false;
    std::string Latualizadoate_;
    // The coverage warnings a computation gave instead of the table's own
    // (a regime reads tables of its own).
    std::optional<std::vector<std::string>> coverageNotices_;
    RequestGrids grids_;
    std::optional<FieldPlace> fieldToShow_;
    // The request as the wizard was shown with it, for hasChanges.
    std::optional<Request> shownRequest_;
};

}  // namespace revalor
