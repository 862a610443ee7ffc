#pragma once
// The page "Principal": the report view `WB` (an embedded HTML view that
// shows "imp.html", the help page or any local HTML file) with its two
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
#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPageLayout;
class QTemporaryDir;
class QPrinter;
class QToolButton;
class QWebEngineView;

namespace revalor {
struct SharedState;
}

namespace revalor::app {

class ReportUrlGuard;

// The dialogs the report view asks the user through, and the word
// processor it hands the report to; the desktop program
// uses the Qt dialogs, the tests answer in place of the user. Each returns
// an empty text (or no colour) when the user cancels.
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

// The report font choosers of the main toolbar: `Cnomefont` (font name) and
// `Cfont` (size in points). Their texts are kept in SharedState for the
// report generator; clicking or leaving either rewrites "font.ini".
class ReportFontChoosers : public QWidget {
    Q_OBJECT
public:
    ReportFontChoosers(SharedState& shared, QWidget* parent = nullptr);

    // Shows the font name and size held in SharedState (after the start-up
    // load has read "font.ini").
    void refresh();
    // Rewrites "font.ini" in the data folder from the two choosers.
    void writeSettings();

    QComboBox* nameChooser() const { return name_; }
    QComboBox* sizeChooser() const { return size_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SharedState& shared_;
    QComboBox* name_;
    QComboBox* size_;
};

class ReportView : public QWidget {
    Q_OBJECT
public:
    explicit ReportView(SharedState& shared, QWidget* parent = nullptr);
    ~ReportView() override;

    // Shows a local file ("imp.html", the help page, an opened ".htm"); the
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
    // Writes the document as it is now, edits included, to `path` (through a
    // temporary file beside it); true when written. The file becomes the
    // document's file.
    bool saveDocument(const QString& path);
    // Shows "images/index.htm" of the data folder when it exists.
    void showHelp();

    // Documents larger than twice `bytes` are shown in parts of about
    // `bytes` each (tests make it small).
    void setPartSize(qint64 bytes) { partBytes_ = bytes; }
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
    void printTo(QPrinter& printer);
    // Lays every part out onto the printer's pages, one after the other.
    bool printParts(QPrinter& printer);
    bool shownInParts() const { return !partFiles_.empty(); }
    void startEditing();
    void buildPartsBar();

    SharedState& shared_;
    QWebEngineView* view_;
    ReportUrlGuard* guard_;
    ReportFontChoosers* fontChoosers_;
    std::unique_ptr<ReportDialogs> qtDialogs_;
    ReportDialogs* dialogs_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    QString documentFile_;
    bool designMode_ = false;

    // The document shown in parts: its own file, the parts' files and the
    // bar that moves between them.
    static constexpr qint64 kDefaultPartBytes = 1 << 20;
    qint64 partBytes_ = kDefaultPartBytes;
    QString partsSource_;
    std::unique_ptr<QTemporaryDir> partsFolder_;
    QStringList partFiles_;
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
