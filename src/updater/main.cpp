// revalor-atualizador: downloads the official series from the Central
// Bank's SGS service and updates the index tables of the data folder.
// With a window by default; "--texto" runs without one and writes the
// result to the standard output (exit status 0 when the tables were
// updated, 1 when nothing was changed because something failed).
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "updater/update_run.h"
#include "updater/updater_window.h"

namespace {

constexpr const char* kUsage =
    "Uso: revalor-atualizador [--texto] [--pasta-dados PASTA]\n"
    "  --texto               atualiza sem abrir janela e mostra o resultado no terminal\n"
    "  --pasta-dados PASTA   atualiza as tabelas desta pasta em vez da pasta de dados do Revalor\n";

// What the command line chose. An empty dataFolder means that settingsFromEnvironment picks the
// folder; it is not an error.
struct Options {
    bool text = false;
    std::optional<std::filesystem::path> dataFolder;
};

// Returns nullopt for an argument it does not know, and main then prints the usage. A repeated
// "--pasta-dados" keeps the last folder.
std::optional<Options> readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--texto") {
            options.text = true;
        } else if (arg == "--pasta-dados" && i + 1 < argc) {
            // ++i consumes the value, so the loop does not read the folder as an option. With
            // "--pasta-dados" as the last argument there is no value, the condition fails and the
            // usage is shown.
            options.dataFolder = std::filesystem::path(argv[++i]);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Needs a living application object: Qt works out applicationDirPath from it, so both run
// functions create theirs first.
std::filesystem::path programFolder() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

int runText(int argc, char** argv, const Options& options) {
    QCoreApplication app(argc, argv);
    revalor::updater::UpdateRun run(revalor::updater::settingsFromEnvironment(programFolder(), options.dataFolder));
    QTextStream out(stdout);
    out << "Atualização das tabelas em " << QString::fromStdString(run.settings().dataFolder.string()) << "\n";
    out.flush();
    // Both connections must exist before start(), which emits fetching for the first request
    // before it returns. The index counts from 0, so the first of 12 requests prints "[1/12]".
    QObject::connect(&run, &revalor::updater::UpdateRun::fetching, [&out](int index, int total, const QString& label) {
        out << "[" << (index + 1) << "/" << total << "] Baixando " << label << "\n";
        out.flush();
    });
    // The run stores its result before it emits finished, so reportLines() is already complete
    // here. The exit code given to app.exit is what app.exec() returns below.
    QObject::connect(&run, &revalor::updater::UpdateRun::finished, [&](bool committed) {
        for (const QString& line : run.reportLines()) out << line << "\n";
        out.flush();
        app.exit(committed ? 0 : 1);
    });
    run.start();
    return app.exec();
}

int runWindow(int argc, char** argv, const Options& options) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Torvane Revalor"));
    revalor::updater::UpdateRun run(revalor::updater::settingsFromEnvironment(programFolder(), options.dataFolder));
    const QString desktop = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("revalor-desktop"));
    // Declared after app and run, the window is destroyed before both of them.
    revalor::updater::UpdaterWindow window(run, desktop);
    window.show();
    run.start();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = readOptions(argc, argv);
    if (!options) {
        // Status 2 keeps a wrong command line apart from the 0 and 1 of a text run.
        std::fputs(kUsage, stderr);
        return 2;
    }
    return options->text ? runText(argc, argv, *options) : runWindow(argc, argv, *options);
}
