#pragma once
// The about box (`TAboutBox`): product name, version line and the maker's
// notice. Shown without blocking the main window; "OK" closes it.
#include <QDialog>

class QLabel;
class QPushButton;

namespace revalor::app {

class AboutBox final : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` gives the version line (its caption) and owns the box.
    explicit AboutBox(QWidget* mainWindow);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillTexts();

    QLabel* productName_;
    QLabel* version_;
    QLabel* comments_;
    QLabel* copyright_;
    QLabel* programIcon_;
    QPushButton* okButton_;
};

}  // namespace revalor::app
