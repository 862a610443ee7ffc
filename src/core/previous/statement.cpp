// The installment statement of the previous method: for every installment a
// correction line, its interest lines (two moratory periods or the Selic
// sum, two compensatory periods) and its fine, then the subtotal, the
// attorney fees, the fine of Art. 475-J and the total. Texts go to column 0
// (correction and interest lines) or column 5 (labels), every amount to
// column 6. Every amount is written "#,##0.00" and read back from its cell
// before it is added, so every total adds amounts rounded to the cent.
//
// Every installment has the same shape: correction line R, moratory period 1
// at R + 1 (empty when not charged), one further row per block that applies
// (moratory period 2, compensatory period 1, compensatory period 2, fine),
// then one empty row before the next installment.
#include <string>
#include <vector>

#include "core/correction/factors.h"
#include "core/interest/primitives.h"
#include "core/previous/calculation.h"
#include "core/previous/interest_rules.h"
#include "core/tables/lookup.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

constexpr int kColumns = 7;

long double readNumber(std::string_view text) { return RemovePonto(text, NumberReader::Previous); }

std::string money(long double value) { return formatfloatx("#,##0.00", value); }

std::string bold(const std::string& text) { return "<b>" + text + "</b>"; }

// Writes a cell, growing the statement to hold its row.
void put(TextGrid& smes, int column, int row, std::string text) {
    if (smes.rowCount() < row + 1) smes.setRowCount(row + 1);
    smes.setCell(column, row, std::move(text));
}

// Empties every row but row 0 (which this statement never writes) and cuts
// the statement to rows 0 and 1.
void startStatement(TextGrid& smes) {
    smes.setColCount(kColumns);
    std::vector<std::string> rowZero(kColumns);
    for (int c = 0; c < kColumns; ++c) rowZero[c] = smes.cell(c, 0);
    smes.clear();
    for (int c = 0; c < kColumns; ++c) smes.setCell(c, 0, rowZero[c]);
    smes.setRowCount(2);
}

CorrectionContext correctionContext(PreviousMethodCalculation& calc) {
    const PreviousMethodRequest& r = calc.request;
    return {calc.shared.indice, r.Cindices, r.Datafinal, NumberReader::Previous, r.Ccalprorata, calc.divisor};
}

[[noreturn]] void refuseUnknownKind(const PreviousMethodCalculation& calc) {
    throw UserError("A tabela " + calc.request.Cindices +
                    " não é de um tipo conhecido (moeda, multiplicador, acumulado ou percentual)");
}

struct CorrectionLine {
    std::string text;             // column 0
    long double corrected = 0;    // before it is written
};

// Description, date, currency of the date's month and the amount as entered.
std::string lineHead(const PreviousMethodCalculation& calc, int i, const std::string& date) {
    const TextGrid& values = calc.request.SValores;
    return "<b>" + values.cell(2, i) + "</b> " + date + " " + "<b>" + devolvemoeda(calc.shared.indice, date) + " " +
           money(readNumber(values.cell(1, i)));
}

// The line of an installment to be corrected. The index lookups run in the
// order the divisor rule depends on: for the text, the date's month then the
// target's; then again for the amount.
CorrectionLine correctedLine(PreviousMethodCalculation& calc, int i, const std::string& date, long double v) {
    const IndexTable& indice = calc.shared.indice;
    const PreviousMethodRequest& r = calc.request;
    const std::string head = lineHead(calc, i, date);
    CorrectionLine line;
    switch (indice.kind()) {
        case IndexKind::Moeda: {
            const std::string atDate = devolveindice(indice, date, calc.divisor);
            const std::string atTarget = devolveindice(indice, r.Datafinal, calc.divisor);
            line.text = head + "</b> :" + atDate + " X " + atTarget;
            break;
        }
        case IndexKind::Acumulado:
            line.text = head + "</b> X " +
                        formatfloatx("0.000000", devolveacumulado(indice, date, r.Datafinal, NumberReader::Previous,
                                                                  calc.divisor));
            break;
        case IndexKind::Percentual:
            line.text =
                head + "</b> X " + formatfloatx("0.000000", devolveindice(indice, date, r.Datafinal, r.Ccalprorata));
            break;
        case IndexKind::Multiplicador:
            line.text = head + "</b> X" + devolveindice(indice, date, calc.divisor);
            break;
        case IndexKind::Other:
            refuseUnknownKind(calc);
    }
    const auto corrected = correctAmount(v, date, correctionContext(calc));
    if (!corrected) refuseUnknownKind(calc);
    line.corrected = *corrected;
    if (indice.kind() == IndexKind::Acumulado || indice.kind() == IndexKind::Percentual) calc.divisor.reset();
    return line;
}

