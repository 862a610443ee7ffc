#pragma once
// The page "Atualização do Software": a button that shows the maker's update
// page in a web view below it, and a button that starts the table updater.
#include <QString>
#include <QWidget>

class QToolButton;
class QWebEngineView;

namespace revalor::app {

// The environment variable and the setting that name the update server
// (scheme and host, such as "http://www.exemplo.com.br").
inline constexpr const char* kUpdateServerVariable = "REVALOR_URL_ATUALIZACAO";
inline constexpr const char* kUpdateServerSetting = "atualizacao/servidor";
inline constexpr const char* kDefaultUpdateServer = "http://www.torvane.com.br";
inline constexpr const char* kUpdatePagePath = "/tempo/";

// The update page's address: the server named by the environment variable,
// else by the setting, else the built-in one, followed by "/tempo/".
QString updatePageAddress();

class UpdatePage final : public QWidget {
    Q_OBJECT
public:
    explicit UpdatePage(QWidget* parent = nullptr);

    QWebEngineView* webView() const { return view_; }

public slots:
    // "Verificar Atualização do software na Internet": the web view shows
    // the update page.
    void showUpdatePage();

signals:
    // "Atualizar as Tabelas".
    void updateTablesRequested();

private:
    QToolButton* checkButton_;
    QToolButton* tablesButton_;
    QWebEngineView* view_;
};

}  // namespace revalor::app
