#pragma once
// The progress window (`TFDemoback`): a small window that stays on top, with
// a label and a bar, shown while a calculation file is written.
#include <QDialog>
#include <string>

#include "core/files/progress.h"

class QLabel;
class QProgressBar;

namespace revalor::app {

class ProgressWindow final : public QDialog, public ProgressSink {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);
    ~ProgressWindow() override;

    // The busy cursor over the whole program, on or off; switching it on
    // twice needs one switch off only.
    void setBusy(bool busy) override;
    void setCaption(const std::string& caption) override;
    void show() override;
    void close() override;
    void setLabel(const std::string& label) override;
    void setRange(int maximum) override;
    void step() override;
    void processEvents() override;

    bool isBusy() const { return busy_; }
    QLabel* label() const { return label_; }
    QProgressBar* bar() const { return bar_; }

private:
    QLabel* label_;
    QProgressBar* bar_;
    bool busy_ = false;
};

}  // namespace revalor::app
