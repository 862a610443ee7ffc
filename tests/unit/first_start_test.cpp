// First start: a missing data folder is created as a copy of the bundled
// one; an existing data folder is never touched.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/io/files.h"
#include "core/startup/first_start.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// A bundled folder with a catalogue, a table and the help page in a
// sub-folder.
struct Bundle {
    TempFolder folder;
    Bundle() {
        folder.write("tabela.tab", "INPC\r\n");
        folder.write("INPC.tab", "percentual\t\t\t\t\r\n01/2020\t0,19\tR$\t\t\r\n");
        fs::create_directories(folder / "images");
        folder.write("images/index.htm", "<html>ajuda</html>");
    }
};

std::size_t entriesIn(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

TEST(FirstStart, AMissingDataFolderIsCreatedWithEveryBundledFile) {
    Bundle bundle;
    TempFolder home;
    const fs::path data = home / ".local/share/Torvane/revalor";  // no part of it exists yet
    EXPECT_EQ(ensureDataFolder(data, bundle.folder.path()), FirstStartResult::Created);
    for (const char* name : {"tabela.tab", "INPC.tab", "images/index.htm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readFileBytes(data / name), bundle.folder.read(name));
    }
    // Nothing but the data folder is left beside it (no temporary copy).
    EXPECT_EQ(entriesIn(data.parent_path()), 1u);
    // The bundled folder is only read.
    EXPECT_EQ(bundle.folder.read("tabela.tab"), "INPC\r\n");
}

TEST(FirstStart, AnExistingDataFolderIsNeverOverwrittenNorCompleted) {
    Bundle bundle;
    TempFolder data;
    data.write("tabela.tab", "Minha tabela\r\n");
    EXPECT_EQ(ensureDataFolder(data.path(), bundle.folder.path()), FirstStartResult::AlreadyThere);
    EXPECT_EQ(data.read("tabela.tab"), "Minha tabela\r\n");
    EXPECT_FALSE(fileExists(data / "INPC.tab"));
    EXPECT_FALSE(fs::exists(data / "images"));

    // An empty existing folder is the user's too.
    TempFolder empty;
    EXPECT_EQ(ensureDataFolder(empty.path(), bundle.folder.path()), FirstStartResult::AlreadyThere);
    EXPECT_EQ(entriesIn(empty.path()), 0u);
}

TEST(FirstStart, WithoutABundledFolderNothingIsCreated) {
    TempFolder home;
    const fs::path data = home / "Torvane/revalor";
    EXPECT_EQ(ensureDataFolder(data, home / "nao-existe"), FirstStartResult::NoBundledFolder);
    EXPECT_EQ(ensureDataFolder(data, fs::path()), FirstStartResult::NoBundledFolder);
    EXPECT_FALSE(fs::exists(data));
}

TEST(FirstStart, TheInstalledBundleSitsUnderShareBesideTheProgramFolder) {
    TempFolder prefix;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/revalor/data");
    EXPECT_EQ(bundledDataFolder(prefix / "bin"), (prefix / "share/revalor/data").lexically_normal());
}

}  // namespace
}  // namespace revalor
