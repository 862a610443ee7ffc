// The installment statement of the current method: for every installment a
// line with its corrected value, its interest lines and its fine, then the
// subtotal, the attorney fees, the fine of Art. 475-J and the total. Every
// amount is written "#,##0.00" and read back from its cell before it is
// added, so every total adds amounts rounded to the cent.
#include <string>

#include "core/correction/factors.h"
#include "core/current/calculation.h"
#include "core/current/interest_modes.h"
#include "core/tables/lookup.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

constexpr int kColumns = 7;

long double readNumber(std::string_view text) { return RemovePonto(text, NumberReader::Current); }

std::string money(long double value) { return formatfloatx("#,##0.00", value); }

std::string bold(const std::string& text) { return "<b>" + text + "</b>"; }

// Writes a cell, growing the statement to hold its row.
void put(TextGrid& smes, int column, int row, std::string text) {
    if (smes.rowCount() < row + 1) smes.setRowCount(row + 1);
    smes.setCell(column, row, std::move(text));
}

CorrectionContext correctionContext(CurrentMethodCalculation& calc) {
    const CurrentMethodRequest& r = calc.request;
    return {calc.shared.indice, r.Cindices, r.Datafinal, NumberReader::Current, r.Ccalprorata, calc.divisor};
}

[[noreturn]] void refuseUnknownKind(const CurrentMethodCalculation& calc) {
    throw UserError("A tabela " + calc.request.Cindices +
                    " não é de um tipo conhecido (moeda, multiplicador, acumulado ou percentual)");
}

// The two cells of one installment line.
struct InstallmentLine {
    std::string text;   // column 0
    std::string value;  // column 6
};

// What every installment line starts with: description, due date, currency
// of the due date's month and the amount as entered.
std::string commonHead(const CurrentMethodCalculation& calc, int i, const std::string& due) {
    const TextGrid& values = calc.request.SValores;
    return "<b>" + values.cell(2, i) + "</b> " + due + " " + "<b>" + devolvemoeda(calc.shared.indice, due) + " " +
           money(readNumber(values.cell(1, i)));
}

// Column 0 of the line of a corrected installment. The index lookups run in
// the order the divisor rule depends on (the date's month, then the target's).
std::string devindx(CurrentMethodCalculation& calc, int i) {
    const IndexTable& indice = calc.shared.indice;
    const CurrentMethodRequest& r = calc.request;
    const std::string due = validadata(r.SValores.cell(0, i));
    const std::string head = commonHead(calc, i, due);
    switch (indice.kind()) {
        case IndexKind::Moeda: {
            const std::string atDate = devolveindice(indice, due, calc.divisor);
            const std::string atTarget = devolveindice(indice, r.Datafinal, calc.divisor);
            return head + "</b> :" + atDate + " X " + atTarget;
        }
        case IndexKind::Acumulado:
            return head + "</b> X " +
                   formatfloatx("0.000000", devolveacumulado(indice, due, r.Datafinal, NumberReader::Current,
                                                             calc.divisor));
        case IndexKind::Percentual:
            return head + "</b> X " + formatfloatx("0.000000", devolveindice(indice, due, r.Datafinal, r.Ccalprorata));
        case IndexKind::Multiplicador:
            return head + "</b> X" + devolveindice(indice, due, calc.divisor);
        case IndexKind::Other:
            break;
    }
    refuseUnknownKind(calc);
}

// Column 6 of the line of a corrected installment.
std::string devind6x(CurrentMethodCalculation& calc, int i) {
    const CurrentMethodRequest& r = calc.request;
    const std::string due = validadata(r.SValores.cell(0, i));
    const auto corrected = correctAmount(readNumber(r.SValores.cell(1, i)), due, correctionContext(calc));
    if (!corrected) refuseUnknownKind(calc);
    return bold(money(*corrected));
}

// Column 0 of the line of an installment carried at face value.
std::string devindbx(CurrentMethodCalculation& calc, int i) {
    const std::string due = validadata(calc.request.SValores.cell(0, i));
    const std::string head = commonHead(calc, i, due);
    switch (calc.shared.indice.kind()) {
        case IndexKind::Moeda:
            return head + "</b> X 1";
        case IndexKind::Acumulado:
        case IndexKind::Percentual:
        case IndexKind::Multiplicador:
            return head + "</b>";
        case IndexKind::Other:
            break;
    }
    refuseUnknownKind(calc);
}

