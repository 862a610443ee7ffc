#include "app/report_view.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <functional>
#include <memory>

#include "app/file_chooser.h"
#include "app/qt_dialogs.h"
#include "core/io/files.h"
#include "core/report/font_settings.h"
#include "core/report/html_bytes.h"
#include "core/report/report_parts.h"
#include "core/session/font_settings.h"
#include "core/session/shared_state.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"

namespace revalor::app {

namespace {

constexpr const char* kReportFile = "imp.html";
constexpr const char* kWordCopyFile = "temp001.html";
constexpr const char* kHtmlFilter = "Arquivos htm (*.htm)";
constexpr const char* kWordExportFailed = "Não é possível exportar, o arquivo está sendo usado pelo Word";
constexpr const char* kNoWordProcessor =
    "Nenhum editor de textos foi encontrado para abrir o relatório. Use \"Exportar para PDF\" ou instale o "
    "LibreOffice.";
constexpr int kScriptTimeoutMs = 15000;
constexpr std::size_t kPrintPieceBytes = 64 * 1024;
constexpr const char* kLargeReportNote =
    "Relatório grande, mostrado em partes. A impressão e a exportação para PDF incluem o relatório "
    "inteiro; para editá-lo, use \"Exportar para o Word\".";
constexpr const char* kLargeReportEditing =
    "Este relatório é grande demais para ser editado aqui: ele é mostrado em partes. Para editá-lo, "
    "use \"Exportar para o Word\" no menu Arquivos; a impressão e a exportação para PDF daqui incluem "
    "o relatório inteiro.";

std::filesystem::path toPath(const QString& file) {
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}
QString fromPath(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// Only local documents and what they carry inline may be loaded.
bool isLocalUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == "file" || scheme == "data" || scheme == "qrc" || scheme == "about";
}

// A text as a JavaScript string literal.
QString jsString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

class ReportPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return isLocalUrl(url); }
};

// The "FontSize" value of each entry of `ComboSize` (there is no size 4).
struct SizeEntry {
    const char* text;
    int value;
};
constexpr SizeEntry kSizeEntries[] = {
    {"Pequena", 1}, {"Média", 2}, {"Normal", 3}, {"Maior", 5}, {"Grande", 6}, {"Extra Grande", 7},
};

enum class Glyph {
    NumberedList, Bullets, Outdent, Indent, AlignLeft, Center, AlignRight,
    Picture, Save, Open, EditText, Cut, Copy, Paste, TextColor,
};

