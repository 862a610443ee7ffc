#!/usr/bin/env python3
"""An independent reference for calculations with payments and the fine of
art. 523: exact fractions over the data folder's "percentual" tables, the
simple-interest modes counted by months and days, and the imputation steps
(interest, then principal, then the art. 523 fine, then its fees, then a
credit). It writes random calculation files, runs `revalor calcular` on them
and compares the total, every imputation and the art. 523 base.

    tests/reference/payments_reference.py BUILD/src/cli/revalor DATA_FOLDER [CASES] [SEED]
"""
import calendar
import datetime as dt
import os
import random
import re
import subprocess
import sys
import tempfile
from fractions import Fraction as F

# --------------------------------------------------------------------------
# Numbers and dates


def money(x):
    """Rounded to the cent, halves away from zero."""
    x = F(x)
    sign = -1 if x < 0 else 1
    cents = abs(x) * 100
    whole = int(cents)
    if cents - whole >= F(1, 2):
        whole += 1
    return F(sign * whole, 100)


def round_to(x, decimals):
    return money(x * 10 ** (decimals - 2)) / 10 ** (decimals - 2)


def text(x):
    """"#,##0.00"."""
    x = money(x)
    sign = "-" if x < 0 else ""
    cents = abs(x.numerator * 100 // x.denominator)
    whole, frac = divmod(cents, 100)
    return sign + f"{whole:,}".replace(",", ".") + f",{frac:02d}"


def d(s):
    day, month, year = map(int, s.split("/"))
    return dt.date(year, month, day)


def s(date):
    return date.strftime("%d/%m/%Y")


def add_months(date, n):
    total = date.year * 12 + date.month - 1 + n
    year, month = divmod(total, 12)
    month += 1
    return dt.date(year, month, min(date.day, calendar.monthrange(year, month)[1]))


def months_and_days(start, end):
    """Whole months counted back from the end, then the days left."""
    if not end > start:
        return 0, 0
    f = end
    counts = []
    for step in (12, 1):
        count = 0
        while True:
            f = add_months(f, -step)
            count += 1
            if f < start:
                break
        f = add_months(f, step)
        counts.append(count - 1)
    return counts[0] * 12 + counts[1], (f - start).days


# --------------------------------------------------------------------------
# Tables


def read_table(folder, name):
    with open(os.path.join(folder, name + ".tab"), encoding="cp1252") as fh:
        lines = fh.read().splitlines()
    assert lines[0].split("\t")[0] == "percentual", name
    months = {}
    for line in lines[1:]:
        cells = line.split("\t")
        if len(cells) < 2 or not re.match(r"\d\d/\d{4}$", cells[0]):
            continue
        month, year = map(int, cells[0].split("/"))
        divisor = cells[3] if len(cells) > 3 and cells[3].strip() else "1"
        months[(year, month)] = (F(cells[1].replace(",", ".")), F(divisor.replace(",", ".")))
    return months


def factor(table, start, end):
    """The product of the months from the start's month to the end's month
    (excluded), without pro rata; only the months the table has."""
    keys = sorted(table)
    a, b = (start.year, start.month), (end.year, end.month)
    if not a < b or keys[-1] < a or b <= keys[0]:
        return F(1)
    result = F(1)
    for key in keys:
        if a <= key < b:
            result *= 1 + table[key][0] / 100
    return result


# --------------------------------------------------------------------------
# Interest modes: (name, monthly rate or None for the typed one, pro rata)

MODES = [
    ("Juros moratórios simples de 1% ao mês prorata", F(1), True),
    ("Juros moratórios simples de 1% ao mês", F(1), False),
    ("Juros moratórios simples de 0,5% ao mês", F(1, 2), False),
    ("Juros moratórios simples mensal prorata", None, True),
]


def percent(mode, typed, start, end):
    name, rate, prorata = mode
    rate = typed if rate is None else rate
    months, days = months_and_days(start, end)
    p = rate * months + (rate / 30 * days if prorata else 0)
    return round_to(p, 2)


# --------------------------------------------------------------------------
# The imputation


def compute(case, table):
    target = case["target"]
    mode, typed = case["mode"], case["typed"]
    interest_start = case["interest_start"]

    def corrected(amount, date, at):
        return money(amount * factor(table, date, at))

    def line_at(line, at):
        amount, date, since = line
        c = corrected(amount, date, at)
        if since is None or not since < at:
            return c, F(0)
        return c, money(c * percent(mode, typed, since, at) / 100)

    lines = [(v, due, (max(due, interest_start) if mode else None)) for due, v in case["installments"]]
    lines.sort(key=lambda l: l[1])
    unpaid = fine = fees = credit = None  # (amount, date)

    def only_corrected(x, at):
        return F(0) if x is None or x[0] == 0 else corrected(x[0], x[1], at)

    def apply_credit(up_to):
        nonlocal credit
        for i, line in enumerate(lines):
            if credit is None or credit[0] <= 0:
                return
            amount, date, since = line
            # A negative installment (a deposit typed as one) has no principal
            # to pay.
            if amount < 0 or not (credit[1] < date <= up_to):
                continue
            c = only_corrected(credit, date)
            used = min(c, amount)
            credit = (c - used, date)
            lines[i] = (amount - used, date, since)
        lines[:] = [l for l in lines if l[0] != 0]

    def balance(at, every):
        parts = [line_at(l, at) for l in lines if every or l[1] <= at]
        return (sum((p[0] for p in parts), F(0)), sum((p[1] for p in parts), F(0)),
                only_corrected(unpaid, at), only_corrected(fine, at), only_corrected(fees, at),
                only_corrected(credit, at))

    def fees_of(amount):
        if case["fees"] is None or amount <= 0 and case["fees"][0] == "%":
            return F(0)
        kind, value = case["fees"]
        return money(value * amount / 100) if kind == "%" else money(value)

    result = {"payments": [], "base": None}

    def art523():
        nonlocal fine, fees
        deadline = case["deadline"]
        if target < deadline:
            return
        apply_credit(deadline)
        p, i, u, _, _, c = balance(deadline, False)
        owed = p + i + u - c
        if owed <= 0:
            result["base"] = "none"
            return
        base = owed + (fees_of(owed) if case["fees_in_base"] and case["fees"] else 0)
        tenth = money(base / 10)
        fine, fees = (tenth, deadline), (tenth, deadline)
        result["base"] = text(base)

    pending_deadline = case["deadline"] is not None
    for date, value in sorted(case["payments"], key=lambda x: x[0]):
        if pending_deadline and case["deadline"] < date:
            art523()
            pending_deadline = False
        apply_credit(date)
        p, i, u, fi, fe, c = balance(date, False)
        left = value
        paid = []
        for due in (i + u, p, fi, fe):
            x = min(left, max(due, F(0)))
            paid.append(x)
            left -= x
        result["payments"].append((s(date), text(paid[0]), text(paid[1])))
        merged = [l for l in lines if l[1] <= date]
        lines[:] = [l for l in lines if l[1] > date]
        # The principal left stays a line, negative too.
        if p - paid[1] != 0:
            earns = any(l[2] is not None for l in merged)
            lines.insert(0, (p - paid[1], date, max(date, interest_start) if earns else None))
        unpaid = (i + u - paid[0], date)
        if paid[2] > 0:
            fine = (fi - paid[2], date)
        if paid[3] > 0:
            fees = (fe - paid[3], date)
        credit = (c + left, date)
    if pending_deadline:
        art523()
    apply_credit(target)
    p, i, u, fi, fe, c = balance(target, True)
    subtotal = p + i + u - c
    total = subtotal + (fees_of(subtotal) if case["fees"] else 0) + fi + fe
    result["total"] = text(total)
    return result


# --------------------------------------------------------------------------
# Calculation files and the program's statement


def row_text(cells):
    return ",".join('"' + c + '"' for c in cells)


def write_file(template, path, case):
    entries = {
        "Cindices": case["table"],
        "Datafinal": s(case["target"]),
        "CAplicajur": "true" if case["mode"] else "false",
        "CJurosVencimento": "false",
        "Dateini1": s(case["interest_start"]),
        "Datefinal1": s(case["target"]),
        "Cjurmor": case["mode"][0] if case["mode"] else "Juros moratórios simples de 0,5% ao mês",
        "Ejurmor": text(case["typed"]) if case["typed"] else "0,00",
        "Chonrarios": "true" if case["fees"] else "false",
        "Rhonoporcentagen": "true" if not case["fees"] or case["fees"][0] == "%" else "false",
        "Rhonopredefinido": "true" if case["fees"] and case["fees"][0] == "R$" else "false",
        "Ehonorarios": text(case["fees"][1]) if case["fees"] else "0,00",
    }
    rows = [["Data", "Valor", "Descrição", "Aplicar Juros", "Aplicar Multa", "Aplicar Correção"]]
    rows += [[s(due), text(v), f"Parcela {n + 1}", "Sim", " ", "Sim"] for n, (due, v) in enumerate(case["installments"])]
    payments = [["Data", "Valor", "Descrição"]] + [[s(x), text(v), " "] for x, v in case["payments"]]
    out = []
    section = None
    for line in template.splitlines():
        if line.startswith("["):
            section = line
            out.append(line)
            if section == "[Form2x_1]":
                extra = {"SPagamentos@c": "3", "SPagamentos": str(len(payments))}
                extra.update({f"SPagamentos@{r}": row_text(p) for r, p in enumerate(payments)})
                if case["deadline"] is not None:
                    extra.update({"Cmulta523": "true", "Dprazo523": s(case["deadline"]),
                                  "C523comhonorarios": "true" if case["fees_in_base"] else "false"})
                out += [f"{k}={v}" for k, v in extra.items()]
            continue
        key, _, value = line.partition("=")
        if section == "[Form2x_1]":
            if key in entries:
                value = entries[key]
            elif key == "SValores":
                value = str(len(rows))
            elif key.startswith("SValores@") and key != "SValores@c":
                continue
        out.append(f"{key}={value}")
        if section == "[Form2x_1]" and key == "SValores":
            out += [f"SValores@{r}={row_text(cells)}" for r, cells in enumerate(rows)]
    with open(path, "w", encoding="cp1252", newline="") as fh:
        fh.write("\r\n".join(out) + "\r\n")


def program(binary, data, path, scratch):
    run = subprocess.run([binary, "calcular", path, "--dados", data, "--saida", os.path.join(scratch, "r.html"),
                          "--demonstrativo", "-"], capture_output=True, text=True)
    if run.returncode != 0:
        return {"error": run.stderr.strip()}
    out = re.sub(r"</?b>", "", run.stdout)
    result = {"payments": [], "base": None}
    for line in out.splitlines():
        cells = line.split("\t")
        # The payment: its imputation in the description, its date beside.
        m = re.match(r"Pagamento: imputado aos juros (\S+), ao principal ([\d.]+,\d\d)", cells[0])
        if m:
            result["payments"].append((cells[1],) + m.groups())
        m = re.search(r"base ([\d.,]+);", cells[0])
        if m:
            result["base"] = m.group(1)
        if "sem multa nem honorários" in cells[0] and "posterior" not in cells[0]:
            result["base"] = "none"
        if len(cells) > 5 and cells[5].startswith("TOTAL ("):
            amount = cells[-1].replace("R$", "")
            whole, _, frac = amount.partition(",")
            result["total"] = text(F(int(whole.replace(".", "")) * 100 + (int(frac) if not whole.startswith("-") else -int(frac)), 100))
    return result


# --------------------------------------------------------------------------
# Random cases


def random_date(rng, start, end):
    return start + dt.timedelta(days=rng.randrange((end - start).days + 1))


def random_amount(rng, low, high):
    return F(rng.randrange(low * 100, high * 100), 100)


def random_case(rng):
    target = random_date(rng, dt.date(2024, 6, 1), dt.date(2025, 12, 20))
    first = random_date(rng, dt.date(2018, 1, 1), dt.date(2023, 12, 31))
    installments = sorted((random_date(rng, first, target), random_amount(rng, 100, 50000))
                          for _ in range(rng.randrange(1, 5)))
    installments[0] = (first, installments[0][1])
    # Now and then a deposit typed as a negative installment.
    if len(installments) > 1 and rng.random() < 0.15:
        k = rng.randrange(len(installments))
        installments[k] = (installments[k][0], -installments[k][1])
    payments = [(random_date(rng, first, target), random_amount(rng, 50, 40000)) for _ in range(rng.randrange(0, 4))]
    mode = rng.choice(MODES + [None])
    typed = F(rng.randrange(10, 200), 100) if mode and mode[1] is None else None
    deadline = random_date(rng, first, target + dt.timedelta(days=60)) if rng.random() < 0.6 else None
    if not payments and deadline is None:
        deadline = random_date(rng, first, target)
    fees = rng.choice([None, ("%", F(10)), ("%", F(15)), ("R$", F(150000, 100))])
    return {
        "table": rng.choice(["INPC", "IPCA", "IGP-M", "IPCA-E"]),
        "target": target, "installments": installments, "payments": payments, "mode": mode, "typed": typed,
        "interest_start": rng.choice([first, random_date(rng, dt.date(2017, 1, 1), target)]),
        "deadline": deadline, "fees": fees, "fees_in_base": rng.random() < 0.7,
    }


def main():
    binary, data = sys.argv[1], sys.argv[2]
    cases = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "template.atu"), encoding="cp1252") as fh:
        template = fh.read()
    tables = {}
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        for n in range(cases):
            case = random_case(rng)
            table = tables.setdefault(case["table"], read_table(data, case["table"]))
            path = os.path.join(scratch, f"caso{n}.atu")
            write_file(template, path, case)
            expected = compute(case, table)
            got = program(binary, data, path, scratch)
            if got != expected:
                failures += 1
                print(f"case {n}: {case}\n  expected {expected}\n  program  {got}")
    print(f"{cases - failures} of {cases} cases agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
