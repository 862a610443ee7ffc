/*
 * Computes two sides of a debt to one common date and turns them into the texts and rows a
 * comparison shows. compareAccounts settles the date from B first, then computes A to it or keeps
 * the claimed total in A's place; the Comparison methods afterwards only read that result.
 * `claimed` and `a` are alternatives, so code that reads `a` must first know that no total is
 * claimed. Criteria texts come from the requests, parts and totals from the figures, and
 * differences are taken in whole cents. Unless a total is claimed, the request has to carry A's
 * input.
 */
#include "core/compare/comparison.h"

#include <cmath>

#include "core/regime/regime_catalogue.h"
#include "core/tables/index_table.h"
#include "core/tables/tab_file.h"
#include "core/text/dates.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"
#include "core/wizard/grid_input.h"

namespace revalor {
namespace {

// kBlankDate is tested apart, so a field holding it counts as empty whatever checkinteiro says of
// it.
bool filled(const std::string& text) { return checkinteiro(text) && text != kBlankDate; }

// A typed amount of a grid, in cents.
Cents typedCents(const std::string& text) {
    // Rounds to the nearest cent instead of truncating: a product such as 1234,56 × 100 may land
    // just under 123456 in binary and would otherwise lose a cent.
    return std::llroundl(RemovePonto(text, NumberReader::Current) * 100);
}

// `text` is an ordinary argument, so callers build it even when `on` is false; building it must
// work with the option's fields empty.
std::string yesOr(bool on, const std::string& text) { return on ? text : "Não"; }

// Null means that the request's own fields describe the calculation: the previous method, a regime
// findRegime does not return, or one it refuses with an error. The error is swallowed because
// these texts only describe the account.
const RegimeDescription* regimeOf(const AccountInput& input) {
    if (input.method != AccountMethod::Current) return nullptr;
    try {
        return findRegime(input.current.CRegime);
    } catch (const UserError&) {
        return nullptr;
    }
}

std::string regimeText(const AccountInput& input) {
    if (input.method == AccountMethod::Current && !input.current.CRegime.empty()) return input.current.CRegime;
    return std::string(kCivilRegimeCaption);
}

std::string tableText(const AccountInput& input) {
    // Returns before the request's own table name and its options, which are left out of the text
    // under a regime.
    if (regimeOf(input) != nullptr) return "a do regime";
    const CalculationRequestCommon& r = input.request();
    std::string text = r.Cindices;
    if (r.Ccalprorata) text += " (pró-rata tempore)";
    if (r.CIndiceN) text += "; sem índices negativos";
    if (input.method == AccountMethod::Current && input.current.CValorNominal) text += "; preservado o valor nominal";
    return text;
}

// An empty start reads as each installment's due date and an empty end is left out. "01/02/2020"
// and "31/12/2023" give "de 01/02/2020 a 31/12/2023"; two empty fields give only "do vencimento de
// cada parcela".
std::string periodText(const std::string& start, const std::string& end) {
    const std::string from = filled(start) ? "de " + start : "do vencimento de cada parcela";
    return from + (filled(end) ? " a " + end : "");
}

// The rows of a previous-method period table: "1% ao mês, simples, de … a …".
std::string periodRows(const TextGrid& periods, bool compound) {
    std::string text;
    for (int row = 1; row < periods.rowCount(); ++row) {
        // Column 2 holds the rate and decides whether the row counts; columns 0 and 1 are the
        // start and end of its period and may be empty.
        if (!checkinteiro(periods.cell(2, row))) continue;
        if (!text.empty()) text += "; ";
        text += periods.cell(2, row) + "% ao mês, " + (compound ? "compostos" : "simples") + ", " +
                periodText(periods.cell(0, row), periods.cell(1, row));
    }
    // A table without a single rate reads as no interest, even when the option that led here is
    // on.
    return text.empty() ? "Não" : text;
}

// Gives an empty text for a missing or zero rate, so it can be appended to the interest type
// without a test.
std::string typedRate(const std::string& rate) {
    return checkinteiro(rate) && RemovePonto(rate, NumberReader::Current) != 0 ? " (taxa " + rate + "%)" : "";
}

// The first case that applies wins: a regime hides the typed interest fields, and under the
// previous method the Selic option hides the period table. The switch CAplicajur is therefore not
// looked at under a regime.
std::string moratoryText(const AccountInput& input) {
    if (regimeOf(input) != nullptr) return "os do regime";
    if (input.method == AccountMethod::Current) {
        const CurrentMethodRequest& r = input.current;
        return yesOr(r.CAplicajur, r.Cjurmor + typedRate(r.Ejurmor) + ", " + periodText(r.Dateini1, r.Datefinal1));
    }
    const PreviousMethodRequest& q = input.previous;
    if (!q.CAplicajur) return "Não";
    if (q.CAplcajursatual) return "Selic somada, " + periodText(q.Mselicini, q.Mselicfim);
    return periodRows(q.STJuros, q.juroscompostos);
}

// Unlike moratoryText, this does not ask for a regime: the request's own compensatory fields are
// described in either case.
std::string compensatoryText(const AccountInput& input) {
    if (input.method == AccountMethod::Current) {
        const CurrentMethodRequest& r = input.current;
        return yesOr(r.CAplicajurcomp,
                     r.Cjurcomp + typedRate(r.Ejurcomp) + ", " + periodText(r.Dateini1comp, r.Datefinal1comp));
    }
    const PreviousMethodRequest& q = input.previous;
    return q.CAplicajurcomp ? periodRows(q.STJuroscomp, q.Juroscompostoscomp) : "Não";
}

// The switch alone is not enough: with an empty Emulta the fine reads "Não".
std::string fineText(const CalculationRequestCommon& r) {
    return yesOr(r.Cmultas && checkinteiro(r.Emulta),
                 r.Emulta + "% " + (r.Cmultassobrejuros ? "sobre o valor com juros" : "sobre o valor corrigido"));
}

std::string feesText(const CalculationRequestCommon& r) {
    // Rhonopredefinido decides how the same field is read: "500,00" is shown as "R$ 500,00" when
    // it is set, and "10" as "10%" when it is not.
    const std::string amount = r.Rhonopredefinido ? "R$ " + r.Ehonorarios : r.Ehonorarios + "%";
    return yesOr(r.Chonrarios && checkinteiro(r.Ehonorarios),
                 amount + (r.C475JSH ? " sobre o total com as custas" : ""));
}

// Under the current method Cmulta523 takes precedence over Cmulta475. The note on the base needs
// C523comhonorarios and Chonrarios together, since without the latter there are no awarded fees to
// include.
std::string art523Text(const AccountInput& input) {
    if (input.method == AccountMethod::Current && input.current.Cmulta523) {
        const CurrentMethodRequest& r = input.current;
        return "multa de 10% e honorários de 10%, prazo em " + r.Dprazo523 +
               (r.C523comhonorarios && r.Chonrarios ? "; base com os honorários da condenação" : "");
    }
    return yesOr(input.request().Cmulta475, "multa de 10% (art. 475-J do CPC de 1973)");
}

// "2 lançamentos, R$ 1.000,00 (valores originais)".
std::string entriesText(const TextGrid& grid, int amountColumn) {
    int count = 0;
    Cents sum = 0;
    for (int row = 1; row < grid.rowCount(); ++row) {
        // Column 0 is the date. A row lacking the date or the amount is neither counted nor
        // summed, so a half-filled row does not change the text.
        if (!filled(grid.cell(0, row)) || !checkinteiro(grid.cell(amountColumn, row))) continue;
        ++count;
        sum += typedCents(grid.cell(amountColumn, row));
    }
    if (count == 0) return "Não";
    return std::to_string(count) + (count == 1 ? " lançamento, " : " lançamentos, ") + reais(sum) +
           " (valores originais)";
}

// Entries left in the grid are ignored while CCustas is off.
std::string costsText(const CalculationRequestCommon& r) { return r.CCustas ? entriesText(r.SCustas, 1) : "Não"; }

std::string paymentsText(const AccountInput& input) {
    if (input.method != AccountMethod::Current) return "Não";
    return entriesText(input.current.SPagamentos, 1);
}

std::string methodText(const AccountInput& input) {
    return input.method == AccountMethod::Current ? "Sistemática atual" : "Sistemática anterior";
}

// The refusal of a common date after the last month of B's index table
// (a regime reads tables of its own, and says so itself).
void refuseAfterTable(const AccountInput& b, const std::string& date, const SharedState& shared,
                      const std::string& nameB, const std::string& what) {
    if (regimeOf(b) != nullptr) return;
    // regimeOf is also null for a caption it could not resolve. Unless that caption is the civil
    // one, the typed table may not be the one in use, so nothing is refused here.
    if (b.method == AccountMethod::Current && !b.current.CRegime.empty() &&
        b.current.CRegime != kCivilRegimeCaption)
        return;
    const std::string& name = b.request().Cindices;
    IndexTable table;
    try {
        LoadFromFile(tableFilePath(shared.dataFolder, name), table);
    } catch (const UserError&) {
        return;  // the computation says what is wrong with the table
    }
    // A last month that cannot be read leaves `last` empty and refuses nothing. The comparison is
    // by month: with a table ending in February 2025, 28/02/2025 passes and 01/03/2025 is refused.
    const std::optional<int> last = plainMonthNumber(table.lastMonth());
    const Date day = StrToDate(date);
    if (last && monthNumber(day) > *last)
        throw UserError("A data " + what + " (" + date + ") é posterior ao fim da tabela do " + nameB + " (" + name +
                        ", até " + table.lastMonth() + ").");
}


}  // namespace

// Both an empty name and the default one give the plain caption, which avoids "Cálculo A — Cálculo
// A". For "B", "Executado" and `capital` false the result is "cálculo B — Executado".
std::string accountCaption(const std::string& letter, const std::string& name, bool capital) {
    const std::string word = std::string(capital ? "C" : "c") + "álculo " + letter;
    return name.empty() || name == "Cálculo " + letter ? word : word + " — " + name;
}

Cents readClaimedAmount(const std::string& text) {
    const std::optional<std::string> amount = readSpreadsheetValue(text);
    const std::string refusal = "O valor alegado não é um número: " + text;
    if (!amount) throw UserError(refusal);
    const auto comma = amount->find(',');
    // The difference counts the comma itself: "10,55" gives 3 and passes, "10,555" gives 4 and is
    // refused rather than rounded.
    if (comma != std::string::npos && amount->size() - comma > 3)
        throw UserError("O valor alegado tem mais de duas casas decimais: " + text);
    std::string exact = *amount;
    // Pads to the two decimals of a printed amount before printedCents reads it: "100" becomes
    // "100,00" and "100,5" becomes "100,50".
    if (comma == std::string::npos) exact += ",00";
    else if (exact.size() - comma == 2) exact += "0";
    const std::optional<Cents> cents = printedCents(exact);
    if (!cents) throw UserError(refusal);
    if (*cents <= 0) throw UserError("O valor alegado deve ser maior que zero: " + text);
    return *cents;
}

std::string readComparisonDate(const std::string& text, const std::string& what) {
    const auto first = text.find('/');
    // Without a first slash, npos is passed on as the second one. Searching from npos + 1 would
    // wrap round to position 0.
    const auto second = first == std::string::npos ? first : text.find('/', first + 1);
    // Exactly two slashes are required. A third one, or parts that typedCalendarDate does not
    // accept, end in the same error below.
    if (second != std::string::npos && text.find('/', second + 1) == std::string::npos) {
        const auto day = typedCalendarDate(std::string_view(text).substr(0, first),
                                           std::string_view(text).substr(first + 1, second - first - 1),
                                           std::string_view(text).substr(second + 1));
        if (day) return DateToStr(*day);
    }
    throw UserError("Data inválida em " + what + ": " + text + " (use dd/mm/aaaa)");
}

std::string centsAmount(Cents cents) {
    const bool negative = cents < 0;
    // The sign is set aside so that the division and remainder work on the magnitude; -123456
    // becomes 1234 and 56, printed as "-1.234,56".
    unsigned long long whole = static_cast<unsigned long long>(negative ? -cents : cents);
    const unsigned long long fraction = whole % 100;
    whole /= 100;
    std::string digits = std::to_string(whole);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes before a digit when the digits still to come, itself included, are a multiple
        // of three: in 1234567 that happens at positions 1 and 4, giving "1.234.567". The test on
        // `i` prevents a leading dot in "123".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
        grouped += digits[i];
    }
    return (negative ? "-" : "") + grouped + "," + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

std::string reais(Cents cents) {
    return cents < 0 ? "-R$ " + centsAmount(-cents) : "R$ " + centsAmount(cents);
}

std::string percentOf(Cents part, Cents whole) {
    if (whole == 0) return "—";
    // Hundredths of a percent, halves away from zero, in integers.
    const __int128 scaled = static_cast<__int128>(part) * 10000 * 2;
    // `scaled` holds twice the hundredths, so adding one and halving rounds to the nearest. For 1
    // of 800, 20000 / 800 is 25 and (25 + 1) / 2 is 13, printed "0,13%"; for 1 of 3, 6666 gives
    // 3333, "33,33%". Negative values are rounded by magnitude and the sign is put back. The
    // 128-bit type keeps the multiplication from overflowing.
    __int128 hundredths = scaled / whole;
    hundredths = hundredths >= 0 ? (hundredths + 1) / 2 : -((-hundredths + 1) / 2);
    return centsAmount(static_cast<Cents>(hundredths)) + "%";
}

std::string Comparison::caption(const std::string& letter) const {
    return accountCaption(letter, letter == "A" ? nameA : nameB);
}

std::vector<std::string> Comparison::dateNotes() const {
    std::vector<std::string> notes;
    auto note = [&](const ComputedAccount& side, const std::string& caption) {
        std::string text = caption + (side.input->source.empty() ? " (cálculo em edição)"
                                                                 : " (arquivo " + side.input->source + ")");
        if (side.retargeted())
            text += ": recalculado até " + date + "; no arquivo, atualizado até " + side.fileTarget + ".";
        else
            text += ": atualizado até " + date + ", como no arquivo.";
        notes.push_back(text);
    };
    // `a` is null with a claimed total, so A's note is built from the claim alone; B's note
    // follows in both cases.
    if (claimed)
        notes.push_back(accountCaption("A", nameA) + ": valor alegado de " + reais(claimed->amount) + " em " +
                        claimed->date + ", sem demonstrativo; o " + accountCaption("B", nameB) +
                        " foi calculado até essa data.");
    else
        note(*a, accountCaption("A", nameA));
    note(*b, accountCaption("B", nameB));
    return notes;
}

std::vector<CriterionRow> Comparison::criteria() const {
    const AccountInput& inB = *b->input;
    // `text` may be a function or a lambda taking an AccountInput. It is applied to A only when
    // nothing is claimed, which is what keeps the null `a` from being dereferenced.
    auto row = [&](const std::string& caption, auto text) {
        return CriterionRow{caption, claimed ? std::string("—") : text(*a->input), text(inB)};
    };
    std::vector<CriterionRow> rows;
    rows.push_back(row("Sistemática", methodText));
    rows.push_back(row("Regime", regimeText));
    rows.push_back(row("Tabela de correção", tableText));
    // Shows the common date on both sides and ignores the request handed to it.
    rows.push_back(row("Atualizado até", [this](const AccountInput&) { return date; }));
    rows.push_back(row("Demonstração", [](const AccountInput& in) {
        return std::string(in.request().Cmesames ? "mês a mês" : "uma linha por parcela");
    }));
    rows.push_back(row("Juros moratórios", moratoryText));
    rows.push_back(row("Juros compensatórios", compensatoryText));
    rows.push_back(row("Multa", [](const AccountInput& in) { return fineText(in.request()); }));
    rows.push_back(row("Honorários", [](const AccountInput& in) { return feesText(in.request()); }));
    rows.push_back(row("Multa e honorários do art. 523", art523Text));
    rows.push_back(row("Custas", [](const AccountInput& in) { return costsText(in.request()); }));
    rows.push_back(row("Pagamentos", paymentsText));
    // Put in front after the other rows are built. It is the one row where a claimed total has
    // something to show; A's column holds a dash in the rest.
    if (claimed) rows.insert(rows.begin(), CriterionRow{"Valor", reais(claimed->amount) + " em " + claimed->date,
                                                         reais(b->figures.total) + " em " + date});
    return rows;
}

// Builds the rows of one side and fills only that side's total, chosen by its letter; the other
// stays empty until pairedInstallments joins them.
std::vector<InstallmentRow> Comparison::installments(const ComputedAccount& side) const {
    std::vector<InstallmentRow> rows;
    const TextGrid& values = side.request().SValores;
    const int count = installmentCount(side.request());
    for (int i = 1; i <= count; ++i) {
        InstallmentRow row{values.cell(0, i), typedCents(values.cell(1, i)), values.cell(2, i), {}, {}};
        const auto& totals = side.figures.installmentTotals;
        // Grid rows count from 1 and the totals from 0. A side may have fewer totals than
        // installments, and the rows beyond them keep an empty total.
        const std::optional<Cents> total =
            static_cast<std::size_t>(i - 1) < totals.size() ? totals[static_cast<std::size_t>(i - 1)] : std::nullopt;
        (side.letter == "A" ? row.a : row.b) = total;
        rows.push_back(row);
    }
    return rows;
}

bool Comparison::sameInstallments() const {
    if (claimed) return false;
    const std::vector<InstallmentRow> x = installments(*a), y = installments(*b);
    // Two empty lists do not count as the same, so the paired table is not chosen with nothing to
    // pair.
    if (x.empty() || x.size() != y.size()) return false;
    // Compares position by position, so the same installments in another order are different.
    // Dates are compared through validadata, amounts in cents, and descriptions are not looked at.
    for (std::size_t i = 0; i < x.size(); ++i)
        if (validadata(x[i].date) != validadata(y[i].date) || x[i].original != y[i].original) return false;
    return true;
}

// Joins by position alone and reads `a`, so call it only after sameInstallments() has returned
// true. With lists of unequal length, A's extra rows would lack B's total and B's extra rows would
// be dropped.
std::vector<InstallmentRow> Comparison::pairedInstallments() const {
    std::vector<InstallmentRow> rows = installments(*a);
    const std::vector<InstallmentRow> other = installments(*b);
    for (std::size_t i = 0; i < rows.size() && i < other.size(); ++i) rows[i].b = other[i].b;
    return rows;
}

std::vector<PartRow> Comparison::parts() const {
    std::vector<PartRow> rows;
    // A null `fa` stands for a claimed total below: its parts stay empty, which is different from
    // a part of zero.
    const AccountFigures* fa = claimed ? nullptr : &a->figures;
    const AccountFigures& fb = b->figures;
    for (int p = 0; p < kTotalParts; ++p) {
        const auto part = static_cast<TotalPart>(p);
        // A part appears when either side has it, so both columns keep the same rows; the
        // principal appears in any case.
        const bool shown = part == TotalPart::Principal || fb.has(part) || (fa != nullptr && fa->has(part));
        if (!shown) continue;
        rows.push_back(PartRow{std::string(partCaption(part)),
                               fa != nullptr ? std::optional<Cents>(fa->part(part)) : std::nullopt, fb.part(part),
                               false, false});
    }
    // One side with payments is enough for the row; a computed side without them shows zero, a
    // claimed total shows nothing. The row is marked informative because adding it to the parts
    // would deduct the payments twice.
    if (fb.payments || (fa != nullptr && fa->payments)) {
        rows.push_back(PartRow{"Pagamentos deduzidos (valores pagos, já abatidos do principal e dos juros)",
                               fa != nullptr ? std::optional<Cents>(fa->payments.value_or(0)) : std::nullopt,
                               fb.payments.value_or(0), false, true});
    }
    rows.push_back(PartRow{"TOTAL", totalA(), totalB(), true, false});
    return rows;
}

std::vector<ClosingLine> Comparison::closingLines() const {
    const Cents ta = totalA(), tb = totalB(), difference = ta - tb;
    std::vector<ClosingLine> lines;
    lines.push_back({"Total pelo " + accountCaption("A", nameA, false) + " (" + date + ")", ta, {}});
    lines.push_back({"Total pelo " + accountCaption("B", nameB, false) + " (" + date + ")", tb, {}});
    // The percentage is taken over A's total. With A at 1.200,00 and B at 1.000,00 the difference
    // is 200,00, or 16,67%.
    lines.push_back({"Diferença (A − B), " + percentOf(difference, ta) + " do total de A", difference, {}});
    // Only a positive difference is an excess; when A is equal to or below B the list ends with
    // the difference line.
    if (difference > 0)
        lines.push_back({"Excesso de execução", difference,
                         "O valor que se entende correto é de " + reais(tb) + " em " + date + "; o excesso é de " +
                             reais(difference) + " (" + percentOf(difference, ta) + " do valor executado)."});
    return lines;
}

Comparison compareAccounts(ComparisonRequest request, const SharedState& shared, ProgressSink& progress) {
    Comparison c;
    if (!request.nameA.empty()) c.nameA = request.nameA;
    if (!request.nameB.empty()) c.nameB = request.nameB;
    std::optional<std::string> target = request.target;
    // The claim's date replaces an explicit target, since a claimed total cannot be recomputed to
    // another day.
    if (request.claimed) target = request.claimed->date;
    // Checked before the input is moved into computeAccount below. Without a target B keeps its
    // own date and this check is not made.
    if (target)
        refuseAfterTable(request.b, *target, shared, accountCaption("B", c.nameB),
                         request.claimed ? "do valor alegado" : "final");
    // B has to be computed before A: the common date is read from its request afterwards, and A is
    // then computed to that date.
    c.b = std::make_unique<ComputedAccount>(
        computeAccount(std::move(request.b), accountCaption("B", c.nameB), "B", target, shared, progress));
    c.date = validadata(c.b->request().Datafinal);
    if (request.claimed) {
        c.claimed = request.claimed;
    } else {
        c.a = std::make_unique<ComputedAccount>(
            computeAccount(std::move(*request.a), accountCaption("A", c.nameA), "A", c.date, shared, progress));
    }
    return c;
}

}  // namespace revalor