// The toolbar pictures, drawn so that they look the same on every desktop.
QIcon drawnIcon(Glyph glyph) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(50, 60, 75);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    auto lines = [&](int x0, const int (&widths)[4]) {
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(x0, 4.5 + i * 4), QPointF(x0 + widths[i], 4.5 + i * 4));
    };
    switch (glyph) {
    case Glyph::NumberedList: {
        QFont f = p.font();
        f.setPixelSize(7);
        p.setFont(f);
        for (int i = 0; i < 3; ++i) p.drawText(QRectF(1, 1 + i * 6, 6, 7), Qt::AlignCenter, QString::number(i + 1));
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(8, 4.5 + i * 6), QPointF(18, 4.5 + i * 6));
        break;
    }
    case Glyph::Bullets:
        for (int i = 0; i < 3; ++i) {
            p.setBrush(ink);
            p.drawEllipse(QPointF(3.5, 4.5 + i * 6), 1.5, 1.5);
            p.drawLine(QPointF(8, 4.5 + i * 6), QPointF(18, 4.5 + i * 6));
        }
        break;
    case Glyph::Outdent:
    case Glyph::Indent: {
        lines(8, {10, 10, 10, 10});
        QPainterPath arrow;
        if (glyph == Glyph::Indent) {
            arrow.moveTo(1, 7);
            arrow.lineTo(6, 10.5);
            arrow.lineTo(1, 14);
        } else {
            arrow.moveTo(6, 7);
            arrow.lineTo(1, 10.5);
            arrow.lineTo(6, 14);
        }
        p.setBrush(QColor(40, 100, 200));
        p.setPen(Qt::NoPen);
        p.drawPath(arrow);
        break;
    }
    case Glyph::AlignLeft: lines(2, {16, 10, 16, 8}); break;
    case Glyph::Center:
        for (int i = 0; i < 4; ++i) {
            const double w = i % 2 ? 10 : 16;
            p.drawLine(QPointF(10 - w / 2, 4.5 + i * 4), QPointF(10 + w / 2, 4.5 + i * 4));
        }
        break;
    case Glyph::AlignRight:
        for (int i = 0; i < 4; ++i) {
            const double w = i % 2 ? 10 : 16;
            p.drawLine(QPointF(18 - w, 4.5 + i * 4), QPointF(18, 4.5 + i * 4));
        }
        break;
    case Glyph::Picture:
        p.drawRect(QRectF(2, 3.5, 16, 13));
        p.setBrush(QColor(60, 150, 70));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(8, 9), QPointF(12, 14), QPointF(14, 11), QPointF(17, 16)}));
        p.setBrush(QColor(235, 180, 40));
        p.drawEllipse(QPointF(14, 7), 1.8, 1.8);
        break;
    case Glyph::Save:
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(5, 3.5, 10, 5));
        p.drawRect(QRectF(6, 12, 8, 5));
        break;
    case Glyph::Open:
        p.setBrush(QColor(235, 190, 80));
        p.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(7, 5), QPointF(9, 7), QPointF(17, 7), QPointF(17, 16),
                                 QPointF(2, 16)}));
        break;
    case Glyph::EditText:
        p.setPen(QPen(ink, 1.2));
        lines(2, {9, 7, 9, 5});
        p.setPen(QPen(QColor(200, 120, 30), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 17), QPointF(17, 6));
        break;
    case Glyph::Cut:
        p.drawLine(QPointF(6, 3), QPointF(13, 13));
        p.drawLine(QPointF(14, 3), QPointF(7, 13));
        p.drawEllipse(QPointF(5.5, 15.5), 2.5, 2.5);
        p.drawEllipse(QPointF(14.5, 15.5), 2.5, 2.5);
        break;
    case Glyph::Copy:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 10, 12));
        p.drawRect(QRectF(7.5, 5.5, 10, 12));
        break;
    case Glyph::Paste:
        p.setBrush(QColor(200, 160, 100));
        p.drawRoundedRect(QRectF(3, 3.5, 12, 14), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, 7.5, 9, 10));
        break;
    case Glyph::TextColor: {
        QFont f = p.font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 20, 15), Qt::AlignCenter, "A");
        p.fillRect(QRectF(3, 15.5, 14, 3.5), QColor(210, 30, 30));
        break;
    }
    }
    return QIcon(pixmap);
}

class QtReportDialogs : public ReportDialogs {
public:
    QString saveHtmlFileName(QWidget* parent) override {
        return files_.saveFile(parent, "Salvar Formulário", kHtmlFilter, "htm").value_or(QString());
    }
    QString openHtmlFileName(QWidget* parent) override {
        return files_.openFile(parent, "Abrir Formulário", kHtmlFilter).value_or(QString());
    }
    QString pictureFileName(QWidget* parent) override {
        return files_
            .openFile(parent, "Inserir Figura",
                      "Figuras (*.png *.jpg *.jpeg *.gif *.bmp);;Todos os arquivos (*)")
            .value_or(QString());
    }
    QString savePdfFileName(QWidget* parent) override {
        return files_.saveFile(parent, "Exportar para PDF", "Arquivos PDF (*.pdf)", "pdf").value_or(QString());
    }
    std::optional<QColor> textColor(QWidget* parent, const QColor& initial) override {
        const QColor color = QColorDialog::getColor(initial, parent, "Selecione a cor para o Texto");
        if (!color.isValid()) return std::nullopt;
        return color;
    }
    void message(QWidget* parent, const QString& text) override {
        QtUserDialogs(parent).message(text.toStdString());
    }
    bool startWordProcessor(const QString& file) override {
        const QString writer = QStandardPaths::findExecutable("libreoffice");
        if (!writer.isEmpty() && QProcess::startDetached(writer, {"--writer", file})) return true;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    }

private:
    QtFileChooser files_;
};

}  // namespace

// Refuses every request of the report view that does not name a local
// document: pictures, style sheets, frames and links of the shown document
// never reach the network.
class ReportUrlGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!isLocalUrl(info.requestUrl())) info.block(true);
    }
};

// ---------------------------------------------------------------------------

