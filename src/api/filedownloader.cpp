#include "filedownloader.h"

#include "apimanager.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace
{

// Bytes the reply may hold before reading pauses; keeps memory flat for any body size.
constexpr qint64 kReadBufferSize = 1 << 20;
// Progress is reported when it moved by at least this fraction.
constexpr double kProgressStep = 0.001;

bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

// The system's error number of a failed write to `file`. A write that the buffer held back fails
// only at a later flush, where Qt keeps the kind of error (a full disk) better than errno.
int writeError(const QFileDevice &file)
{
    return file.error() == QFileDevice::ResourceError ? ENOSPC : errno;
}

// A failure to write the file, told by the system's error number that the failing call left
// (an input/output error where it left none).
APIError localFailure(int systemError, const QString &what)
{
    if (systemError == 0)
        systemError = EIO;
    return APIError::localFile(systemError,
                               what + QStringLiteral(": ") +
                                   QString::fromStdString(std::generic_category().message(systemError)));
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
            return localFailure(errno,
                                QStringLiteral("Cannot create the folder %1").arg(target.absolutePath()));
        m_file = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") +
                                                  target.fileName() + QStringLiteral(".XXXXXX.part"));
        if (!m_file->open())
            return localFailure(errno, m_file->fileName());
        return std::nullopt;
    }

    // Writes a chunk of the body unless the transfer failed already; false once it has.
    bool write(const QByteArray &chunk, qint64 maxBytes)
    {
        if (!m_failure.isEmpty())
            return false;
        m_received += chunk.size();
        if (m_received > maxBytes)
            fail(QStringLiteral("The file is larger than %1 bytes").arg(maxBytes));
        else if (m_file->write(chunk) != chunk.size())
            failLocally(writeError(*m_file));
        return m_failure.isEmpty();
    }
    void fail(const QString &reason)
    {
        if (m_failure.isEmpty())
            m_failure = reason;
    }
    // The file could not be written; the system's error number says why.
    void failLocally(int systemError)
    {
        const APIError error = localFailure(systemError, m_file->fileName());
        if (m_failure.isEmpty())
            m_systemError = error.systemError();
        fail(error.description());
    }
    QString failure() const { return m_failure; }
    APIError failureError() const
    {
        return m_systemError != 0 ? APIError::localFile(m_systemError, m_failure)
                                  : APIError::server(m_failure);
    }
    // True the first time only: a reply is aborted once, however many of its signals see the
    // failure.
    bool takeAbort() { return !std::exchange(m_aborted, true); }
    qint64 received() const { return m_received; }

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
        // A write that only fails when the buffer is flushed (a full disk) must fail the
        // download, not leave a short file in place.
        if (!m_file->flush() || m_file->error() != QFileDevice::NoError)
            return localFailure(writeError(*m_file), m_file->fileName());
        m_file->close();
        std::error_code error;
        std::filesystem::rename(m_file->fileName().toStdString(), m_filePath.toStdString(), error);
        if (error)
            return localFailure(error.value(), m_filePath);
        m_file->setAutoRemove(false);
        return std::nullopt;
    }

    QString errorString() const { return m_file ? m_file->errorString() : QString(); }

private:
    QString m_filePath;
    QPromise<std::optional<APIError>> m_promise;
    // Made on the downloads' thread, which alone uses it.
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_failure;
    int m_systemError = 0;
    qint64 m_received = 0;
    bool m_aborted = false;
    bool m_done = false;
};

void run(QNetworkAccessManager *network, const QUrl &url, const std::shared_ptr<Transfer> &transfer,
         const FileDownloader::Progress &progress, QObject *progressContext, FileDownloader::Limits limits)
{
    if (auto failed = transfer->open()) {
        transfer->finish(failed);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(int(limits.stall.count()));
    QNetworkReply *reply = network->get(request);
    reply->setReadBufferSize(kReadBufferSize);

    // The status and the declared length are known before the body: an error answer or an
    // over-long body is refused before a byte of it is written.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, transfer, limits] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
            return;
        if (status.isValid() && !isSuccessStatus(status.toInt()))
            transfer->fail(QStringLiteral("HTTP status %1").arg(status.toInt()));
        else if (length.isValid() && length.toLongLong() > limits.maxBytes)
            transfer->fail(QStringLiteral("The file is larger than %1 bytes").arg(limits.maxBytes));
        if (!transfer->failure().isEmpty() && transfer->takeAbort())
            reply->abort();
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, transfer, limits] {
        if (!transfer->write(reply->readAll(), limits.maxBytes) && transfer->takeAbort())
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
    QObject::connect(reply, &QNetworkReply::finished, reply, [network, reply, transfer, url, limits] {
        if (reply->isOpen())
            transfer->write(reply->readAll(), limits.maxBytes);
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->error() != QNetworkReply::NoError)
            transfer->fail(reply->errorString());
        if (!status.isValid() || !isSuccessStatus(status.toInt()))
            transfer->fail(QStringLiteral("HTTP status %1").arg(status.toInt()));
        if (length.isValid() && length.toLongLong() != transfer->received())
            transfer->fail(QStringLiteral("The body ended after %1 of %2 bytes")
                               .arg(transfer->received())
                               .arg(length.toLongLong()));
        QObject::disconnect(reply, nullptr, reply, nullptr);
        reply->deleteLater();
        const QString shown = url.toString(QUrl::RemoveQuery);
        if (!transfer->failure().isEmpty()) {
            qCDebug(lcHttp).noquote() << "GET" << shown << "failed:" << transfer->failure();
            // A connection given up on (a stalled or hostile host) must not be reused for the
            // next download.
            network->clearConnectionCache();
            transfer->finish(transfer->failureError());
            return;
        }
        qCDebug(lcHttp).noquote() << "GET" << shown << status.toInt() << transfer->received() << "bytes saved";
        transfer->finish(transfer->commit());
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
                                                       Progress progress, QObject *progressContext, Limits limits)
{
    QPromise<std::optional<APIError>> promise;
    QFuture<std::optional<APIError>> future = promise.future();
    promise.start();
    auto transfer = std::make_shared<Transfer>(filePath, std::move(promise));
    // The progress context is the owner of this downloader and outlives its thread.
    QMetaObject::invokeMethod(m_context, [this, url, transfer, progress, progressContext, limits] {
        if (!m_network)
            m_network = new QNetworkAccessManager(m_context);
        run(m_network, url, transfer, progress, progressContext, limits);
    });
    return future;
}
