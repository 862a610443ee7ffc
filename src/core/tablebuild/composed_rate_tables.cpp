/*
 * Defines the interest tables that are put together from stretches of months, and computes and
 * checks the savings interest some of those stretches use. Each table is a list of segments naming
 * a source of rates; only fixed segments carry their rate here, as text with a decimal comma.
 * savingsInterestPercent derives a month's rate from the list of target changes, and
 * checkSavingsInterest compares that rate, compounded with the TR, with the published savings
 * series.
 */
#include "core/tablebuild/composed_rate_tables.h"

#include <cmath>

#include "core/text/number_format.h"

namespace revalor {

namespace {

// Both names stand for nullopt; the position in the segment decides whether it means the table's
// first or last month.
constexpr std::optional<MonthNumber> kFromStart = std::nullopt;
constexpr std::optional<MonthNumber> kToEnd = std::nullopt;

std::optional<MonthNumber> at(int year, int month) { return monthNumber(year, month); }

RateSegment fixed(std::optional<MonthNumber> from, std::optional<MonthNumber> to, const char* rate) {
    return {from, to, RateSource::Fixed, rate};
}
RateSegment selic(std::optional<MonthNumber> from, std::optional<MonthNumber> to) {
    return {from, to, RateSource::Selic, {}};
}
RateSegment savings(std::optional<MonthNumber> from) { return {from, kToEnd, RateSource::SavingsInterest, {}}; }

// Savings interest follows the Copom target from 05/2012 (Lei 12.703/2012).
constexpr int kSavingsYear = 2012;
constexpr int kSavingsMonth = 5;

// Both ends of a segment are inclusive, and in each table a segment starts in the month after the
// previous one ends: 12/2002 is followed by 01/2003. Moving a boundary means changing both
// neighbours, and the composition text too, since it states the same rule in words and nothing
// here compares the two.
std::vector<ComposedRateTable> makeTables() {
    const auto fromSavings = at(kSavingsYear, kSavingsMonth);
    // The months where the rate depends on the day the interest starts hold
    // the rate of a start on the 1st; the tabled sums rewrite them by the
    // actual start day.
    return {
        {"NCcivil",
         "0,5% ao mês até 12/2002; 01/2003 com a regra do dia 10/01/2003 (0,5000 na tabela, reescrito pelo "
         "cálculo conforme o dia de início); 1% ao mês a partir de 02/2003",
         {fixed(kFromStart, at(2002, 12), "0,5"), fixed(at(2003, 1), at(2003, 1), "0,5000"),
          fixed(at(2003, 2), kToEnd, "1,0")}, {}},
        {"JFacaocond1",
         "até 12/2002 0,5%; de 01/2003 até 06/2009 Selic; de 07/2009 até 04/2012 0,5%; a partir de 05/2012 "
         "juros da poupança",
         {fixed(kFromStart, at(2002, 12), "0,5"), selic(at(2003, 1), at(2009, 6)),
          fixed(at(2009, 7), at(2012, 4), "0,5"), savings(fromSavings)}, {}},
        {"JFacaocond2", "até 12/2002 0,5%; a partir de 01/2003 Selic",
         {fixed(kFromStart, at(2002, 12), "0,5"), selic(at(2003, 1), kToEnd)}, {}},
        {"JFbenprev", "até 06/2009 1%; de 07/2009 até 04/2012 0,5%; a partir de 05/2012 juros da poupança",
         {fixed(kFromStart, at(2009, 6), "1,0"), fixed(at(2009, 7), at(2012, 4), "0,5"), savings(fromSavings)}, {}},
        {"JFindtrib", "até 12/1995 1%; a partir de 01/1996 Selic",
         {fixed(kFromStart, at(1995, 12), "1,0"), selic(at(1996, 1), kToEnd)}, {}},
        {"JFdesapropri", "até 12/2009 0,5%; de 01/2010 até 04/2012 0,5%; a partir de 05/2012 juros da poupança",
         {fixed(kFromStart, at(2009, 12), "0,5"), fixed(at(2010, 1), at(2012, 4), "0,5"), savings(fromSavings)}, {}},
        {"JFddirjcomp",
         "até 05/1997 1%; 06/1997 com a regra do dia 10/06/1997 (1,0000 na tabela); de 07/1997 até 08/2001 "
         "0,5%; 09/2001 com a regra do dia 13/09/2001 (0,5000 na tabela); a partir de 10/2001 1% (os meses "
         "de regra são reescritos pelo cálculo conforme o dia de início)",
         {fixed(kFromStart, at(1997, 5), "1,0"), fixed(at(1997, 6), at(1997, 6), "1,0000"),
          fixed(at(1997, 7), at(2001, 8), "0,5"), fixed(at(2001, 9), at(2001, 9), "0,5000"),
          fixed(at(2001, 10), kToEnd, "1,0")}, {}},
        // Public servants and employees (STJ, Tema 905, item 3.1.1): 1 % to
        // 07/2001, 0,5 % (MP 2.180-35/2001) to 06/2009, then the savings
        // interest (Lei 11.960/2009) exactly as the other savings tables.
        {"JFservidor",
         "até 07/2001 1%; de 08/2001 até 06/2009 0,5%; de 07/2009 até 04/2012 0,5%; a partir de 05/2012 juros da "
         "poupança (STJ, Tema 905, item 3.1.1: condenações referentes a servidores e empregados públicos)",
         {fixed(kFromStart, at(2001, 7), "1,0"), fixed(at(2001, 8), at(2009, 6), "0,5"),
          fixed(at(2009, 7), at(2012, 4), "0,5"), savings(fromSavings)},
         "regime da Fazenda Pública, condenações de servidores públicos"},
    };
}

}  // namespace

const std::vector<ComposedRateTable>& composedRateTables() {
    // The tables are built on the first call and kept for the rest of the run, so references to
    // them stay valid.
    static const std::vector<ComposedRateTable> tables = makeTables();
    return tables;
}

std::optional<long double> savingsInterestPercent(const std::vector<TargetChange>& targets, MonthNumber month) {
    const Date firstDay = Date::fromYmd(yearOf(month), monthOf(month), 1);
    const TargetChange* inForce = nullptr;
    for (const TargetChange& change : targets) {
        // Stopping at the first later change requires targets sorted by ascending date. A change
        // dated the 1st already counts for its month; one dated the 2nd counts only from the
        // following month.
        if (change.from > firstDay) break;
        inForce = &change;
    }
    if (inForce == nullptr) return std::nullopt;
    // The comparison is strict: a target of exactly 8.5 takes the formula below and gives about
    // 0.4828, not 0.5.
    if (inForce->percentPerYear > 8.5L) return 0.5L;
    const long double yearly = 0.7L * inForce->percentPerYear / 100;
    // The twelfth root turns the yearly rate into a compound monthly one. A target of 6.5 gives
    // 0.0455 a year, and 1.0455^(1/12) - 1 is about 0.3715% a month.
    return (std::pow(1 + yearly, 1.0L / 12) - 1) * 100;
}

// Rounds for writing only; the check below works with the unrounded percentage.
std::string savingsInterestText(long double percent) { return formatfloatx("0.0000", percent); }

SavingsCheck checkSavingsInterest(const std::vector<TargetChange>& targets, const MonthlySeries& savingsNewRule,
                                  const MonthlySeries& tr, MonthNumber first, MonthNumber last) {
    // The source prints both series with four decimals: half a unit of the
    // last printed digit, and a hair for the arithmetic.
    constexpr long double kTolerance = 0.00005L + 1e-9L;
    SavingsCheck check;
    // Both ends are checked, and a first month after the last gives an empty result. A month
    // enters at most one of the two lists.
    for (MonthNumber m = first; m <= last; ++m) {
        const std::string* savingsText = savingsNewRule.find(m);
        const std::string* trText = tr.find(m);
        const auto interest = savingsInterestPercent(targets, m);
        if (savingsText == nullptr || trText == nullptr || !interest) {
            check.missing.push_back(m);
            continue;
        }
        const auto trPercent = readSourceNumber(*trText);
        const auto printed = readSourceNumber(*savingsText);
        // A text that cannot be read as a number is reported like an absent month, so it never
        // counts as a mismatch.
        if (!trPercent || !printed) {
            check.missing.push_back(m);
            continue;
        }
        // The rates are compounded, not added: a TR of 0.1 and interest of 0.5 give 1.001 × 1.005
        // - 1, or 0.6005%, where a plain sum would give 0.6.
        const long double expected = ((1 + *trPercent / 100) * (1 + *interest / 100) - 1) * 100;
        if (std::fabs(expected - *printed) > kTolerance) check.mismatched.push_back(m);
    }
    return check;
}

}  // namespace revalor