ReportFontChoosers::ReportFontChoosers(SharedState& shared, QWidget* parent)
    : QWidget(parent), shared_(shared), name_(new QComboBox(this)), size_(new QComboBox(this)) {
    name_->setObjectName("Cnomefont");
    size_->setObjectName("Cfont");
    name_->setEditable(true);
    size_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    size_->setInsertPolicy(QComboBox::NoInsert);
    name_->addItems(QFontDatabase::families());
    size_->addItems({"12", "11", "10", "9", "8", "7"});
    name_->setMinimumContentsLength(16);
    size_->setMinimumContentsLength(3);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(name_);
    layout->addWidget(size_);

    // The choosers' texts are what the report generator reads.
    connect(name_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { shared_.fontName = text.toStdString(); });
    connect(size_, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { shared_.fontSize = text.toStdString(); });
    connect(name_, &QComboBox::activated, this, [this] { writeSettings(); });
    connect(size_, &QComboBox::activated, this, [this] { writeSettings(); });
    for (QComboBox* box : {name_, size_}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }

    name_->setCurrentText(kInitialFontName);
    size_->setCurrentText(kInitialFontSize);
}

void ReportFontChoosers::refresh() {
    name_->setCurrentText(QString::fromStdString(shared_.fontName));
    size_->setCurrentText(QString::fromStdString(shared_.fontSize));
}

void ReportFontChoosers::writeSettings() {
    try {
        saveFontSettings(shared_.dataFolder, name_->currentText().toStdString(), size_->currentText().toStdString());
    } catch (const UserError& e) {
        QtUserDialogs(this).message(e.what());
    }
}

bool ReportFontChoosers::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a chooser rewrites the file; moving between the chooser and its
    // own text field is not leaving it.
    if (event->type() == QEvent::FocusOut) {
        auto* box = watched == name_ || watched == name_->lineEdit() ? name_ : size_;
        QWidget* next = QApplication::focusWidget();
        if (next != box && next != box->lineEdit() && !box->view()->isVisible()) writeSettings();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

ReportView::ReportView(SharedState& shared, QWidget* parent)
    : QWidget(parent), shared_(shared), qtDialogs_(std::make_unique<QtReportDialogs>()),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    auto* profile = new QWebEngineProfile(this);  // off the record: nothing kept on disk
    guard_ = new ReportUrlGuard(profile);
    profile->setUrlRequestInterceptor(guard_);
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setDefaultTextEncoding("windows-1252");

    view_ = new QWebEngineView(this);
    view_->setObjectName("WB");
    auto* page = new ReportPage(profile, view_);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    page->settings()->setDefaultTextEncoding("windows-1252");
    view_->setPage(page);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // Design mode stays as the user left it when another document is shown.
        if (designMode_ && !shownInParts()) setDesignMode(true);
        if (scrollToEndOnLoad_) {
            scrollToEndOnLoad_ = false;
            view_->page()->runJavaScript("window.scrollTo(0, document.documentElement.scrollHeight);",
                                         QWebEngineScript::ApplicationWorld);
        }
        emit documentLoaded(ok);
    });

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
    auto iconButton = [&](QHBoxLayout* row, const char* name, const QString& hint, Glyph glyph, bool checkable,
                          const std::function<void()>& action) {
        auto* b = button(row, name, hint, checkable, action);
        b->setIcon(drawnIcon(glyph));
        return b;
    };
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
    iconButton(first, "SpeedButton12", "Selecione a cor para o Texto", Glyph::TextColor, false,
               [this] { chooseTextColor(); });
    separator(first);
    iconButton(first, "btnNumList", "Numeração", Glyph::NumberedList, true, command("insertOrderedList"));
    iconButton(first, "btnBullet", "Marcadores", Glyph::Bullets, true, command("insertUnorderedList"));
    iconButton(first, "btnDecreaseIndent", "Diminuir recuo", Glyph::Outdent, false, command("outdent"));
    iconButton(first, "btnIncreaseIndent", "Aumentar recuo", Glyph::Indent, false, command("indent"));
    separator(first);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(iconButton(first, "btnAlignLeft", "Alinhar à esquerda", Glyph::AlignLeft, true,
                                command("justifyLeft")));
    group->addButton(iconButton(first, "btnCenter", "Centralizar", Glyph::Center, true, command("justifyCenter")));
    group->addButton(iconButton(first, "btnAlignRight", "Alinhar à direita", Glyph::AlignRight, true,
                                command("justifyRight")));
    separator(first);
    iconButton(first, "SpeedButton13", "Inserir Figura", Glyph::Picture, false, [this] { insertPicture(); });
    group->addButton(iconButton(first, "SpeedButton14", "Salvar Formulário", Glyph::Save, true, [this] { saveAs(); }));
    group->addButton(
        iconButton(first, "SpeedButton15", "Abrir Formulário", Glyph::Open, true, [this] { openHtml(); }));
    iconButton(first, "SpeedButton16", "Modo Editar Texto", Glyph::EditText, false, [this] { startEditing(); });
    first->addStretch(1);

    QHBoxLayout* second = makePanel("Panel5");
    iconButton(second, "btnCut", "Recortar ...", Glyph::Cut, false,
               [this] { view_->page()->triggerAction(QWebEnginePage::Cut); });
    iconButton(second, "btnCopy", "Copiar ...", Glyph::Copy, false,
               [this] { view_->page()->triggerAction(QWebEnginePage::Copy); });
    iconButton(second, "btnPaste", "Colar ...", Glyph::Paste, false,
               [this] { view_->page()->triggerAction(QWebEnginePage::Paste); });
    separator(second);
    second->addWidget(new QLabel("Fonte:", this));
    auto* fonts = new QComboBox(this);
    fonts->setObjectName("combofont");
    fonts->addItems(QFontDatabase::families());
    fonts->setCurrentIndex(-1);
    fonts->setMinimumContentsLength(18);
    fonts->setFocusPolicy(Qt::NoFocus);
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
    connect(sizes, &QComboBox::activated, this, [this, sizes](int index) {
        if (index >= 0) execEditingCommand("FontSize", QString::number(sizes->itemData(index).toInt()));
    });
    second->addWidget(sizes);
    second->addStretch(1);
}

