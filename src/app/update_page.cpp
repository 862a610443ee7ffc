/*
 * Builds a page with two buttons above a web view and works out the address that the first button
 * loads. Making the page loads nothing: the address is worked out at each click, so a changed
 * setting counts from the next one. The second button only emits a signal, leaving the work to
 * whatever is connected to it.
 */
#include "app/update_page.h"

#include <QHBoxLayout>
#include <QSettings>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace revalor::app {

QString updatePageAddress() {
    // Trimmed before the test, so a variable or setting holding only spaces counts as empty and
    // the next source is tried.
    QString server = qEnvironmentVariable(kUpdateServerVariable).trimmed();
    if (server.isEmpty()) server = QSettings().value(QLatin1String(kUpdateServerSetting)).toString().trimmed();
    if (server.isEmpty()) server = QLatin1String(kDefaultUpdateServer);
    while (server.endsWith(QLatin1Char('/'))) server.chop(1);
    // The path brings its own leading slash, which is why those at the server's end were cut.
    return server + QLatin1String(kUpdatePagePath);
}

UpdatePage::UpdatePage(QWidget* parent)
    : QWidget(parent),
      checkButton_(new QToolButton(this)),
      tablesButton_(new QToolButton(this)),
      view_(new QWebEngineView(this)) {
    checkButton_->setObjectName(QStringLiteral("SpeedButton7"));
    checkButton_->setText(QStringLiteral("Verificar Atualização do software na Internet"));
    checkButton_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    tablesButton_->setObjectName(QStringLiteral("SpeedButton8"));
    tablesButton_->setText(QStringLiteral("Atualizar as Tabelas"));
    tablesButton_->setToolTip(QStringLiteral("Atualizar Tabelas"));
    tablesButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    for (QToolButton* button : {checkButton_, tablesButton_}) {
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    view_->setObjectName(QStringLiteral("WebBrowser1"));

    connect(checkButton_, &QToolButton::clicked, this, &UpdatePage::showUpdatePage);
    connect(tablesButton_, &QToolButton::clicked, this, &UpdatePage::updateTablesRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(checkButton_);
    buttons->addWidget(tablesButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
}

void UpdatePage::showUpdatePage() { view_->setUrl(QUrl(updatePageAddress())); }

}  // namespace revalor::app
