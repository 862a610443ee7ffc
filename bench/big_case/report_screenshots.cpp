// Screenshots of a calculation's report in the desktop program's window,
// taken from the screen (run it under Xvfb): the first screen after
// "Finalizar", then the end of the report with its total ("Ir ao total").
// The working folder is the data folder. PARTE_KB sets the size of the
// parts a large report is shown in (0: the report whole), to compare sizes;
// with PDF the report is then exported to that file and the time printed.
//   report_screenshots ARQUIVO.atu INICIO.png TOTAL.png [PARTE_KB [PDF]]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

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

// Names the PDF file; every other question goes unanswered.
class PdfAnswer final : public revalor::app::ReportDialogs {
public:
    explicit PdfAnswer(QString file) : file_(std::move(file)) {}
    QString saveHtmlFileName(QWidget*) override { return {}; }
    QString openHtmlFileName(QWidget*) override { return {}; }
    QString pictureFileName(QWidget*) override { return {}; }
    QString savePdfFileName(QWidget*) override { return file_; }
    std::optional<QColor> textColor(QWidget*, const QColor&) override { return std::nullopt; }
    void message(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool startWordProcessor(const QString&) override { return false; }

private:
    QString file_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 6) {
        std::fputs("Uso: report_screenshots ARQUIVO.atu INICIO.png TOTAL.png [PARTE_KB [PDF]]\n", stderr);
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
    if (argc >= 5) {
        const qint64 kilobytes = QByteArray(argv[4]).toLongLong();
        view->setPartSize(kilobytes > 0 ? kilobytes * 1024 : std::numeric_limits<qint64>::max() / 4);
    }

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
    QElapsedTimer clock;
    clock.start();
    showAndWait([view] { view->showTotal(); });
    std::fprintf(stderr, "Total na tela %lld ms após \"Ir ao total\" (com 2 s de espera)\n",
                 static_cast<long long>(clock.elapsed()));
    if (!shoot(QString::fromLocal8Bit(argv[3]))) return 1;
    if (argc == 6) {
        PdfAnswer answer(QString::fromLocal8Bit(argv[5]));
        view->setDialogs(&answer);
        clock.restart();
        view->exportPdf();
        std::fprintf(stderr, "PDF do relatório inteiro em %lld ms\n", static_cast<long long>(clock.elapsed()));
        view->setDialogs(nullptr);
    }
    return 0;
}
