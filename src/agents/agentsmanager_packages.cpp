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

QCoro::Task<Result<Success, WorkspaceError>> AgentsManager::downloadPackage(QString name, QUrl url, bool unzip,
                                                                            double offset, double scale,
                                                                            PackageProgress onDownload,
                                                                            PackageProgress onUnzip)
{
    if (!m_directory)
        co_return WorkspaceError(AgentError::invalidVelmoranDirectory());
    const QString directory = *m_directory;
    const QString archive = directory + QLatin1Char('/') + name + QStringLiteral(".zip");
    const double downloadShare = unzip ? scale / 2 : scale;

    QPointer<AgentsManager> self(this);
    auto downloaded = co_await APIManager::shared().download(url, archive, [=](double fraction) {
        if (onDownload)
            onDownload(offset + fraction * downloadShare);
    });
    if (!downloaded)
        co_return WorkspaceError(downloaded.error());
    if (!unzip || !self)
        co_return Success{};

    // The old content goes only now that the new archive has arrived.
    removeEntry(directory + QLatin1Char('/') + name);
    auto throttle = std::make_shared<ProgressThrottle>(kUnpackProgressIntervalMs, [=](double fraction) {
        if (onUnzip)
            onUnzip(offset + scale / 2 + fraction * scale / 2);
    });
    auto unpacked = co_await ZipExtractor::extractInBackground(
        archive, directory, [throttle](double fraction) { throttle->report(fraction); });
    throttle->flush();
    if (!unpacked)
        co_return WorkspaceError(unpacked.error());
    QFile::remove(archive);
    co_return Success{};
}

QCoro::Task<Result<Success, WorkspaceError>> AgentsManager::refreshModules()
{
    if (!m_directory)
        co_return WorkspaceError(AgentError::invalidVelmoranDirectory());
    const QString directory = *m_directory;
    co_return co_await QtConcurrent::run([directory]() -> Result<Success, WorkspaceError> {
        const QDir data(directory);
        if (!data.exists())
            return WorkspaceError(AgentError::invalidVelmoranDirectory());
        const QString archive = data.filePath(QStringLiteral("modules.zip"));
        const QFileInfoList entries = data.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &entry : entries) {
            if (!entry.isDir() || entry.isSymLink() || !isAgentDirectoryName(entry.fileName()))
                continue;
            const QString modules = entry.filePath() + QStringLiteral("/modules");
            if (!removeEntry(modules))
                return WorkspaceError(ZipError(QStringLiteral("Cannot remove %1").arg(modules)));
            auto unpacked = ZipExtractor::extract(archive, entry.filePath());
            if (!unpacked)
                return WorkspaceError(unpacked.error());
        }
        return Success{};
    });
}
