#pragma once
// The page "Principal": the report view `WB` (an embedded HTML view that
// shows "imp.html" or any local HTML file) with its two
// editing toolbars, and the report font choosers `Cnomefont` / `Cfont`
// whose values the report generator reads and "font.ini" keeps.
//
// The shown documents are not trusted: page scripts never run, the editing
// commands run in the application's own script world, and nothing but local
// files may be loaded into the view.
//
// A document too large for the web renderer (a month-by-month report of
// hundreds of installments reaches tens of megabytes, millions of table
// cells) is shown in parts of its statement table, one at a time, with a bar
// to move between them. Printing and PDF export of such a document lay out
// every part in turn onto the same pages, and saving copies the document's
// own bytes; editing it in place is left to the word processor.
//
// The view is defined in report_view.cpp, its parts in report_parts_view.cpp
// and its printing in report_printing.cpp; its dialogs, font choosers,
// toolbar pictures and guarded page each have a file of their own.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <future>
#include <memory>
#include <string>

#include "app/report_dialogs.h"
#include "app/report_font_choosers.h"

class QLabel;
class QTemporaryDir;
class QPrinter;
class QToolButton;
class QWebEngineView;

namespace revalor {
struct SharedState;
}

namespace revalor::app {

class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(SharedState& shared, QWidget* parent = nullptr);
    ~ReportView() override;

    // Shows a local file ("imp.html", an opened ".htm"); the
    // file becomes the document's file.
    void showFile(const QString& path);
    // Design mode "On" becomes "Off"; nothing else.
    void leaveEditing();
    void setDesignMode(bool on);
    bool designMode() const;

    // The report font choosers, to be placed on the main window's toolbar
    // (QToolBar::addWidget); they are created hidden with the view.
    ReportFontChoosers* fontChoosers() const { return fontChoosers_; }

    // Answers the dialogs in place of the user (tests); nullptr restores the
    // Qt dialogs. The view does not take ownership.
    void setDialogs(ReportDialogs* dialogs);

    QWebEngineView* webView() const { return view_; }
    // The file shown (or last saved); empty for "about:blank".
    QString documentFile() const { return documentFile_; }

    // Runs a named editing command on the selection in the application's
    // script world ("Bold", "ForeColor", "FontSize", ...).
    void execEditingCommand(const QString& command, const QString& value = QString());
    // Whether the shown document was changed since it was shown or saved
    // ("Modo Editar Texto", the editing toolbars).
    bool hasUnsavedEdits();
    // Saves the edited document as "Salvar Formulário" does (asking for the
    // file); false when no file was chosen or it could not be written.
    bool saveEdits();
    // Shows the document again as its file holds it, without the edits.
    void discardEdits();
    // Writes the document as it is now, edits included, to `path` (through a
    // temporary file beside it); true when written. The file becomes the
    // document's file.
    bool saveDocument(const QString& path);

    // Documents larger than twice `bytes` are shown in parts of about
    // `bytes` each (tests make it small), the first one included.
    void setPartSize(qint64 bytes) { partBytes_ = firstPartBytes_ = bytes; }
    // The number of parts of the shown document (1 when it is shown whole)
    // and the one shown, from 0.
    int partCount() const;
    int currentPart() const { return part_; }
    void showPart(int part);
    // Shows the last part scrolled to its end, where the total is.
    void showTotal();

public slots:
    void print();
    // Prints on the printer as the print dialog left it; printing to a PDF
    // file writes the report's text PDF (as "Exportar para PDF" does), not
    // page pictures.
    void printOnPrinter();
    QPrinter* printer() const { return printer_.get(); }
    void printPreview();
    void pageSetup();
    void selectAll();
    void copy();
    void openInWordProcessor();
    void saveAs();
    void openHtml();
    void exportPdf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The shown document finished loading.
    void documentLoaded(bool ok);

private:
    void buildToolbars();
    void insertPicture();
    void chooseTextColor();
    void applyFontSize(int index);
    QString runScriptSync(const QString& script);
    ReportDialogs& dialogs();
    // Scrolls the shown document to its end.
    void scrollToEnd();
    void printTo(QPrinter& printer);
    // Lays every part out onto the printer's pages, one after the other.
    bool printParts(QPrinter& printer);
    // The whole report as a text PDF in `file`: the shown document, or every
    // part of a report shown in parts (written beside the file and renamed
    // over it once complete).
    void writePdf(const QString& file);
    bool shownInParts() const { return !partFiles_.empty(); }
    void startEditing();
    void watchEdits();
    void buildPartsBar();
    // Waits until every part is written; false, after a message, when one
    // could not be.
    bool waitForParts();

    SharedState& shared_;
    QWebEngineView* view_;
    ReportFontChoosers* fontChoosers_;
    std::unique_ptr<ReportDialogs> qtDialogs_;
    ReportDialogs* dialogs_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    QString documentFile_;
    bool designMode_ = false;
    // The shown document was typed into in design mode or given an editing
    // command: it may have been edited.
    bool editable_ = false;
    QWidget* watchedProxy_ = nullptr;

    // The document shown in parts: its own file, the parts' files and the
    // bar that moves between them.
    static constexpr qint64 kDefaultPartBytes = 1 << 20;
    // The first part, the report's first screen, is smaller: the renderer
    // lays a part out whole before showing it, and a megabyte of statement
    // rows takes it seconds on a modest computer, an eighth of it a fraction
    // of a second; the screen still holds hundreds of rows.
    static constexpr qint64 kDefaultFirstPartBytes = kDefaultPartBytes / 8;
    qint64 partBytes_ = kDefaultPartBytes;
    qint64 firstPartBytes_ = kDefaultFirstPartBytes;
    QString partsSource_;
    std::unique_ptr<QTemporaryDir> partsFolder_;
    QStringList partFiles_;
    // The writing of the parts after the first (the message of a failure),
    // on a thread of its own; it ends before the folder goes.
    std::future<std::string> partsWritten_;
    int part_ = 0;
    bool scrollToEndOnLoad_ = false;
    QWidget* partsBar_ = nullptr;
    QLabel* partsLabel_ = nullptr;
    QToolButton* firstPart_ = nullptr;
    QToolButton* previousPart_ = nullptr;
    QToolButton* nextPart_ = nullptr;
    QToolButton* totalPart_ = nullptr;
};

}  // namespace revalor::app
