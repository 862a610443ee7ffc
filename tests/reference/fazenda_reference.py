#!/usr/bin/env python3
"""Independent computation of the Fazenda Pública regimes with exact decimals.

Reads the official monthly series (CSV, "month,value") straight from a series
folder, not the program's tables, and computes one installment the way the
rules page of the regimes states it:

* up to 11/2021, the regime's correction chain compounded from the due month
  and the regime's interest rates summed from the citação (or the due month
  if later), applied to the corrected principal; in `geral`, the Selic is the
  interest in 01/2003-06/2009 and those interest months are not corrected;
* from 12/2021 (or the due month), the Selic summed simply and applied once
  to the value consolidated at 11/2021 (or to the principal);
* with a requisition: the Selic up to the month before the switch month
  (09/2025 federal, 08/2025 others) and the monthly EC 136 rule from it, over
  the months from the data-base to the month before the presentation; then
  the grace period, correction only (IPCA-E, IPCA from the switch month),
  negative months applied;
* corrected amount and interest each rounded half-up to the cent at the end.

Months are whole: the due month counts, the target month does not.

Usage:
  fazenda_reference.py SERIES_DIR REGIME AMOUNT DUE CITACAO TARGET
                       [precatorio|rpv federal|estadual DATABASE PRESENTED]
  fazenda_reference.py SERIES_DIR --random N SEED   (cases of the checked
                       domain, one per line, tab-separated, for comparison)
  fazenda_reference.py SERIES_DIR --examples         (published examples)
Dates are dd/mm/yyyy, the amount "1234.56".
"""
import csv
import datetime
import os
import random
import sys
from decimal import ROUND_HALF_UP, Decimal, getcontext

getcontext().prec = 60
D = Decimal
CENT = D("0.01")
TWO_TWELFTHS = D(2) / D(12)


def month_of(year, month):
    return year * 12 + month - 1


