#pragma once
// Downloads the SGS requests of one update, one after the other, each with
// a time limit. Every request ends with an answer: the body, or why there
// is none (connection failure, HTTP error, time limit), in Portuguese.
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QNetworkReply>
#include <string>
#include <vector>

#include "core/update/update_plan.h"

namespace revalor::updater {

// A network failure as the user reads it, in Portuguese ("servidor
// api.bcb.gov.br não encontrado; verifique a conexão com a Internet").
std::string networkErrorText(QNetworkReply::NetworkError error, const QString& host);

class SgsDownloader : public QObject {
    Q_OBJECT
public:
    SgsDownloader(int timeoutMs, QObject* parent = nullptr);

    void start(std::vector<SgsRequest> requests);
    const std::vector<SgsAnswer>& answers() const { return answers_; }

signals:
    // Request `index` (of `total`) is being fetched.
    void fetching(int index, int total, const QString& label);
    void finished();

private:
    void next();
    void onReplyFinished();

    QNetworkAccessManager network_;
    int timeoutMs_;
    std::vector<SgsRequest> requests_;
    std::vector<SgsAnswer> answers_;
    std::size_t current_ = 0;
    QPointer<QNetworkReply> reply_;
    bool tooLarge_ = false;
};

}  // namespace revalor::updater
