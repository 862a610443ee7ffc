// The report view itself: the web view and its guarded page, the two
// editing toolbars and the editing commands they run, saving and opening
// documents, and handing the report to the word processor. Showing large
// documents in parts is in report_parts_view.cpp, printing and PDF export in
// report_printing.cpp.
#include "app/report_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <functional>
#include <memory>

#include "app/report_dialogs.h"
#include "app/report_font_choosers.h"
#include "app/report_toolbar_icons.h"
#include "app/report_url_guard.h"
#include "app/stage_times.h"
#include "app/qt_text.h"
#include "core/io/files.h"
#include "core/report/html_bytes.h"
#include "core/session/shared_state.h"
#include "core/text/user_error.h"

namespace revalor::app {


namespace {

constexpr const char* kReportFile = "imp.html";
constexpr const char* kWordCopyFile = "temp001.html";
constexpr const char* kWordExportFailed = "Não é possível exportar, o arquivo está sendo usado pelo Word";
constexpr const char* kNoWordProcessor =
    "Nenhum editor de textos foi encontrado para abrir o relatório. Use \"Exportar para PDF\" ou instale o "
    "LibreOffice.";
// Longest wait of runScriptSync for the page's answer; past it the caller gets a null string.
constexpr int kScriptTimeoutMs = 15000;
constexpr const char* kLargeReportEditing =
    "Este relatório é grande demais para ser editado aqui: ele é mostrado em partes. Para editá-lo, "
    "use \"Exportar para o Word\" no menu Arquivos; a impressão e a exportação para PDF daqui incluem "
    "o relatório inteiro.";

// A text as a JavaScript string literal.
QString jsString(const QString& text) {
    // JSON does the escaping: the text is written as a one-element array and the brackets around
    // it are cut off. For a"b the array is ["a\"b"], 8 bytes, and the 6 bytes from position 1 are
    // the literal with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The "FontSize" value of each entry of `ComboSize` (there is no size 4).
struct SizeEntry {
    const char* text;
    int value;
};
// The list position is not the size: "Maior" stands at index 3 and means 5, so buildToolbars keeps
// the value with the entry as item data.
constexpr SizeEntry kSizeEntries[] = {
    {"Pequena", 1}, {"Média", 2}, {"Normal", 3}, {"Maior", 5}, {"Grande", 6}, {"Extra Grande", 7},
};

}  // namespace

// The order of the steps counts. The page is set before watchEdits adds a script to it, and the
// load handler and that script are in place before about:blank is loaded, so even the blank
// document is watched. The layout exists before buildToolbars fetches it, and the web view is
// added after the toolbars so that it lies below them.
ReportView::ReportView(SharedState& shared, QWidget* parent)
    : QWidget(parent), shared_(shared), qtDialogs_(std::make_unique<QtReportDialogs>()),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    markStage("visão do relatório: início");
    view_ = new QWebEngineView(this);
    view_->setObjectName("WB");
    view_->setPage(newReportPage(this, view_));
    markStage("visão do relatório: página criada");
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        markStage(documentFile_.isEmpty() ? "WebEngine: página em branco carregada"
                                          : "WebEngine: documento carregado");
        // Design mode stays as the user left it when another document is shown.
        if (designMode_ && !shownInParts()) setDesignMode(true);
        // Keys reach the view through its focus proxy, which is looked up after each load because
        // it may be another widget by then. The comparison keeps a proxy already watched from
        // getting the filter again.
        if (QWidget* proxy = view_->focusProxy(); proxy != nullptr && proxy != watchedProxy_) {
            proxy->installEventFilter(this);
            watchedProxy_ = proxy;
        }
        // Cleared first, so the request holds for one load only; the height to scroll to is known
        // once the document is loaded.
        if (scrollToEndOnLoad_) {
            scrollToEndOnLoad_ = false;
            scrollToEnd();
        }
        emit documentLoaded(ok);
    });

    watchEdits();

    fontChoosers_ = new ReportFontChoosers(shared_, this);
    fontChoosers_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolbars();
    buildPartsBar();
    layout->addWidget(view_, 1);

    view_->setUrl(QUrl("about:blank"));
}

ReportView::~ReportView() {
    // The page goes before its profile.
    delete view_;
}

