#pragma once
// The dialogs the report view asks the user through, and the word processor
// it hands the report to: the interface the view calls, and the Qt dialogs
// the desktop program answers it with.
#include <QColor>
#include <QString>
#include <optional>

#include "app/file_chooser.h"

class QWidget;

namespace revalor::app {

// The desktop program uses the Qt dialogs, the tests answer in place of the
// user. Each returns an empty text (or no colour) when the user cancels.
class ReportDialogs {
public:
    virtual ~ReportDialogs() = default;
    // Save dialog "Arquivos htm|*.htm", default extension "htm", asking
    // before an existing file is replaced.
    virtual QString saveHtmlFileName(QWidget* parent) = 0;
    // Open dialog "Arquivos htm|*.htm".
    virtual QString openHtmlFileName(QWidget* parent) = 0;
    // A picture file to insert into the document.
    virtual QString pictureFileName(QWidget* parent) = 0;
    // Save dialog for "Exportar para PDF", asking before replacing.
    virtual QString savePdfFileName(QWidget* parent) = 0;
    virtual std::optional<QColor> textColor(QWidget* parent, const QColor& initial) = 0;
    virtual void message(QWidget* parent, const QString& text) = 0;
    // Opens a copy of the report in the word processor (LibreOffice Writer
    // when installed, else the desktop's program for HTML files); false when
    // none could be started.
    virtual bool startWordProcessor(const QString& file) = 0;
};

// Qt's file, colour and message dialogs.
class QtReportDialogs final : public ReportDialogs {
public:
    QString saveHtmlFileName(QWidget* parent) override;
    QString openHtmlFileName(QWidget* parent) override;
    QString pictureFileName(QWidget* parent) override;
    QString savePdfFileName(QWidget* parent) override;
    std::optional<QColor> textColor(QWidget* parent, const QColor& initial) override;
    void message(QWidget* parent, const QString& text) override;
    bool startWordProcessor(const QString& file) override;

private:
    QtFileChooser files_;
};

}  // namespace revalor::app
