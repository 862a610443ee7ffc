#include "core/correction/factors.h"

#include <algorithm>
#include <optional>

#include "core/io/files.h"
#include "core/tables/tab_file.h"
#include "core/tables/table_check.h"
#include "core/text/dates.h"
#include "core/text/power.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

struct DayMonthYear {
    int day, month, year;
};

DayMonthYear readDayMonthYear(std::string_view dta) {
    auto part = [&](std::size_t from, std::size_t count) {
        return from < dta.size() ? dta.substr(from, count) : std::string_view();
    };
    return {StrToInt(part(0, 2)), StrToInt(part(3, 2)), StrToInt(part(6, 4))};
}

// The first day of a "mm/yyyy" month.
Date monthStart(std::string_view month) { return StrToDate(Concatdata8(month)); }

// The first day of a table's month cell; nothing for a cell that is not a
// month (a blank row left at the end of a table file).
std::optional<Date> tableMonthStart(std::string_view month) {
    const std::optional<int> number = plainMonthNumber(month);
    if (!number) return std::nullopt;
    return Date::fromYmd(*number / 12, *number % 12 + 1, 1);
}

long double proRataPercent(long double ind, int days, int monthLength) {
    const double base = static_cast<double>(1 + ind / 100);
    return (static_cast<long double>(RaizN(Pot(base, days), monthLength)) - 1) * 100;
}

}  // namespace

long double devolveacumulado(const IndexTable& indice, std::string_view data, std::string_view datafinal,
                             NumberReader reader, LookupDivisor& divisor) {
    const std::string d = validadata(data);
    divisor.reset();
    const Date start = StrToDate(Concatdata10(d));
    const Date target = StrToDate(Concatdata10(validadata(datafinal)));
    if (start == target) return 1;
    long double sum = 1;
    // From the last row upwards down to the row after the date's month.
    for (int r = indice.lastRow(); r >= 1; --r) {
        const Date month = StrToDate(Concatdata8(indice.cell(0, r)));
        if (!(month > start)) break;
        if (month < target) sum += RemovePonto(indice.cell(1, r), reader);
    }
    if (sum == 0) return 0;
    return 1 + sum / 100;
}

long double percentualFactor(const IndexTable& indice, std::string_view dataini, std::string_view datafim,
                             bool prorata) {
    const int last = indice.lastRow();
    if (last < 1) return 0;
    const std::string startMonth = unidata(dataini, 4, 10);
    const std::string endMonth = unidata(datafim, 4, 10);
    const Date start = monthStart(startMonth);
    const Date end = monthStart(endMonth);
    const std::optional<Date> firstPublished = tableMonthStart(indice.firstMonth());
    const std::optional<Date> lastPublished = tableMonthStart(indice.lastMonth());
    // Same month, or start after the end: nothing to correct.
    if (!(start < end)) return 1;
    // No month of the period was published: nothing to correct either.
    if ((lastPublished && *lastPublished < start) || (firstPublished && end <= *firstPublished)) return 1;

    // The row of the target month. A target after the table's last month
    // takes every month up to and including the last one, the last one
    // whole also with pro rata.
    const int found = indice.firstRowOf(endMonth);
    const bool targetAfterTable = found < 0 && lastPublished && *lastPublished < end;
    const int k = found >= 0 ? found : targetAfterTable ? last + 1 : last;
    long double factor = 1;
    if (!prorata) {
        // Months before the target month; each month's divisor is that of
        // the month after it (1 after the last month).
        for (int j = k - 1; j >= 1; --j) {
            factor *= 1 + indice.plainValue(j) / 100;
            if (j + 1 <= last) factor /= indice.plainDivisor(j + 1);
            if (indice.cell(0, j) == startMonth) break;
        }
    } else {
        // Both end months enter by their days; each month's own divisor.
        for (int j = std::min(k, last); j >= 2; --j) {
            long double p = indice.plainValue(j);
            if (j == k) p = devolveprorata2(datafim, p);
            if (indice.cell(0, j) == startMonth) p = devolveprorata(dataini, p);
            factor *= 1 + p / 100;
            factor /= indice.plainDivisor(j);
            if (indice.cell(0, j) == startMonth) break;
        }
    }
    return factor;
}

