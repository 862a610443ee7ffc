// Screenshots of a calculation's report in the desktop program's window,
// taken from the screen (run it under Xvfb): the first screen after
// "Finalizar", then the end of the report with its total ("Ir ao total").
// The working folder is the data folder.
//   report_screenshots ARQUIVO.atu INICIO.png TOTAL.png
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/report_view.h"

namespace {

void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool shoot(const QString& file) {
    return QGuiApplication::primaryScreen()->grabWindow(0).save(file, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("Uso: report_screenshots ARQUIVO.atu INICIO.png TOTAL.png\n", stderr);
        return 2;
    }
    using namespace revalor::app;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    MainWindow window(toPath(QApplication::applicationDirPath()), toPath(QDir::currentPath()));
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();
    if (!window.startUp()) return 1;
    ReportView* view = window.reportView();

    // Runs `action` and waits until the view has loaded what it showed.
    auto showAndWait = [view](const std::function<void()>& action) {
        QEventLoop loop;
        QObject::connect(view, &ReportView::documentLoaded, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        action();
        loop.exec();
        settle(2000);
    };
    showAndWait([&] { window.showCalculationReport(toPath(QString::fromLocal8Bit(argv[1]))); });
    if (!shoot(QString::fromLocal8Bit(argv[2]))) return 1;
    showAndWait([view] { view->showTotal(); });
    return shoot(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
