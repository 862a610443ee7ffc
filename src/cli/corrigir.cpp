// `revalor corrigir`: one amount corrected from one date to another with an
// index table, as a clerk checks one figure of a calculation.
#include <cstdio>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/data_access.h"
#include "core/correction/factors.h"
#include "core/correction/nominal_floor.h"
#include "core/io/files.h"
#include "core/io/platform.h"
#include "core/tables/lookup.h"
#include "core/tables/tab_file.h"
#include "core/tables/table_check.h"
#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor::cli {

// The options named here have to match the lists that runCorrigir() hands to parseArguments().
const char* const kCorrigirUsage =
    "Uso: revalor corrigir VALOR DATA [--ate DATA] [--indice NOME] [--pro-rata] [--valor-nominal]\n"
    "                      [--dados PASTA]\n"
    "\n"
    "Corrige VALOR (ex.: 1.234,56) da DATA (dd/mm/aaaa) até a data de --ate pela\n"
    "tabela de índices NOME e mostra o fator de correção e o valor corrigido.\n"
    "\n"
    "  --ate DATA     data final (padrão: o primeiro dia do último mês da tabela)\n"
    "  --indice NOME  tabela de índices (padrão: a primeira do catálogo)\n"
    "  --pro-rata     pró-rata tempore (só em tabelas percentuais)\n"
    "  --valor-nominal  aplica os índices negativos, mas o valor corrigido não\n"
    "                 fica abaixo do valor nominal (fator abaixo de 1 tomado como 1)\n"
    "  --dados PASTA  pasta de dados (padrão: a pasta de dados do usuário)\n";

namespace {

// A typed date in the Brazilian form, normalised to "dd/mm/yyyy".
std::string readDate(const std::string& text) {
    // An empty result means that the text was refused. The error quotes what the user typed, not
    // the normalised date.
    const std::string date = validadata(text);
    if (date.empty()) failInvalidDate(text);
    StrToDate(date);  // fails on a text that is not a date
    return date;
}

// The text is screened before it is converted, so RemovePonto() sees only what checkinteiro()
// accepted, and the error can quote the typed text.
long double readAmount(const std::string& text) {
    if (!checkinteiro(text)) failInvalidFloat(text);
    return RemovePonto(text, NumberReader::Current);
}

// A name given with --indice is returned without reading the catalogue, so a table that the
// catalogue does not list can be used, and a missing catalogue does not matter. The default needs
// at least one entry, because front() on an empty vector is undefined.
std::string chooseTable(const std::filesystem::path& dataFolder, const std::optional<std::string>& option) {
    if (option) return *option;
    const auto catalogue = readCatalogue(dataFolder);
    if (catalogue.empty()) throw UserError("O catálogo de tabelas está vazio");
    return catalogue.front();
}

IndexTable loadTable(const std::filesystem::path& dataFolder, const std::string& name) {
    const auto file = tableFilePath(dataFolder, name);
    // Tested before loading so that a missing table is reported with both its name and the path
    // that was tried.
    if (!fileExists(file))
        throw UserError("Tabela não encontrada: " + name + " (" + platform::utf8FromPath(file) + ")");
    IndexTable table;
    LoadFromFile(file, table);
    // Runs before the table is returned, so the lookups and corrections in runCorrigir() start
    // only from a table that passed this check.
    checkIndexTable(table, name);
    return table;
}

// Falls back to column 2 of the last row when the lookup for the date gives nothing. The
// separating space is part of the result, so the caller can print it directly before the amount,
// and a table without a currency leaves no stray blank.
std::string currencyAt(const IndexTable& table, const std::string& date) {
    std::string currency = devolvemoeda(table, date);
    if (currency.empty()) currency = table.cell(2, table.lastRow());
    return currency.empty() ? currency : currency + " ";
}

}  // namespace

int runCorrigir(const std::vector<std::string>& args) {
    const ParsedArguments parsed =
        parseArguments(args, {{"--ate", "--indice", "--dados"}, {"--pro-rata", "--valor-nominal"}, 2, 2});
    if (parsed.help) {
        std::fputs(kCorrigirUsage, stdout);
        return kExitSuccess;
    }
    const auto dataFolder = chooseDataFolder(parsed.value("--dados"));
    const long double amount = readAmount(parsed.positional[0]);
    const std::string from = readDate(parsed.positional[1]);
    const std::string name = chooseTable(dataFolder, parsed.value("--indice"));
    const IndexTable table = loadTable(dataFolder, name);
    const auto ate = parsed.value("--ate");
    // The default depends on the table, so the target date can be settled only after the table is
    // loaded.
    const std::string target = ate ? readDate(*ate) : Concatdata8(table.lastMonth());

    LookupDivisor divisor;
    const CorrectionContext context{table, name, target, NumberReader::Current, parsed.flag("--pro-rata"), divisor};
    // The factor is found by correcting an amount of 1 through the same path as the real amount:
    // if 1 becomes 1.25, the factor is 1.25. The amount is then corrected by its own call, not by
    // multiplying it by the printed, rounded factor.
    auto factor = correctAmount(1, from, context);
    auto corrected = correctAmount(amount, from, context);
    if (!factor || !corrected)
        throw UserError("A tabela " + name +
                        " não é de um tipo conhecido (moeda, multiplicador, acumulado ou percentual)");
    // The test is made on the unit amount, with 1 as its nominal value. Both results must be
    // replaced together or the two printed lines would disagree: with --valor-nominal, a factor of
    // 0.98 on 100 is shown as factor 1 and value 100.
    if (nominalFloorLifts(parsed.flag("--valor-nominal"), *factor, 1, table, from, target)) {
        factor = 1;
        corrected = amount;
    }
    // Checked before the first printf, so a result that cannot be written leaves no partial answer
    // on standard output.
    if (!isWritableAmount(*factor) || !isWritableAmount(*corrected))
        throw UserError("Valor inválido na correção: o fator ou o valor corrigido não cabe no relatório");
    // The warning goes to standard error and does not stop the command: the result lines still
    // follow on standard output and the status is success.
    if (needsMonthsOutside(table, from, target)) printMessage(stderr, coverageWarning(table, name));
    std::printf("Fator: %s\n", formatfloatx("#,##0.000000000", *factor).c_str());
    std::printf("Valor corrigido em %s: %s%s\n", target.c_str(), currencyAt(table, target).c_str(),
                formatfloatx("#,##0.00", *corrected).c_str());
    return kExitSuccess;
}

}  // namespace revalor::cli
