// What a calculation with payments or the art. 523 fine needs, and what this
// version does not compute that way yet: each refusal names the limit and
// what the user can do.
#include <optional>
#include <string>

#include "core/current/payment_schedule.h"
#include "core/current/payments.h"
#include "core/statement/closing_lines.h"
#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/wizard/finish_checks.h"
#include "core/wizard/typed_dates.h"

namespace revalor {
namespace {

// The subject of a limit: payments, the art. 523 fine or both.
std::string subjectOf(const CurrentMethodRequest& request, bool payments) {
    // Without payments the fine is named without testing Cmulta523, so a caller must have one of
    // the two in use for the message to fit.
    if (!payments) return "a multa do art. 523";
    return request.Cmulta523 ? "pagamentos e a multa do art. 523" : "pagamentos";
}

// The limit named in a message about `field` (row `row` of a grid).
UserError limit(const std::string& subject, const std::string& what, const std::string& remedy,
                const std::string& field, int row = 0) {
    // `what` and `remedy` are fragments of one sentence: the spaces, the colon and the final full
    // stop are added here, so callers pass them without closing punctuation.
    return UserError("Esta versão ainda não calcula " + subject + " " + what + ": " + remedy + ".", field, row);
}

// The first data row of the grid whose value cell is not an amount.
int firstInvalidValueRow(const TextGrid& grid) {
    for (int row = 1; row < grid.rowCount(); ++row)
        if (!isAmountText(grid.cell(1, row))) return row;
    // Fallback when no cell fails isAmountText, so that the error still points at a data row.
    return 1;
}

// A row counts by its date cell alone: an amount typed without a date does not make the
// calculation one with payments.
bool anyPayment(const CurrentMethodRequest& request) {
    for (int row = 1; row < request.SPagamentos.rowCount(); ++row)
        if (isPaymentRow(request.SPagamentos, row)) return true;
    return false;
}

// The first installment's due date, empty without installments.
std::string firstDueDate(const CurrentMethodRequest& request) {
    std::string first;
    const TextGrid& values = request.SValores;
    // Stops at the first row without a value, as BalanceRules::installments does, so both look at
    // the same installments.
    for (int i = 1; i < values.rowCount() && checkinteiro(values.cell(1, i)); ++i) {
        // A due date that is blank or does not exist is passed over here, which keeps it away from
        // the conversions below.
        if (!checkinteiro(values.cell(0, i)) || !typedDateError(values.cell(0, i)).empty()) continue;
        const std::string due = validadata(values.cell(0, i));
        // The grid need not be in date order, so the earliest date is searched for instead of
        // taking the first row.
        if (first.empty() || StrToDate(due) < StrToDate(first)) first = due;
    }
    return first;
}

// The payment rows' own faults, each about its row of "SPagamentos": a
// value that is not an amount, a date that is missing or does not exist, an
// amount of zero or less, a date outside the installments and the target.
std::optional<UserError> paymentRowFault(const CurrentMethodRequest& request) {
    const TextGrid& grid = request.SPagamentos;
    // Values are checked over the whole grid before the rows are judged one by one, so several
    // unreadable amounts come out in one message; the error points at the first of them.
    if (const std::string invalid = invalidValueLines(grid); !invalid.empty())
        return UserError("Pagamentos e depósitos levantados:\n" + invalid, "SPagamentos", firstInvalidValueRow(grid));
    auto fault = [](const std::string& message, int row) { return UserError(message, "SPagamentos", row); };
    const std::string first = firstDueDate(request);
    // A target that is blank or does not exist only switches off the comparison with it below; it
    // is not reported as a fault of a payment row.
    const bool targetKnown = checkinteiro(request.Datafinal) && typedDateError(request.Datafinal).empty();
    for (int row = 1; row < grid.rowCount(); ++row) {
        const std::string& dateText = grid.cell(0, row);
        if (!isPaymentRow(grid, row)) {
            // An undated row is a fault only when it holds an amount. One with neither is skipped,
            // even if it has a description.
            if (checkinteiro(grid.cell(1, row)))
                return fault("Preencha a data do pagamento da linha " + std::to_string(row) + ".", row);
            continue;
        }
        // Has to come before paymentDateText, which fails by itself on a date that does not exist;
        // here the fault is returned together with its row.
        if (std::string error = typedDateError(dateText, "pagamento da linha " + std::to_string(row)); !error.empty())
            return fault(error, row);
        const std::string date = paymentDateText(grid, row);
        // The digit test comes first, so a blank amount is refused without being converted.
        if (!checkinteiro(grid.cell(1, row)) || RemovePonto(grid.cell(1, row), NumberReader::Current) <= 0)
            return fault("O pagamento de " + date +
                             " não tem valor positivo: esta versão deduz só pagamentos de valor maior que zero.",
                         row);
        // A payment on the target date itself passes: with a target of 10/05/2024, one of
        // 10/05/2024 is accepted and one of 11/05/2024 is refused.
        if (targetKnown && StrToDate(validadata(request.Datafinal)) < StrToDate(date))
            return fault("O pagamento de " + date + " é posterior à data de atualização (" +
                             validadata(request.Datafinal) + "): esta versão deduz só pagamentos feitos até essa data.",
                         row);
        // Without a usable due date every dated payment is refused, and the empty test keeps
        // StrToDate from getting an empty text. A payment on the first due date passes.
        if (first.empty() || StrToDate(date) < StrToDate(first))
            return fault("O pagamento de " + date + " é anterior à primeira parcela" +
                             (first.empty() ? std::string() : " (" + first + ")") +
                             ": esta versão deduz só pagamentos feitos a partir do vencimento da primeira parcela.",
                         row);
    }
    return std::nullopt;
}

}  // namespace

bool hasPayments(const CurrentMethodRequest& request) { return anyPayment(request); }

std::string regimeArt523Limit(const RegimeDescription& regime) {
    if (regime.fazendaDebtor)
        return "A multa e os honorários do art. 523 não se aplicam contra a Fazenda Pública (CPC, art. 534, §2º).";
    return "Nesta versão a multa e os honorários do art. 523 não são calculados no " + regime.name + ".";
}

std::string regimePaymentsLimit(const RegimeDescription& regime) {
    return "Nesta versão os pagamentos não são calculados no " + regime.name + ".";
}

bool usesImputation(const CurrentMethodRequest& request) { return request.Cmulta523 || anyPayment(request); }

// Returns the first refusal found, so the order of the checks decides which message the user sees:
// the choice between the two fines, the deadline, the unsupported options and last the payment
// rows. imputationStatement throws what is returned before it clears Smes, so a refused
// calculation keeps its earlier statement.
std::optional<UserError> imputationRefusal(const CurrentMethodRequest& request) {
    if (!usesImputation(request)) return std::nullopt;
    if (request.Cmulta523 && request.Cmulta475)
        return UserError("Escolha a multa do art. 475-J (CPC/1973) ou a do art. 523 (CPC/2015)", "Cmulta523");
    if (request.Cmulta523) {
        // The deadline is needed only with the fine on. It is checked here because Imputation::run
        // reads it as a date before it handles the first payment.
        if (!checkinteiro(request.Dprazo523))
            return UserError("Preencha o último dia do prazo do art. 523", "Dprazo523");
        if (std::string error = typedDateError(request.Dprazo523, typedDateCaption(request, request.Dprazo523));
            !error.empty())
            return UserError(error, "Dprazo523");
    }
    const std::string subject = subjectOf(request, anyPayment(request));
    if (request.Cmesames)
        return limit(subject, "na demonstração mês a mês",
                     "desmarque \"Demonstração mês a mês\" para ter uma linha por parcela", "Cmesames");
    if (request.CAplicajurcomp)
        return limit(subject, "com juros compensatórios", "desmarque \"Aplicar Juros Compensatórios\"",
                     "CAplicajurcomp");
    // Covers the same rows as the installments reading, and passes the row on so that the message
    // can point at it.
    for (int i = 1; i < request.SValores.rowCount() && checkinteiro(request.SValores.cell(1, i)); ++i)
        if (chargesFine(request, i))
            return limit(subject, "com a multa por parcela (\"Aplicar Multa\")",
                         "desmarque \"Aplicar Multa\" nas parcelas ou \"Aplicar Multas\"", "SValores", i);
    return paymentRowFault(request);
}

std::optional<UserError> imputationTableRefusal(const CurrentMethodRequest& request, IndexKind kind) {
    // BalanceRules::factor has no ratio for an accumulated table. IndexKind::Other passes this
    // test and is refused there instead, once a factor between two different dates is needed.
    if (kind != IndexKind::Acumulado) return std::nullopt;
    return limit(subjectOf(request, anyPayment(request)), "com uma tabela acumulada (" + request.Cindices + ")",
                 "escolha uma tabela percentual, de moeda ou multiplicadora", "Cindices");
}

}  // namespace revalor
