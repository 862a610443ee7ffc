#pragma once
// What the report view may load: its page refuses every request and
// navigation that does not name a local document, and never runs the shown
// documents' own scripts.
class QObject;
class QUrl;
class QWebEnginePage;
class QWebEngineView;

namespace revalor::app {

// Local documents and what they carry inline: "file", "data", "qrc" and
// "about" addresses.
bool isLocalUrl(const QUrl& url);

// The page of the report view, on a profile of its own that `owner` keeps:
// off the record (nothing kept on disk), page scripts, plugins and remote
// addresses off, text without a declared character set read as
// Windows-1252, and only local documents loaded. The page belongs to `view`,
// which must go before `owner` deletes the profile.
QWebEnginePage* newReportPage(QObject* owner, QWebEngineView* view);

}  // namespace revalor::app
