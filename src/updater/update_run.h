#pragma once
// One run of the table updater: the settings it runs with, the downloads,
// then the core's plan and all-or-nothing update of the data folder.
#include <QObject>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "core/text/dates.h"
#include "core/update/table_update.h"
#include "updater/sgs_downloader.h"

namespace revalor::updater {

// The SGS service's address: REVALOR_URL_SGS when set, else the built-in
// one. The time limit of each request in milliseconds: REVALOR_TEMPO_LIMITE_MS
// when set to a positive number, else one minute.
inline constexpr const char* kBaseVariable = "REVALOR_URL_SGS";
inline constexpr const char* kTimeoutVariable = "REVALOR_TEMPO_LIMITE_MS";
inline constexpr int kDefaultTimeoutMs = 60000;

struct UpdateSettings {
    QString base;
    int timeoutMs = kDefaultTimeoutMs;
    std::filesystem::path dataFolder;
    Date today;
};

// From the environment and the program folder (the data folder rule of the
// desktop program), unless `dataFolder` names one.
UpdateSettings settingsFromEnvironment(const std::filesystem::path& programFolder,
                                       const std::optional<std::filesystem::path>& dataFolder);

class UpdateRun : public QObject {
    Q_OBJECT
public:
    explicit UpdateRun(UpdateSettings settings, QObject* parent = nullptr);

    void start();
    const UpdateSettings& settings() const { return settings_; }
    const UpdateResult& result() const { return result_; }
    // The lines shown to the user at the end: one per table, then the
    // closing sentence.
    QStringList reportLines() const;

signals:
    void fetching(int index, int total, const QString& label);
    void finished(bool committed);

private:
    void onDownloaded();

    UpdateSettings settings_;
    SgsDownloader downloader_;
    std::vector<SgsRequest> requests_;
    UpdateResult result_;
};

}  // namespace revalor::updater