ReportDialogs& ReportView::dialogs() { return dialogs_ ? *dialogs_ : *qtDialogs_; }

void ReportView::setDialogs(ReportDialogs* dialogs) { dialogs_ = dialogs; }

void ReportView::buildPartsBar() {
    partsBar_ = new QWidget(this);
    partsBar_->setObjectName("PainelPartes");
    auto* row = new QHBoxLayout(partsBar_);
    row->setContentsMargins(4, 2, 4, 2);
    auto partButton = [this, row](const char* name, const char* caption, const std::function<void()>& action) {
        auto* b = new QToolButton(partsBar_);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(caption));
        b->setAutoRaise(true);
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, action);
        return b;
    };
    firstPart_ = partButton("btnPrimeiraParte", "|< Início", [this] { showPart(0); });
    previousPart_ = partButton("btnParteAnterior", "< Anterior", [this] { showPart(part_ - 1); });
    partsLabel_ = new QLabel(partsBar_);
    partsLabel_->setObjectName("LParte");
    row->addWidget(partsLabel_);
    nextPart_ = partButton("btnProximaParte", "Próxima >", [this] { showPart(part_ + 1); });
    totalPart_ = partButton("btnTotal", "Ir ao total >|", [this] { showTotal(); });
    auto* note = new QLabel(QString::fromUtf8(kLargeReportNote), partsBar_);
    note->setWordWrap(true);
    row->addWidget(note, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(partsBar_);
    partsBar_->hide();
}

void ReportView::showFile(const QString& path) {
    documentFile_ = path;
    partFiles_.clear();
    partsFolder_.reset();
    partsSource_.clear();
    part_ = 0;
    scrollToEndOnLoad_ = false;
    const QFileInfo info(path);
    if (info.size() > 2 * partBytes_) {
        // Too large to be laid out whole: cut into parts, each its own file.
        try {
            const std::vector<std::string> parts =
                splitReportDocument(readFileBytes(toPath(path)), static_cast<std::size_t>(partBytes_));
            if (parts.size() > 1) {
                partsFolder_ = std::make_unique<QTemporaryDir>();
                if (!partsFolder_->isValid()) throw UserError("Não foi possível criar a pasta temporária");
                // Scratch files of this view alone: written plainly, not synced.
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    QFile file(partsFolder_->filePath(QString("parte%1.html").arg(i + 1, 5, 10, QChar('0'))));
                    if (!file.open(QIODevice::WriteOnly) ||
                        file.write(parts[i].data(), static_cast<qint64>(parts[i].size())) !=
                            static_cast<qint64>(parts[i].size()))
                        throw UserError("Não foi possível gravar o arquivo " + file.fileName().toStdString());
                    partFiles_ << file.fileName();
                }
                partsSource_ = info.absoluteFilePath();
            }
        } catch (const UserError& e) {
            // Shown whole, as any other document.
            partFiles_.clear();
            partsFolder_.reset();
            dialogs().message(this, QString::fromStdString(e.what()));
        }
    }
    partsBar_->setVisible(shownInParts());
    if (shownInParts()) {
        showPart(0);
        return;
    }
    view_->setUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

