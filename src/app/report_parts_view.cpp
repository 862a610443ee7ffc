// Showing a document too large for the web renderer: cut into parts of its
// statement table, each written to a scratch file and shown one at a time,
// with the bar that moves between them and to the total. The first part is
// written and shown at once; the others are written on a thread of their
// own meanwhile.
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <functional>
#include <future>
#include <memory>
#include <utility>

#include "app/report_dialogs.h"
#include "app/report_view.h"
#include "app/qt_text.h"
#include "core/io/files.h"
#include "core/report/report_parts.h"
#include "core/text/user_error.h"

namespace revalor::app {


namespace {
constexpr const char* kLargeReportNote =
    "Relatório grande, mostrado em partes. A impressão e a exportação para PDF incluem o relatório "
    "inteiro; para editá-lo, use \"Exportar para o Word\".";

// Writes the parts of `document` from `first` up to `end` into their files
// (`files[i]` holds part i): scratch files of the view alone, written
// plainly, not synced. The message of the first file that could not be
// written, or nothing.
std::string writeParts(std::string_view document, const ReportCuts& cuts, const QStringList& files,
                       std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
        const std::string part = reportPart(document, cuts, i);
        QFile file(files.at(static_cast<qsizetype>(i)));
        const auto size = static_cast<qint64>(part.size());
        if (!file.open(QIODevice::WriteOnly) || file.write(part.data(), size) != size)
            return "Não foi possível gravar o arquivo " + file.fileName().toStdString();
    }
    return std::string();
}

}  // namespace

void ReportView::buildPartsBar() {
    partsBar_ = new QWidget(this);
    partsBar_->setObjectName("PainelPartes");
    auto* row = new QHBoxLayout(partsBar_);
    row->setContentsMargins(4, 2, 4, 2);
    // Alt+C, Alt+N, Alt+P and Alt+T move between the parts; Alt+A and Alt+J
    // stay the menu bar's.
    auto partButton = [this, row](const char* name, const char* caption, const std::function<void()>& action) {
        auto* b = new QToolButton(partsBar_);
        b->setObjectName(name);
        b->setText(QString::fromUtf8(caption));
        b->setAutoRaise(true);
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, action);
        return b;
    };
    firstPart_ = partButton("btnPrimeiraParte", "|< Iní&cio", [this] { showPart(0); });
    previousPart_ = partButton("btnParteAnterior", "< A&nterior", [this] { showPart(part_ - 1); });
    partsLabel_ = new QLabel(partsBar_);
    partsLabel_->setObjectName("LParte");
    row->addWidget(partsLabel_);
    nextPart_ = partButton("btnProximaParte", "&Próxima >", [this] { showPart(part_ + 1); });
    totalPart_ = partButton("btnTotal", "Ir ao &total >|", [this] { showTotal(); });
    auto* note = new QLabel(QString::fromUtf8(kLargeReportNote), partsBar_);
    note->setWordWrap(true);
    row->addWidget(note, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(partsBar_);
    partsBar_->hide();
}

void ReportView::showFile(const QString& path) {
    documentFile_ = path;
    editable_ = false;
    // The parts of the document before are still being written into their
    // folder: it goes once they are.
    if (partsWritten_.valid()) partsWritten_.wait();
    partsWritten_ = {};
    partFiles_.clear();
    partsFolder_.reset();
    partsSource_.clear();
    part_ = 0;
    scrollToEndOnLoad_ = false;
    const QFileInfo info(path);
    if (info.size() > 2 * partBytes_) {
        // Too large to be laid out whole: cut into parts, each its own file.
        try {
            std::string document = readFileBytes(toPath(path));
            ReportCuts cuts = findReportCuts(document, static_cast<std::size_t>(partBytes_),
                                             static_cast<std::size_t>(firstPartBytes_));
            const std::size_t count = cuts.partCount();
            if (count > 1) {
                partsFolder_ = std::make_unique<QTemporaryDir>();
                if (!partsFolder_->isValid()) throw UserError("Não foi possível criar a pasta temporária");
                QStringList files;
                for (std::size_t i = 0; i < count; ++i)
                    files << partsFolder_->filePath(QString("parte%1.html").arg(i + 1, 5, 10, QChar('0')));
                if (const std::string error = writeParts(document, cuts, files, 0, 1); !error.empty())
                    throw UserError(error);
                partFiles_ = files;
                partsSource_ = info.absoluteFilePath();
                // The thread owns the document and the cuts it writes from;
                // nothing else touches them.
                partsWritten_ = std::async(std::launch::async,
                                           [document = std::move(document), cuts = std::move(cuts), files, count] {
                                               return writeParts(document, cuts, files, 1, count);
                                           });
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

bool ReportView::waitForParts() {
    if (!partsWritten_.valid()) return true;
    const std::string error = partsWritten_.get();
    if (error.empty()) return true;
    // The parts written stay; the others cannot be shown.
    dialogs().message(this, QString::fromStdString(error));
    return false;
}

void ReportView::showPart(int part) {
    if (!shownInParts() || part < 0 || part >= partFiles_.size()) return;
    // Parts after the first may still be being written.
    if (part > 0 && !waitForParts()) return;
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
        scrollToEnd();
        return;
    }
    scrollToEndOnLoad_ = true;
    showPart(static_cast<int>(partFiles_.size()) - 1);
}

}  // namespace revalor::app