// Adds the rows Panel4 and Panel5 to the vertical layout that the constructor has already
// installed. The local functions build on each other: button makes and connects a tool button, and
// textButton and iconButton give one its letter or its picture.
void ReportView::buildToolbars() {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto makePanel = [&](const char* name) {
        auto* panel = new QWidget(this);
        panel->setObjectName(name);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(4, 2, 4, 2);
        row->setSpacing(2);
        layout->addWidget(panel);
        return row;
    };
    auto button = [this](QHBoxLayout* row, const char* name, const QString& hint, bool checkable,
                         const std::function<void()>& action) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setCheckable(checkable);
        b->setFocusPolicy(Qt::NoFocus);  // the document keeps its selection
        b->setIconSize(QSize(20, 20));
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, action);
        return b;
    };
    // `style` shows the effect on the button's own letter, such as a bold B, before the font grows
    // by 15%: 10 points become 11.5. The connection keeps only the pointer `command`, so pass
    // string literals.
    auto textButton = [&](QHBoxLayout* row, const char* name, const char* caption, const char* hint,
                          const char* command, auto style) {
        auto* b = button(row, name, hint, true, [this, command] { execEditingCommand(command); });
        b->setText(caption);
        QFont f = b->font();
        style(f);
        f.setPointSizeF(f.pointSizeF() * 1.15);
        b->setFont(f);
        b->setMinimumWidth(26);
        return b;
    };
    auto iconButton = [&](QHBoxLayout* row, const char* name, const QString& hint, ToolbarGlyph glyph, bool checkable,
                          const std::function<void()>& action) {
        auto* b = button(row, name, hint, checkable, action);
        b->setIcon(drawnIcon(glyph));
        return b;
    };
    // Makes the action of a button whose command takes no value. It holds just the pointer `name`,
    // which stays valid because the callers pass string literals.
    auto command = [this](const char* name) { return [this, name] { execEditingCommand(name); }; };
    auto separator = [this](QHBoxLayout* row) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        row->addWidget(line);
    };

    QHBoxLayout* first = makePanel("Panel4");
    textButton(first, "SpeedButton9", "B", "Negrito", "Bold", [](QFont& f) { f.setBold(true); });
    textButton(first, "SpeedButton10", "I", "Itálico", "Italic", [](QFont& f) { f.setItalic(true); });
    textButton(first, "SpeedButton11", "U", "Sublinhado", "Underline", [](QFont& f) { f.setUnderline(true); });
    iconButton(first, "SpeedButton12", "Selecione a cor para o Texto", ToolbarGlyph::TextColor, false,
               [this] { chooseTextColor(); });
    separator(first);
    iconButton(first, "btnNumList", "Numeração", ToolbarGlyph::NumberedList, true, command("insertOrderedList"));
    iconButton(first, "btnBullet", "Marcadores", ToolbarGlyph::Bullets, true, command("insertUnorderedList"));
    iconButton(first, "btnDecreaseIndent", "Diminuir recuo", ToolbarGlyph::Outdent, false, command("outdent"));
    iconButton(first, "btnIncreaseIndent", "Aumentar recuo", ToolbarGlyph::Indent, false, command("indent"));
    separator(first);
    // In an exclusive group, pressing one button lifts the one that was down. Clicking the button
    // that is already down leaves it down but still runs its action.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(iconButton(first, "btnAlignLeft", "Alinhar à esquerda", ToolbarGlyph::AlignLeft, true,
                                command("justifyLeft")));
    group->addButton(
        iconButton(first, "btnCenter", "Centralizar", ToolbarGlyph::Center, true, command("justifyCenter")));
    group->addButton(iconButton(first, "btnAlignRight", "Alinhar à direita", ToolbarGlyph::AlignRight, true,
                                command("justifyRight")));
    separator(first);
    iconButton(first, "SpeedButton13", "Inserir Figura", ToolbarGlyph::Picture, false, [this] { insertPicture(); });
    group->addButton(
        iconButton(first, "SpeedButton14", "Salvar Formulário", ToolbarGlyph::Save, true, [this] { saveAs(); }));
    group->addButton(
        iconButton(first, "SpeedButton15", "Abrir Formulário", ToolbarGlyph::Open, true, [this] { openHtml(); }));
    iconButton(first, "SpeedButton16", "Modo Editar Texto", ToolbarGlyph::EditText, false, [this] { startEditing(); });
    first->addStretch(1);

    QHBoxLayout* second = makePanel("Panel5");
    iconButton(second, "btnCut", "Recortar ...", ToolbarGlyph::Cut, false,
               [this] {
                   // The page action does not pass through execEditingCommand, so the flag is set
                   // here; without it hasUnsavedEdits would answer false without asking the page.
                   // Pasting does the same, while copying changes nothing and leaves the flag
                   // alone.
                   editable_ = true;
                   view_->page()->triggerAction(QWebEnginePage::Cut);
               });
    iconButton(second, "btnCopy", "Copiar ...", ToolbarGlyph::Copy, false,
               [this] { view_->page()->triggerAction(QWebEnginePage::Copy); });
    iconButton(second, "btnPaste", "Colar ...", ToolbarGlyph::Paste, false,
               [this] {
                   editable_ = true;
                   view_->page()->triggerAction(QWebEnginePage::Paste);
               });
    separator(second);
    second->addWidget(new QLabel("Fonte:", this));
    auto* fonts = new QComboBox(this);
    fonts->setObjectName("combofont");
    fonts->addItems(QFontDatabase::families());
    // No font is shown until the user picks one.
    fonts->setCurrentIndex(-1);
    fonts->setMinimumContentsLength(18);
    fonts->setFocusPolicy(Qt::NoFocus);
    // textActivated comes from the user's choice alone, not from filling the list, and it comes
    // again when the same font is picked twice, so the font can be applied to another selection.
    connect(fonts, &QComboBox::textActivated, this,
            [this](const QString& name) { execEditingCommand("FontName", name); });
    second->addWidget(fonts);
    second->addWidget(new QLabel("Tamanho:", this));
    auto* sizes = new QComboBox(this);
    sizes->setObjectName("ComboSize");
    for (const auto& entry : kSizeEntries) sizes->addItem(QString::fromUtf8(entry.text), entry.value);
    sizes->setCurrentIndex(-1);
    sizes->setMinimumContentsLength(10);
    sizes->setFocusPolicy(Qt::NoFocus);
    // The command takes the size kept with the entry, not its index: "Grande" at index 4 sends
    // "6".
    connect(sizes, &QComboBox::activated, this, [this, sizes](int index) {
        if (index >= 0) execEditingCommand("FontSize", QString::number(sizes->itemData(index).toInt()));
    });
    second->addWidget(sizes);
    second->addStretch(1);
}

