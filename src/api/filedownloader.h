#pragma once

#include "apierror.h"

#include <QFuture>
#include <QThread>
#include <QUrl>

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

    FileDownloader();
    ~FileDownloader();
    FileDownloader(const FileDownloader &) = delete;
    FileDownloader &operator=(const FileDownloader &) = delete;

    // Starts a GET of `url` into `filePath` (missing folders are created). The future ends with
    // no value when the file is in place, or with the error; `progress` runs in the thread of
    // `progressContext`, which must outlive this downloader. Downloads run at once, each on its
    // own temporary file.
    QFuture<std::optional<APIError>> start(const QUrl &url, const QString &filePath, Progress progress,
                                           QObject *progressContext);

private:
    QThread m_thread;
    // Lives on m_thread; owns the network access of the downloads.
    QObject *m_context = nullptr;
    QNetworkAccessManager *m_network = nullptr;
};
