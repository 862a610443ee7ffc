#pragma once
// TEMPORARY stand-in for a wizard's screen, until the wizards' screens are
// built: a small window on top of the main window that names the wizard the
// command opened. Closing it closes the wizard (nothing computed or saved).
#include <QDialog>
#include <functional>

class QLabel;

namespace revalor::app {

class WizardPlaceholder final : public QDialog {
    Q_OBJECT
public:
    // `formName` is the wizard's form name ("Form2x_1" or "Form2"),
    // `methodName` the method as the menus name it.
    WizardPlaceholder(QWidget* parent, const QString& formName, const QString& methodName,
                      std::function<void()> onClose);

    QString message() const;

protected:
    void done(int result) override;

private:
    QLabel* text_;
    std::function<void()> onClose_;
};

}  // namespace revalor::app
