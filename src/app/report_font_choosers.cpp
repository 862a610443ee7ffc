// The report font choosers: the font names and sizes offered, the shared
// values they keep current, and "font.ini" rewritten when the user leaves
// either of them.
#include "app/report_font_choosers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>

#include "app/qt_dialogs.h"
#include "core/report/font_settings.h"
#include "core/session/font_settings.h"
#include "core/session/shared_state.h"
#include "core/text/user_error.h"

namespace revalor::app {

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

}  // namespace revalor::app
