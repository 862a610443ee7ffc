#pragma once
// "Comparar…": what account A is (another calculation file, or a total the
// other party claims at a date) and the names of both sides. The rules of
// the comparison live in core/compare; this dialog only gathers the texts.
#include <QDialog>

#include "app/file_chooser.h"

class QLineEdit;
class QRadioButton;

namespace revalor::app {

class CompareDialog final : public QDialog {
    Q_OBJECT
public:
    // `currentName`: how the current calculation (side B) is shown.
    CompareDialog(FileChooser& files, const QString& currentName, QWidget* parent = nullptr);

    bool claimedTotal() const;
    QString fileA() const;
    QString claimedAmount() const;
    QString claimedDate() const;
    QString nameA() const;
    QString nameB() const;

    QRadioButton* fileChoice() const { return fileChoice_; }
    QRadioButton* claimChoice() const { return claimChoice_; }
    QLineEdit* fileEdit() const { return file_; }
    QLineEdit* amountEdit() const { return amount_; }
    QLineEdit* dateEdit() const { return date_; }
    QLineEdit* nameAEdit() const { return nameA_; }
    QLineEdit* nameBEdit() const { return nameB_; }

private:
    void chooseFile();
    void followChoice();

    FileChooser& files_;
    QRadioButton* fileChoice_ = nullptr;
    QRadioButton* claimChoice_ = nullptr;
    QLineEdit* file_ = nullptr;
    QWidget* browse_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* nameA_ = nullptr;
    QLineEdit* nameB_ = nullptr;
};

}  // namespace revalor::app
