/*
 * Builds the about box once, with empty text labels, and fills them each time the box is shown.
 * The constructor sets up the widgets, their look and the fixed size; showEvent then fetches the
 * texts and centres the box, relying on that size. The OK button only accepts the dialog, so the
 * same object can be shown again.
 */
#include "app/about_box.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/about_texts.h"
#include "app/program_picture.h"
#include "app/qt_text.h"
#include "core/startup/version.h"

namespace revalor::app {

AboutBox::AboutBox(QWidget* mainWindow)
    : QDialog(mainWindow),
      productName_(new QLabel(this)),
      version_(new QLabel(this)),
      comments_(new QLabel(this)),
      copyright_(new QLabel(this)),
      programIcon_(new QLabel(this)),
      okButton_(new QPushButton(QStringLiteral("OK"), this)) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(toQString(std::string(kProductName)));
    setModal(false);
    setAutoFillBackground(true);
    // The white goes into this dialog's own copy of the palette, so other windows keep their
    // colours; the Window role is the one that fills the background.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    productName_->setObjectName(QStringLiteral("ProductName"));
    version_->setObjectName(QStringLiteral("Version"));
    comments_->setObjectName(QStringLiteral("Comments"));
    copyright_->setObjectName(QStringLiteral("Copyright"));
    programIcon_->setObjectName(QStringLiteral("ProgramIcon"));
    okButton_->setObjectName(QStringLiteral("OKButton"));

    QFont big = productName_->font();
    big.setPointSize(18);
    big.setBold(true);
    productName_->setFont(big);
    version_->setStyleSheet(QStringLiteral("color: red;"));
    QFont bold = comments_->font();
    bold.setBold(true);
    comments_->setFont(bold);
    comments_->setStyleSheet(QStringLiteral("color: navy;"));
    comments_->setWordWrap(true);
    copyright_->setWordWrap(true);

    programIcon_->setFixedSize(64, 64);
    // The picture is asked for at 128, twice the label's side, and the label scales whatever it
    // receives to 64 by 64.
    programIcon_->setScaledContents(true);
    programIcon_->setPixmap(programPicture(128));

    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(productName_);
    texts->addWidget(version_);
    texts->addSpacing(8);
    texts->addWidget(comments_);
    texts->addWidget(copyright_);
    auto* top = new QHBoxLayout;
    top->addWidget(programIcon_, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addStretch();
    // Given the dialog as parent, this layout becomes the dialog's own, and the nested layouts
    // added to it are owned and deleted through it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // The size must be settled before the first show, because showEvent centres the box from its
    // rectangle.
    setFixedSize(420, 220);
}

void AboutBox::fillTexts() {
    copyright_->setText(toQString(aboutRightsNotice()));
    comments_->setText(toQString(aboutComments()));
    productName_->setText(toQString(aboutProductName()));
    // The program's name and version, whatever file the main window names.
    version_->setText(toQString(mainWindowCaption()));
}

// Runs on every show, including when the window system restores the box, so the texts are fetched
// again and a box the user has moved returns to the centre.
void AboutBox::showEvent(QShowEvent* event) {
    fillTexts();
    // Without a screen the box stays where it is. On an available area of 1920 by 1080 at the
    // origin, the centres are (959, 539) and (209, 109), so the box goes to (750, 430).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

}  // namespace revalor::app
