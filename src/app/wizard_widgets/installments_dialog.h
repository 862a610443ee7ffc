#pragma once
// "Gerar parcelas…": the fields of a monthly series of installments for the
// installments grid. The dialog only gathers the typed texts; the core reads
// them and says what does not read.
#include <QDialog>

#include "core/wizard/grid_input.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace revalor::app {

class InstallmentsDialog final : public QDialog {
    Q_OBJECT
public:
    explicit InstallmentsDialog(QWidget* parent = nullptr);

    // The fields as typed; of the last due date and the number of
    // installments only the chosen one.
    InstallmentSeries series() const;

private:
    QLineEdit* firstDue_;
    QRadioButton* byLastDue_;
    QLineEdit* lastDue_;
    QRadioButton* byCount_;
    QLineEdit* count_;
    QLineEdit* value_;
    QLineEdit* day_;
    QLineEdit* description_;
    QCheckBox* numbered_;
    QCheckBox* interest_;
    QCheckBox* fine_;
    QCheckBox* correction_;
};

}  // namespace revalor::app