def month_text(m):
    return "%02d/%04d" % (m % 12 + 1, m // 12)


DEC2021 = month_of(2021, 12)
SELIC_INTEREST_FIRST = month_of(2003, 1)
SELIC_INTEREST_LAST = month_of(2009, 6)
SAVINGS_FIRST = month_of(2009, 7)
SAVINGS_TARGET_RULE_FIRST = month_of(2012, 5)


class Refusal(Exception):
    pass


class Series:
    def __init__(self, folder):
        self.ipca_e = self._monthly(folder, "ipca_e_pct_month.csv")
        self.ipca = self._monthly(folder, "ipca_pct_month.csv")
        self.inpc = self._monthly(folder, "inpc_pct_month.csv")
        self.igpdi = self._monthly(folder, "igpdi_pct_month.csv")
        self.selic = self._monthly(folder, "selic_sgs4390_pct_month.csv")
        self.target = []  # (date, % a.a.), in date order
        with open(os.path.join(folder, "selic_meta_copom.csv"), newline="") as f:
            for row in csv.DictReader(f):
                self.target.append((datetime.date.fromisoformat(row["date"]), D(row["value"])))
        self.target.sort()

    @staticmethod
    def _monthly(folder, name):
        values = {}
        with open(os.path.join(folder, name), newline="") as f:
            for row in csv.DictReader(f):
                year, month = row["month"].split("-")
                values[month_of(int(year), int(month))] = D(row["value"])
        return values

    @staticmethod
    def value(table, m, what):
        if m not in table:
            raise Refusal("sem %s para %s" % (what, month_text(m)))
        return table[m]

    def target_on(self, day):
        rate = None
        for start, value in self.target:
            if start <= day:
                rate = value
        if rate is None:
            raise Refusal("sem meta Selic em %s" % day)
        return rate

    def savings_interest(self, m):
        """Savings-rate interest of month m (07/2009 on), % a.m., 4 decimals."""
        if m < SAVINGS_TARGET_RULE_FIRST:
            return D("0.5")
        target = self.target_on(datetime.date(m // 12, m % 12 + 1, 1))
        if target > D("8.5"):
            return D("0.5")
        monthly = ((1 + D("0.7") * target / 100) ** (D(1) / D(12)) - 1) * 100
        return monthly.quantize(D("0.0001"), rounding=ROUND_HALF_UP)

    # The regime's correction index of month m (up to 11/2021).
    def correction(self, regime, m):
        if regime == "prev":
            if m <= month_of(1996, 4) or m >= month_of(2006, 9):
                return self.value(self.inpc, m, "INPC")
            return self.value(self.igpdi, m, "IGP-DI")
        return self.value(self.ipca_e, m, "IPCA-E")

    # The regime's interest rate of month m (up to 11/2021).
    def interest(self, regime, m):
        if m >= SAVINGS_FIRST:
            return self.savings_interest(m)
        if regime == "geral":
            if m >= SELIC_INTEREST_FIRST:
                return self.value(self.selic, m, "Selic")
            return D("0.5")
        if regime == "servidor":
            return D("1") if m <= month_of(2001, 7) else D("0.5")
        return D("1")


def switch_month(ente):
    return month_of(2025, 9) if ente == "federal" else month_of(2025, 8)


def budget_cutoff(year):
    if year <= 2021:
        return datetime.date(year, 7, 1)
    if year <= 2025:
        return datetime.date(year, 4, 2)
    return datetime.date(year, 2, 1)


def grace_end(kind, presented):
    """Last month of the grace period (a month number)."""
    a = month_of(presented.year, presented.month)
    if kind == "rpv":
        return a + 1
    years = 1 if presented <= budget_cutoff(presented.year) else 2
    return month_of(presented.year + years, 12)


def compute(series, regime, amount, due, citacao, target, req=None):
    """Returns a dict with 'corrigido', 'juros' (cents) and the pieces."""
    d = month_of(due.year, due.month)
    c = month_of(citacao.year, citacao.month)
    n = month_of(target.year, target.month)
    first = month_of(1995, 7) if regime == "prev" else month_of(2001, 1)
    if d < first:
        raise Refusal("vencimento anterior a %s" % month_text(first))
    out = {}
    p = D(amount)

    # Up to 11/2021.
    interest_from = max(c, d)
    factor = D(1)
    rates = D(0)
    selic_months = 0
    for m in range(d, min(DEC2021, n)):
        as_interest = m >= interest_from
        selic_instead = (regime == "geral" and as_interest and SELIC_INTEREST_FIRST <= m <= SELIC_INTEREST_LAST)
        if selic_instead:
            selic_months += 1
        else:
            factor *= 1 + series.correction(regime, m) / 100
        if as_interest:
            rates += series.interest(regime, m)
    principal = p * factor
    interest = principal * rates / 100
    out.update(factor=factor, rates=rates, selic_instead_months=selic_months)
    v0 = principal + interest
    out["v0"] = v0

    # From 12/2021.
    start = max(d, DEC2021)
    if req is None:
        mora_end, ec136_from, presented_month = n, n, n
    else:
        kind, ente, database, presented = req
        b = month_of(database.year, database.month)
        presented_month = month_of(presented.year, presented.month)
        if b < DEC2021:
            raise Refusal("data-base anterior a 12/2021")
        if presented < database:
            raise Refusal("apresentação anterior à data-base")
        if n > grace_end(kind, presented):
            raise Refusal("atualização depois do fim do prazo de pagamento")
        mora_end = min(presented_month, n)
        ec136_from = max(b, switch_month(ente))
    selic_sum = D(0)
    for m in range(start, min(mora_end, ec136_from)):
        selic_sum += series.value(series.selic, m, "Selic")
    interest += v0 * selic_sum / 100
    out["selic_sum"] = selic_sum

    bound = []
    ipca_factor = D(1)
    two_pct_months = 0
    for m in range(max(start, ec136_from), mora_end):
        ipca = series.value(series.ipca, m, "IPCA")
        selic = series.value(series.selic, m, "Selic")
        if ipca + TWO_TWELFTHS <= selic:
            principal *= 1 + ipca / 100
            interest *= 1 + ipca / 100
            interest += principal * TWO_TWELFTHS / 100
            ipca_factor *= 1 + ipca / 100
            two_pct_months += 1
        else:
            interest += principal * selic / 100
            bound.append(m)
    out.update(ec136_bound=bound, ec136_ipca_factor=ipca_factor, ec136_two_pct_months=two_pct_months)

    grace = D(1)
    if req is not None:
        sw = switch_month(req[1])
        for m in range(max(start, presented_month), n):
            index = series.ipca if m >= sw else series.ipca_e
            grace *= 1 + series.value(index, m, "IPCA" if m >= sw else "IPCA-E") / 100
        principal *= grace
        interest *= grace
    out["grace_factor"] = grace

    out["corrigido"] = principal.quantize(CENT, rounding=ROUND_HALF_UP)
    out["juros"] = interest.quantize(CENT, rounding=ROUND_HALF_UP)
    out["total"] = out["corrigido"] + out["juros"]
    return out


def parse_date(text):
    day, month, year = text.split("/")
    return datetime.date(int(year), int(month), int(day))


def date_text(day):
    return day.strftime("%d/%m/%Y")


def add_months(day, months, dom=None):
    m = month_of(day.year, day.month) + months
    year, month = m // 12, m % 12 + 1
    last = (datetime.date(year + month // 12, month % 12 + 1, 1) - datetime.timedelta(days=1)).day
    return datetime.date(year, month, min(dom or day.day, last))


def random_day(rng, first, last):
    return first + datetime.timedelta(days=rng.randint(0, (last - first).days))


def random_case(rng):
    """One case of the domain the rules were checked on."""
    regime = rng.choice(["geral", "servidor", "prev"])
    first = datetime.date(1995, 7, 1) if regime == "prev" else datetime.date(2001, 1, 1)
    last_target = datetime.date(2026, 6, 30)
    amount = D(rng.randint(100, 10_000_000)) / 100
    if rng.random() < 0.5:
        due = random_day(rng, first, datetime.date(2026, 4, 30))
        citacao = min(add_months(due, rng.randint(0, 60)), last_target)
        target = random_day(rng, due, last_target)
        return regime, amount, due, citacao, max(target, citacao) if rng.random() < 0.3 else target, None
    kind = rng.choice(["precatorio", "rpv"])
    ente = rng.choice(["federal", "estadual"])
    database = random_day(rng, datetime.date(2021, 12, 1), datetime.date(2026, 3, 31))
    presented = add_months(database, rng.randint(0, 3))
    presented = random_day(rng, presented.replace(day=1), add_months(presented.replace(day=1), 1, 1) - datetime.timedelta(days=1))
    if presented < database:
        presented = database
    end = grace_end(kind, presented)
    end_day = add_months(datetime.date(end // 12, end % 12 + 1, 1), 1, 1) - datetime.timedelta(days=1)
    target = random_day(rng, presented, min(end_day, last_target)) if presented <= last_target else None
    if target is None:
        return random_case(rng)
    due = random_day(rng, first, database)
    citacao = min(add_months(due, rng.randint(0, 60)), target)
    return regime, amount, due, citacao, target, (kind, ente, database, presented)


def main(argv):
    series = Series(argv[1])
    if argv[2] == "--random":
        rng = random.Random(int(argv[4]))
        for _ in range(int(argv[3])):
            regime, amount, due, citacao, target, req = random_case(rng)
            fields = [regime, "%.2f" % amount, date_text(due), date_text(citacao), date_text(target)]
            fields += [req[0], req[1], date_text(req[2]), date_text(req[3])] if req else ["", "", "", ""]
            try:
                r = compute(series, regime, amount, due, citacao, target, req)
                fields += [str(r["corrigido"]), str(r["juros"])]
            except Refusal as refusal:
                fields += ["RECUSA", str(refusal)]
            print("\t".join(fields))
        return 0
    if argv[2] == "--examples":
        return examples(series)
    regime, amount = argv[2], D(argv[3])
    due, citacao, target = parse_date(argv[4]), parse_date(argv[5]), parse_date(argv[6])
    req = None
    if len(argv) > 7:
        req = (argv[7], argv[8], parse_date(argv[9]), parse_date(argv[10]))
    r = compute(series, regime, amount, due, citacao, target, req)
    for key, value in r.items():
        print("%s\t%s" % (key, value))
    return 0


def examples(series):
    """The published worked examples, by the same series."""
    def compound(table, first, last, amount):
        value = D(amount)
        for m in range(first, last + 1):
            value *= 1 + table[m] / 100
        return value

    # INPC R$ 1.000 from 01/2024: 1.005,70 in 02/2024, 1.013,85 in 03/2024.
    p1a = compound(series.inpc, month_of(2024, 1), month_of(2024, 1), "1000")
    p1b = compound(series.inpc, month_of(2024, 1), month_of(2024, 2), "1000")
    print("P1", p1a.quantize(CENT, ROUND_HALF_UP), p1b.quantize(CENT, ROUND_HALF_UP))
    # Selic R$ 1.000 01/2010-05/2021: simple 1.978,80, compounded 2.650,65.
    months = range(month_of(2010, 1), month_of(2021, 5) + 1)
    simple = D(1000) * (1 + sum(series.selic[m] for m in months) / 100)
    print("P3", simple.quantize(CENT, ROUND_HALF_UP),
          compound(series.selic, months[0], months[-1], "1000").quantize(CENT, ROUND_HALF_UP))
    # IPCA-E 10/2016-06/2018 on 29.468,58: factor 1,06031, 31.245,83 + 20 % = 37.495,00.
    f = compound(series.ipca_e, month_of(2016, 10), month_of(2018, 6), "1")
    corrected = (D("29468.58") * f).quantize(CENT, ROUND_HALF_UP)
    interest = (corrected * D("0.2")).quantize(CENT, ROUND_HALF_UP)
    print("P4", f.quantize(D("0.00001"), ROUND_HALF_UP), corrected, interest, corrected + interest)
    # Savings-rate interest of 06/2012: 0,4828.
    print("poupanca 06/2012", series.savings_interest(month_of(2012, 6)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
