// Times "Visualizar Impressão" of a calculation's report in the desktop
// program's window (run it under Xvfb or offscreen): the calculation is
// opened and its report shown, then the preview is asked for and timed until
// its pages are drawn on screen. Prints the page count, the time and the
// processor time of this process, and saves the preview window as a picture.
// The working folder is the data folder.
//   print_preview ARQUIVO.atu PREVIA.png
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "app/report_view.h"

namespace {

double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Uso: print_preview ARQUIVO.atu PREVIA.png\n", stderr);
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
    {
        QEventLoop loop;
        QObject::connect(view, &ReportView::documentLoaded, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        window.showCalculationReport(toPath(QString::fromLocal8Bit(argv[1])));
        loop.exec();
    }

    // Once the dialog's own event loop runs, its pages were generated; they
    // are then drawn once (the picture) and the dialog closed.
    const QString picture = QString::fromLocal8Bit(argv[2]);
    QElapsedTimer clock;
    double processorAtStart = 0;
    int pages = -1;
    bool saved = false;
    qint64 elapsed = -1;
    double processor = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll.stop();
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        pages = preview != nullptr ? preview->pageCount() : -1;
        saved = dialog->grab().save(picture, "PNG");
        elapsed = clock.elapsed();
        processor = processorSeconds() - processorAtStart;
        dialog->reject();
    });
    poll.start(10);
    clock.start();
    processorAtStart = processorSeconds();
    view->printPreview();
    std::printf("Visualizar Impressão: %d páginas na tela em %lld ms (processador deste processo: %.1f s)\n", pages,
                static_cast<long long>(elapsed), processor);
    return saved ? 0 : 1;
}
