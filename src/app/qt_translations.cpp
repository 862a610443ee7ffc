#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace revalor::app {

namespace {

struct MissingText {
    const char* context;
    const char* source;
    const char* portuguese;
};

constexpr MissingText kMissingTexts[] = {
    {"QAbstractFileIconProvider", "Folder", "Pasta"},
    {"QAbstractFileIconProvider", "File", "Arquivo"},
    {"QAbstractFileIconProvider", "Drive", "Unidade"},
    {"QAbstractFileIconProvider", "File Folder", "Pasta de arquivos"},
    {"QAbstractFileIconProvider", "Alias", "Atalho"},
    {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
    {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
    {"QAbstractFileIconProvider", "%1 File", "Arquivo %1"},
};

}  // namespace

QString MissingQtTexts::translate(const char* context, const char* sourceText, const char*, int) const {
    if (context == nullptr || sourceText == nullptr) return {};
    for (const MissingText& text : kMissingTexts)
        if (std::strcmp(text.context, context) == 0 && std::strcmp(text.source, sourceText) == 0)
            return QString::fromUtf8(text.portuguese);
    return {};
}

bool usePortugueseSystemDates() {
    // The first of these that is set decides the calendar names.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (value.isEmpty()) continue;
        if (value.startsWith("pt")) return false;
        if (std::strcmp(variable, "LC_ALL") == 0) return false;  // the user's explicit choice stays
        break;
    }
    qputenv("LC_TIME", "pt_BR.UTF-8");
    return true;
}

void restartWithCurrentEnvironment(char** argv) {
#if defined(__linux__)
    // The new image finds LC_TIME already Portuguese and does not come back
    // here. The program is started by its real path, which keeps its process
    // name.
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (!failed) execv(program.c_str(), argv);
#else
    (void)argv;
#endif
}

void installPortugueseQtTexts() {
    auto* qtTexts = new QTranslator(QCoreApplication::instance());
    if (qtTexts->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    // Installed last, asked first; it answers only the texts Qt's lack.
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
}

}  // namespace revalor::app