// The line of an installment carried at its face value. Only a "percentual"
// table resets the lookup divisor here.
CorrectionLine faceValueLine(PreviousMethodCalculation& calc, int i, const std::string& date, long double v) {
    const std::string head = lineHead(calc, i, date);
    CorrectionLine line{head, v};
    switch (calc.shared.indice.kind()) {
        case IndexKind::Moeda:
            line.text += "</b> X 1";
            break;
        case IndexKind::Percentual:
            calc.divisor.reset();
            line.text += "</b>";
            break;
        case IndexKind::Acumulado:
        case IndexKind::Multiplicador:
            line.text += "</b>";
            break;
        case IndexKind::Other:
            refuseUnknownKind(calc);
    }
    return line;
}

class StatementBuilder {
public:
    explicit StatementBuilder(PreviousMethodCalculation& calc)
        : calc_(calc), r_(calc.request), smes_(calc.request.Smes) {}

    void build() {
        startStatement(smes_);
        int installments = 0;
        for (int i = 1; i < r_.SValores.rowCount() && checkinteiro(r_.SValores.cell(1, i)); ++i) {
            ++installments;
            installment(i);
        }
        totals(installments);
        // The statement ends with its last amount.
        int last = smes_.rowCount() - 1;
        while (last >= 0 && smes_.cell(6, last).empty()) --last;
        smes_.setRowCount(last + 1);
    }

private:
    void installment(int i) {
        long double installmentTotal = 0;

        const std::string date = validadata(r_.SValores.cell(0, i));
        const long double v = readNumber(r_.SValores.cell(1, i));
        const CorrectionLine line =
            r_.SValores.cell(5, i) == "Sim" ? correctedLine(calc_, i, date, v) : faceValueLine(calc_, i, date, v);
        ++cursor_;
        put(smes_, 0, cursor_, line.text);
        put(smes_, 6, cursor_, bold(money(line.corrected)));
        const long double corrected = readNumber(smes_.cell(6, cursor_));

        const bool interest = r_.SValores.cell(3, i) == "Sim";
        const std::string moratoryMark = seprorata(r_.Cprorata);
        const std::string compensatoryMark = seprorata(r_.Cproratacomp);

        // Moratory period 1 (or the Selic sum) always at R + 1.
        interestStartDate(r_, PreviousInterestPeriod::Moratory1, i, start_);
        if (interest && r_.CAplicajur && checkinteiro(r_.STJuros.cell(2, 1))) {
            installmentTotal += interestLine(PreviousInterestPeriod::Moratory1, i, corrected, moratoryMark);
        }

        interestStartDate(r_, PreviousInterestPeriod::Moratory2, i, start_);
        if (interest && r_.CPeriodo && r_.CAplicajur) {
            ++cursor_;
            if (checkinteiro(r_.STJuros.cell(2, 2)))
                installmentTotal += interestLine(PreviousInterestPeriod::Moratory2, i, corrected, moratoryMark);
        }

        if (interest && r_.CAplicajurcomp) {
            ++cursor_;
            interestStartDate(r_, PreviousInterestPeriod::Compensatory1, i, start_);
            if (checkinteiro(r_.STJuroscomp.cell(2, 1)))
                installmentTotal +=
                    interestLine(PreviousInterestPeriod::Compensatory1, i, corrected, compensatoryMark);
            interestStartDate(r_, PreviousInterestPeriod::Compensatory2, i, start_);
            if (r_.CPeriodocomp) {
                ++cursor_;
                if (checkinteiro(r_.STJuroscomp.cell(2, 2)))
                    installmentTotal +=
                        interestLine(PreviousInterestPeriod::Compensatory2, i, corrected, compensatoryMark);
            }
        }

        installmentTotal += corrected;
        runningTotal_ += installmentTotal;

        // The fine counts in the running total only, never in the
        // installment's own total.
        if (r_.SValores.cell(4, i) == "Sim" && r_.Cmultas && checkinteiro(r_.Emulta)) {
            ++cursor_;
            const long double base = r_.Cmultassobrejuros ? installmentTotal : corrected;
            put(smes_, 5, cursor_ + 1, "<b>Multa de: </b>" + r_.Emulta + "%");
            put(smes_, 6, cursor_ + 1, bold(money(readNumber(r_.Emulta) * base / 100)));
            runningTotal_ += readNumber(smes_.cell(6, cursor_ + 1));
        }
        cursor_ += 2;
    }

