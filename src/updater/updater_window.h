#pragma once
// The updater's window: what is being fetched, a progress bar, the result
// of each table and, at the end, a button that starts Revalor again.
#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace revalor::updater {

class UpdateRun;

class UpdaterWindow : public QWidget {
    Q_OBJECT
public:
    // `desktopProgram`: the desktop program beside the updater.
    UpdaterWindow(UpdateRun& run, QString desktopProgram, QWidget* parent = nullptr);

private:
    void onFetching(int index, int total, const QString& label);
    void onFinished(bool committed);
    void startRevalor();

    UpdateRun& run_;
    QString desktopProgram_;
    QLabel* status_;
    QProgressBar* progress_;
    QListWidget* results_;
    QPushButton* restart_;
    QPushButton* close_;
};

}  // namespace revalor::updater