// Column 6 of the line of an installment carried at face value.
std::string devindb6x(const CurrentMethodCalculation& calc, int i) {
    return bold(money(readNumber(calc.request.SValores.cell(1, i))));
}

InstallmentLine installmentLine(CurrentMethodCalculation& calc, int i) {
    InstallmentLine line;
    if (calc.request.SValores.cell(5, i) == "Sim") {
        line.text = devindx(calc, i);
        line.value = devind6x(calc, i);
    } else {
        line.text = devindbx(calc, i);
        line.value = devindb6x(calc, i);
    }
    const IndexKind kind = calc.shared.indice.kind();
    if (kind == IndexKind::Acumulado || kind == IndexKind::Percentual) calc.divisor.reset();
    return line;
}

}  // namespace

void page3x(CurrentMethodCalculation& calc) {
    CurrentMethodRequest& r = calc.request;
    TextGrid& smes = r.Smes;
    smes.clear();
    smes.setColCount(kColumns);

    int cursor = -1;
    long double runningTotal = 0;
    int installments = 0;
    const InterestKind moratory = moratoryKind(r);
    const InterestKind compensatory = compensatoryKind(r);

    for (int i = 1; i < r.SValores.rowCount() && checkinteiro(r.SValores.cell(1, i)); ++i) {
        ++installments;
        long double installmentTotal = 0;

        InstallmentLine line = installmentLine(calc, i);
        put(smes, 0, cursor + 1, std::move(line.text));
        put(smes, 6, cursor + 1, std::move(line.value));
        const long double corrected = readNumber(smes.cell(6, cursor + 1));
        ++cursor;
        const int installmentRow = cursor;

        const bool interest = r.SValores.cell(3, i) == "Sim";
        if (interest && r.CAplicajur) {
            installmentTotal = calcjurmoratorios(calc, moratory, cursor, i, installmentRow, installmentTotal);
            ++cursor;
        }
        if (interest && r.CAplicajurcomp) {
            installmentTotal = calcjurmoratorios(calc, compensatory, cursor, i, installmentRow, installmentTotal);
            ++cursor;
        }
        installmentTotal += corrected;
        runningTotal += installmentTotal;

        if (r.SValores.cell(4, i) == "Sim" && r.Cmultas && checkinteiro(r.Emulta)) {
            const long double base = r.Cmultassobrejuros ? installmentTotal : corrected;
            put(smes, 0, cursor + 1, "<b>Multa de: </b>" + r.Emulta + "%");
            put(smes, 6, cursor + 1, money(base * readNumber(r.Emulta) / 100));
            runningTotal += readNumber(smes.cell(6, cursor + 1));
            ++cursor;
        }
        ++cursor;  // an empty row separates installments
    }

    if (installments >= 2) {
        put(smes, 5, cursor + 1, "<b>Subtotal: </b>");
        put(smes, 6, cursor + 1, bold(money(runningTotal)));
    }

    if (!r.C475JSH && r.Chonrarios && checkinteiro(r.Ehonorarios)) {
        ++cursor;
        const long double fees = readNumber(r.Ehonorarios);
        if (r.Rhonoporcentagen) {
            put(smes, 5, cursor + 1, "<b>Honorários de: </b>" + r.Ehonorarios + "%");
            put(smes, 6, cursor + 1, bold(money(fees * runningTotal / 100)));
        } else {
            put(smes, 5, cursor + 1, "<b>Honorários: </b>");
            put(smes, 6, cursor + 1, bold(money(fees)));
        }
        runningTotal += readNumber(smes.cell(6, cursor + 1));
    }

    if (!r.CCustas && r.Cmulta475) {
        ++cursor;
        put(smes, 5, cursor + 1, "<b>Multa do Art. 475J do CPC (10%): </b>");
        put(smes, 6, cursor + 1, bold(money(runningTotal * 0.1L)));
        runningTotal += readNumber(smes.cell(6, cursor + 1));
    }

    ++cursor;
    put(smes, 5, cursor + 1, r.CCustas ? std::string("<b>Subtotal: </b>") : "<b>TOTAL(" + r.Datafinal + "): </b>");
    put(smes, 6, cursor + 1, bold(devolvemoeda(calc.shared.indice, r.Datafinal) + money(runningTotal)));

    // The statement ends with its last value.
    int last = smes.rowCount() - 1;
    while (last >= 0 && smes.cell(6, last).empty()) --last;
    smes.setRowCount(last + 1);
}

}  // namespace revalor