// Chosen anew at each call, so a substitute counts from the next dialog on. It must outlive its
// use here, since only the pointer is kept.
ReportDialogs& ReportView::dialogs() { return dialogs_ ? *dialogs_ : *qtDialogs_; }

void ReportView::setDialogs(ReportDialogs* dialogs) { dialogs_ = dialogs; }

// The wish is recorded even when the document is shown in parts and no script runs. The load
// handler in the constructor reads the flag and turns design mode on again for the next document
// shown whole, as the page's own setting goes with the old document.
void ReportView::setDesignMode(bool on) {
    designMode_ = on;
    // A document shown in parts is not edited in place.
    if (on && shownInParts()) return;
    view_->page()->runJavaScript(QString("document.designMode = '%1';").arg(on ? "on" : "off"),
                                 QWebEngineScript::ApplicationWorld);
}

bool ReportView::designMode() const { return designMode_; }

// Unlike setDesignMode, which passes over a document shown in parts in silence, this tells the
// user why and leaves the mode as it was.
void ReportView::startEditing() {
    if (shownInParts()) {
        dialogs().message(this, QString::fromUtf8(kLargeReportEditing));
        return;
    }
    setDesignMode(true);
}

void ReportView::leaveEditing() {
    if (designMode_) setDesignMode(false);
}

