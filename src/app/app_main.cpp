#include "app/app_main.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/qt_translations.h"
#include "app/stage_times.h"
#include "core/startup/data_folder.h"
#include "core/startup/first_start.h"
#include "core/startup/version.h"
#include "core/text/user_error.h"

namespace revalor::app {

namespace {

// Exits once the start-up load has run and the window is shown, so that the
// whole start can be timed from outside.
constexpr const char* kExitAfterStartFlag = "--sair-apos-iniciar";

// The calculation file named on the command line, with or without
// "--mostrar-relatorio" (the file manager's association passes it): it is
// opened, computed and its report shown, as "Abrir" shows it. Empty without
// a file (the menu entry passes none).
QString fileToShow(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments.at(i).startsWith(QLatin1Char('-'))) return arguments.at(i);
    return QString();
}

const char* const kUsage =
    "Uso: revalor-desktop [ARQUIVO.atu] [--mostrar-relatorio]\n"
    "\n"
    "Abre o Torvane Revalor, programa de atualização monetária de débitos judiciais.\n"
    "\n"
    "  ARQUIVO.atu          abre o cálculo, calcula-o como \"Finalizar\" faria e mostra\n"
    "                       o relatório (se uma página não puder ser deixada, o\n"
    "                       assistente fica aberto nela, com a mensagem)\n"
    "  --mostrar-relatorio  o mesmo (a associação de arquivos do sistema o passa)\n"
    "  --sair-apos-iniciar  encerra logo depois de iniciar (para medir a partida)\n"
    "  -h, --help           mostra esta ajuda e encerra\n"
    "\n"
    "Pasta de dados: $XDG_DATA_HOME/Torvane/revalor (ou ~/.local/share/Torvane/revalor).\n"
    "Para calcular sem janela, use o programa de linha de comando \"revalor\".\n";

}  // namespace

bool printUsageWhenAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fflush(stdout);
            return true;
        }
    }
    return false;
}

int runDesktop(int argc, char** argv) {
    // The web views share one graphics context with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    usePortugueseSystemDates();
    QApplication app(argc, argv);
    markStage("QApplication criada");
    QApplication::setApplicationName(QString::fromUtf8(kProductName));
    QApplication::setOrganizationName(QStringLiteral("Torvane"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // Qt's own dialogs (message boxes, file and print dialogs) in Portuguese.
    installPortugueseQtTexts();

    const bool exitAfterStart = QApplication::arguments().contains(QLatin1String(kExitAfterStartFlag));

    const std::filesystem::path programFolder = toPath(QApplication::applicationDirPath());
    const std::filesystem::path dataFolder = dataFolderFromEnvironment(programFolder);
    // First start: a missing data folder is created with the bundled tables
    // and help page; an existing one is left as it is.
    try {
        ensureDataFolder(dataFolder, bundledDataFolder(programFolder));
    } catch (const UserError& e) {
        QMessageBox::warning(nullptr, QString::fromUtf8(kProductName), toQString(std::string(e.what())));
    }
    markStage("pasta de dados verificada");
    MainWindow window(programFolder, dataFolder);
    markStage("janela principal construída");
    QObject::connect(&window, &MainWindow::programEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // Restored, the window is centred on the screen; it opens maximized.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, available.size() * 9 / 10, available));
    }
    window.showMaximized();
    markStage("janela principal mostrada");
    if (!window.startUp()) return 0;
    markStage("carga inicial da pasta de dados feita");
    const QString calculationFile = fileToShow(QApplication::arguments());
    if (!calculationFile.isEmpty()) window.showCalculationReport(toPath(calculationFile));
    if (exitAfterStart) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

}  // namespace revalor::app
