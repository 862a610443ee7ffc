// The note beside the autosave naming the calculation file it holds, and the
// start-up's removal of an autosave the note vouches for.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/files/autosave_origin.h"
#include "core/files/calculation_file.h"
#include "core/files/save_calculation.h"
#include "core/io/files.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

using testing::TempFolder;

// The two texts differ by one closing key, "Cmesames=0", so a note that vouches for this pair has
// to know the bytes of each file. Comparing the autosave with the calculation file would never
// match here.
const std::string kAutosave = "[Inicio]\r\nVersao=Vers 3.01\r\n[Form2x_1]\r\nEmulta=1,00\r\n";
const std::string kFile = "[Inicio]\r\nVersao=Vers 3.01\r\n[Form2x_1]\r\nEmulta=1,00\r\nCmesames=0\r\n";

TEST(AutosaveOriginTest, DigestTellsBytesApart) {
    // The digest is the byte count in decimal, a space, then CRC-32 and Adler-32 as eight hex
    // digits each. For empty input the CRC is 00000000 and Adler-32 is 00000001, since its sum
    // starts at 1.
    EXPECT_EQ(bytesDigest(""), "0 0000000000000001");
    // CRC-32 and Adler-32 of "123456789", their usual check values.
    EXPECT_EQ(bytesDigest("123456789"), "9 cbf43926091e01de");
    EXPECT_NE(bytesDigest(kAutosave), bytesDigest(kFile));
    // Same length and same letters, so neither the count nor a plain sum tells them apart. The
    // order does: the upper half of Adler-32 is 98 + 196 = 294 for "ab" and 99 + 196 = 295 for
    // "ba".
    EXPECT_NE(bytesDigest(std::string("ab")), bytesDigest(std::string("ba")));
}

