// The progress line of the command line, written to a scratch stream in
// place of standard error.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/console.h"

namespace revalor::cli {
namespace {

// What was written to a temporary stream.
std::string contents(std::FILE* file) {
    // C requires a flush or a reposition between writing and reading the same stream, and the
    // rewind also takes the read back to the first byte.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // The character stays an int until it has been compared with EOF, so a 0xFF byte would not end
    // the loop early.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
    return text;
}

TEST(ProgressLine, ShowsTheCaptionAndErasesItOnClose) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        // The inner scope destroys the progress line before the stream is read, so the comparison
        // also covers whatever its destructor writes.
        TerminalProgress progress(out, true);
        progress.setCaption("Calculando...");
        progress.show();
        progress.close();
    }
    // The caption has 13 characters, so closing returns to the line start, writes 13 blanks over
    // it and returns again.
    EXPECT_EQ(contents(out), "\rCalculando...\r             \r");
    std::fclose(out);
}

TEST(ProgressLine, ShortRangesAndDisabledLinesWriteNothing) {
    for (const bool enabled : {true, false}) {
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        {
            TerminalProgress progress(out, enabled);
            progress.setCaption("Gravando...");
            progress.setLabel("Anexo: Torvane Revalor");
            progress.setRange(3);
            // Three steps use up the whole range of 3, and even the enabled line must stay silent
            // for so short a run.
            for (int i = 0; i < 3; ++i) progress.step();
            progress.close();
            if (!enabled) progress.show();
        }
        EXPECT_EQ(contents(out), "") << enabled;
        std::fclose(out);
    }
}

TEST(ConsoleDialogs, PrintsMessagesAndAnswersNo) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ConsoleDialogs dialogs(out);
    dialogs.message("Preencha a Data Inicial");
    // The question is answered with no and is neither printed nor counted: the count stays at 1
    // and the stream holds only the message.
    EXPECT_FALSE(dialogs.confirm("O programa não encontrou uma ou mais tabelas, continuar?"));
    EXPECT_EQ(dialogs.messageCount(), 1);
    EXPECT_EQ(contents(out), "Preencha a Data Inicial\n");
    std::fclose(out);
}

}  // namespace
}  // namespace revalor::cli
