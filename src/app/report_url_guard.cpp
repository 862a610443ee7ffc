// The report view's guarded page: the request interceptor and the
// navigation check that keep the shown documents to local files, and the
// profile settings that keep their scripts from running.
#include "app/report_url_guard.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace revalor::app {

namespace {

// Refuses every request of the report view that does not name a local
// document: pictures, style sheets, frames and links of the shown document
// never reach the network.
class ReportUrlGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (!isLocalUrl(info.requestUrl())) info.block(true);
    }
};

class ReportPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return isLocalUrl(url); }
};

}  // namespace

bool isLocalUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == "file" || scheme == "data" || scheme == "qrc" || scheme == "about";
}

QWebEnginePage* newReportPage(QObject* owner, QWebEngineView* view) {
    auto* profile = new QWebEngineProfile(owner);  // off the record: nothing kept on disk
    profile->setUrlRequestInterceptor(new ReportUrlGuard(profile));
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setDefaultTextEncoding("windows-1252");

    auto* page = new ReportPage(profile, view);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    page->settings()->setDefaultTextEncoding("windows-1252");
    return page;
}

}  // namespace revalor::app