// Each case changes one thing after the note was written; the note vouches
// for the autosave only when nothing did.
TEST(AutosaveOriginTest, NoteVouchesOnlyWhileBothFilesHoldTheRecordedBytes) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&, const std::filesystem::path&)> change;
        // Expected answer of both autosaveOrigin and dropSettledAutosave once the change is made.
        bool vouches;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](const TempFolder&, const std::filesystem::path&) {}, true},
        {"the autosave rewritten alike",
         [](const TempFolder& f, const std::filesystem::path&) { f.write("atualz.back", kAutosave); }, true},
        {"the autosave changed",
         [](const TempFolder& f, const std::filesystem::path&) { f.write("atualz.back", kAutosave + "x=1\r\n"); },
         false},
        {"the autosave gone",
         [](const TempFolder& f, const std::filesystem::path&) { std::filesystem::remove(f / "atualz.back"); },
         false},
        {"the file changed",
         [](const TempFolder& f, const std::filesystem::path&) { f.write("cálculo ação.atu", kAutosave); }, false},
        {"the file gone",
         [](const TempFolder&, const std::filesystem::path& file) { std::filesystem::remove(file); }, false},
        {"the note gone",
         [](const TempFolder& f, const std::filesystem::path&) { std::filesystem::remove(f / kAutosaveOriginFile); },
         false},
        {"the note cut short",
         [](const TempFolder& f, const std::filesystem::path& file) {
             // Leaves a byte order mark and the right path, with nothing after them to check the
             // bytes against. A matching path alone must not vouch.
             f.write(kAutosaveOriginFile, "\xEF\xBB\xBF" + file.string() + "\r\n");
         },
         false},
        {"the note garbled",
         [](const TempFolder& f, const std::filesystem::path&) {
             // The explicit length is needed because the text starts with a NUL, where a plain C
             // string would end and leave an empty note. Ten bytes stop just before the last line
             // feed.
             f.write(kAutosaveOriginFile, std::string("\0\xFF\xFE\r\n\r\n\r\n\r\n", 10));
         },
         false},
        {"the note a folder",
         [](const TempFolder& f, const std::filesystem::path&) {
             std::filesystem::remove(f / kAutosaveOriginFile);
             std::filesystem::create_directory(f / kAutosaveOriginFile);
         },
         false},
        // Neither is read whole nor waited on: the start and every title
        // refresh stay quick.
        {"the note grown to 300 MB",
         [](const TempFolder& f, const std::filesystem::path&) {
             // 300u << 20 is 314,572,800 bytes. The genuine note stays at the front with zero
             // bytes behind it, so the refusal can't come from a damaged beginning.
             std::filesystem::resize_file(f / kAutosaveOriginFile, 300u << 20);
         },
         false},
        {"the note a FIFO",
         [](const TempFolder& f, const std::filesystem::path&) {
             // mkfifo fails on a name that exists, so the note goes first. No process ever writes
             // to the FIFO, and a plain blocking open for reading would hang the test here.
             std::filesystem::remove(f / kAutosaveOriginFile);
             ASSERT_EQ(::mkfifo((f / kAutosaveOriginFile).c_str(), 0600), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one change from reaching the next.
        TempFolder folder;
        // A path beyond Windows-1252 survives the note.
        const std::filesystem::path file = folder.write("cálculo ação.atu", kFile);
        folder.write("atualz.back", kAutosave);
        recordAutosaveOrigin(folder.path(), file);
        // Proves that a note was there before the change; otherwise the cases expecting no origin
        // would pass without testing anything.
        ASSERT_TRUE(fileExists(folder / kAutosaveOriginFile));
        c.change(folder, file);
        EXPECT_EQ(autosaveOrigin(folder.path()), c.vouches ? std::optional(file) : std::nullopt);

        // At start-up only a vouched-for autosave goes, with its note.
        const bool hadAutosave = fileExists(folder / "atualz.back");
        // Runs after autosaveOrigin has been checked, because a successful drop removes the files
        // that answer depends on.
        EXPECT_EQ(dropSettledAutosave(folder.path()), c.vouches);
        // hadAutosave covers the case whose change already deleted the autosave: it is absent
        // afterwards although nothing vouched for it.
        EXPECT_EQ(fileExists(folder / "atualz.back"), hadAutosave && !c.vouches);
        EXPECT_FALSE(c.vouches && std::filesystem::exists(folder / kAutosaveOriginFile));
    }
}

TEST(AutosaveOriginTest, RecordingWithoutBothFilesDropsTheOldNote) {
    TempFolder folder;
    const std::filesystem::path file = folder.write("a.atu", kFile);
    folder.write("atualz.back", kAutosave);
    recordAutosaveOrigin(folder.path(), file);
    ASSERT_TRUE(autosaveOrigin(folder.path()));

    // The folder still holds a valid note for a.atu here. Keeping it would leave the autosave tied
    // to a file other than the one just named.
    recordAutosaveOrigin(folder.path(), folder / "nenhum.atu");
    EXPECT_FALSE(fileExists(folder / kAutosaveOriginFile));

    // Puts the note back after the step above dropped it, so that the last check sees a removal
    // and not a note that was already gone.
    recordAutosaveOrigin(folder.path(), file);
    std::filesystem::remove(folder / "atualz.back");
    recordAutosaveOrigin(folder.path(), file);
    EXPECT_FALSE(fileExists(folder / kAutosaveOriginFile));
}

// After a finish: the note is written only for a file of the autosave's very
// bytes, and a note of the file shown before stays otherwise.
TEST(AutosaveOriginTest, FinishRecordsOnlyAFileOfTheAutosavesBytes) {
    TempFolder folder;
    const std::filesystem::path shown = folder.write("mostrado.atu", kFile);
    const std::filesystem::path saved = folder.write("salvo.atu", kAutosave);
    folder.write("atualz.back", kAutosave);
    // Recorded although the bytes differ by one key: this call takes the caller's word, while
    // recordAutosaveOriginWhenEqual compares first.
    recordAutosaveOrigin(folder.path(), shown);

    EXPECT_FALSE(recordAutosaveOriginWhenEqual(folder.path(), shown));
    EXPECT_EQ(autosaveOrigin(folder.path()), shown);
    EXPECT_FALSE(recordAutosaveOriginWhenEqual(folder.path(), folder / "nenhum.atu"));
    EXPECT_EQ(autosaveOrigin(folder.path()), shown);

    // Equal bytes replace the note of the file shown before, so the origin moves from mostrado.atu
    // to salvo.atu.
    EXPECT_TRUE(recordAutosaveOriginWhenEqual(folder.path(), saved));
    EXPECT_EQ(autosaveOrigin(folder.path()), saved);

    std::filesystem::remove(folder / "atualz.back");
    EXPECT_FALSE(recordAutosaveOriginWhenEqual(folder.path(), saved));
    // The last note named salvo.atu, which is still there, but without an autosave there is
    // nothing to vouch for.
    EXPECT_FALSE(autosaveOrigin(folder.path()));
}

TEST(AutosaveOriginTest, SavingTheCalculationDropsTheNoteWithTheAutosave) {
    TempFolder folder;
    const std::filesystem::path file = folder.write("a.atu", kFile);
    folder.write("atualz.back", kAutosave);
    recordAutosaveOrigin(folder.path(), file);
    testing::RecordingDialogs dialogs;
    EXPECT_EQ(saveCalculation(folder.path(), [&] { return std::optional(folder / "b.atu"); }, dialogs),
              SaveCalculationOutcome::Saved);
    // The copy holds the autosave's bytes, without the extra key of a.atu, the file the note
    // named.
    EXPECT_EQ(folder.read("b.atu"), kAutosave);
    EXPECT_FALSE(fileExists(folder / "atualz.back"));
    EXPECT_FALSE(fileExists(folder / kAutosaveOriginFile));
}

}  // namespace
}  // namespace revalor
