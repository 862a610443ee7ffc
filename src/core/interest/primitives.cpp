/*
 * Computes the interest percentage accumulated between two dates at a monthly rate. The period is
 * first cut into whole months and leftover days; the months are then multiplied or compounded, and
 * the days add a linear share if pro rata is on. The two shared functions do the work, and the
 * short-named ones only fix which number reader parses the rate.
 */
#include "core/interest/primitives.h"

#include "core/text/dates.h"
#include "core/text/number_format.h"
#include "core/text/power.h"

namespace revalor {
namespace {

// The days are those left over after the whole months, not the length of the period.
struct Span {
    int wholeMonths = 0;
    int days = 0;
};

Span spanBetween(std::string_view datamenor, std::string_view datamaior) {
    const Date from = StrToDate(validadata(datamenor));
    const Date to = StrToDate(validadata(datamaior));
    int years = 0, months = 0, days = 0;
    // The later date goes first here, the reverse of this function's own parameters.
    EntreDatas(to, from, years, months, days);
    // 1 year, 2 months and 5 days become 14 months and 5 days.
    return {years * 12 + months, days};
}

long double dayShare(long double rate, int days, bool prorata) {
    // A month counts as 30 days whatever its real length: a rate of 1.5 over 10 days gives 0.5.
    return prorata ? rate / 30 * days : 0;
}

}  // namespace

std::string simpleInterestPercent(std::string_view valor, std::string_view datamenor,
                                  std::string_view datamaior, bool prorata, NumberReader reader) {
    const Span span = spanBetween(datamenor, datamaior);
    const long double rate = RemovePonto(valor, reader);
    return formatfloatx("#,##0.000000000000", dayShare(rate, span.days, prorata) + rate * span.wholeMonths);
}

long double compoundInterestPercent(std::string_view indice, std::string_view datamenor,
                                    std::string_view datamaior, bool prorata, NumberReader reader) {
    const Span span = spanBetween(datamenor, datamaior);
    const long double rate = RemovePonto(indice, reader);
    const long double i = rate / 100;
    // The base is narrowed to double before the power; keeping more precision here could change
    // the last digits of results.
    const long double compounded = Pot(static_cast<double>(1 + i), span.wholeMonths);
    // The leftover days are added, not compounded: 1% over 2 months and 15 days gives 2.01 + 0.5 =
    // 2.51.
    return (compounded - 1) * 100 + dayShare(rate, span.days, prorata);
}

std::string jurosN(std::string_view valor, std::string_view datamenor, std::string_view datamaior, bool pr) {
    return simpleInterestPercent(valor, datamenor, datamaior, pr, NumberReader::Current);
}

long double JuroCompostoN(std::string_view indice, std::string_view datamenor, std::string_view datamaior,
                          bool pr) {
    return compoundInterestPercent(indice, datamenor, datamaior, pr, NumberReader::Current);
}

std::string juros(std::string_view valor, std::string_view datamenor, std::string_view datamaior,
                  bool cprorata) {
    return simpleInterestPercent(valor, datamenor, datamaior, cprorata, NumberReader::Previous);
}

long double JuroComposto(std::string_view indice, std::string_view datamenor, std::string_view datamaior,
                         bool cprorata) {
    return compoundInterestPercent(indice, datamenor, datamaior, cprorata, NumberReader::Previous);
}

std::string seprorata(bool chk) { return chk ? "(pro-rata)" : ""; }

}  // namespace revalor
