/*
 * Fetches a list of requests strictly one at a time on Qt's event loop. start() sets up one answer
 * slot per request, next() sends the current request, and onReplyFinished() fills its slot,
 * advances the index and calls next() again until the list is used up and finished() is emitted. A
 * failed request leaves its error text in its slot and does not stop the ones after it. The
 * answers are complete only once finished() is emitted.
 */
#include "updater/sgs_downloader.h"

#include <QNetworkRequest>
#include <QUrl>

namespace revalor::updater {

namespace {

// The answers are a few hundred kilobytes; anything far larger is not an
// SGS series answer.
constexpr qint64 kMaxAnswerBytes = 64LL * 1024 * 1024;

}  // namespace

SgsDownloader::SgsDownloader(int timeoutMs, QObject* parent) : QObject(parent), timeoutMs_(timeoutMs) {}

void SgsDownloader::start(std::vector<SgsRequest> requests) {
    requests_ = std::move(requests);
    // The slots are in request order, so answer i belongs to request i; a second start() discards
    // the earlier answers.
    answers_.assign(requests_.size(), SgsAnswer{});
    current_ = 0;
    next();
}

void SgsDownloader::next() {
    if (current_ >= requests_.size()) {
        emit finished();
        return;
    }
    const SgsRequest& request = requests_[current_];
    emit fetching(static_cast<int>(current_), static_cast<int>(requests_.size()), QString::fromStdString(request.label));
    QNetworkRequest http(QUrl(QString::fromStdString(request.url)));
    http.setTransferTimeout(timeoutMs_);
    http.setRawHeader("Accept", "application/json");
    http.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("revalor-atualizador"));
    // Reset for each request, or one oversized answer would make a later timeout read as too
    // large.
    tooLarge_ = false;
    reply_ = network_.get(http);
    connect(reply_, &QNetworkReply::finished, this, &SgsDownloader::onReplyFinished);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxAnswerBytes && reply_) {
            // Set before abort(), because abort() makes the reply emit finished and
            // onReplyFinished() reads this flag to choose the message.
            tooLarge_ = true;
            reply_->abort();
        }
    });
}

std::string networkErrorText(QNetworkReply::NetworkError error, const QString& host) {
    const std::string server = host.toStdString();
    switch (error) {
        case QNetworkReply::HostNotFoundError:
            return "servidor " + server + " não encontrado; verifique a conexão com a Internet";
        case QNetworkReply::ConnectionRefusedError:
            return "o servidor " + server + " recusou a conexão";
        case QNetworkReply::RemoteHostClosedError:
            return "o servidor " + server + " encerrou a conexão";
        case QNetworkReply::TimeoutError:
            return "o servidor " + server + " não respondeu a tempo";
        case QNetworkReply::SslHandshakeFailedError:
            return "falha na conexão segura com " + server;
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            return "a rede não está disponível";
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
            return "falha no servidor proxy";
        case QNetworkReply::ContentNotFoundError:
            return "série não encontrada no servidor";
        default:
            // Errors without a sentence of their own keep Qt's number, for instance 99 for
            // UnknownNetworkError.
            return "erro de rede número " + std::to_string(static_cast<int>(error));
    }
}

void SgsDownloader::onReplyFinished() {
    QNetworkReply* reply = reply_;
    if (reply == nullptr) return;
    // The reply is still emitting its signal here, so it is deleted later, from the event loop,
    // and not at once.
    reply->deleteLater();
    SgsAnswer& answer = answers_[current_];
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The transfer timeout and the abort() for size both end as OperationCanceledError; tooLarge_
    // tells them apart. A limit of 1500 ms is shown as "1,5 s", with the decimal comma.
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        answer.error = tooLarge_ ? std::string("resposta grande demais para uma série")
                                 : "o servidor não respondeu dentro do tempo limite (" +
                                       QString::number(timeoutMs_ / 1000.0, 'f', 1).replace('.', ',').toStdString() +
                                       " s)";
    } else if (status >= 400) {
        answer.error = "o servidor respondeu com o erro HTTP " + std::to_string(status);
    } else if (reply->error() != QNetworkReply::NoError) {
        answer.error = "falha na conexão com o servidor (" + networkErrorText(reply->error(), reply->url().host()) + ")";
    } else {
        answer.received = true;
        const QByteArray body = reply->readAll();
        answer.body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    }
    ++current_;
    next();
}

}  // namespace revalor::updater
