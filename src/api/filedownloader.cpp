#include "filedownloader.h"

#include "apimanager.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>

namespace
{

// Bytes the reply may hold before reading pauses; keeps memory flat for any body size.
constexpr qint64 kReadBufferSize = 1 << 20;
// A download that receives nothing for this long fails instead of waiting forever.
constexpr int kStallTimeoutMs = 60000;
// Progress is reported when it moved by at least this fraction.
constexpr double kProgressStep = 0.001;

// Errors of the transport itself (connection, timeout, cut-off body, cancellation). HTTP error
// statuses are not among them: their bodies are written like any other.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// One running download, owned by the connections of its reply. Its promise always ends with an
// outcome, also when the reply goes away unfinished.
class Transfer
{
public:
    Transfer(QString filePath, QPromise<std::optional<APIError>> promise)
        : m_filePath(std::move(filePath))
        , m_promise(std::move(promise))
    {}

    ~Transfer()
    {
        if (!m_done)
            finish(APIError::server(QStringLiteral("Download cancelled")));
    }

    // Opens the temporary file beside the destination, creating missing folders.
    std::optional<APIError> open()
    {
        const QFileInfo target(m_filePath);
        if (!QDir().mkpath(target.absolutePath()))
            return APIError::server(QStringLiteral("Cannot create the folder %1").arg(target.absolutePath()));
        m_file = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") +
                                                  target.fileName() + QStringLiteral(".XXXXXX.part"));
        if (!m_file->open())
            return APIError::server(m_file->errorString());
        return std::nullopt;
    }

    void write(const QByteArray &chunk)
    {
        if (!m_writeFailed && m_file->write(chunk) != chunk.size())
            m_writeFailed = true;
    }
    bool writeFailed() const { return m_writeFailed; }

    void finish(std::optional<APIError> outcome)
    {
        if (outcome && m_file)
            m_file->remove();
        m_done = true;
        m_promise.addResult(std::move(outcome));
        m_promise.finish();
    }

    // Puts the complete file in place of the destination with one rename, which replaces an
    // existing file atomically: readers see the old file or the new one, never a part.
    std::optional<APIError> commit()
    {
        if (!m_file->flush())
            return APIError::server(m_file->errorString());
        m_file->close();
        m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
        std::error_code error;
        std::filesystem::rename(m_file->fileName().toStdString(), m_filePath.toStdString(), error);
        if (error)
            return APIError::server(QString::fromStdString(error.message()));
        m_file->setAutoRemove(false);
        return std::nullopt;
    }

    QString errorString() const { return m_file ? m_file->errorString() : QString(); }

private:
    QString m_filePath;
    QPromise<std::optional<APIError>> m_promise;
    // Made on the downloads' thread, which alone uses it.
    std::unique_ptr<QTemporaryFile> m_file;
    bool m_writeFailed = false;
    bool m_done = false;
};

void run(QNetworkAccessManager *network, const QUrl &url, const std::shared_ptr<Transfer> &transfer,
         const FileDownloader::Progress &progress, QObject *progressContext)
{
    if (auto failed = transfer->open()) {
        transfer->finish(failed);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kStallTimeoutMs);
    QNetworkReply *reply = network->get(request);
    reply->setReadBufferSize(kReadBufferSize);

    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, transfer] {
        transfer->write(reply->readAll());
        if (transfer->writeFailed())
            reply->abort();
    });
    if (progress) {
        auto reported = std::make_shared<double>(-1);
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                         [progress, progressContext, reported](qint64 received, qint64 total) {
                             if (total <= 0)
                                 return;
                             const double fraction = double(received) / double(total);
                             if (fraction - *reported < kProgressStep && fraction < 1)
                                 return;
                             *reported = fraction;
                             QMetaObject::invokeMethod(progressContext,
                                                       [progress, fraction] { progress(fraction); });
                         });
    }
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, transfer, url] {
        transfer->write(reply->readAll());
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool transportFailed = !status.isValid() || isTransportFailure(reply->error());
        QObject::disconnect(reply, nullptr, reply, nullptr);
        reply->deleteLater();
        if (transfer->writeFailed()) {
            qCDebug(lcHttp).noquote() << "GET" << url.toString(QUrl::RemoveQuery)
                                      << "could not be written:" << transfer->errorString();
            transfer->finish(APIError::server(transfer->errorString()));
        } else if (transportFailed) {
            qCDebug(lcHttp).noquote()
                << "GET" << url.toString(QUrl::RemoveQuery) << "failed:" << reply->errorString();
            transfer->finish(APIError::server(reply->errorString()));
        } else {
            qCDebug(lcHttp).noquote()
                << "GET" << url.toString(QUrl::RemoveQuery) << status.toInt() << "saved";
            transfer->finish(transfer->commit());
        }
    });
}

} // namespace

FileDownloader::FileDownloader()
{
    m_thread.setObjectName(QStringLiteral("Downloads"));
    m_thread.start();
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
}

FileDownloader::~FileDownloader()
{
    // Replies go with the network access; their transfers end as cancelled.
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_context; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QFuture<std::optional<APIError>> FileDownloader::start(const QUrl &url, const QString &filePath,
                                                       Progress progress, QObject *progressContext)
{
    QPromise<std::optional<APIError>> promise;
    QFuture<std::optional<APIError>> future = promise.future();
    promise.start();
    auto transfer = std::make_shared<Transfer>(filePath, std::move(promise));
    // The progress context is the owner of this downloader and outlives its thread.
    QMetaObject::invokeMethod(m_context, [this, url, transfer, progress, progressContext] {
        if (!m_network)
            m_network = new QNetworkAccessManager(m_context);
        run(m_network, url, transfer, progress, progressContext);
    });
    return future;
}
