#!/usr/bin/env python3
"""Compares `revalor calcular` with fazenda_reference.py over random cases.

For each case of the domain the rules were checked on, writes a calculation
file with one installment under the Fazenda regime, runs the command-line
program on the bundled data folder and reads the installment's corrected
value and interest from the exported statement; a refused case must be
refused by both.

Usage: compare_fazenda_cli.py REVALOR DATA_DIR SERIES_DIR COUNT SEED
Prints each difference and a summary line; exits 1 when any case differs.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fazenda_reference as ref  # noqa: E402

CAPTIONS = {
    "geral": "Fazenda Pública: condenações em geral (Tema 905, EC 113 e EC 136)",
    "servidor": "Fazenda Pública: servidores e empregados públicos (Tema 905, EC 113 e EC 136)",
    "prev": "Fazenda Pública: benefícios previdenciários (Tema 905, EC 113 e EC 136)",
}
KINDS = {"precatorio": "Precatório", "rpv": "RPV"}
ENTES = {"federal": "Federal", "estadual": "Estadual, distrital ou municipal"}


def brazilian(amount):
    whole, cents = ("%.2f" % amount).split(".")
    groups = []
    while len(whole) > 3:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    groups.insert(0, whole)
    return ".".join(groups) + "," + cents


def calculation_file(template, regime, amount, due, citacao, target, req):
    """The template calculation with one installment under the regime."""
    entries = {"Cindices": "IPCA-E", "Datafinal": ref.date_text(target), "CAplicajur": "true"}
    rows = [["Data", "Valor", "Descrição", '"Aplicar Juros"', '"Aplicar Multa"', '"Aplicar Correção"'],
            [ref.date_text(due), '"%s"' % brazilian(amount), "Parcela", "Sim", "Sim", "Sim"]]
    extra = {"CRegime": CAPTIONS[regime], "DCitacao": ref.date_text(citacao)}
    if req:
        extra.update({"CRequisitorio": KINDS[req[0]], "CEnte": ENTES[req[1]],
                      "DDataBase": ref.date_text(req[2]), "DApresentacao": ref.date_text(req[3])})
    out = []
    section = None
    for line in template.splitlines():
        if line.startswith("["):
            section = line
            out.append(line)
            if section == "[Form2x_1]":
                out += ["%s=%s" % item for item in extra.items()]
            continue
        key, _, value = line.partition("=")
        if section == "[Form2x_1]":
            if key in entries:
                value = entries[key]
            elif key == "SValores":
                out.append("SValores=%d" % len(rows))
                out += ["SValores@%d=%s" % (r, ",".join(row)) for r, row in enumerate(rows)]
                continue
            elif key.startswith("SValores@") and key != "SValores@c":
                continue
        out.append(line if not value and "=" not in line else "%s=%s" % (key, value))
    return ("\r\n".join(out) + "\r\n").encode("cp1252")


def amounts(statement):
    """The installment's corrected value (its own row) and its interest (the
    row of its interest line), as printed; None for a row not found."""
    corrected = interest = None
    for row in statement.splitlines():
        cells = row.replace("<b>", "").replace("</b>", "").split("\t")
        if len(cells) < 2:
            continue
        if cells[0].startswith("Parcela ") and corrected is None:
            corrected = cells[-1].strip()
        elif cells[0].startswith("Juros ") and interest is None:
            interest = cells[-1].strip()
    return corrected, interest


def main(argv):
    revalor, data, series_dir, count, seed = argv[1], argv[2], argv[3], int(argv[4]), int(argv[5])
    series = ref.Series(series_dir)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "template.atu"), encoding="cp1252") as fh:
        template = fh.read()
    rng = ref.random.Random(seed)
    differ = refused = 0
    with tempfile.TemporaryDirectory() as folder:
        for i in range(count):
            regime, amount, due, citacao, target, req = ref.random_case(rng)
            try:
                r = ref.compute(series, regime, amount, due, citacao, target, req)
                want = (brazilian(r["corrigido"]).replace(".", ""), brazilian(r["juros"]).replace(".", ""))
            except ref.Refusal:
                want = None
            path = os.path.join(folder, "caso%d.atu" % i)
            with open(path, "wb") as f:
                f.write(calculation_file(template, regime, amount, due, citacao, target, req))
            run = subprocess.run([revalor, "calcular", path, "--dados", data, "--saida",
                                  os.path.join(folder, "r.html"), "--demonstrativo", "-"],
                                 capture_output=True)
            out = run.stdout.decode("utf-8", "replace")
            case = " ".join(str(x) for x in (regime, amount, ref.date_text(due), ref.date_text(citacao),
                                             ref.date_text(target), req and (req[0], req[1], ref.date_text(req[2]),
                                                                           ref.date_text(req[3]))))
            if want is None:
                refused += 1
                if run.returncode == 0:
                    differ += 1
                    print("not refused:", case)
                continue
            got = amounts(out)
            if got[1] is None:  # no interest line: no month of interest
                got = (got[0], "0,00")
            if run.returncode != 0 or got != want:
                differ += 1
                print("differs:", case, "want", want, "got", got, run.stderr.decode("utf-8", "replace").strip())
    print("%d cases, %d refused, %d differ" % (count, refused, differ))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