void ReportView::watchEdits() {
    // Every document shown gets a watcher in the application's script world:
    // any change to it (typed in "Modo Editar Texto", a toolbar command, a
    // picture) marks it edited.
    QWebEngineScript watcher;
    watcher.setName(QStringLiteral("revalor-edits"));
    // Must be the world in which runScriptSync runs: each script world has its own window
    // variables, so from another one `revalorEdited` would not be seen.
    watcher.setWorldId(QWebEngineScript::ApplicationWorld);
    // Injected once the document is built, so that the elements added while it was parsed do not
    // count as edits.
    watcher.setInjectionPoint(QWebEngineScript::DocumentReady);
    watcher.setRunsOnSubFrames(false);
    watcher.setSourceCode(QStringLiteral(
        "window.revalorEdited = false;"
        "new MutationObserver(function () { window.revalorEdited = true; }).observe(document,"
        " {subtree: true, childList: true, characterData: true, attributes: true});"));
    view_->page()->scripts().insert(watcher);
}

bool ReportView::eventFilter(QObject* watched, QEvent* event) {
    // Keys, input and drops reach the document through the view's focus
    // proxy: in design mode they may edit it.
    const QEvent::Type type = event->type();
    // Notes only that an edit is possible: an arrow key sets the flag too, and the watcher in the
    // page settles whether anything changed. The event goes on to the document untouched.
    if (designMode_ && (type == QEvent::KeyPress || type == QEvent::InputMethod || type == QEvent::Drop))
        editable_ = true;
    return QWidget::eventFilter(watched, event);
}

bool ReportView::hasUnsavedEdits() {
    // Only a document that was typed into or given an editing command can
    // hold edits; the watcher in the page says whether it does.
    if (!editable_ || shownInParts()) return false;
    // The script yields a boolean, which runScriptSync hands back as the text "true" or "false".
    return runScriptSync(QStringLiteral("window.revalorEdited === true")) == QStringLiteral("true");
}

bool ReportView::saveEdits() {
    const QString file = dialogs().saveHtmlFileName(this);
    return !file.isEmpty() && saveDocument(file);
}

// A document with a file is shown afresh, and the watcher of the new document starts at false.
// Without a file only the mark in the page is cleared.
void ReportView::discardEdits() {
    // The document comes back as its file holds it.
    if (documentFile_.isEmpty())
        runScriptSync(QStringLiteral("window.revalorEdited = false; ''"));
    else
        showFile(documentFile_);
}

void ReportView::execEditingCommand(const QString& command, const QString& value) {
    editable_ = true;
    // Both texts go in through jsString, so a quote inside them cannot end the literal. The
    // two-argument arg replaces both places in one pass, so a "%2" inside the command is not taken
    // for a place. A null `value` becomes the script's null, while an empty one becomes "". With
    // "FontSize" and "5" the call is execCommand("FontSize", false, "5"). Only a thrown error
    // gives a non-empty result; the value execCommand returns is dropped.
    const QString script = QString("(function () { try { document.execCommand(%1, false, %2); return ''; }"
                                   " catch (e) { return String(e && e.message || e); } })()")
                               .arg(jsString(command), value.isNull() ? QString("null") : jsString(value));
    // The answer comes later, when the view may already be gone; the guarded pointer is then null
    // and no message is shown.
    QPointer<ReportView> self(this);
    view_->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self](const QVariant& result) {
        const QString error = result.toString();
        if (self && !error.isEmpty()) self->dialogs().message(self, error);
    });
}

void ReportView::scrollToEnd() {
    view_->page()->runJavaScript("window.scrollTo(0, document.documentElement.scrollHeight);",
                                 QWebEngineScript::ApplicationWorld);
}

