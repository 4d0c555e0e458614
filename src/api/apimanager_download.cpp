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

bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

// What the transfer into the file came to, decided while the body arrives.
struct Transfer {
    QString failure; // empty while all is well
    qint64 received = 0;
};

} // namespace

QCoro::Task<Result<Success, APIError>> APIManager::download(QUrl url, QString filePath,
                                                            DownloadProgress progress, qint64 maxBytes)
{
    // Only web downloads: a "file:" or other scheme from the service must not copy local files.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        co_return APIError::server(QStringLiteral("Unsupported download URL"));
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // Unbuffered: every write reaches the system at once, so a full disk fails the write itself
    // instead of a late flush whose failure the commit would not report.
    auto file = std::make_shared<QSaveFile>(filePath);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        co_return APIError::server(file->errorString());

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(m_transferTimeout.count()));
    const QString shown = url.toString(QUrl::RemoveQuery);
    qCDebug(lcHttp).noquote() << "GET" << shown << "into" << filePath;

    QNetworkReply *reply = m_network.get(request);
    reply->setReadBufferSize(kReadBufferSize);
    auto transfer = std::make_shared<Transfer>();
    // The reply is aborted from the event loop, not from inside its own signal, where the
    // connection would go back to the pool with the rest of the body still coming.
    const auto fail = [reply, transfer](const QString &why) {
        if (!transfer->failure.isEmpty())
            return;
        transfer->failure = why;
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    // The status and the declared length are known before the body: an error answer or an
    // over-long body is refused before a byte of it is written.
    const auto checking = QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [=] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (status.isValid() && !isSuccessStatus(status.toInt()) &&
            !reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
            fail(QStringLiteral("HTTP status %1").arg(status.toInt()));
        else if (length.isValid() && length.toLongLong() > maxBytes)
            fail(QStringLiteral("The file is larger than %1 bytes").arg(maxBytes));
    });
    const auto receiving = QObject::connect(reply, &QIODevice::readyRead, reply, [=] {
        if (!transfer->failure.isEmpty())
            return;
        const QByteArray chunk = reply->readAll();
        transfer->received += chunk.size();
        if (transfer->received > maxBytes)
            fail(QStringLiteral("The file is larger than %1 bytes").arg(maxBytes));
        else if (file->write(chunk) != chunk.size())
            fail(file->errorString());
    });
    const auto reporting = QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                                            [progress](qint64 received, qint64 total) {
                                                if (progress && total > 0)
                                                    progress(double(received) / double(total));
                                            });
    co_await reply;
    QObject::disconnect(checking);
    QObject::disconnect(receiving);
    QObject::disconnect(reporting);
    const QByteArray rest = transfer->failure.isEmpty() ? reply->readAll() : QByteArray();
    transfer->received += rest.size();
    if (transfer->failure.isEmpty() && transfer->received > maxBytes)
        transfer->failure = QStringLiteral("The file is larger than %1 bytes").arg(maxBytes);
    if (transfer->failure.isEmpty() && file->write(rest) != rest.size())
        transfer->failure = file->errorString();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (transfer->failure.isEmpty() && reply->error() != QNetworkReply::NoError)
        transfer->failure = reply->errorString();
    if (transfer->failure.isEmpty() && (!status.isValid() || !isSuccessStatus(status.toInt())))
        transfer->failure = QStringLiteral("HTTP status %1").arg(status.toInt());
    if (transfer->failure.isEmpty() && length.isValid() && length.toLongLong() != transfer->received)
        transfer->failure = QStringLiteral("The body ended after %1 of %2 bytes")
                                .arg(transfer->received)
                                .arg(length.toLongLong());
    reply->deleteLater();
    // Continue from the event loop, not from inside the reply's own signal delivery: callers
    // often start the next download right away, which the network stack cannot take from there.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));

    if (transfer->failure.isEmpty() && (!file->flush() || file->error() != QFileDevice::NoError))
        transfer->failure = file->errorString();
    if (!transfer->failure.isEmpty()) {
        qCDebug(lcHttp).noquote() << "GET" << shown << "failed:" << transfer->failure;
        file->cancelWriting();
        co_return APIError::server(transfer->failure);
    }
    if (!file->commit())
        co_return APIError::server(file->errorString());
    qCDebug(lcHttp).noquote() << "GET" << shown << status.toInt() << transfer->received << "bytes saved";
    co_return Success{};
}
