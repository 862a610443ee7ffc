// The one file writer: a symbolic link is written through to its target, a
// FIFO in place, a replaced file keeps its permission bits, and the
// temporaries of a killed save are recognised and removed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/io/files.h"
#include "core/startup/first_start.h"
#include "core/text/user_error.h"
#include "support/temp_folder.h"

namespace revalor {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(FileWriting, ASymlinkIsWrittenThroughAndStays) {
    TempFolder folder;
    fs::create_directories(folder / "real");
    folder.write("real/calculo.atu", "antigo");
    fs::create_symlink("real/calculo.atu", folder / "link.atu");
    fs::create_symlink(folder / "link.atu", folder / "link2.atu");  // a chain of links

    writeFileAtomically(folder / "link2.atu", "novo");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link2.atu")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.atu")));
    EXPECT_EQ(folder.read("real/calculo.atu"), "novo");
    // The temporary went to the target's folder and is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "real"), fs::directory_iterator()), 1);

    fs::create_symlink("loop.atu", folder / "loop.atu");
    EXPECT_THROW(writeFileAtomically(folder / "loop.atu", "x"), UserError);
}

// A file made in pieces gets them in order; when making it fails midway,
// the target keeps its old bytes and no temporary stays behind.
TEST(FileWriting, AFileMadeInPiecesIsWrittenWholeOrNotAtAll) {
    TempFolder folder;
    const fs::path file = folder.write("relatorio.html", "antigo");
    writeFileAtomically(file, [](const ByteSink& sink) {
        for (const char* piece : {"um ", "dois ", "", "tr\xEAs"}) sink(piece);
    });
    EXPECT_EQ(folder.read("relatorio.html"), "um dois tr\xEAs");

    EXPECT_THROW(writeFileAtomically(file,
                                     [](const ByteSink& sink) {
                                         sink("metade");
                                         throw UserError("falhou no meio");
                                     }),
                 UserError);
    EXPECT_EQ(folder.read("relatorio.html"), "um dois tr\xEAs");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// From the second piece on, pieces are written while the producer goes on:
// a producer that rewrites one buffer for every piece still gets each piece
// written as it was handed over, and a failure after many pieces still
// leaves the old file.
TEST(FileWriting, PiecesOfAReusedBufferAreWrittenAsHandedOver) {
    TempFolder folder;
    const fs::path file = folder.write("relatorio.html", "antigo");
    std::string expected;
    const auto produce = [&expected](int pieces, bool failAtTheEnd) {
        return [&expected, pieces, failAtTheEnd](const ByteSink& sink) {
            std::string buffer;
            for (int i = 0; i < pieces; ++i) {
                buffer.assign(static_cast<std::size_t>(1000 + i * 997 % 70000), static_cast<char>('a' + i % 26));
                expected += buffer;
                sink(buffer);
                buffer.assign(buffer.size(), '#');  // the producer reuses its buffer at once
            }
            if (failAtTheEnd) throw UserError("falhou no fim");
        };
    };
    writeFileAtomically(file, produce(300, false));
    EXPECT_EQ(folder.read("relatorio.html"), expected);

    const std::string before = expected;
    EXPECT_THROW(writeFileAtomically(file, produce(50, true)), UserError);
    EXPECT_EQ(folder.read("relatorio.html"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// A device that refuses the bytes fails the write with the program's
// message, also when the refusal comes on the writing thread.
TEST(FileWriting, AWriteRefusedMidwayFailsWithTheMessage) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "sem /dev/full";
    const std::string piece(1 << 16, 'x');
    for (int pieces : {1, 40}) {
        try {
            writeFileAtomically("/dev/full", [&](const ByteSink& sink) {
                for (int i = 0; i < pieces; ++i) sink(piece);
            });
            ADD_FAILURE() << pieces << " pieces written to /dev/full";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "Não foi possível gravar o arquivo /dev/full");
        }
    }
}

TEST(FileWriting, AReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    const fs::path file = folder.write("relatorio.html", "antigo");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeFileAtomically(file, "novo");
    EXPECT_EQ(folder.read("relatorio.html"), "novo");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(FileWriting, AFifoIsWrittenInPlace) {
    TempFolder folder;
    const fs::path fifo = folder / "saida";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    writeFileAtomically(fifo, "relatorio");
    char buffer[32] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "relatorio");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
}

// Only a regular file whose whole name has the temporary form, whose writer
// is gone and which nobody wrote for over an hour is removed; a user's file
// that merely holds the marker, a folder, a link, a young file of a writer
// in another PID namespace and a live writer's file all stay.
TEST(FileWriting, OnlyAbandonedTemporariesOfTheProgramAreRemoved) {
    TempFolder folder;
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getpid());
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    const auto young = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    enum Entry { File, Folder, Link };
    struct Case {
        std::string name;
        Entry entry;
        fs::file_time_type written;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"calculo.atu.revalor-tmp-" + dead + "-0a1b2c3d", File, old, true},
        {"calculo.atu.revalor-tmp-" + dead + "-0a1b2c3e", File, young, false},  // another namespace's writer
        {"calculo.atu.revalor-tmp-" + alive + "-0a1b2c3d", File, old, false},
        {"notas.revalor-tmp-2024-12", File, old, false},
        {"notas.revalor-tmp-" + dead + "-0A1B2C3D", File, old, false},
        {"notas.revalor-tmp-" + dead + "-0a1b2c3d.txt", File, old, false},
        {".revalor-tmp-" + dead + "-0a1b2c3d", File, old, false},
        {"fotos.revalor-tmp-" + dead + "-0a1b2c3d", Folder, old, false},
        {"link.revalor-tmp-" + dead + "-0a1b2c3d", Link, old, false},
    };
    const fs::path kept = folder.write("guardado.txt", "do usuário");
    for (const Case& c : cases) {
        const fs::path path = folder / c.name;
        if (c.entry == File) folder.write(c.name, "conteúdo");
        if (c.entry == Folder) {
            fs::create_directories(path / "2023");
            folder.write(c.name + "/2023/ferias.jpg", "foto");
        }
        if (c.entry == Link) fs::create_symlink(kept, path);
        if (c.entry != Link) fs::last_write_time(path, c.written);
    }
    writeFileAtomically(folder / "imp.html", "relatorio");
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(fs::symlink_status(folder / c.name)), c.removed) << c.name;
    EXPECT_TRUE(fs::exists(folder / ("fotos.revalor-tmp-" + dead + "-0a1b2c3d/2023/ferias.jpg")));
    EXPECT_EQ(folder.read("guardado.txt"), "do usuário");

    // The next start clears the data folder too.
    fs::create_directories(folder / "dados");
    const fs::path inside = folder.write("dados/imp.html.revalor-tmp-" + dead + "-00000012", "resto");
    fs::last_write_time(inside, old);
    EXPECT_EQ(ensureDataFolder(folder / "dados", {}), FirstStartResult::AlreadyThere);
    EXPECT_FALSE(fs::exists(inside));
    EXPECT_EQ(temporaryName("imp.html").rfind("imp.html.revalor-tmp-" + alive + "-", 0), 0u);
}