    // Writes one period's line at the row after the cursor and returns its
    // amount as read back from its cell. The Selic sum replaces moratory
    // period 1 when simple interest applies.
    long double interestLine(PreviousInterestPeriod period, int i, long double base, const std::string& mark) {
        const int row = cursor_ + 1;
        const std::string percent = periodPercent(r_, period, start_);
        put(smes_, 0, row, interestLineText(r_, period, i, start_, percent, mark));
        put(smes_, 6, row, interestAmount(percent, base, calc_.divisor));
        if (period == PreviousInterestPeriod::Moratory1 && periodRow(r_, period).simple && r_.CAplcajursatual) {
            const std::string selicStart = selicStartDate(r_, i);
            const std::string sum = selicPercent(r_, calc_.shared, selicStart);
            put(smes_, 0, row, selicLineText(r_, selicStart, sum));
            put(smes_, 6, row, interestAmount(sum, base, calc_.divisor));
        }
        return readNumber(smes_.cell(6, row));
    }

    void totals(int installments) {
        if (installments >= 2) {
            put(smes_, 5, cursor_ + 1, "<b>Subtotal: </b>");
            put(smes_, 6, cursor_ + 1, bold(money(runningTotal_)));
        }

        // With "Aplicar honorários sobre o valor total do cálculo" the fees
        // are charged by the court-costs step.
        if (!r_.C475JSH && r_.Chonrarios && checkinteiro(r_.Ehonorarios)) {
            ++cursor_;
            const long double fees = readNumber(r_.Ehonorarios);
            if (r_.Rhonoporcentagen) {
                put(smes_, 5, cursor_ + 1, "<b>Honorários de: </b>" + r_.Ehonorarios + "%");
                put(smes_, 6, cursor_ + 1, bold(money(fees * runningTotal_ / 100)));
            } else {
                put(smes_, 5, cursor_ + 1, "<b>Honorários: </b>");
                put(smes_, 6, cursor_ + 1, bold(money(fees)));
            }
            runningTotal_ += readNumber(smes_.cell(6, cursor_ + 1));
        }

        // With "Custas" the Art. 475-J fine is charged on the total
        // including the costs, by the court-costs step.
        if (!r_.CCustas && r_.Cmulta475) {
            ++cursor_;
            put(smes_, 5, cursor_ + 1, "<b>Multa do Art. 475J do CPC (10%): </b>");
            put(smes_, 6, cursor_ + 1, bold(money(runningTotal_ * 0.1L)));
            runningTotal_ += readNumber(smes_.cell(6, cursor_ + 1));
        }

        ++cursor_;
        const bool anyCharge = r_.CAplicajur || r_.CAplicajurcomp || r_.Chonrarios || r_.Cmultas;
        put(smes_, 5, cursor_ + 1,
            anyCharge ? "<b>TOTAL (" + r_.Datafinal + "): </b>" : "<b>TOTAL(" + r_.Datafinal + "): </b>");
        put(smes_, 6, cursor_ + 1, bold(devolvemoeda(calc_.shared.indice, r_.Datafinal) + money(runningTotal_)));
    }

    PreviousMethodCalculation& calc_;
    PreviousMethodRequest& r_;
    TextGrid& smes_;
    int cursor_ = 1;
    long double runningTotal_ = 0;
    std::string start_;  // the interest start date carried through the computation
};

}  // namespace

void page3x(PreviousMethodCalculation& calc) { StatementBuilder(calc).build(); }

}  // namespace revalor
