/*
 * Lays out the form for a monthly series and turns it into an InstallmentSeries of texts and
 * marks. Two radio buttons choose whether the series ends by a last due date or by a count, and
 * their toggles enable the matching field. Nothing is checked here: the Ok button accepts whatever
 * was typed, and the caller decides whether to show the dialog again. The widgets keep their
 * contents after exec() returns, so series() can be read once the dialog has closed.
 */
#include "app/wizard_widgets/installments_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/qt_text.h"

namespace revalor::app {

namespace {

QLineEdit* field(QWidget* parent, const char* name, const QString& placeholder) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setPlaceholderText(placeholder);
    return edit;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption, bool checked) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

}  // namespace

InstallmentsDialog::InstallmentsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GerarParcelasDialog"));
    setWindowTitle(QStringLiteral("Gerar parcelas"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Puts a caption and its field on the next grid row. The counter is captured by reference, so
    // the order of the calls is the order on screen.
    auto addRow = [&](QWidget* caption, QWidget* edit) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    };
    const QString datePlaceholder = QStringLiteral("dd/mm/aaaa");
    firstDue_ = field(this, "PrimeiroVencimento", datePlaceholder);
    addRow(new QLabel(QStringLiteral("Vencimento da primeira parcela"), this), firstDue_);
    // The radio button itself serves as the row's caption. Both radio buttons have the dialog as
    // parent, which makes them exclude each other without a button group.
    byLastDue_ = new QRadioButton(QStringLiteral("Vencimento da última parcela"), this);
    byLastDue_->setObjectName(QStringLiteral("AteUltimoVencimento"));
    lastDue_ = field(this, "UltimoVencimento", datePlaceholder);
    addRow(byLastDue_, lastDue_);
    byCount_ = new QRadioButton(QStringLiteral("Número de parcelas"), this);
    byCount_->setObjectName(QStringLiteral("PorNumeroDeParcelas"));
    count_ = field(this, "NumeroParcelas", QStringLiteral("por exemplo 120"));
    addRow(byCount_, count_);
    byCount_->setChecked(true);
    // Done by hand because byLastDue_ starts unchecked and so emits no toggled signal that would
    // disable its field.
    lastDue_->setEnabled(false);
    // Choosing one radio button unchecks the other, and both emit toggled, so one field is enabled
    // as the other is disabled.
    connect(byLastDue_, &QRadioButton::toggled, lastDue_, &QLineEdit::setEnabled);
    connect(byCount_, &QRadioButton::toggled, count_, &QLineEdit::setEnabled);
    value_ = field(this, "ValorParcela", QStringLiteral("por exemplo 1.234,56"));
    addRow(new QLabel(QStringLiteral("Valor de cada parcela"), this), value_);
    day_ = field(this, "DiaVencimento", QStringLiteral("o da primeira parcela"));
    addRow(new QLabel(QStringLiteral("Dia do vencimento (1 a 31)"), this), day_);
    description_ = field(this, "DescricaoParcela", QStringLiteral("por exemplo Aluguel"));
    addRow(new QLabel(QStringLiteral("Descrição"), this), description_);
    layout->addLayout(grid);
    numbered_ = check(this, "NumerarParcelas", QStringLiteral("Numerar as parcelas na descrição (1, 2, 3…)"), false);
    layout->addWidget(numbered_);
    // Default-constructed only to read its marks, so that the check boxes start from the defaults
    // of InstallmentSeries instead of a second set written here.
    const InstallmentSeries fresh;  // the marks of a new row
    interest_ = check(this, "GerarAplicarJuros", QStringLiteral("Aplicar Juros"), fresh.interest);
    fine_ = check(this, "GerarAplicarMulta", QStringLiteral("Aplicar Multa"), fresh.fine);
    correction_ = check(this, "GerarAplicarCorrecao", QStringLiteral("Aplicar Correção"), fresh.correction);
    for (QCheckBox* box : {interest_, fine_, correction_}) layout->addWidget(box);
    layout->addWidget(new QLabel(
        QStringLiteral("As parcelas vencem uma por mês e entram depois da última linha preenchida;\n"
                       "num mês mais curto, o vencimento cai no último dia do mês."),
        this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Changing the caption leaves the button's role alone, so it still raises accepted.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Gerar"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("Gerar"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Copies the widgets into a fresh series as UTF-8 texts, untrimmed and unparsed; an empty field
// gives an empty string.
InstallmentSeries InstallmentsDialog::series() const {
    InstallmentSeries series;
    series.firstDue = toUtf8(firstDue_->text());
    // A disabled field keeps its text, so the radio button decides what is passed on. If 120 was
    // typed as the count and the user then switched to the last due date, count stays at its
    // default and the 120 is ignored.
    if (byLastDue_->isChecked()) series.lastDue = toUtf8(lastDue_->text());
    if (byCount_->isChecked()) series.count = toUtf8(count_->text());
    series.value = toUtf8(value_->text());
    series.dayOfMonth = toUtf8(day_->text());
    series.description = toUtf8(description_->text());
    series.numbered = numbered_->isChecked();
    series.interest = interest_->isChecked();
    series.fine = fine_->isChecked();
    series.correction = correction_->isChecked();
    return series;
}

}  // namespace revalor::app
