/*
 * Shows a small modeless dialog that names the chosen method and offers a single close button. The
 * button leads through reject() to done(), which tells the owner by callback before the dialog
 * finishes.
 */
#include "app/wizard_placeholder.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace revalor::app {

WizardPlaceholder::WizardPlaceholder(QWidget* parent, const QString& formName, const QString& methodName,
                                     std::function<void()> onClose)
    : QDialog(parent), text_(new QLabel(this)), onClose_(std::move(onClose)) {
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Torvane Revalor"));
    setModal(false);
    text_->setObjectName(QStringLiteral("placeholderText"));
    text_->setText(QStringLiteral("Aqui se abre o assistente de cálculo da %1.").arg(methodName));
    text_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("SpeedButton4"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(420, 140);
}

QString WizardPlaceholder::message() const { return text_->text(); }

void WizardPlaceholder::done(int result) {
    // Overriding done() catches Escape as well as the button, since both go through reject(). The
    // callback is optional, and it runs while the dialog is still open.
    if (onClose_) onClose_();
    QDialog::done(result);
}

}  // namespace revalor::app
