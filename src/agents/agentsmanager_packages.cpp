// Runtime packages: download and unpacking of the Python environment, the modules and the
// browser into the data directory, and the copy of a new module set into every agent directory.
#include "agentsmanager.h"

#include "apimanager.h"
#include "progressthrottle.h"
#include "zipextractor.h"

#include <QCoroFuture>
#include <QDir>
#include <QPointer>
#include <QtConcurrent>

namespace
{

// Unpack progress reaches the main thread at most this often.
constexpr int kUnpackProgressIntervalMs = 500;

} // namespace

QCoro::Task<Result<Success, WorkspaceError>>
AgentsManager::downloadPackage(QString name, QUrl url, bool unzip, double offset, double scale,
                               PackageProgress onDownload, PackageProgress onUnzip)
{
    if (!m_directory)
        co_return WorkspaceError(AgentError::invalidVelmoranDirectory());
    const QString directory = *m_directory;
    const QString archive = directory + QLatin1Char('/') + name + QStringLiteral(".zip");
    const double downloadShare = unzip ? scale / 2 : scale;

    QPointer<AgentsManager> self(this);
    const APIManager::DownloadProgress reportDownload = [=](double fraction) {
        if (onDownload)
            onDownload(offset + fraction * downloadShare);
    };
    auto downloaded = co_await APIManager::shared().download(url, archive, reportDownload, maxPackageSize);
    if (!downloaded)
        co_return WorkspaceError(downloaded.error());
    if (!unzip || !self)
        co_return Success{};

    // Lives on the main thread, in this frame: the unpacking has ended before the frame goes, so
    // the worker never touches it afterwards, and it is never destroyed on the worker's thread.
    ProgressThrottle throttle(kUnpackProgressIntervalMs, [=](double fraction) {
        if (onUnzip)
            onUnzip(offset + scale / 2 + fraction * scale / 2);
    });
    ProgressThrottle *reporter = &throttle;
    const ZipExtractor::Progress reportUnpack = [reporter](double fraction) { reporter->report(fraction); };
    // The old content is replaced only once the new one is completely unpacked.
    QFuture<Result<Success, ZipError>> unpacking =
        ZipExtractor::installFolderInBackground(archive, directory, name, reportUnpack, packageLimits);
    auto unpacked = co_await unpacking;
    throttle.flush();
    QFile::remove(archive);
    if (!unpacked)
        co_return WorkspaceError(unpacked.error());
    co_return Success{};
}

QCoro::Task<Result<Success, WorkspaceError>> AgentsManager::refreshModules()
{
    if (!m_directory)
        co_return WorkspaceError(AgentError::invalidVelmoranDirectory());
    const QString directory = *m_directory;
    const ZipLimits limits = packageLimits;
    const auto refreshAll = [directory, limits]() -> Result<Success, WorkspaceError> {
        const QDir data(directory);
        if (!data.exists())
            return WorkspaceError(AgentError::invalidVelmoranDirectory());
        const QString archive = data.filePath(QStringLiteral("modules.zip"));
        const QFileInfoList entries = data.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (!entry.isDir() || entry.isSymLink() || !isAgentDirectoryName(entry.fileName()))
                continue;
            // Unpacked in the data directory, out of the agents' reach, and moved in when complete.
            auto unpacked = ZipExtractor::installFolder(archive, entry.filePath(), QStringLiteral("modules"),
                                                        {}, limits, directory);
            if (!unpacked)
                return WorkspaceError(unpacked.error());
        }
        return Success{};
    };
    // Named, not temporaries inside the awaited expression: the compiler mishandles those in
    // coroutines (captured values destroyed twice).
    QFuture<Result<Success, WorkspaceError>> refreshing = QtConcurrent::run(refreshAll);
    auto refreshed = co_await refreshing;
    co_return refreshed;
}
