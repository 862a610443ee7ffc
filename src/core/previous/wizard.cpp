/*
 * Drives the previous method's wizard over one request: entered fields become period tables, the
 * tables feed a statement, and the statement ends in the report. Setters change a flag and run its
 * toggle rule, which may change other flags, dates and controls. next() checks the interest page
 * being left, rebuilds its table and, on reaching the last page, computes. A successful
 * computation sets finishEnabled_, without which finish() does nothing; back() clears it, so a
 * changed request is computed again before it is written. User errors caught here become messages.
 */
#include "core/previous/wizard.h"

#include "core/correction/factors.h"
#include "core/previous/calculation.h"
#include "core/previous/report.h"
#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/wizard/field_rules.h"
#include "core/wizard/finish_checks.h"
#include "core/wizard/header_footer.h"
#include "core/wizard/page_flow.h"
#include "core/wizard/table_rule.h"

namespace revalor {
namespace {

// Compared as exact text in next(): "0,00" counts as no rate, while "0" or "0,00%" would count as
// an entered one.
const char* const kZeroRate = "0,00";
const char* const kNoSelicStart = "Digite a data inicial para o cálculo de juros com a Selic";
const char* const kNoSelicEnd = "Digite a data final para o cálculo de juros com a Selic";
const char* const kSelicTooEarly = "No cálculo de juros com a Selic a data inicial não pode ser inferior a 01/01/1995";
const char* const kNoCompoundSecondPeriod = "Esta opção não está disponivel para cálculo de juros compostos";

// What setting the second-period flag proposes for the two periods.
const char* const kFirstPeriodEnd = "10/01/2003";
// The day after kFirstPeriodEnd, so the two proposed periods meet without sharing a day; change
// the two dates together.
const char* const kSecondPeriodStart = "11/01/2003";
// The proposed rates carry a percent sign. leaveMoratoryPage() takes it off in the moratory table,
// while the compensatory table receives the rates as they stand.
const char* const kFirstPeriodRate = "0,5%";
const char* const kSecondPeriodRate = "1,0%";

// Refers to the caller's strings without copying them, so a Period is meant to live no longer than
// the call it is built for.
struct Period {
    const std::string& initial;
    const std::string& final;
    const std::string& rate;
};

// Rebuilds an interest period table: row 1 from the first period, row 2
// from the second when it is in use; columns 3 and 4 say "Sim"/"Não" for
// simple interest and "Não"/"Sim" for compound interest.
void rebuildPeriodTable(TextGrid& table, bool twoPeriods, const Period& first, const Period& second,
                        bool compound) {
    // Row 0 is the header, so one period needs 2 rows and two periods need 3. Setting the count on
    // each rebuild keeps a dropped second period from staying behind in row 2.
    table.setRowCount(twoPeriods ? 3 : 2);
    auto fill = [&](int row, const Period& period) {
        table.setCell(0, row, period.initial);
        table.setCell(1, row, period.final);
        table.setCell(2, row, period.rate);
        table.setCell(3, row, compound ? "Não" : "Sim");
        table.setCell(4, row, compound ? "Sim" : "Não");
    };
    fill(1, first);
    if (twoPeriods) fill(2, second);
}

}  // namespace

// Brings the controls in line with the request without running a toggle rule, so a request that
// already holds a calculation keeps its dates and rates. Choosing the page and loading the table
// wait for FormShow().
PreviousMethodWizard::PreviousMethodWizard(PreviousMethodRequest& request, SharedState& shared,
                                           UserDialogs& dialogs)
    : request_(request), shared_(shared), dialogs_(dialogs), grids_(request, dialogs) {
    syncControls();
}

// Selic outranks the second period: with both flags set, the second period's dates and juros2 are
// disabled although CPeriodo is true. The compensatory controls depend on CPeriodocomp alone.
void PreviousMethodWizard::syncControls() {
    const PreviousMethodRequest& q = request_;
    PreviousWizardControls& c = controls_;
    const bool selic = q.CAplcajursatual;
    c.Mselicini.enabled = selic;
    c.Mselicfim.enabled = selic;
    for (ControlState* control : {&c.CPeriodo, &c.jurossimples, &c.juroscompostos, &c.Dateini1, &c.Datefinal1,
                                  &c.juros1, &c.Cprorata, &c.CJurosVencimento})
        control->enabled = !selic;
    const bool secondPeriod = q.CPeriodo && !selic;
    c.Dateini2.enabled = secondPeriod;
    c.Datefinal2.enabled = secondPeriod;
    c.juros2.enabled = secondPeriod;
    c.Edit2.enabled = q.CPeriodo;
    c.Dateini2comp.enabled = q.CPeriodocomp;
    c.Datefinal2comp.enabled = q.CPeriodocomp;
    c.Juros2comp.enabled = q.CPeriodocomp;
    refreshGroupVisibility();
}

// ---------------------------------------------------------------------------
// Showing and choosing

void PreviousMethodWizard::FormShow() {
    page_ = 0;
    // The divisor is handed to each computation and compute() does not clear it, so it is cleared
    // here, when the wizard is shown.
    divisor_.reset();
    shown_ = true;
    applyTableRule();
}

void PreviousMethodWizard::CindicesClick() { applyTableRule(); }

void PreviousMethodWizard::applyTableRule() {
    try {
        // An empty result brings no new label, and the one already shown is kept.
        if (auto label = loadChosenTable(shared_, request_.Cindices)) Latualizadoate_ = std::move(*label);
    } catch (const UserError& error) {
        // The table in use stays; the option rule below still applies to it.
        showError(error.what());
    }
    // Restricted tables do not merely disable the three options but clear them, since the
    // computation reads the flags and not the controls. Going back to an unrestricted table
    // enables the controls again but does not restore the earlier choices.
    const bool restricted = restrictsTableOptions(shared_.indice.kind());
    for (auto [flag, control] : {std::pair{&request_.CIndiceN, &controls_.CIndiceN},
                                 std::pair{&request_.Cmesames, &controls_.Cmesames},
                                 std::pair{&request_.Ccalprorata, &controls_.Ccalprorata}}) {
        control->enabled = !restricted;
        if (restricted) *flag = false;
    }
}

// Assigning Chonrarios or Cmultas through fields() does not show or hide the group by itself; the
// groups follow at the next call of syncControls() or next().
void PreviousMethodWizard::refreshGroupVisibility() {
    controls_.feeGroup.visible = request_.Chonrarios;
    controls_.fineGroup.visible = request_.Cmultas;
}

// ---------------------------------------------------------------------------
// Toggle rules

void PreviousMethodWizard::setCPeriodo(bool value) {
    // Leaving early on an unchanged value matters: running the rule again with the flag set would
    // replace the user's dates and rates with the proposed ones.
    if (request_.CPeriodo == value) return;
    request_.CPeriodo = value;
    CPeriodoClick();
}

void PreviousMethodWizard::setCPeriodocomp(bool value) {
    if (request_.CPeriodocomp == value) return;
    request_.CPeriodocomp = value;
    CPeriodocompClick();
}

void PreviousMethodWizard::setCAplcajursatual(bool value) {
    if (request_.CAplcajursatual == value) return;
    request_.CAplcajursatual = value;
    CAplcajursatualClick();
}

// Keeps juroscompostos and jurossimples opposite. The rule runs on the change from simple to
// compound; choosing simple leaves the second period as it is.
void PreviousMethodWizard::setJuroscompostos(bool compound) {
    const bool wasCompound = request_.juroscompostos;
    request_.juroscompostos = compound;
    request_.jurossimples = !compound;
    if (compound && !wasCompound) juroscompostosClick();
}

void PreviousMethodWizard::setJuroscompostoscomp(bool compound) {
    const bool wasCompound = request_.Juroscompostoscomp;
    request_.Juroscompostoscomp = compound;
    request_.jurossimplescomp = !compound;
    if (compound && !wasCompound) JuroscompostoscompClick();
}

void PreviousMethodWizard::CPeriodoClick() {
    PreviousMethodRequest& q = request_;
    if (q.juroscompostos) {
        showError(kNoCompoundSecondPeriod);
        q.juroscompostos = false;
        q.jurossimples = true;
    }
    const bool on = q.CPeriodo;
    // Makes room for the header and one or two periods. The rows get their contents later, when
    // leaveMoratoryPage() rebuilds the table.
    q.STJuros.setRowCount(on ? 3 : 2);
    for (ControlState* control : {&controls_.Dateini2, &controls_.Datefinal2, &controls_.juros2, &controls_.Edit2})
        control->enabled = on;
    // The proposals replace whatever these four fields held, while Dateini1 and Datefinal2 are
    // left to the user. Switching the period off changes none of the dates or rates. The rates go
    // to Edit1 and Edit2, since juros1 and juros2 are copied from them on leaving the page.
    if (on) {
        q.Datefinal1 = kFirstPeriodEnd;
        q.Dateini2 = kSecondPeriodStart;
        q.Edit1 = kFirstPeriodRate;
        q.Edit2 = kSecondPeriodRate;
    }
}

void PreviousMethodWizard::CPeriodocompClick() {
    PreviousMethodRequest& q = request_;
    if (q.Juroscompostoscomp) {
        showError(kNoCompoundSecondPeriod);
        q.Juroscompostoscomp = false;
        q.jurossimplescomp = true;
    }
    const bool on = q.CPeriodocomp;
    q.STJuroscomp.setRowCount(on ? 3 : 2);
    for (ControlState* control : {&controls_.Dateini2comp, &controls_.Datefinal2comp, &controls_.Juros2comp})
        control->enabled = on;
    // Unlike the moratory rule, this writes the rates straight to Juros1comp and Juros2comp, which
    // have no separate entry field.
    if (on) {
        q.Datefinal1comp = kFirstPeriodEnd;
        q.Dateini2comp = kSecondPeriodStart;
        q.Juros1comp = kFirstPeriodRate;
        q.Juros2comp = kSecondPeriodRate;
    }
}

void PreviousMethodWizard::juroscompostosClick() {
    if (request_.juroscompostos) setCPeriodo(false);
}

void PreviousMethodWizard::JuroscompostoscompClick() {
    if (request_.Juroscompostoscomp) setCPeriodocomp(false);
}

void PreviousMethodWizard::CAplcajursatualClick() {
    PreviousMethodRequest& q = request_;
    PreviousWizardControls& c = controls_;
    // Edit1 and Edit2 are left as they are: only the period dates, the
    // working copies and the options that the Selic sum ignores are switched.
    if (q.CAplcajursatual) {
        c.Mselicini.enabled = true;
        c.Mselicfim.enabled = true;
        // Going through the setter also shrinks the table to one period and disables the second
        // period's controls, Edit2 among them.
        setCPeriodo(false);
        c.CPeriodo.enabled = false;
        for (ControlState* control : {&c.jurossimples, &c.juroscompostos, &c.Dateini1, &c.Datefinal1, &c.Dateini2,
                                      &c.Datefinal2, &c.juros1, &c.juros2})
            control->enabled = false;
        // The flags are cleared as well as disabled because the statement reads them: Cprorata,
        // for one, decides the mark on the moratory lines.
        q.Cprorata = false;
        q.CJurosVencimento = false;
        c.Cprorata.enabled = false;
        c.CJurosVencimento.enabled = false;
    } else {
        c.Mselicini.enabled = false;
        c.Mselicfim.enabled = false;
        // Switching Selic off turns the second period on. If it was off, its rule proposes the
        // dates and rates again, so Datefinal1 becomes 10/01/2003 whatever it held. Cprorata and
        // CJurosVencimento become available again but stay cleared.
        setCPeriodo(true);
        c.CPeriodo.enabled = true;
        for (ControlState* control : {&c.jurossimples, &c.juroscompostos, &c.Dateini1, &c.Datefinal1, &c.Dateini2,
                                      &c.Datefinal2, &c.juros1, &c.juros2, &c.Cprorata, &c.CJurosVencimento})
            control->enabled = true;
    }
}

// ---------------------------------------------------------------------------
// "Próximo" and "Anterior"

bool PreviousMethodWizard::checkPeriodDates(const std::string& initial, const std::string& final,
                                            int pageOfDates) {
    // A null message means that nothing is missing. Otherwise the page is set to the one holding
    // the dates, and the caller must return false so that next() does not move on.
    const char* missing = missingPeriodDateMessage(initial, final);
    if (!missing) return true;
    showError(missing);
    page_ = pageOfDates;
    return false;
}

// Returning false keeps next() on this page. Nothing is rolled back then: the rate copies, the
// Selic dates and even the rebuilt table may already have changed, and the next attempt works them
// out again from the fields.
bool PreviousMethodWizard::leaveMoratoryPage() {
    PreviousMethodRequest& q = request_;
    // 1. The working copies of the rates.
    q.juros1 = q.Edit1;
    // With a single period juros2 keeps its old value, which does no harm because the table then
    // takes only the first period.
    if (q.CPeriodo) q.juros2 = q.Edit2;

    // 2. The Selic interval, when Selic is asked for.
    if (q.CAplcajursatual && !checkinteiro(q.Mselicini)) {
        showError(kNoSelicStart);
        return false;
    }
    if (q.CAplcajursatual && !checkinteiro(q.Mselicfim)) {
        showError(kNoSelicEnd);
        return false;
    }
    // 3. The Selic sums start in 1995; a filled start is checked even when
    // Selic is not asked for.
    if (checkinteiro(q.Mselicini)) {
        try {
            // The limit itself is allowed: 01/01/1995 passes and 31/12/1994 is refused. A date
            // that cannot be read throws and also keeps the user on the page.
            if (StrToDate(q.Mselicini) < Date::fromYmd(1995, 1, 1)) {
                showError(kSelicTooEarly);
                return false;
            }
        } catch (const UserError& error) {
            showError(error.what());
            return false;
        }
    }
    // 4. Selic interest runs over one simple period: the Selic interval.
    if (q.CAplcajursatual) {
        // The Selic dates replace the first period's dates, so the table and the date checks below
        // work on them. Simple interest is set before the period flag because CPeriodoClick()
        // shows its message while compound interest is selected.
        q.Dateini1 = q.Mselicini;
        q.Datefinal1 = q.Mselicfim;
        setJuroscompostos(false);
        setCPeriodo(false);
    }
    // 5. The moratory period table.
    if (q.CAplicajur) {
        // A second period with both dates blank is dropped silently. With one date filled, as when
        // 11/01/2003 is proposed and no end is entered, it is kept and has to pass the date check
        // below.
        if (q.CPeriodo && !checkinteiro(q.Dateini2) && !checkinteiro(q.Datefinal2)) setCPeriodo(false);
        rebuildPeriodTable(q.STJuros, q.CPeriodo, {q.Dateini1, q.Datefinal1, q.juros1},
                           {q.Dateini2, q.Datefinal2, q.juros2}, q.juroscompostos);
        // "0,5%" becomes "0,5".
        for (int r = 1; r < q.STJuros.rowCount(); ++r) {
            const std::string& rate = q.STJuros.cell(2, r);
            // Only the table's copy changes; Edit1 and juros1 keep their text. A blank rate stays
            // blank, and page3x() then writes no interest line for that period.
            if (checkinteiro(rate)) q.STJuros.setCell(2, r, RemovePontoX(rate));
        }
        if (!checkPeriodDates(q.Dateini1, q.Datefinal1, 1)) return false;
        if (q.CPeriodo && !checkPeriodDates(q.Dateini2, q.Datefinal2, 1)) return false;
    }
    return true;
}

// Runs only when compensatory interest is charged, so otherwise the table keeps its last contents.
// As on the moratory page, a second period without dates is dropped before the rebuild, and a
// failed date check leaves the rebuilt table in place.
bool PreviousMethodWizard::leaveCompensatoryPage() {
    PreviousMethodRequest& q = request_;
    if (q.CPeriodocomp && !checkinteiro(q.Dateini2comp) && !checkinteiro(q.Datefinal2comp)) setCPeriodocomp(false);
    // The compensatory rates go in as entered.
    rebuildPeriodTable(q.STJuroscomp, q.CPeriodocomp, {q.Dateini1comp, q.Datefinal1comp, q.Juros1comp},
                       {q.Dateini2comp, q.Datefinal2comp, q.Juros2comp}, q.Juroscompostoscomp);
    if (!checkPeriodDates(q.Dateini1comp, q.Datefinal1comp, 2)) return false;
    if (q.CPeriodocomp && !checkPeriodDates(q.Dateini2comp, q.Datefinal2comp, 2)) return false;
    return true;
}

void PreviousMethodWizard::next() {
    PreviousMethodRequest& q = request_;
    // 1. Every rate is monthly; compensatory interest runs on the corrected
    // amount.
    q.RadioButton1 = true;
    q.RadioButton2 = false;
    q.RadioButton3 = false;
    q.CAplcajursatualcomp = true;
    refreshGroupVisibility();

    // 2. Requests from older calculation files carry their rates only in
    // the working copies.
    if (page_ == 0) {
        // With Edit1 at "0,00" and juros1 at "0,50", Edit1 becomes "0,50"; a rate already entered
        // in Edit1 stays. This has to happen before page 1 is left, where leaveMoratoryPage()
        // copies Edit1 over juros1 and would lose the older rate.
        if (q.Edit1 == kZeroRate && q.juros1 != kZeroRate) q.Edit1 = q.juros1;
        if (q.Edit2 == kZeroRate && q.juros2 != kZeroRate) q.Edit2 = q.juros2;
    }

    // 3, 4. Leaving an interest page.
    if (page_ == 1 && !leaveMoratoryPage()) return;
    if (page_ == 2 && q.CAplicajurcomp && !leaveCompensatoryPage()) return;

    // 5. The next page, skipping the pages whose subject is not chosen.
    page_ = pageAfterNext(page_, {q.CAplicajur, q.CAplicajurcomp, q.Chonrarios, q.Cmultas, q.CCustas});

    // 6. The computation on the last page.
    if (page_ == kLastWizardPage) computeOnLastPage();
}

void PreviousMethodWizard::computeOnLastPage() {
    // Done before computing so that the statement is built from the fitted texts, the report being
    // written in Windows-1252.
    fitRequestToWindows1252(request_, dialogs_);
    try {
        compute();
        finishEnabled_ = true;
    } catch (const UserError& error) {
        // The wizard stays on the last page with "Finalizar" disabled.
        finishEnabled_ = false;
        showError(error.what());
    }
}

void PreviousMethodWizard::compute() {
    const NegativeIndexOutcome outcome =
        Nnegativo(shared_.dataFolder, request_.Cindices, request_.CIndiceN, shared_.indice);
    // When the table was loaded again, the shared choice and the label must follow it, or they
    // would describe a different table from the one in use.
    if (outcome.reloaded) {
        shared_.tableChoice = request_.Cindices;
        Latualizadoate_ = outcome.label;
    }
    controls_.Cmesames.enabled = outcome.mesamesEnabled;
    // Cleared before the request is copied below, so the option stays off even when the
    // computation fails. It also decides which of the two statements is computed.
    if (!outcome.mesamesEnabled) request_.Cmesames = false;

    // A computation that fails leaves the request as it found it.
    const PreviousMethodRequest before = request_;
    // The copy covers the request alone: the table, the label and the divisor are not put back. An
    // error in custax() also undoes the statement already written to the request. The error is
    // passed on so that computeOnLastPage() can show it and disable "Finalizar".
    try {
        PreviousMethodCalculation calc{request_, shared_, divisor_};
        if (request_.Cmesames)
            page3mesames(calc);
        else
            page3x(calc);
        if (request_.CCustas) custax(calc);
    } catch (const UserError&) {
        request_ = before;
        throw;
    }
}

void PreviousMethodWizard::back() {
    // The fields can change once the user goes back, so the statement must be computed again by
    // reaching the last page through next(). No page checks run in this direction.
    finishEnabled_ = false;
    const PreviousMethodRequest& q = request_;
    page_ = pageAfterBack(page_, {q.CAplicajur, q.CAplicajurcomp, q.Chonrarios, q.Cmultas, q.CCustas});
}

// ---------------------------------------------------------------------------
// "Finalizar" and "Fechar"

void PreviousMethodWizard::finish() {
    if (!finishEnabled_) return;
    // Fitted again because the texts may have been edited since the computation.
    fitRequestToWindows1252(request_, dialogs_);
    if (!checkBeforeFinish(request_, dialogs_)) return;
    request_.CAplcajursatualcomp = true;
    try {
        // Steps without a function set are skipped. The report is written before the autosave, and
        // the wizard closes after both. If either fails, "Finalizar" stays enabled and the wizard
        // stays open for another try; an error from refreshReport comes after the closing and is
        // only shown.
        if (finishSteps_.showReportPage) finishSteps_.showReportPage();
        impx(request_, shared_);
        if (finishSteps_.autosave) finishSteps_.autosave();
        finishEnabled_ = false;
        shown_ = false;
        if (finishSteps_.refreshReport) finishSteps_.refreshReport();
    } catch (const UserError& error) {
        showError(error.what());
    }
}

void PreviousMethodWizard::close() { shown_ = false; }

// ---------------------------------------------------------------------------
// A new calculation

void PreviousMethodWizard::newCalculation() {
    // The reset comes first so that FormShow() applies the table rule to the fresh fields. The
    // chosen table, Cindices, is not reset, and the proposed target date is taken from it.
    resetRequest();
    FormShow();
}

void PreviousMethodWizard::resetRequest() {
    PreviousMethodRequest& q = request_;
    // Target date: the first day of the chosen table's last month.
    q.Datafinal = proposedTargetDate(shared_, q.Cindices);
    q.Cmesames = false;
    q.CAplicajur = false;
    q.CAplicajurcomp = false;
    q.Chonrarios = false;
    q.Cmultas = false;
    q.Cprorata = false;
    q.CJurosVencimento = true;
    // These flags go through their setters so that the control states and dependent fields follow;
    // a direct assignment would leave the controls as they were.
    setCPeriodo(false);
    resetPeriodTable(q.STJuros);
    resetPeriodTable(q.STJuroscomp);
    setJuroscompostos(false);
    setJuroscompostoscomp(false);
    q.Dateini1 = kBlankDate;
    q.Datefinal1 = kBlankDate;
    q.juros1.clear();
    q.Dateini2 = kBlankDate;
    q.Datefinal2 = kBlankDate;
    q.juros2.clear();
    // Clearing a set Selic flag sets the second period again, with its
    // proposed dates and rates.
    setCAplcajursatual(false);
    q.Dateini1comp = kBlankDate;
    q.Datefinal1comp = kBlankDate;
    q.Juros1comp.clear();
    q.Dateini2comp = kBlankDate;
    q.Datefinal2comp = kBlankDate;
    q.Juros2comp.clear();
    q.CAplcajursatualcomp = false;
    clearDataRows(q.SValores);
    q.Rhonoporcentagen = true;
    q.Rhonopredefinido = false;
    q.Ehonorarios.clear();
    q.Emulta.clear();
    q.Cmultassobrejuros = true;
    // Working tables (the statement has no header row).
    clearDataRows(q.planilha);
    clearDataRows(q.SFinalJuros);
    q.Smes.clear();
    q.CGrades = false;
    // A failure here is shown but does not stop the reset, so the costs and the negative index
    // option below are still cleared.
    try {
        loadHeaderFooter(shared_.dataFolder, q.Memo1, q.Memo2);
    } catch (const UserError& error) {
        showError(error.what());
    }
    q.CCustas = false;
    q.CIndiceN = false;
    clearDataRows(q.SCustas);
}

// ---------------------------------------------------------------------------
// Fields

bool PreviousMethodWizard::leaveField(PreviousWizardField field) {
    PreviousMethodRequest& q = request_;
    enum class Rule { Date, Rate, Amount };
    std::string* text = nullptr;
    Rule rule = Rule::Date;
    // Finds the text and the rule of the field. Rule starts as Date, so the date cases set only
    // the text. Every field of the enumeration needs a case: without one, text would stay null and
    // be dereferenced below.
    switch (field) {
        case PreviousWizardField::Datafinal: text = &q.Datafinal; break;
        case PreviousWizardField::Dateini1: text = &q.Dateini1; break;
        case PreviousWizardField::Datefinal1: text = &q.Datefinal1; break;
        case PreviousWizardField::Dateini2: text = &q.Dateini2; break;
        case PreviousWizardField::Datefinal2: text = &q.Datefinal2; break;
        case PreviousWizardField::Mselicini: text = &q.Mselicini; break;
        case PreviousWizardField::Mselicfim: text = &q.Mselicfim; break;
        case PreviousWizardField::Dateini1comp: text = &q.Dateini1comp; break;
        case PreviousWizardField::Datefinal1comp: text = &q.Datefinal1comp; break;
        case PreviousWizardField::Dateini2comp: text = &q.Dateini2comp; break;
        case PreviousWizardField::Datefinal2comp: text = &q.Datefinal2comp; break;
        case PreviousWizardField::Edit1: text = &q.Edit1, rule = Rule::Rate; break;
        case PreviousWizardField::Edit2: text = &q.Edit2, rule = Rule::Rate; break;
        case PreviousWizardField::juros1: text = &q.juros1, rule = Rule::Rate; break;
        case PreviousWizardField::juros2: text = &q.juros2, rule = Rule::Rate; break;
        case PreviousWizardField::Juros1comp: text = &q.Juros1comp, rule = Rule::Rate; break;
        case PreviousWizardField::Juros2comp: text = &q.Juros2comp, rule = Rule::Rate; break;
        case PreviousWizardField::Emulta: text = &q.Emulta, rule = Rule::Amount; break;
        case PreviousWizardField::Ehonorarios: text = &q.Ehonorarios, rule = Rule::Amount; break;
    }
    try {
        switch (rule) {
            // The field is assigned only after the normalising call returns, so text that cannot
            // be read stays as the user typed it.
            case Rule::Date: *text = normalisedDateField(*text); break;
            case Rule::Rate: *text = normalisedRateField(*text); break;
            case Rule::Amount: *text = normalisedAmountField(*text); break;
        }
        return true;
    } catch (const UserError& error) {
        showError(error.what());
        return false;
    }
}

void PreviousMethodWizard::Dateini1compDelete() { request_.Dateini1comp = kBlankDate; }

void PreviousMethodWizard::saveHeaderFooterFiles() {
    // This fits the whole request, not just the two memos being saved, so other fields may change
    // too. Saving does not depend on a finished computation.
    fitRequestToWindows1252(request_, dialogs_);
    try {
        saveHeaderFooter(shared_.dataFolder, request_.Memo1, request_.Memo2);
    } catch (const UserError& error) {
        showError(error.what());
    }
}

}  // namespace revalor
