#pragma once

#include "apierror.h"

#include <QFuture>
#include <QThread>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// Web downloads on a thread of their own: the body goes from the network straight into a
// temporary file beside the destination, which replaces the destination only once the whole
// body arrived. Nothing of a transfer runs on the caller's thread but the progress reports.
class FileDownloader
{
public:
    using Progress = std::function<void(double fraction)>;
    // What a transfer may take: at most `maxBytes` of body, and no pause longer than `stall`.
    struct Limits {
        qint64 maxBytes;
        std::chrono::milliseconds stall;
    };

    FileDownloader();
    ~FileDownloader();
    FileDownloader(const FileDownloader &) = delete;
    FileDownloader &operator=(const FileDownloader &) = delete;

    // Starts a GET of `url` into `filePath` (missing folders are created). The future ends with
    // no value when the file is in place, or with the error; `progress` runs in the thread of
    // `progressContext`, which must outlive this downloader. Downloads run at once, each on its
    // own temporary file. Only a 2xx answer whose whole body (as long as a given Content-Length
    // says) arrived within the limits and was written in full replaces the file.
    QFuture<std::optional<APIError>> start(const QUrl &url, const QString &filePath, Progress progress,
                                           QObject *progressContext, Limits limits);

private:
    QThread m_thread;
    // Lives on m_thread; owns the network access of the downloads.
    QObject *m_context = nullptr;
    QNetworkAccessManager *m_network = nullptr;
};
