// The statement of a calculation with payments or the art. 523 fine: one
// block per payment date (the balance line by line, the payment and what it
// paid, the balance after it), the art. 523 line at the deadline, and the
// block at the target date with the subtotal, the fees, the art. 523 fine
// and fees and the total. Texts go in column 0, amounts in column 6.
#include <algorithm>
#include <optional>

#include "core/current/payment_balance.h"
#include "core/current/payments.h"
#include "core/current/payment_schedule.h"
#include "core/statement/closing_lines.h"
#include "core/statement/statement_cells.h"
#include "core/tables/lookup.h"
#include "core/text/dates.h"
#include "core/text/html_text.h"
#include "core/text/number_format.h"
#include "core/text/user_error.h"
#include "core/wizard/typed_dates.h"

namespace revalor {
namespace {

constexpr const char* kMethodNote =
    "Pagamentos imputados primeiro nos juros e depois no principal (Código Civil, art. 354); juros não pagos "
    "apenas corrigidos.";

std::string factorText(long double factor) { return "X " + formatfloatx("0.000000", factor); }

// The balance at one date.
struct Balance {
    std::vector<LineAt> lines;
    CorrectedAt unpaid, fine, fees, credit;
    Cents principal = 0, interest = 0;
    Cents interestDue() const { return interest + unpaid.value; }
    // What the debtor owes: principal, interest, the art. 523 amounts, less
    // a credit.
    Cents owed() const { return principal + interestDue() + fine.value + fees.value - credit.value; }
};

// 10% of an amount, rounded to the cent.
Cents tenPercent(Cents base) {
    const long long c = base.count();
    return c >= 0 ? (c + 5) / 10 : -((-c + 5) / 10);
}

// An installment still to be merged into the principal left by a payment.
struct Pending {
    PrincipalLine line;
    Date due;
    bool gone = false;  // paid off by a credit
};

class Imputation {
public:
    explicit Imputation(CurrentMethodCalculation& calc)
        : calc_(calc), r_(calc.request), rules_(calc), target_(validadata(calc.request.Datafinal)) {
        for (PrincipalLine& line : rules_.installments()) {
            const Date due = StrToDate(line.date);
            pending_.push_back({std::move(line), due});
        }
        std::stable_sort(pending_.begin(), pending_.end(),
                         [](const Pending& a, const Pending& b) { return a.due < b.due; });
    }

    void run() {
        const std::vector<Payment> payments = paymentsOf(r_);
        if (!payments.empty()) put(kMethodNote);
        bool deadlineDone = !r_.Cmulta523;
        const std::string deadline =
            deadlineDone ? std::string() : checkedTypedDateText(r_.Dprazo523, typedDateCaption(r_, r_.Dprazo523));
        for (const Payment& payment : payments) {
            if (!deadlineDone && dateBefore(deadline, payment.date)) {
                fixArt523(deadline);
                deadlineDone = true;
            }
            pay(payment);
        }
        if (!deadlineDone) fixArt523(deadline);
        closeAtTarget();
        cutAfterLastAmount(r_.Smes);
    }

private:
    CurrentMethodCalculation& calc_;
    CurrentMethodRequest& r_;
    BalanceRules rules_;
    // The principal lines: the principal left by the last payment, dated at
    // it, then the installments due after it by due date (one date in grid
    // order), from pending_[next_] on. Each payment merges the installments
    // due by its date into its own principal line, so every installment is
    // brought to a payment date once and a payment costs what it merges.
    std::optional<PrincipalLine> rest_;
    std::vector<Pending> pending_;
    std::size_t next_ = 0;
    CorrectedAmount unpaid_, fine_, fees_, credit_;
    std::string target_;
    int row_ = -1;

    // The first pending installment due after `date`, from next_ on.
    std::size_t dueAfter(const Date& date) const {
        return static_cast<std::size_t>(
            std::upper_bound(pending_.begin() + static_cast<std::ptrdiff_t>(next_), pending_.end(), date,
                             [](const Date& d, const Pending& p) { return d < p.due; }) -
            pending_.begin());
    }

    // Calls f on every principal line in order: the principal left, then the
    // pending installments due up to `until` (every one without it).
    template <typename F>
    void forEachLine(const std::optional<Date>& until, F f) {
        if (rest_) f(*rest_);
        const std::size_t end = until ? dueAfter(*until) : pending_.size();
        for (std::size_t i = next_; i < end; ++i)
            if (!pending_[i].gone) f(pending_[i].line);
    }

    void put(const std::string& text, const std::string& amount = {}) {
        ++row_;
        revalor::put(r_.Smes, 0, row_, text);
        if (!amount.empty()) revalor::put(r_.Smes, kAmountColumn, row_, amount);
    }
    void gap() { ++row_; }

