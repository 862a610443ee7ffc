// The Qt dialogs of the report view: its file choosers, the text colour,
// its messages, and starting the word processor.
#include "app/report_dialogs.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "app/qt_dialogs.h"

namespace revalor::app {

namespace {
constexpr const char* kHtmlFilter = "Arquivos htm (*.htm)";
}  // namespace

// When no name comes back, the result is an empty string, so callers must test for that before
// writing. The other file choosers below follow the same rule.
QString QtReportDialogs::saveHtmlFileName(QWidget* parent) {
    return files_.saveFile(parent, "Salvar Formulário", kHtmlFilter, "htm").value_or(QString());
}

QString QtReportDialogs::openHtmlFileName(QWidget* parent) {
    return files_.openFile(parent, "Abrir Formulário", kHtmlFilter).value_or(QString());
}

// The ";;" separates two filters: the listed picture types first, then every file.
QString QtReportDialogs::pictureFileName(QWidget* parent) {
    return files_
        .openFile(parent, "Inserir Figura", "Figuras (*.png *.jpg *.jpeg *.gif *.bmp);;Todos os arquivos (*)")
        .value_or(QString());
}

QString QtReportDialogs::savePdfFileName(QWidget* parent) {
    return files_.saveFile(parent, "Exportar para PDF", "Arquivos PDF (*.pdf)", "pdf").value_or(QString());
}

std::optional<QColor> QtReportDialogs::textColor(QWidget* parent, const QColor& initial) {
    const QColor color = QColorDialog::getColor(initial, parent, "Selecione a cor para o Texto");
    // A cancelled dialog returns an invalid colour; nullopt lets the caller tell that from a real
    // choice.
    if (!color.isValid()) return std::nullopt;
    return color;
}

void QtReportDialogs::message(QWidget* parent, const QString& text) {
    QtUserDialogs(parent).message(text.toStdString());
}

bool QtReportDialogs::startWordProcessor(const QString& file) {
    // Gives an empty string when LibreOffice is not on the search path.
    const QString writer = QStandardPaths::findExecutable("libreoffice");
    // The file is passed as its own argument, so spaces in its path do no harm. True means that
    // the process started, not that the document opened.
    if (!writer.isEmpty() && QProcess::startDetached(writer, {"--writer", file})) return true;
    // Otherwise the desktop opens the file with its default program for that type.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace revalor::app
