// Downloads of files (runtime packages, agent programs), streamed to disk as they arrive.
#include "apimanager.h"

#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSaveFile>

namespace
{

// Bytes the reply may hold before reading pauses; keeps memory flat for any body size.
constexpr qint64 kReadBufferSize = 1 << 20;
// A download that receives nothing for this long fails instead of waiting forever.
constexpr int kStallTimeoutMs = 60000;

// Errors of the transport itself (connection, timeout, cut-off body, cancellation). HTTP error
// statuses are not among them: their bodies are written like any other.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

} // namespace

QCoro::Task<Result<Success, APIError>> APIManager::download(QUrl url, QString filePath,
                                                            DownloadProgress progress)
{
    // Only web downloads: a "file:" or other scheme from the service must not copy local files.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        co_return APIError::server(QStringLiteral("Unsupported download URL"));
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    auto file = std::make_shared<QSaveFile>(filePath);
    if (!file->open(QIODevice::WriteOnly))
        co_return APIError::server(file->errorString());

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kStallTimeoutMs);
    qCDebug(lcHttp).noquote() << "GET" << url.toString(QUrl::RemoveQuery) << "into" << filePath;

    QNetworkReply *reply = m_network.get(request);
    reply->setReadBufferSize(kReadBufferSize);
    auto writeFailed = std::make_shared<bool>(false);
    const auto receiving = QObject::connect(reply, &QIODevice::readyRead, reply, [reply, file, writeFailed] {
        const QByteArray chunk = reply->readAll();
        if (!*writeFailed && file->write(chunk) != chunk.size()) {
            *writeFailed = true;
            reply->abort();
        }
    });
    const auto reporting = QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                                            [progress](qint64 received, qint64 total) {
                                                if (progress && total > 0)
                                                    progress(double(received) / double(total));
                                            });
    co_await reply;
    const QByteArray rest = reply->readAll();
    if (!*writeFailed && file->write(rest) != rest.size())
        *writeFailed = true;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool transportFailed = !status.isValid() || isTransportFailure(reply->error());
    const QString replyError = reply->errorString();
    QObject::disconnect(receiving);
    QObject::disconnect(reporting);
    reply->deleteLater();
    // Continue from the event loop, not from inside the reply's own signal delivery: callers
    // often start the next download right away, which the network stack cannot take from there.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));

    if (*writeFailed) {
        qCDebug(lcHttp).noquote() << "GET" << url.toString(QUrl::RemoveQuery)
                                  << "could not be written:" << file->errorString();
        co_return APIError::server(file->errorString());
    }
    if (transportFailed) {
        qCDebug(lcHttp).noquote() << "GET" << url.toString(QUrl::RemoveQuery) << "failed:" << replyError;
        file->cancelWriting();
        co_return APIError::server(replyError);
    }
    if (!file->commit())
        co_return APIError::server(file->errorString());
    qCDebug(lcHttp).noquote() << "GET" << url.toString(QUrl::RemoveQuery) << status.toInt() << "saved";
    co_return Success{};
}
