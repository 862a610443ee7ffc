#pragma once
// The one engine of the regimes: computes any RegimeDescription for one
// installment (corrected value, interest, and what each segment did).
//
// Adding a regime: write a function that, for a RegimeCase, returns the
// segments in date order (see labour_regime.cpp: each segment names its
// correction and interest rules, the tables they read and the months, built
// with wholeMonths and MonthShare for a month taken in part; set
// consolidateAtEnd where the law consolidates the debt, CorrectionBase for
// what a factor falls on, suppressedMonths where correction may not be
// cumulated with the interest), give it a caption, a short name and the
// explanation paragraphs in a RegimeDescription, and list it in
// regimeCatalogue() (regime_catalogue.cpp). Nothing else changes: the engine,
// the statement lines and the report read the description.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/regime/regime_description.h"
#include "core/tables/index_table.h"

namespace revalor {

// The rate tables a computation reads, each loaded once from the data
// folder on first use (or given in memory).
class RegimeTables {
public:
    RegimeTables() = default;
    explicit RegimeTables(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

    void add(const std::string& name, IndexTable table) { tables_[name] = std::move(table); }
    // Fails with "A tabela <name> não foi encontrada na pasta de dados" when
    // neither given nor in the folder.
    const IndexTable& table(const std::string& name);

private:
    std::filesystem::path folder_;
    std::map<std::string, IndexTable> tables_;
};

// What one rule did in one segment.
struct RulePart {
    std::string table;
    std::vector<MonthShare> months;  // the months used, in order
    long double factor = 1;          // correction: the factor applied
    long double percent = 0;         // correction: the sum (CappedStep: the cap's); interest: the percentage
};

struct SegmentOutcome {
    std::size_t segment = 0;  // index into RegimeResult::segments
    RulePart correction;
    RulePart interest;
    std::vector<MonthShare> suppressed;  // months left uncorrected
    std::vector<MonthShare> capMonths;   // CappedStep: months the cap replaced the step
    long double principalAfter = 0;      // unrounded
    long double interestAfter = 0;       // unrounded, consolidated part only
    long double pendingPercentAfter = 0;
    bool consolidated = false;
};

struct RegimeResult {
    std::vector<RegimeSegment> segments;   // as the description gave them
    std::vector<SegmentOutcome> outcomes;  // the segments with any month, in order
    long double correctedExact = 0;
    long double interestExact = 0;
    long double corrected = 0;  // rounded to the cent
    long double interest = 0;   // rounded to the cent
    // One coverage warning per table with months past its last month.
    std::vector<std::string> warnings;
};

// Rounds half away from zero to the cent.
long double roundToCent(long double value);

// Computes the regime for the installment. Months after a table's last
// month count nothing and give its coverage warning; a month before a
// table's first month fails with a UserError naming the table and the month.
RegimeResult computeRegime(const RegimeDescription& regime, const RegimeCase& installment, RegimeTables& tables);

// Whether a segment has a month of correction or interest in a case (from
// its due month to the month before its target month): the segments
// computeRegime computes and the statement describes.
bool segmentReaches(const RegimeSegment& segment, const RegimeCase& installment);

}  // namespace revalor