    CorrectedAt correctedAt(const CorrectedAmount& amount, const std::string& date) {
        if (amount.amount == 0) {
            CorrectedAt none;
            none.from = amount;
            return none;
        }
        return rules_.correctedAt(amount, date);
    }

    // A credit pays the principal of the installments falling due after it,
    // at their due dates, corrected to each without interest. A negative
    // installment (a deposit typed as one) has no principal to pay and keeps
    // its own line.
    void applyCredit(const std::string& upTo) {
        if (credit_.amount <= 0) return;
        const std::size_t end = dueAfter(StrToDate(upTo));
        for (std::size_t i = dueAfter(StrToDate(credit_.date)); i < end && credit_.amount > 0; ++i) {
            PrincipalLine& line = pending_[i].line;
            if (pending_[i].gone || line.amount < 0 || !dateBefore(credit_.date, line.date)) continue;
            const CorrectedAt credit = rules_.correctedAt(credit_, line.date);
            const Cents used = std::min(credit.value, line.amount);
            put("Saldo credor do devedor de " + centsText(credit.value) + " em " + line.date + " aplicado a " +
                    line.label + ": " + centsText(used),
                centsText(used));
            credit_ = {credit.value - used, line.date};
            line.amount -= used;
            pending_[i].gone = line.amount == 0;
        }
    }

    Balance balanceAt(const std::string& date, bool everyLine) {
        Balance b;
        forEachLine(everyLine ? std::nullopt : std::optional<Date>(StrToDate(date)), [&](const PrincipalLine& line) {
            b.lines.push_back(rules_.lineAt(line, date));
            b.principal += b.lines.back().corrected;
            b.interest += b.lines.back().interest;
        });
        b.unpaid = correctedAt(unpaid_, date);
        b.fine = correctedAt(fine_, date);
        b.fees = correctedAt(fees_, date);
        b.credit = correctedAt(credit_, date);
        return b;
    }

    void writeCorrected(const std::string& what, const CorrectedAt& at, const std::string& date,
                        const std::string& corrected, const std::string& sign = {}) {
        if (at.from.amount == 0) return;
        put(what + " em " + at.from.date + ": " + centsText(at.from.amount) + " " + corrected + " até " + date + " (" +
                factorText(at.factor) + ")",
            sign + centsText(at.value));
    }

    // The balance line by line; at the target the art. 523 amounts are
    // written below the fees instead.
    void writeBalance(const Balance& b, const std::string& date, bool withArt523 = true) {
        put("<b>Saldo em " + date + "</b>");
        for (const LineAt& at : b.lines) {
            const std::string how = at.line.corrects ? " corrigido até " + date + " (" + factorText(at.factor) + ")"
                                                     : " sem correção";
            put(at.line.label + ": " + centsText(at.line.amount) + how, centsText(at.corrected));
            if (at.earnsInterest)
                put("Juros de " + at.line.interestFrom + " a " + at.interestTo + " (" + at.percent + "%)",
                    centsText(at.interest));
        }
        writeCorrected("Juros não pagos", b.unpaid, date, "corrigidos");
        if (withArt523) {
            writeCorrected("Multa do art. 523", b.fine, date, "corrigida");
            writeCorrected("Honorários do art. 523", b.fees, date, "corrigidos");
        }
        writeCorrected("Saldo credor do devedor", b.credit, date, "corrigido", "-");
    }

    void pay(const Payment& payment) {
        const std::string& d = payment.date;
        applyCredit(d);
        const Balance b = balanceAt(d, false);
        writeBalance(b, d);
        put("Saldo devedor em " + d + ":", centsText(b.owed()));

        Cents left = payment.cents;
        auto take = [&](Cents due) {
            const Cents paid = std::clamp<Cents>(left, 0, std::max<Cents>(due, 0));
            left -= paid;
            return paid;
        };
        const Cents toInterest = take(b.interestDue());
        const Cents toPrincipal = take(b.principal);
        const Cents toFine = take(b.fine.value);
        const Cents toFees = take(b.fees.value);
        const Cents excess = left;

        std::string text = "Pagamento em " + d + ": " +
                           centsText(payment.cents) + " — imputado aos juros " + centsText(toInterest) +
                           ", ao principal " + centsText(toPrincipal);
        if (toFine > 0) text += ", à multa do art. 523 " + centsText(toFine);
        if (toFees > 0) text += ", aos honorários do art. 523 " + centsText(toFees);
        if (excess > 0) text += ", excedente " + centsText(excess);
        if (!payment.description.empty()) text += " (" + escapeHtml(payment.description) + ")";
        put(text, centsText(payment.cents));

        // The principal left is one line dated at the payment; a negative
        // one (deposits typed as negative installments beyond what is due)
        // stays a line too, corrected and with its interest, as it was
        // before the payment.
        PrincipalLine rest{"<b>Saldo do principal em " + d + "</b>", b.principal - toPrincipal, d, {}, false};
        bool earnsInterest = false;
        forEachLine(StrToDate(d), [&](const PrincipalLine& line) {
            earnsInterest = earnsInterest || !line.interestFrom.empty();
            rest.corrects = rest.corrects || line.corrects;
        });
        next_ = dueAfter(StrToDate(d));
        if (earnsInterest) rest.interestFrom = rules_.interestStartAfterPayment(d);
        rest_.reset();
        if (rest.amount != 0) rest_ = rest;
        unpaid_ = {b.interestDue() - toInterest, d};
        if (toFine > 0) fine_ = {b.fine.value - toFine, d};
        if (toFees > 0) fees_ = {b.fees.value - toFees, d};
        credit_ = {b.credit.value + excess, d};

        std::string after = "Saldo após o pagamento: principal " + centsText(rest.amount) + "; juros não pagos " +
                            centsText(unpaid_.amount);
        if (fine_.amount > 0) after += "; multa do art. 523 " + centsText(b.fine.value - toFine);
        if (fees_.amount > 0) after += "; honorários do art. 523 " + centsText(b.fees.value - toFees);
        if (credit_.amount > 0) after += "; saldo credor " + centsText(credit_.amount);
        put(after, centsText(b.owed() - payment.cents));
        gap();
    }

