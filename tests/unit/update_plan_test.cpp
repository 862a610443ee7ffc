// The plan of a table update: the Central Bank's answers read and the rate
// tables the regimes read (the TR and the public servants' interest) built
// with the others, or named with the reason when a series lacks a month.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/update/update_plan.h"

namespace revalor {
namespace {

const Date kToday = Date::fromYmd(2013, 3, 15);

// The window a request asks for, read back from its address.
Date windowDate(const std::string& url, const std::string& key) {
    const auto at = url.find(key + "=");
    return StrToDate(url.substr(at + key.size() + 1, 10));
}

std::string item(const Date& date, const std::string& value) {
    return "{\"data\":\"" + DateToStr(date) + "\",\"valor\":\"" + value + "\"}";
}

// Answers the updater accepts: monthly series from 01/1994 to 02/2013 (the
// TR 0,0500 % before 06/2012 and 0,0000 % from then), the Copom target
// 9,00 % from 19/04/2012 and 8,50 % from 31/05/2012, and the new-rule
// savings that target and TR give: 0,4828 % from 06/2012.
// `skipTrMonth`: a month the TR answer leaves out.
std::vector<SgsAnswer> answersFor(const std::vector<SgsRequest>& requests, const Date* skipTrMonth) {
    std::vector<SgsAnswer> answers;
    for (const SgsRequest& request : requests) {
        const SgsSource& source = sgsSources()[request.source];
        std::vector<std::string> items;
        if (source.code == 432) {
            const Date from = windowDate(request.url, "dataInicial");
            const Date to = windowDate(request.url, "dataFinal");
            const std::pair<Date, const char*> changes[] = {{Date::fromYmd(1999, 3, 5), "45.00"},
                                                            {Date::fromYmd(2012, 4, 19), "9.00"},
                                                            {Date::fromYmd(2012, 5, 31), "8.50"}};
            for (const auto& [day, value] : changes)
                if (day >= from && day <= to) items.push_back(item(day, value));
        } else if (source.code == 195) {
            const Date from = windowDate(request.url, "dataInicial");
            const Date to = windowDate(request.url, "dataFinal");
            for (Date d = Date::fromYmd(2012, 6, 1); d <= Date::fromYmd(2013, 2, 1); d = IncMonth(d, 1))
                if (d >= from && d <= to) items.push_back(item(d, "0.4828"));
        } else {
            for (Date d = Date::fromYmd(1994, 1, 1); d <= Date::fromYmd(2013, 2, 1); d = IncMonth(d, 1)) {
                if (source.code == 7811 && skipTrMonth != nullptr && d == *skipTrMonth) continue;
                const char* value = source.code == 7811 ? (d < Date::fromYmd(2012, 6, 1) ? "0.0500" : "0.0000")
                                                        : "0.50";
                items.push_back(item(d, value));
            }
        }
        std::string body = "[";
        for (std::size_t i = 0; i < items.size(); ++i) body += (i > 0 ? "," : "") + items[i];
        answers.push_back({true, body + "]", {}});
    }
    return answers;
}

const UpdatedTable* planned(const UpdatePlan& plan, const std::string& name) {
    for (const UpdatedTable& t : plan.tables)
        if (t.name == name) return &t;
    return nullptr;
}

const TableReport* failure(const UpdatePlan& plan, const std::string& name) {
    for (const TableReport& r : plan.failures)
        if (r.name == name) return &r;
    return nullptr;
}

std::string rateOf(const UpdatedTable& t, const std::string& month) {
    const int row = t.table.firstRowOf(month);
    return row > 0 ? t.table.cell(1, row) : std::string("<sem linha>");
}

TEST(UpdatePlan, BuildsTheRegimeRateTablesWithTheOthersOutsideTheCatalogue) {
    const auto requests = sgsRequests("http://sgs", kToday);
    const UpdatePlan plan = planUpdate(requests, answersFor(requests, nullptr), kToday);
    for (const TableReport& r : plan.failures) ADD_FAILURE() << r.name << ": " << r.detail;

    const UpdatedTable* tr = planned(plan, "TR");
    ASSERT_NE(tr, nullptr);
    EXPECT_EQ(tr->table.firstMonth(), "01/1994");
    EXPECT_EQ(tr->table.lastMonth(), "02/2013");
    EXPECT_EQ(rateOf(*tr, "05/2012"), "0,0500");
    EXPECT_EQ(rateOf(*tr, "06/2012"), "0,0000");

    const UpdatedTable* servants = planned(plan, "JFservidor");
    ASSERT_NE(servants, nullptr);
    EXPECT_EQ(servants->table.lastMonth(), "02/2013");
    EXPECT_EQ(rateOf(*servants, "07/2001"), "1,0");
    EXPECT_EQ(rateOf(*servants, "08/2001"), "0,5");
    EXPECT_EQ(rateOf(*servants, "05/2012"), "0,5000");  // 9,00 % on 01/05/2012
    EXPECT_EQ(rateOf(*servants, "06/2012"), "0,4828");  // 8,50 %: (1 + 0,7 × 8,5 %)^(1/12) − 1

    for (const char* name : {"TR", "JFservidor"})
        EXPECT_EQ(std::count(plan.catalogue.begin(), plan.catalogue.end(), name), 0) << name;
}

// A TR answer without a month stops the whole update: the TR table fails
// naming the month, and so does every savings table when the month is one
// the savings check needs.
TEST(UpdatePlan, ATrMonthMissingFailsTheTablesThatNeedIt) {
    struct Case {
        Date skipped;
        const char* trReason;
        bool servantsBuilt;
    };
    const Case cases[] = {
        {Date::fromYmd(2012, 3, 1), "faltam meses da série TR (SGS 7811): 03/2012", true},
        {Date::fromYmd(2012, 7, 1), "faltam meses da série TR (SGS 7811): 07/2012", false},
    };
    const auto requests = sgsRequests("http://sgs", kToday);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trReason);
        const UpdatePlan plan = planUpdate(requests, answersFor(requests, &c.skipped), kToday);
        EXPECT_EQ(planned(plan, "TR"), nullptr);
        const TableReport* tr = failure(plan, "TR");
        ASSERT_NE(tr, nullptr);
        EXPECT_EQ(tr->detail, c.trReason);
        EXPECT_EQ(planned(plan, "JFservidor") != nullptr, c.servantsBuilt);
        if (!c.servantsBuilt) {
            const TableReport* servants = failure(plan, "JFservidor");
            ASSERT_NE(servants, nullptr);
            EXPECT_EQ(servants->detail, "faltam meses da poupança (regra nova), da TR ou da meta Selic: 07/2012");
        }
    }
}

}  // namespace
}  // namespace revalor
