#pragma once
// The help page ("images/index.htm" of the data folder) in a window of its
// own beside the main window, so that the report stays where it was. The
// page is shown as the report view shows documents: no page scripts, only
// local files.
#include <QWidget>

class QWebEngineView;

namespace revalor::app {

class HelpWindow final : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` owns the window; it stays above it without blocking it.
    explicit HelpWindow(QWidget* mainWindow);
    ~HelpWindow() override;

    // Shows the page of `file` and brings the window to the front.
    void showPage(const QString& file);
    QWebEngineView* webView() const { return view_; }

private:
    QWebEngineView* view_;
};

}  // namespace revalor::app
