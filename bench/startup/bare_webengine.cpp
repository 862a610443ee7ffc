// The yardstick for the desktop program's start-up: a bare Qt WebEngine
// window that exits as soon as it has been shown, as the desktop program
// does with --sair-apos-iniciar.
#include <QApplication>
#include <QTimer>
#include <QWebEngineView>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWebEngineView view;
    view.load(QUrl("about:blank"));
    view.showMaximized();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