int ReportView::partCount() const { return shownInParts() ? static_cast<int>(partFiles_.size()) : 1; }

void ReportView::showPart(int part) {
    if (!shownInParts() || part < 0 || part >= partFiles_.size()) return;
    part_ = part;
    const bool last = part_ == partFiles_.size() - 1;
    partsLabel_->setText(QString("Parte %1 de %2").arg(part_ + 1).arg(partFiles_.size()));
    firstPart_->setEnabled(part_ > 0);
    previousPart_->setEnabled(part_ > 0);
    nextPart_->setEnabled(!last);
    view_->setUrl(QUrl::fromLocalFile(partFiles_.at(part_)));
}

void ReportView::showTotal() {
    if (!shownInParts()) {
        view_->page()->runJavaScript("window.scrollTo(0, document.documentElement.scrollHeight);",
                                     QWebEngineScript::ApplicationWorld);
        return;
    }
    scrollToEndOnLoad_ = true;
    showPart(static_cast<int>(partFiles_.size()) - 1);
}

void ReportView::showHelp() {
    const auto help = shared_.dataFolder / "images" / "index.htm";
    if (fileExists(help)) showFile(fromPath(help));
}

void ReportView::setDesignMode(bool on) {
    designMode_ = on;
    // A document shown in parts is not edited in place.
    if (on && shownInParts()) return;
    view_->page()->runJavaScript(QString("document.designMode = '%1';").arg(on ? "on" : "off"),
                                 QWebEngineScript::ApplicationWorld);
}

bool ReportView::designMode() const { return designMode_; }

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

void ReportView::execEditingCommand(const QString& command, const QString& value) {
    const QString script = QString("(function () { try { document.execCommand(%1, false, %2); return ''; }"
                                   " catch (e) { return String(e && e.message || e); } })()")
                               .arg(jsString(command), value.isNull() ? QString("null") : jsString(value));
    QPointer<ReportView> self(this);
    view_->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [self](const QVariant& result) {
        const QString error = result.toString();
        if (self && !error.isEmpty()) self->dialogs().message(self, error);
    });
}