// While a file is written its temporary already has the final permission
// bits: a private report is never readable by others mid-write.
TEST(FileWriting, TheTemporaryHasTheFinalPermissionsFromItsFirstByte) {
    TempFolder folder;
    const fs::path file = folder.write("privado.html", "antigo");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    fs::perms whileWriting = fs::perms::unknown;
    writeFileAtomically(file, [&](const ByteSink& sink) {
        sink("metade ");
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path() != file) whileWriting = entry.status().permissions();
        sink("fim");
    });
    EXPECT_EQ(whileWriting, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(folder.read("privado.html"), "metade fim");
}

// A user who may not write a file (read-only, or another user's in a shared
// folder) cannot replace it by saving over it. Run as an unprivileged user
// in a child process, since the superuser may write anything.
TEST(FileWriting, AFileTheUserMayNotWriteIsRefusedAndKept) {
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::all);
    const fs::path readOnly = folder.write("somente-leitura.html", "antigo");
    const fs::path othersFile = folder.write("de-outro.html", "de outro usuário");
    const uid_t me = ::geteuid();
    const uid_t unprivileged = me == 0 ? 65534 : me;
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (me == 0) {
        ASSERT_EQ(::chown(readOnly.c_str(), unprivileged, unprivileged), 0);
    }
    fs::permissions(othersFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    for (const fs::path& target : {readOnly, othersFile}) {
        if (me != 0 && target == othersFile) continue;  // needs a second user
        const pid_t child = ::fork();
        if (child == 0) {
            if (me == 0 && (::setgid(unprivileged) != 0 || ::setuid(unprivileged) != 0)) ::_exit(3);
            try {
                writeFileAtomically(target, "novo");
            } catch (const UserError& e) {
                ::_exit(std::string(e.what()) == "Sem permissão para gravar " + target.string() ? 0 : 2);
            }
            ::_exit(1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << target << " status " << status;
    }
    EXPECT_EQ(folder.read("somente-leitura.html"), "antigo");
    EXPECT_EQ(folder.read("de-outro.html"), "de outro usuário");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// What a small note may be read from: a regular file of at most the limit.
// Anything else (larger, a folder, a FIFO without a writer, a device that
// never ends, nothing) gives nothing, at once.
TEST(SmallFileReading, OnlyARegularFileWithinTheLimitIsRead) {
    TempFolder folder;
    folder.write("curto", "abc");
    folder.write("no-limite", std::string(16, 'x'));
    folder.write("longo", std::string(17, 'x'));
    fs::create_directory(folder / "pasta");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink(folder / "curto", folder / "link");
    // A planted note of 300 MB, sparse so that the test writes nothing.
    {
        folder.write("enorme", "");
        fs::resize_file(folder / "enorme", 300u << 20);
    }
    struct Case {
        fs::path path;
        std::optional<std::string> bytes;
    };
    const std::vector<Case> cases = {
        {folder / "curto", "abc"},           {folder / "no-limite", std::string(16, 'x')},
        {folder / "longo", std::nullopt},    {folder / "enorme", std::nullopt},
        {folder / "pasta", std::nullopt},    {folder / "fifo", std::nullopt},
        {folder / "nada", std::nullopt},     {folder / "link", "abc"},
        {"/dev/zero", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readSmallFile(c.path, 16), c.bytes) << c.path;
}

// A target that cannot take a regular file is refused before anything is
// written, naming it; nothing is opened (a FIFO would block).
TEST(FileWriting, ATargetThatCannotTakeARegularFileIsRefused) {
    TempFolder folder;
    folder.write("existe.html", "antigo");
    fs::create_directory(folder / "pasta");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink(folder / "fifo", folder / "link-fifo");
    fs::create_symlink(folder / "sem-pasta" / "x.html", folder / "link-perdido");
    const std::string notRegular = ": não é um arquivo comum (dispositivo, FIFO ou soquete)";
    struct Case {
        fs::path path;
        std::string message;  // empty: accepted
    };
    std::vector<Case> cases = {
        {folder / "existe.html", ""},
        {folder / "novo.html", ""},
        {folder / "pasta", "Não é possível gravar em " + (folder / "pasta").string() + ": é uma pasta"},
        {folder / "fifo", "Não é possível gravar em " + (folder / "fifo").string() + notRegular},
        {folder / "link-fifo", "Não é possível gravar em " + (folder / "link-fifo").string() + notRegular},
        {folder / "sem-pasta" / "x.html",
         "Não foi possível gravar o arquivo " + (folder / "sem-pasta" / "x.html").string()},
        {folder / "link-perdido", "Não foi possível gravar o arquivo " + (folder / "link-perdido").string()},
        {folder / "existe.html" / "x.html",
         "Não foi possível gravar o arquivo " + (folder / "existe.html" / "x.html").string()},
    };
    if (fs::exists("/dev/full")) cases.push_back({"/dev/full", "Não é possível gravar em /dev/full" + notRegular});
    for (const Case& c : cases) {
        try {
            checkRegularFileTarget(c.path);
            EXPECT_EQ(c.message, "") << c.path;
        } catch (const UserError& e) {
            EXPECT_EQ(e.what(), c.message) << c.path;
        }
    }
    EXPECT_EQ(folder.read("existe.html"), "antigo");
    EXPECT_FALSE(fs::exists(folder / "novo.html"));
}

}  // namespace
}  // namespace revalor
