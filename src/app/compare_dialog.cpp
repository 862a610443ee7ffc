/*
 * Builds the dialog that collects the two sides of a comparison: a file path or a claimed amount
 * and date for side A, and a name for each side. Two radio buttons pick the kind of side A, and
 * followChoice keeps just the matching inputs enabled. Nothing is parsed or checked here:
 * accepting closes the dialog with the texts as typed, and the accessors return them trimmed.
 */
#include "app/compare_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "core/files/save_calculation.h"

namespace revalor::app {

// `files` is kept by reference and must outlive the dialog. The widgets have Qt parents that
// delete them, so the pointer members own nothing.
CompareDialog::CompareDialog(FileChooser& files, const QString& currentName, QWidget* parent)
    : QDialog(parent), files_(files) {
    setWindowTitle(QStringLiteral("Comparar cálculos"));
    auto* layout = new QVBoxLayout(this);

    auto* sideA = new QGroupBox(QStringLiteral("Cálculo A (em geral, o da outra parte)"), this);
    auto* gridA = new QGridLayout(sideA);
    // Both radio buttons have sideA as parent, which makes Qt treat them as one exclusive pair.
    fileChoice_ = new QRadioButton(QStringLiteral("Outro &arquivo de cálculo:"), sideA);
    fileChoice_->setChecked(true);
    file_ = new QLineEdit(sideA);
    file_->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("&Procurar…"), sideA);
    browse->setObjectName(QStringLiteral("Procurar"));
    browse_ = browse;
    claimChoice_ = new QRadioButton(QStringLiteral("&Valor alegado (R$):"), sideA);
    amount_ = new QLineEdit(sideA);
    amount_->setPlaceholderText(QStringLiteral("123.456,78"));
    auto* dateLabel = new QLabel(QStringLiteral("&em (dd/mm/aaaa):"), sideA);
    date_ = new QLineEdit(sideA);
    date_->setPlaceholderText(QStringLiteral("10/03/2025"));
    // The buddy is what makes the label's mnemonic move the focus to the date field.
    dateLabel->setBuddy(date_);
    auto* nameALabel = new QLabel(QStringLiteral("&Nome do cálculo A:"), sideA);
    nameA_ = new QLineEdit(sideA);
    nameA_->setPlaceholderText(QStringLiteral("Cálculo A (ex.: Exequente)"));
    nameALabel->setBuddy(nameA_);
    gridA->addWidget(fileChoice_, 0, 0);
    // The path spans columns 1 and 2, which the row below splits between the amount and the date's
    // label.
    gridA->addWidget(file_, 0, 1, 1, 2);
    gridA->addWidget(browse, 0, 3);
    gridA->addWidget(claimChoice_, 1, 0);
    gridA->addWidget(amount_, 1, 1);
    gridA->addWidget(dateLabel, 1, 2);
    gridA->addWidget(date_, 1, 3);
    gridA->addWidget(nameALabel, 2, 0);
    gridA->addWidget(nameA_, 2, 1, 1, 3);
    layout->addWidget(sideA);

    auto* sideB = new QGroupBox(QStringLiteral("Cálculo B (o cálculo atual, que se entende correto)"), this);
    auto* gridB = new QGridLayout(sideB);
    gridB->addWidget(new QLabel(currentName, sideB), 0, 0, 1, 2);
    auto* nameBLabel = new QLabel(QStringLiteral("No&me do cálculo B:"), sideB);
    nameB_ = new QLineEdit(sideB);
    nameB_->setPlaceholderText(QStringLiteral("Cálculo B (ex.: Executado)"));
    nameBLabel->setBuddy(nameB_);
    gridB->addWidget(nameBLabel, 1, 0);
    gridB->addWidget(nameB_, 1, 1);
    layout->addWidget(sideB);

    auto* note = new QLabel(QStringLiteral("Os dois são calculados até o \"Atualizar até\" do cálculo B (com valor "
                                           "alegado, até a data do valor); o cálculo A é recalculado até essa data."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* buttons = new QDialogButtonBox(this);
    // The role, not the caption, decides whether a button emits accepted or rejected.
    buttons->addButton(QStringLiteral("&Comparar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cance&lar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &CompareDialog::chooseFile);
    // One connection is enough: in an exclusive pair this button toggles whichever of the two is
    // picked.
    connect(fileChoice_, &QRadioButton::toggled, this, &CompareDialog::followChoice);
    // The initial setChecked ran before the connection existed, so the first state is applied by
    // hand.
    followChoice();
}

// With the claim chosen, `file` is false: path and browse button go disabled, amount and date
// enabled. Disabled inputs keep their text, so fileA() can still return a path then;
// claimedTotal() tells which texts count.
void CompareDialog::followChoice() {
    const bool file = fileChoice_->isChecked();
    file_->setEnabled(file);
    browse_->setEnabled(file);
    amount_->setEnabled(!file);
    date_->setEnabled(!file);
}

void CompareDialog::chooseFile() {
    const std::optional<QString> chosen = files_.openFile(this, QStringLiteral("Cálculo A"),
                                                          qtFileFilter(toQString(std::string(kCalculationFileFilter))));
    // A chooser closed without a choice gives an empty optional, and the path already typed stays.
    if (chosen) file_->setText(*chosen);
}

bool CompareDialog::claimedTotal() const { return claimChoice_->isChecked(); }
QString CompareDialog::fileA() const { return file_->text().trimmed(); }
QString CompareDialog::claimedAmount() const { return amount_->text().trimmed(); }
QString CompareDialog::claimedDate() const { return date_->text().trimmed(); }
QString CompareDialog::nameA() const { return nameA_->text().trimmed(); }
QString CompareDialog::nameB() const { return nameB_->text().trimmed(); }

}  // namespace revalor::app
