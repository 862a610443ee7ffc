/*
 * Shows how far a long job has come, in a non-modal dialog driven through the ProgressSink calls.
 * The job sets the range and then calls step for each unit done, which also lets pending paints
 * run while the job occupies the thread. The busy cursor is separate from the window's visibility,
 * so close does not end it.
 */
#include "app/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/qt_text.h"

namespace revalor::app {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      label_(new QLabel(this)),
      bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("FDemoback"));
    setModal(false);
    label_->setObjectName(QStringLiteral("Label1"));
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar_);
    setFixedSize(320, 90);
}

// Gives the cursor back if the job ended without switching it off.
ProgressWindow::~ProgressWindow() { setBusy(false); }

void ProgressWindow::setBusy(bool busy) {
    // Qt stacks override cursors, so a repeated call must not push a second one that a single
    // restore would leave behind.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ProgressWindow::setCaption(const std::string& caption) { setWindowTitle(toQString(caption)); }

void ProgressWindow::show() {
    QDialog::show();
    raise();
}

void ProgressWindow::close() { QDialog::hide(); }

void ProgressWindow::setLabel(const std::string& label) { label_->setText(toQString(label)); }

void ProgressWindow::setRange(int maximum) {
    // A maximum of zero or less gives the range 0 to 0, which Qt draws as a busy indicator; step
    // then leaves the value alone.
    bar_->setRange(0, maximum > 0 ? maximum : 0);
    bar_->setValue(0);
}

void ProgressWindow::step() {
    // Extra steps stop at the maximum: with a range of 3, a fourth step leaves the bar at 3.
    if (bar_->value() < bar_->maximum()) bar_->setValue(bar_->value() + 1);
    processEvents();
}

// Paints and timers run; clicks and keys wait, so that no command starts in
// the middle of writing a file.
void ProgressWindow::processEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace revalor::app
