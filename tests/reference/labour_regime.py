#!/usr/bin/env python3
"""Independent reference for the labour regime, with exact fractions over the
official monthly series (the CSV files of the shared series folder).

    labour_regime.py SERIES_DIR DUE FILING TARGET PRINCIPAL   -> corrected interest
    labour_regime.py SERIES_DIR --cases FILE                  -> one line per case

Dates are dd/mm/yyyy. Whole months: months due..target-1 count; the filing
month is judicial. Pre-judicial: IPCA-E compounded, interest = TR compounded.
Judicial to 29/08/2024: Selic (SGS 4390) summed, as a factor, August/2024 x
29/31. From 30/08/2024: IPCA compounded, interest = taxa legal summed, with
August/2024 x 2/31. Corrected and interest rounded half-up to the cent once.
"""
import csv
import sys
from fractions import Fraction
from decimal import Decimal, ROUND_HALF_UP

AUG24 = 2024 * 12 + 7


def load(folder, name):
    out = {}
    with open(f"{folder}/{name}") as f:
        for row in csv.DictReader(f):
            y, m = row["month"].split("-")
            out[int(y) * 12 + int(m) - 1] = Fraction(Decimal(row["value"]))
    return out


def month_of(date):
    d, m, y = date.split("/")
    return int(y) * 12 + int(m) - 1


def cents(x):
    # Exact: scale to cents as a fraction, then round half up.
    scaled = x * 100
    q, r = divmod(scaled.numerator, scaled.denominator)
    if 2 * r >= scaled.denominator:
        q += 1
    return Decimal(q) / 100


class Series:
    def __init__(self, folder):
        self.ipcae = load(folder, "ipca_e_pct_month.csv")
        self.ipca = load(folder, "ipca_pct_month.csv")
        self.selic = load(folder, "selic_sgs4390_pct_month.csv")
        self.tr = load(folder, "tr_pct_month.csv")
        self.legal = load(folder, "taxa_legal_pct_month.csv")

    @staticmethod
    def rate(table, m):
        # Months past a series' end count nothing (the program warns).
        if m not in table and m < min(table):
            raise ValueError("month before the series")
        return table.get(m, Fraction(0))

    def labour(self, due, filing, target, principal):
        d, f, n = month_of(due), month_of(filing), month_of(target)
        last = n - 1
        judicial = max(d, f)
        p = Fraction(Decimal(principal))
        ipcae = Fraction(1)
        trd = Fraction(1)
        for m in range(d, min(f - 1, last) + 1):
            ipcae *= 1 + self.rate(self.ipcae, m) / 100
            trd *= 1 + self.rate(self.tr, m) / 100
        selic = Fraction(0)
        for m in range(judicial, min(AUG24 - 1, last) + 1):
            selic += self.rate(self.selic, m)
        legal = Fraction(0)
        if judicial <= AUG24 <= last:
            selic += self.rate(self.selic, AUG24) * Fraction(29, 31)
            legal += self.rate(self.legal, AUG24) * Fraction(2, 31)
        ipca = Fraction(1)
        for m in range(max(judicial, AUG24 + 1), last + 1):
            ipca *= 1 + self.rate(self.ipca, m) / 100
            legal += self.rate(self.legal, m)
        corrected = p * ipcae * (1 + selic / 100) * ipca
        interest = corrected * ((trd - 1) * 100 + legal) / 100
        return cents(corrected), cents(interest)


def main():
    s = Series(sys.argv[1])
    if sys.argv[2] == "--cases":
        with open(sys.argv[3]) as f:
            for line in f:
                if line.strip():
                    c, i = s.labour(*line.split())
                    print(line.strip(), c, i)
    else:
        c, i = s.labour(*sys.argv[2:6])
        print(c, i)


if __name__ == "__main__":
    main()