QString ReportView::runScriptSync(const QString& script) {
    QEventLoop loop;
    QString answer;
    bool done = false;
    auto alive = std::make_shared<bool>(true);
    view_->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                 [&, alive](const QVariant& result) {
                                     if (!*alive) return;
                                     answer = result.toString();
                                     done = true;
                                     loop.quit();
                                 });
    if (!done) {
        QTimer::singleShot(kScriptTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    *alive = false;
    return done ? answer : QString();
}

bool ReportView::saveDocument(const QString& path) {
    if (shownInParts()) {
        // Not editable here: the document's own bytes are what it is.
        try {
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
    const QJsonArray parts = QJsonDocument::fromJson(json.toUtf8()).array();
    if (parts.size() != 2) {
        dialogs().message(this, "Não foi possível gravar o arquivo " + path);
        return false;
    }
    try {
        writeFileAtomically(toPath(path), htmlDocumentBytes(parts[1].toString().toStdString(),
                                                            parts[0].toString().toStdString()));
    } catch (const UserError& e) {
        dialogs().message(this, QString::fromStdString(e.what()));
        return false;
    }
    documentFile_ = path;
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
    execEditingCommand("insertImage", QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString());
}

void ReportView::chooseTextColor() {
    const auto color = dialogs().textColor(this, Qt::black);
    if (!color) return;
    execEditingCommand("ForeColor", color->name(QColor::HexRgb));
}

bool ReportView::printParts(QPrinter& printer) {
    // Laid out in pieces far smaller than the parts shown: each takes a
    // fraction of a second, so the windows keep answering between pieces,
    // and a short table lays out faster per row than a long one.
    std::vector<std::string> pieces;
    try {
        pieces = splitReportDocument(readFileBytes(toPath(partsSource_)), kPrintPieceBytes);
    } catch (const UserError& e) {
        dialogs().message(this, QString::fromStdString(e.what()));
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        dialogs().message(this, "Não foi possível imprimir o relatório");
        return false;
    }
    const int count = static_cast<int>(pieces.size());
    QProgressDialog progress("Preparando a impressão do relatório...", "Cancelar", 0, count, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    bool firstPage = true;
    double usedOfPage = 0;  // height the pieces before took of the current page
    for (int i = 0; i < count; ++i) {
        progress.setValue(i);
        progress.setLabelText(QString("Imprimindo o relatório: %1%").arg(i * 100 / count));
        if (progress.wasCanceled()) {
            printer.abort();
            return false;
        }
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&printer);
        document.setDocumentMargin(0);
        document.setPageSize(page.size());
        document.setHtml(QString::fromStdString(windows1252ToUtf8(pieces[static_cast<std::size_t>(i)])));
        std::string().swap(pieces[static_cast<std::size_t>(i)]);
        // Each piece goes on where the one before it ended.
        if (usedOfPage > 0) {
            QTextCursor start(&document);
            QTextBlockFormat format = start.blockFormat();
            format.setTopMargin(usedOfPage);
            start.setBlockFormat(format);
        }
        const int pages = document.pageCount();
        for (int p = 0; p < pages; ++p) {
            if (!firstPage && (p > 0 || usedOfPage == 0)) printer.newPage();
            firstPage = false;
            painter.save();
            const QRectF shown(0, p * page.height(), page.width(), page.height());
            painter.translate(0, -shown.top());
            document.drawContents(&painter, shown);
            painter.restore();
        }
        const double end = document.documentLayout()->blockBoundingRect(document.lastBlock()).bottom();
        usedOfPage = end - (pages - 1) * page.height();
        if (usedOfPage <= 0 || usedOfPage > page.height() * 0.95) usedOfPage = 0;
    }
    progress.setValue(count);
    return painter.end();
}

void ReportView::printTo(QPrinter& printer) {
    if (shownInParts()) {
        printParts(printer);
        return;
    }
    // The view prints in the background; the preview needs the pages now.
    QEventLoop loop;
    connect(view_, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
    view_->print(&printer);
    loop.exec();
}

void ReportView::print() {
    leaveEditing();
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    printOnPrinter();
}

void ReportView::printOnPrinter() {
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        view_->page()->printToPdf(printer_->outputFileName(), printer_->pageLayout());
        return;
    }
    printTo(*printer_);
}

void ReportView::printPreview() {
    leaveEditing();
    QPrintPreviewDialog dialog(printer_.get(), this);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { printTo(*printer); });
    dialog.exec();
}

void ReportView::pageSetup() {
    leaveEditing();
    QPageSetupDialog dialog(printer_.get(), this);
    dialog.exec();
}

void ReportView::selectAll() {
    leaveEditing();
    view_->page()->triggerAction(QWebEnginePage::SelectAll);
}

void ReportView::copy() {
    leaveEditing();
    view_->page()->triggerAction(QWebEnginePage::Copy);
}

void ReportView::exportPdf() {
    leaveEditing();
    const QString file = dialogs().savePdfFileName(this);
    if (file.isEmpty()) return;
    if (shownInParts()) {
        // Written beside the target and renamed over it once complete.
        const QString partial = file + ".parcial";
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageLayout(printer_->pageLayout());
        pdf.setOutputFileName(partial);
        const bool written = printParts(pdf);
        if (written && (!QFile::exists(file) || QFile::remove(file)) && QFile::rename(partial, file)) return;
        QFile::remove(partial);
        if (written) dialogs().message(this, "Não foi possível gravar o arquivo " + file);
        return;
    }
    view_->page()->printToPdf(file, printer_->pageLayout());
}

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
    if (!dialogs().startWordProcessor(fromPath(copy))) dialogs().message(this, kNoWordProcessor);
}

}  // namespace revalor::app
