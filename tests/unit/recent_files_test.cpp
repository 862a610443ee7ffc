/*
 * Checks a recent-files list kept on disk in a folder, where rememberRecentFile returns the same
 * list that loadRecentFiles reads back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/recent_files.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::TempFolder;

TEST(RecentFilesTest, NewestFirstOnceEachAtMostEightAndAnyPathSurvives) {
    TempFolder folder;
    EXPECT_TRUE(loadRecentFiles(folder.path()).empty());
    // Paths 1 and 2 fall out here and 3 when the odd path comes in; recalling 8 then moves it to
    // the front instead of listing it twice.
    for (int i = 1; i <= 10; ++i) rememberRecentFile(folder.path(), "/calc/" + std::to_string(i) + ".atu");
    const std::string odd = "/calc/ação ≥ 2 \U0001F600.atu";
    rememberRecentFile(folder.path(), odd);
    const std::vector<std::string> files = rememberRecentFile(folder.path(), "/calc/8.atu");
    const std::vector<std::string> expected = {"/calc/8.atu", odd, "/calc/10.atu", "/calc/9.atu",
                                               "/calc/7.atu", "/calc/6.atu", "/calc/5.atu", "/calc/4.atu"};
    EXPECT_EQ(files, expected);
    EXPECT_EQ(loadRecentFiles(folder.path()), expected);
}

}  // namespace
}  // namespace revalor
