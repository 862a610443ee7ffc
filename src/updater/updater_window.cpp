/*
 * Shows the progress and outcome of an update run whose work happens elsewhere. The constructor
 * builds the widgets and subscribes to the run's signals; each fetch then moves the bar and
 * caption, and the end of the run fills the list and unlocks the restart button. That button
 * launches the desktop program and ends the updater. The run is held by reference, so it must
 * outlive the window's use of it, and signals emitted before construction are missed.
 */
#include "updater/updater_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "updater/update_run.h"

namespace revalor::updater {

UpdaterWindow::UpdaterWindow(UpdateRun& run, QString desktopProgram, QWidget* parent)
    : QWidget(parent), run_(run), desktopProgram_(std::move(desktopProgram)) {
    setObjectName(QStringLiteral("UpdaterWindow"));
    setWindowTitle(QStringLiteral("Torvane Revalor - Atualização das tabelas"));
    auto* layout = new QVBoxLayout(this);

    auto* folder = new QLabel(QStringLiteral("Pasta de dados: ") +
                                  QString::fromStdString(run_.settings().dataFolder.string()),
                              this);
    folder->setObjectName(QStringLiteral("pasta"));
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(folder);

    status_ = new QLabel(QStringLiteral("Preparando a atualização..."), this);
    status_->setObjectName(QStringLiteral("situacao"));
    layout->addWidget(status_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progresso"));
    // A 0 to 1 range at value 0 draws an empty bar; 0 to 0 would make Qt show a busy indicator.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    layout->addWidget(progress_);

    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("resultados"));
    results_->setWordWrap(true);
    layout->addWidget(results_, 1);

    // Created without a parent: addLayout below hands it to the main layout.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    restart_ = new QPushButton(QStringLiteral("Abrir o Torvane Revalor"), this);
    restart_->setObjectName(QStringLiteral("abrirRevalor"));
    restart_->setEnabled(false);
    close_ = new QPushButton(QStringLiteral("Fechar"), this);
    close_->setObjectName(QStringLiteral("fechar"));
    buttons->addWidget(restart_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    connect(&run_, &UpdateRun::fetching, this, &UpdaterWindow::onFetching);
    connect(&run_, &UpdateRun::finished, this, &UpdaterWindow::onFinished);
    connect(restart_, &QPushButton::clicked, this, &UpdaterWindow::startRevalor);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 420);
}

void UpdaterWindow::onFetching(int index, int total, const QString& label) {
    status_->setText(QStringLiteral("Baixando do Banco Central: ") + label);
    // The range goes first because QProgressBar ignores a value outside it: 3 would be dropped
    // while the maximum is still 1. With total 4, index 1 shows 25%.
    progress_->setRange(0, total);
    progress_->setValue(index);
}

void UpdaterWindow::onFinished(bool committed) {
    // Full on failure too, and even if nothing was fetched, when the maximum is still 1.
    progress_->setValue(progress_->maximum());
    status_->setText(committed ? QStringLiteral("Atualização concluída.")
                               : QStringLiteral("A atualização falhou; nenhuma tabela foi alterada."));
    for (const QString& line : run_.reportLines()) results_->addItem(line);
    restart_->setEnabled(true);
    restart_->setDefault(true);
    restart_->setFocus();
}

void UpdaterWindow::startRevalor() {
    // The launch is tried only if the file is executable; either failure gives the same warning
    // and leaves the window open for another try.
    if (!QFileInfo(desktopProgram_).isExecutable() || !QProcess::startDetached(desktopProgram_, {})) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Não foi possível iniciar o programa ") + desktopProgram_);
        return;
    }
    // Reached only after a successful launch; the detached process survives this exit.
    QApplication::quit();
}

}  // namespace revalor::updater
