/*
 * Carries one update from settings to report. start() builds the requests and hands them to the
 * downloader; when that finishes, onDownloaded() plans the update from the answers, applies it to
 * the data folder and emits finished with the outcome. A UserError on the way becomes a report
 * entry, so the listener gets finished either way and can then read reportLines().
 */
#include "updater/update_run.h"

#include <QDate>
#include <QtGlobal>

#include "core/startup/data_folder.h"
#include "core/text/user_error.h"
#include "core/update/update_plan.h"

namespace revalor::updater {

UpdateSettings settingsFromEnvironment(const std::filesystem::path& programFolder,
                                       const std::optional<std::filesystem::path>& dataFolder) {
    UpdateSettings settings;
    const QString base = qEnvironmentVariable(kBaseVariable);
    settings.base = base.isEmpty() ? QString::fromLatin1(kDefaultSgsBase) : base;
    bool ok = false;
    const int timeout = qEnvironmentVariableIntValue(kTimeoutVariable, &ok);
    // Unset or non-numeric text leaves ok false; "0" and "-5" are also replaced by the default,
    // while "1500" is used.
    settings.timeoutMs = ok && timeout > 0 ? timeout : kDefaultTimeoutMs;
    settings.dataFolder = dataFolder ? *dataFolder : dataFolderFromEnvironment(programFolder);
    // The day is read once, so the requests and the plan agree even when the download runs past
    // midnight.
    const QDate today = QDate::currentDate();
    settings.today = Date::fromYmd(today.year(), today.month(), today.day());
    return settings;
}

// The downloader reads settings_, not the moved-from parameter; this relies on settings_ being
// declared before downloader_.
UpdateRun::UpdateRun(UpdateSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), downloader_(settings_.timeoutMs) {
    connect(&downloader_, &SgsDownloader::fetching, this, &UpdateRun::fetching);
    connect(&downloader_, &SgsDownloader::finished, this, &UpdateRun::onDownloaded);
}

void UpdateRun::start() {
    requests_ = sgsRequests(settings_.base.toStdString(), settings_.today);
    downloader_.start(requests_);
}

void UpdateRun::onDownloaded() {
    try {
        const UpdatePlan plan = planUpdate(requests_, downloader_.answers(), settings_.today);
        std::error_code ec;
        std::filesystem::create_directories(settings_.dataFolder, ec);
        // A folder that already exists sets no error.
        if (ec) throw UserError("Não foi possível criar a pasta " + settings_.dataFolder.string());
        result_ = applyUpdate(settings_.dataFolder, plan);
    } catch (const UserError& error) {
        // Replaces the result of any earlier run, so the report holds just this failure.
        result_ = UpdateResult{};
        result_.tables.push_back({"Atualização", TableOutcome::Failed, error.what()});
    }
    emit finished(result_.committed);
}

QStringList UpdateRun::reportLines() const {
    QStringList lines;
    for (const TableReport& report : result_.tables) lines << QString::fromStdString(describeReport(report));
    if (!result_.catalogueAdded.empty()) {
        QString added;
        for (const std::string& entry : result_.catalogueAdded)
            added += (added.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromStdString(entry);
        lines << QStringLiteral("Tabelas incluídas na lista de índices: ") + added;
    }
    lines << QString::fromStdString(describeResult(result_));
    return lines;
}

}  // namespace revalor::updater
