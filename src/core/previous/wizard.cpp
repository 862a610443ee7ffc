#include "core/previous/wizard.h"

#include <initializer_list>

#include "core/previous/calculation.h"
#include "core/previous/report.h"
#include "core/text/numbers.h"
#include "core/wizard/wizard_core_impl.h"

namespace revalor {

template class WizardCore<PreviousMethodRequest, PreviousWizardControls, PreviousMethodCalculation>;

namespace {

const char* const kZeroRate = "0,00";
const char* const kNoSelicStart = "Digite a data inicial para o cálculo de juros com a Selic";
const char* const kNoSelicEnd = "Digite a data final para o cálculo de juros com a Selic";
const char* const kSelicTooEarly = "No cálculo de juros com a Selic a data inicial não pode ser inferior a 01/01/1995";
const char* const kNoCompoundSecondPeriod = "Esta opção não está disponivel para cálculo de juros compostos";

// What setting the second-period flag proposes for the two periods.
const char* const kFirstPeriodEnd = "10/01/2003";
const char* const kSecondPeriodStart = "11/01/2003";
const char* const kFirstPeriodRate = "0,5%";
const char* const kSecondPeriodRate = "1,0%";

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

// Sets a flag; true when its value really changed.
bool changeFlag(bool& flag, bool value) {
    if (flag == value) return false;
    flag = value;
    return true;
}

// Sets an interest type (compound or simple); true when compound interest
// was newly selected.
bool setInterestType(bool& compound, bool& simple, bool toCompound) {
    const bool wasCompound = compound;
    compound = toCompound;
    simple = !toCompound;
    return toCompound && !wasCompound;
}

// The fields of one interest page that its second-period flag changes.
struct SecondPeriodFields {
    bool& compound;
    bool& simple;
    TextGrid& table;
    std::string& firstEnd;
    std::string& secondStart;
    std::string& firstRate;
    std::string& secondRate;
};

// The rule of a second-period flag that was switched to `on`: compound
// interest gives way to simple interest (with a message), the period table
// gets one or two period rows, the second period's controls follow the flag
// and, when it is set, the two periods are proposed.
void applySecondPeriodRule(UserDialogs& dialogs, bool on, const SecondPeriodFields& page,
                           std::initializer_list<ControlState*> secondPeriodControls) {
    if (page.compound) {
        dialogs.message(kNoCompoundSecondPeriod);
        page.compound = false;
        page.simple = true;
    }
    page.table.setRowCount(on ? 3 : 2);
    for (ControlState* control : secondPeriodControls) control->enabled = on;
    if (on) {
        page.firstEnd = kFirstPeriodEnd;
        page.secondStart = kSecondPeriodStart;
        page.firstRate = kFirstPeriodRate;
        page.secondRate = kSecondPeriodRate;
    }
}

}  // namespace

PreviousMethodWizard::PreviousMethodWizard(PreviousMethodRequest& request, SharedState& shared,
                                           UserDialogs& dialogs)
    : WizardCore(request, shared, dialogs, kPreviousMethodWizard) {
    syncControls();
}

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
// Toggle rules

void PreviousMethodWizard::setCPeriodo(bool value) {
    if (changeFlag(request_.CPeriodo, value)) CPeriodoClick();
}

void PreviousMethodWizard::setCPeriodocomp(bool value) {
    if (changeFlag(request_.CPeriodocomp, value)) CPeriodocompClick();
}

void PreviousMethodWizard::setCAplcajursatual(bool value) {
    if (changeFlag(request_.CAplcajursatual, value)) CAplcajursatualClick();
}

void PreviousMethodWizard::setJuroscompostos(bool compound) {
    if (setInterestType(request_.juroscompostos, request_.jurossimples, compound)) juroscompostosClick();
}

void PreviousMethodWizard::setJuroscompostoscomp(bool compound) {
    if (setInterestType(request_.Juroscompostoscomp, request_.jurossimplescomp, compound)) JuroscompostoscompClick();
}

void PreviousMethodWizard::CPeriodoClick() {
    PreviousMethodRequest& q = request_;
    applySecondPeriodRule(dialogs_, q.CPeriodo,
                          {q.juroscompostos, q.jurossimples, q.STJuros, q.Datefinal1, q.Dateini2, q.Edit1, q.Edit2},
                          {&controls_.Dateini2, &controls_.Datefinal2, &controls_.juros2, &controls_.Edit2});
}

void PreviousMethodWizard::CPeriodocompClick() {
    PreviousMethodRequest& q = request_;
    applySecondPeriodRule(dialogs_, q.CPeriodocomp,
                          {q.Juroscompostoscomp, q.jurossimplescomp, q.STJuroscomp, q.Datefinal1comp, q.Dateini2comp,
                           q.Juros1comp, q.Juros2comp},
                          {&controls_.Dateini2comp, &controls_.Datefinal2comp, &controls_.Juros2comp});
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
        setCPeriodo(false);
        c.CPeriodo.enabled = false;
        for (ControlState* control : {&c.jurossimples, &c.juroscompostos, &c.Dateini1, &c.Datefinal1, &c.Dateini2,
                                      &c.Datefinal2, &c.juros1, &c.juros2})
            control->enabled = false;
        q.Cprorata = false;
        q.CJurosVencimento = false;
        c.Cprorata.enabled = false;
        c.CJurosVencimento.enabled = false;
    } else {
        c.Mselicini.enabled = false;
        c.Mselicfim.enabled = false;
        setCPeriodo(true);
        c.CPeriodo.enabled = true;
        for (ControlState* control : {&c.jurossimples, &c.juroscompostos, &c.Dateini1, &c.Datefinal1, &c.Dateini2,
                                      &c.Datefinal2, &c.juros1, &c.juros2, &c.Cprorata, &c.CJurosVencimento})
            control->enabled = true;
    }
}

