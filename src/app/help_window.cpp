/*
 * Shows a local page in a separate top-level window: one web view lives as long as the window, and
 * each request loads a file into it and brings it forward.
 */
#include "app/help_window.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include "app/report_url_guard.h"

namespace revalor::app {

HelpWindow::HelpWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
    setObjectName(QStringLiteral("JanelaAjuda"));
    setWindowTitle(QStringLiteral("Ajuda"));
    view_ = new QWebEngineView(this);
    view_->setObjectName(QStringLiteral("WBAjuda"));
    view_->setPage(newReportPage(this, view_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    resize(900, 700);
}

// Left to the base class, the view would be destroyed in child-list order.
HelpWindow::~HelpWindow() {
    // The page goes before its profile.
    delete view_;
}

void HelpWindow::showPage(const QString& file) {
    view_->setUrl(QUrl::fromLocalFile(file));
    show();
    raise();
    activateWindow();
}

}  // namespace revalor::app