    // The fine and fees of art. 523 fixed at the deadline on the balance
    // then, after the payments made up to it; none after the target date or
    // on a balance of zero or less.
    void fixArt523(const std::string& deadline) {
        std::string text = "<b>Art. 523 do CPC:</b> prazo em " + deadline;
        if (dateBefore(target_, deadline)) {
            put(text + ", posterior à data de atualização: sem multa nem honorários do art. 523");
            gap();
            return;
        }
        applyCredit(deadline);
        const Balance b = balanceAt(deadline, false);
        const Cents balance = b.owed();
        text += "; saldo no prazo " + centsText(balance);
        if (balance <= 0) {
            put(text + ": sem multa nem honorários do art. 523", centsText(balance));
            gap();
            return;
        }
        Cents base = balance;
        if (r_.C523comhonorarios && r_.Chonrarios && checkinteiro(r_.Ehonorarios)) {
            const Cents fees = rules_.condemnationFees(balance);
            text += "; honorários da condenação " + centsText(fees);
            base += fees;
        }
        const Cents tenth = tenPercent(base);
        fine_ = {tenth, deadline};
        fees_ = {tenth, deadline};
        put(text + "; base " + centsText(base) + "; multa " + centsText(tenth) + " e honorários " + centsText(tenth) +
                " (10% cada)",
            centsText(base));
        gap();
    }

    void closeAtTarget() {
        applyCredit(target_);
        const Balance b = balanceAt(target_, true);
        writeBalance(b, target_, false);
        const Cents subtotal = b.principal + b.interestDue() - b.credit.value;
        put(kSubtotalLabel, bold(centsText(subtotal)));
        Cents total = subtotal;
        // With fees on the whole calculation (C475JSH) the court-costs step
        // charges them.
        if (!r_.C475JSH && r_.Chonrarios && checkinteiro(r_.Ehonorarios)) {
            const Cents fees = rules_.condemnationFees(subtotal);
            put(r_.Rhonoporcentagen ? "<b>Honorários de: </b>" + escapeHtml(r_.Ehonorarios) + "%"
                                    : std::string("<b>Honorários: </b>"),
                bold(centsText(fees)));
            total += fees;
        }
        if (fine_.amount > 0) {
            put("<b>Multa do art. 523, §1º, do CPC (10%): </b>", bold(centsText(b.fine.value)));
            total += b.fine.value;
        }
        if (fees_.amount > 0) {
            put("<b>Honorários do art. 523, §1º, do CPC (10%): </b>", bold(centsText(b.fees.value)));
            total += b.fees.value;
        }
        if (subtotal < 0)
            put("Saldo credor do devedor em " + target_ + ": " + centsText(-subtotal), centsText(-subtotal));
        // With "Custas" the court-costs step writes the grand total.
        const std::string label = r_.CCustas ? std::string(kSubtotalLabel) : closingTotalLabel(target_);
        put(label, bold(devolvemoeda(calc_.shared.indice, r_.Datafinal) + centsText(total)));
    }
};

}  // namespace

void imputationStatement(CurrentMethodCalculation& calc) {
    if (const auto refusal = imputationRefusal(calc.request)) throw *refusal;
    if (const auto refusal = imputationTableRefusal(calc.request, calc.shared.indice.kind())) throw *refusal;
    TextGrid& smes = calc.request.Smes;
    smes.clear();
    smes.setColCount(kStatementColumns);
    Imputation(calc).run();
}

}  // namespace revalor