// ---------------------------------------------------------------------------
// "Próximo" and "Anterior"

void PreviousMethodWizard::prepareNext() {
    // Every rate is monthly; compensatory interest runs on the corrected
    // amount.
    PreviousMethodRequest& q = request_;
    q.RadioButton1 = true;
    q.RadioButton2 = false;
    q.RadioButton3 = false;
    q.CAplcajursatualcomp = true;
}

void PreviousMethodWizard::leaveFirstPage() {
    // Requests from older calculation files carry their rates only in the
    // working copies.
    PreviousMethodRequest& q = request_;
    if (q.Edit1 == kZeroRate && q.juros1 != kZeroRate) q.Edit1 = q.juros1;
    if (q.Edit2 == kZeroRate && q.juros2 != kZeroRate) q.Edit2 = q.juros2;
}

bool PreviousMethodWizard::leaveMoratoryPage() {
    PreviousMethodRequest& q = request_;
    // 1. The working copies of the rates.
    q.juros1 = q.Edit1;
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
        q.Dateini1 = q.Mselicini;
        q.Datefinal1 = q.Mselicfim;
        setJuroscompostos(false);
        setCPeriodo(false);
    }
    // 5. The moratory period table.
    if (q.CAplicajur) {
        if (q.CPeriodo && !checkinteiro(q.Dateini2) && !checkinteiro(q.Datefinal2)) setCPeriodo(false);
        rebuildPeriodTable(q.STJuros, q.CPeriodo, {q.Dateini1, q.Datefinal1, q.juros1},
                           {q.Dateini2, q.Datefinal2, q.juros2}, q.juroscompostos);
        // "0,5%" becomes "0,5".
        for (int r = 1; r < q.STJuros.rowCount(); ++r) {
            const std::string& rate = q.STJuros.cell(2, r);
            if (checkinteiro(rate)) q.STJuros.setCell(2, r, RemovePontoX(rate));
        }
        if (!checkPeriodDates(q.Dateini1, q.Datefinal1, 1)) return false;
        if (q.CPeriodo && !checkPeriodDates(q.Dateini2, q.Datefinal2, 1)) return false;
    }
    return true;
}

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

// ---------------------------------------------------------------------------
// "Finalizar" and a new calculation

void PreviousMethodWizard::beforeFinish() { request_.CAplcajursatualcomp = true; }

void PreviousMethodWizard::resetBeforeInterestFields() {
    request_.Cprorata = false;
    setCPeriodo(false);
}

void PreviousMethodWizard::resetMethodFields() {
    PreviousMethodRequest& q = request_;
    setJuroscompostos(false);
    setJuroscompostoscomp(false);
    q.Dateini2 = kBlankDate;
    q.Datefinal2 = kBlankDate;
    // Clearing a set Selic flag sets the second period again, with its
    // proposed dates and rates.
    setCAplcajursatual(false);
    q.Juros1comp.clear();
    q.Dateini2comp = kBlankDate;
    q.Datefinal2comp = kBlankDate;
    q.Juros2comp.clear();
    q.CAplcajursatualcomp = false;
}

// ---------------------------------------------------------------------------
// Fields

bool PreviousMethodWizard::leaveField(PreviousWizardField field) {
    PreviousMethodRequest& q = request_;
    std::string* text = nullptr;
    FieldRule rule = FieldRule::Date;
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
        case PreviousWizardField::Edit1: text = &q.Edit1, rule = FieldRule::Rate; break;
        case PreviousWizardField::Edit2: text = &q.Edit2, rule = FieldRule::Rate; break;
        case PreviousWizardField::juros1: text = &q.juros1, rule = FieldRule::Rate; break;
        case PreviousWizardField::juros2: text = &q.juros2, rule = FieldRule::Rate; break;
        case PreviousWizardField::Juros1comp: text = &q.Juros1comp, rule = FieldRule::Rate; break;
        case PreviousWizardField::Juros2comp: text = &q.Juros2comp, rule = FieldRule::Rate; break;
        case PreviousWizardField::Emulta: text = &q.Emulta, rule = FieldRule::Amount; break;
        case PreviousWizardField::Ehonorarios: text = &q.Ehonorarios, rule = FieldRule::Amount; break;
    }
    return leaveTextField(*text, rule);
}

}  // namespace revalor
