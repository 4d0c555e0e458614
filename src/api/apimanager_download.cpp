// Downloads of files (runtime packages, agent programs, chat files), streamed to disk as they
// arrive, on the downloads' thread.
#include "apimanager.h"

#include <QCoroFuture>

QCoro::Task<Result<Success, APIError>> APIManager::download(QUrl url, QString filePath,
                                                            DownloadProgress progress, qint64 maxBytes)
{
    // Only web downloads: a "file:" or other scheme from the service must not copy local files.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        co_return APIError::server(QStringLiteral("Unsupported download URL"));
    if (!m_downloader)
        m_downloader = std::make_unique<FileDownloader>();
    qCDebug(lcHttp).noquote() << "GET" << url.toString(QUrl::RemoveQuery) << "into" << filePath;
    const FileDownloader::Limits limits{maxBytes, m_transferTimeout};
    QFuture<std::optional<APIError>> transfer = m_downloader->start(url, filePath, progress, this, limits);
    const std::optional<APIError> failure = co_await transfer;
    if (failure)
        co_return *failure;
    co_return Success{};
}