// Turns the page's asynchronous answer into a return value by running a local event loop. Other
// events are handled during the wait, so callers must not count on the view's state being the same
// afterwards. A null string means that no answer came in time; a script that yields '' gives an
// empty one.
QString ReportView::runScriptSync(const QString& script) {
    QEventLoop loop;
    QString answer;
    bool done = false;
    auto alive = std::make_shared<bool>(true);
    view_->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                 [&, alive](const QVariant& result) {
                                     // An answer after the timeout finds this function's locals
                                     // gone, and the callback holds them by reference. `alive` is
                                     // shared and held by value, so it can still be read and stops
                                     // the callback before it touches them.
                                     if (!*alive) return;
                                     answer = result.toString();
                                     done = true;
                                     loop.quit();
                                 });
    // If the answer came before the loop started, its quit had no effect, and running the loop
    // would wait out the whole timeout.
    if (!done) {
        // The loop is the timer's receiver, so a timer still pending when the function returns
        // does nothing.
        QTimer::singleShot(kScriptTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    *alive = false;
    return done ? answer : QString();
}

// Takes one of two ways: a document shown in parts is copied from its source file, any other is
// read back from the page. In both, `documentFile_` changes only after the write succeeded, so a
// failure leaves the document tied to its former file.
bool ReportView::saveDocument(const QString& path) {
    if (shownInParts()) {
        // Not editable here: the document's own bytes are what it is.
        try {
            // The source is read whole before the writing starts, so `path` may be the source file
            // itself.
            writeFileAtomically(toPath(path), readFileBytes(toPath(partsSource_)));
        } catch (const UserError& e) {
            dialogs().message(this, QString::fromStdString(e.what()));
            return false;
        }
        documentFile_ = path;
        return true;
    }
    // The document as it stands, edits included, with its character set.
    const QString json = runScriptSync(
        "JSON.stringify([document.characterSet,"
        " (document.doctype ? new XMLSerializer().serializeToString(document.doctype) + '\\n' : '')"
        " + document.documentElement.outerHTML])");
    // The script sends the character set and the text together, the document type put before
    // outerHTML, which does not include it. A missing or malformed answer parses to an empty
    // array, so the size check stops it before any file is touched.
    const QJsonArray parts = QJsonDocument::fromJson(json.toUtf8()).array();
    if (parts.size() != 2) {
        dialogs().message(this, "Não foi possível gravar o arquivo " + path);
        return false;
    }
    try {
        // The array holds the character set first, while htmlDocumentBytes takes the text first.
        writeFileAtomically(toPath(path), htmlDocumentBytes(parts[1].toString().toStdString(),
                                                            parts[0].toString().toStdString()));
    } catch (const UserError& e) {
        dialogs().message(this, QString::fromStdString(e.what()));
        return false;
    }
    // `editable_` stays set, so the next hasUnsavedEdits still asks the page, whose mark is
    // cleared below.
    documentFile_ = path;
    // What is saved is no longer an unsaved edit.
    runScriptSync(QStringLiteral("window.revalorEdited = false; ''"));
    return true;
}

void ReportView::saveAs() {
    const QString file = dialogs().saveHtmlFileName(this);
    if (file.isEmpty()) return;
    saveDocument(file);
}

void ReportView::openHtml() {
    const QString file = dialogs().openHtmlFileName(this);
    if (file.isEmpty()) return;
    showFile(file);
}

void ReportView::insertPicture() {
    const QString file = dialogs().pictureFileName(this);
    if (file.isEmpty()) return;
    // The document gets the picture's file address, not its contents. The path is made absolute so
    // that it does not depend on the current folder.
    execEditingCommand("insertImage", QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString());
}

void ReportView::chooseTextColor() {
    const auto color = dialogs().textColor(this, Qt::black);
    if (!color) return;
    // The color goes as "#rrggbb", without its alpha: pure red is "#ff0000".
    execEditingCommand("ForeColor", color->name(QColor::HexRgb));
}

// Design mode is left for good, not just for the selection: the flag is cleared too, so documents
// loaded later do not turn it on again.
void ReportView::selectAll() {
    leaveEditing();
    view_->page()->triggerAction(QWebEnginePage::SelectAll);
}

// Leaves design mode first, which the toolbar's btnCopy does not do.
void ReportView::copy() {
    leaveEditing();
    view_->page()->triggerAction(QWebEnginePage::Copy);
}

// Hands over the report file in the data folder, whatever document the view shows and without
// edits made in it. The word processor gets a copy under another name, so its changes do not go
// into the report file. With no report there, nothing happens and no message is shown.
void ReportView::openInWordProcessor() {
    const auto report = shared_.dataFolder / kReportFile;
    if (!fileExists(report)) return;
    const auto copy = shared_.dataFolder / kWordCopyFile;
    try {
        writeFileAtomically(copy, readFileBytes(report));
    } catch (const UserError&) {
        dialogs().message(this, kWordExportFailed);
        return;
    }
    if (!dialogs().startWordProcessor(toQString(copy))) dialogs().message(this, kNoWordProcessor);
}

}  // namespace revalor::app