long double devolveprorata(std::string_view dta, long double ind) {
    if (!checkinteiro(dta)) return ind;
    const DayMonthYear d = readDayMonthYear(dta);
    const int n = DiasPorMes(d.year, d.month);
    return proRataPercent(ind, n - d.day + 1, n);
}

long double devolveprorata2(std::string_view dta, long double ind) {
    if (!checkinteiro(dta)) return ind;
    const DayMonthYear d = readDayMonthYear(dta);
    const int previousMonth = d.month == 1 ? 12 : d.month - 1;
    const int previousYear = d.month == 1 ? d.year - 1 : d.year;
    const int n = DiasPorMes(previousYear, previousMonth);
    return proRataPercent(ind, d.day, n);
}

long double moedaIndex(const CorrectionContext& ctx, std::string_view date) {
    const long double index = RemovePonto(devolveindice(ctx.indice, date, ctx.divisor), ctx.reader);
    const IndexKind kind = ctx.indice.kind();
    if (index == 0 && (kind == IndexKind::Moeda || kind == IndexKind::Multiplicador))
        throw UserError("Não há índice na tabela " + ctx.tableName + " para o mês " +
                        unidata(validadata(date), 4, 10));
    return index;
}

std::optional<long double> correctAmount(long double v, std::string_view D, const CorrectionContext& ctx) {
    switch (ctx.indice.kind()) {
        case IndexKind::Moeda: {
            const long double atDate = moedaIndex(ctx, D);
            const long double atTarget = moedaIndex(ctx, ctx.datafinal);
            return v / atDate * atTarget;
        }
        case IndexKind::Multiplicador:
            return v * moedaIndex(ctx, D);
        case IndexKind::Acumulado:
            return v * devolveacumulado(ctx.indice, D, ctx.datafinal, ctx.reader, ctx.divisor);
        case IndexKind::Percentual:
            return v * percentualFactor(ctx.indice, D, ctx.datafinal, ctx.prorata);
        case IndexKind::Other:
            break;
    }
    return std::nullopt;
}

bool needsMonthsOutside(const IndexTable& indice, std::string_view from, std::string_view target) {
    if (indice.lastRow() < 1) return false;
    const std::string fromDate = validadata(from);
    const std::string targetDate = validadata(target);
    if (fromDate.empty() || targetDate.empty()) return false;
    const Date start = monthStart(unidata(fromDate, 4, 10));
    const Date end = monthStart(unidata(targetDate, 4, 10));
    if (!(start < end)) return false;
    const std::optional<Date> first = tableMonthStart(indice.firstMonth());
    const std::optional<Date> last = tableMonthStart(indice.lastMonth());
    if (!first || !last) return false;  // the table's extent is not known
    return start < *first || *last < start || IncMonth(*last, 1) < end;
}

std::string coverageWarning(const IndexTable& indice, std::string_view tableName) {
    return "A tabela " + std::string(tableName) + " tem índices de " + indice.firstMonth() + " a " +
           indice.lastMonth() + ": os meses fora desse intervalo não foram corrigidos.";
}

void loadDataTable(const std::filesystem::path& dataFolder, std::string_view tableName, IndexTable& table) {
    const auto file = tableFilePath(dataFolder, tableName);
    // Computing with whatever table is loaded while the report names the
    // missing one would print a wrong amount under a right-looking title.
    if (!fileExists(file))
        throw UserError("A tabela " + std::string(tableName) + " não foi encontrada na pasta de dados");
    LoadFromFile(file, table);
    checkIndexTable(table, tableName);
}

NegativeIndexOutcome Nnegativo(const std::filesystem::path& dataFolder, std::string_view tableName,
                               bool CIndiceN, IndexTable& indice) {
    NegativeIndexOutcome outcome;
    loadDataTable(dataFolder, tableName, indice);
    outcome.label = indexCoverageLabel(indice);
    if (CIndiceN) {
        indice.modify([](TextGrid& grid) {
            for (int r = 1; r < grid.rowCount(); ++r) {
                const std::string& value = grid.cell(1, r);
                if (checkinteiro(value) && StrToFloat(value) < 0) grid.setCell(1, r, "0,00");
            }
        });
    }
    const IndexKind kind = indice.kind();
    outcome.mesamesEnabled =
        !(kind == IndexKind::Moeda || kind == IndexKind::Multiplicador || kind == IndexKind::Acumulado);
    return outcome;
}

}  // namespace revalor
