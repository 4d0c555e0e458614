/*
 * Derives each agent's working directory from one optional data directory and lets only one
 * download write into a working directory at a time. A claim is an entry in
 * m_downloadingDirectories; releasing it emits agentDownloadFinished, which NextUnlock waits for
 * before lockDirectory checks again. downloadAgentFiles claims the directory, fetches agent.py,
 * unpacks modules.zip within packageLimits (read from the preferences at construction) and then
 * releases the claim. After every suspension, a QPointer to the manager is checked before members
 * are touched again.
 */
#include "agentsmanager.h"

#include "agentfolder.h"
#include "apimanager.h"
#include "environment.h"
#include "zipextractor.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>

#include <coroutine>
#include <memory>

// The category is defined here once; the other files only declare it with
// Q_DECLARE_LOGGING_CATEGORY.
Q_LOGGING_CATEGORY(lcAgents, "velmoran.agents")

namespace
{

const QString kAgentFileName = QStringLiteral("agent.py");
const QString kModulesName = QStringLiteral("modules");
const QString kModulesArchiveName = QStringLiteral("modules.zip");

// Resumes the awaiting coroutine, from the event loop, after the next unlock of a directory.
// Unlocks can follow each other faster than the event loop runs: the connection ends at the first
// one, and its context object lives in the awaiting frame, so that no later unlock can resume a
// frame that has moved on or ended.
class NextUnlock
{
public:
    explicit NextUnlock(AgentsManager *manager)
        : m_manager(manager)
    {}
    // Never ready, so every await suspends and waits for an unlock, even if the directory was
    // freed meanwhile; the loop in lockDirectory checks again on resume.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        QObject::connect(
            m_manager, &AgentsManager::agentDownloadFinished, m_context.get(),
            [awaiting] { awaiting.resume(); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    void await_resume() const noexcept {}

private:
    AgentsManager *m_manager;
    std::shared_ptr<QObject> m_context = std::make_shared<QObject>();
};

} // namespace

AgentsManager::AgentsManager(std::optional<QString> directory, QObject *parent)
    : QObject(parent)
    , m_directory(std::move(directory))
{
    // Logs the data directory, or an empty line when there is none.
    qCInfo(lcAgents).noquote() << m_directory.value_or(QString());
    readPackageLimits();
}

AgentsManager::~AgentsManager() = default;

// The defaults are generous; the preferences may set other bounds ("packageLimits/...").
void AgentsManager::readPackageLimits()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("packageLimits"));
    // Each key defaults to the member's current value, so an absent key keeps the built-in bound;
    // maxPackageSize starts as 2 << 30 = 2147483648 bytes.
    maxPackageSize = settings.value(QStringLiteral("maxDownloadBytes"), maxPackageSize).toLongLong();
    packageLimits.maxUnpackedSize =
        settings.value(QStringLiteral("maxUnpackedBytes"), packageLimits.maxUnpackedSize).toULongLong();
    packageLimits.maxEntries =
        settings.value(QStringLiteral("maxEntries"), packageLimits.maxEntries).toULongLong();
    packageLimits.maxCompressionRatio =
        settings.value(QStringLiteral("maxCompressionRatio"), packageLimits.maxCompressionRatio)
            .toULongLong();
}

AgentsManager &AgentsManager::shared()
{
    // The static is initialized once on first call and never deleted, so the instance lives until
    // the program ends; an empty data directory becomes no directory.
    static AgentsManager *instance = [] {
        const QString directory = Environment::dataDirectory();
        return new AgentsManager(directory.isEmpty() ? std::nullopt : std::optional<QString>(directory));
    }();
    return *instance;
}

Result<QString, AgentError> AgentsManager::agentDirectory(qint64 agentId, qint64 userId) const
{
    // Without a data directory, every agent path fails with this error.
    if (!m_directory)
        return AgentError::invalidAgentFile();
    // For userId 7, agentId 42 and directory "/data" this gives "/data/7_Agent_42/"; the trailing
    // slash lets callers append file names directly.
    return *m_directory + QLatin1Char('/') + QString::number(userId) + QStringLiteral("_Agent_") +
           QString::number(agentId) + QLatin1Char('/');
}

bool AgentsManager::isAgentDirectoryName(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('_'));
    // "7_Agent_42" splits into three parts; the outer parts are not checked to be numbers, so
    // "a_Agent_b" matches too.
    return parts.size() == 3 && parts.at(1) == QLatin1String("Agent");
}

QCoro::Task<> AgentsManager::lockDirectory(QString directory)
{
    QPointer<AgentsManager> self(this);
    // One unlock resumes every waiter through a queued call; the first one resumed claims the
    // directory, and the others find it taken and wait again.
    while (self && m_downloadingDirectories.contains(directory)) {
        NextUnlock unlock(this);
        co_await unlock;
    }
    // If the manager was destroyed while waiting, nothing is claimed; callers check their own
    // pointer.
    if (self)
        m_downloadingDirectories.insert(directory);
}

void AgentsManager::unlockDirectory(const QString &directory)
{
    // The claim is removed before the signal, so waiters resumed by it find the directory free.
    m_downloadingDirectories.remove(directory);
    Q_EMIT agentDownloadFinished(directory);
}

QCoro::Task<Result<Success, WorkspaceError>>
AgentsManager::downloadAgentFiles(qint64 agentId, QMap<QString, QString> files, User user)
{
    QStringList described;
    // Query parts are stripped so that only the file names and their addresses without queries
    // reach the log.
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        described.append(it.key() + QLatin1Char('=') + QUrl(it.value()).toString(QUrl::RemoveQuery));
    qCInfo(lcAgents).noquote() << QStringLiteral("Downloading(%1)").arg(agentId)
                               << described.join(QLatin1String(", "));

    // Only the "agent.py" entry is fetched; any other entries in `files` are only logged.
    if (!files.contains(kAgentFileName))
        co_return WorkspaceError(AgentError::invalidAgentFile());
    const auto directory = agentDirectory(agentId, user.id);
    if (!directory)
        co_return WorkspaceError(directory.error());

    QPointer<AgentsManager> self(this);
    co_await lockDirectory(directory.value());
    // From here the directory is claimed; the early returns while the manager is gone skip the
    // unlock, since the set went with it.
    if (!self)
        co_return WorkspaceError(AgentError::unknown());
    const QUrl url(files.value(kAgentFileName), QUrl::StrictMode);
    auto downloaded = co_await APIManager::shared().download(url, directory.value() + kAgentFileName);
    if (!self)
        co_return WorkspaceError(AgentError::unknown());
    Result<Success, WorkspaceError> outcome = Success{};
    // Modules are installed only after agent.py arrived; the outcome holds whichever step failed
    // first.
    if (!downloaded)
        outcome = WorkspaceError(downloaded.error());
    else
        outcome = co_await installModules(agentId, user);
    // The claim is released on success and on failure alike, so the next download into this
    // directory can proceed.
    if (self)
        unlockDirectory(directory.value());
    co_return outcome;
}

QCoro::Task<Result<Success, WorkspaceError>> AgentsManager::installModules(qint64 agentId, User user)
{
    if (!m_directory)
        co_return WorkspaceError(AgentError::invalidVelmoranDirectory());
    // One archive in the data directory serves every agent.
    const QString archive = *m_directory + QLatin1Char('/') + kModulesArchiveName;
    const auto directory = agentDirectory(agentId, user.id);
    if (!directory)
        co_return WorkspaceError(directory.error());
    // Unpacked in the data directory, out of the agent's reach, and moved in when complete.
    QFuture<Result<Success, ZipError>> unpacking = ZipExtractor::installFolderInBackground(
        archive, directory.value(), kModulesName, {}, packageLimits, *m_directory);
    // The future completes on a worker thread; awaiting it keeps the main thread free.
    auto unpacked = co_await unpacking;
    if (!unpacked)
        co_return WorkspaceError(unpacked.error());
    co_return Success{};
}

QCoro::Task<Result<AgentsManager::FetchedAgent, APIError>> AgentsManager::fetchAgent(qint64 agentId,
                                                                                     User user)
{
    APIManager &api = APIManager::shared();
    // Both requests are on their way before either answer is awaited.
    auto agentRequest = api.requestAgent(agentId, user);
    auto runtimeRequest = api.requestAgentRuntime(agentId, user);
    auto fetched = co_await std::move(agentRequest);
    auto runtime = co_await std::move(runtimeRequest);
    // A failed agent request decides the result even when the runtime request succeeded.
    if (!fetched)
        co_return fetched.error();
    if (!runtime)
        co_return FetchedAgent{fetched.value(), false};
    fetched.value()->setRuntime(runtime.value());
    co_return FetchedAgent{fetched.value(), true};
}

Result<QString, AgentError> AgentsManager::runLogDirectory(qint64 agentId, qint64 userId) const
{
    const auto directory = agentDirectory(agentId, userId);
    if (!directory)
        return directory.error();
    // agentDirectory ends with "/", so this yields "/data/7_Agent_42/runs".
    return directory.value() + QStringLiteral("runs");
}

QString AgentsManager::agentDirectoryOfRunLog(const QString &runLogPath)
{
    // Two steps up: "/data/7_Agent_42/runs/a.log" gives "/data/7_Agent_42/runs", then
    // "/data/7_Agent_42".
    return QFileInfo(QFileInfo(runLogPath).absolutePath()).absolutePath();
}

QString AgentsManager::pythonBinDirectory() const
{
    return QDir(m_directory.value_or(QString())).filePath(QStringLiteral("python/bin"));
}

QCoro::Task<Result<Success, QString>> AgentsManager::removeAgent(qint64 agentId, User user)
{
    QPointer<AgentsManager> self(this);
    const auto deleted = co_await APIManager::shared().deleteAgent(agentId, user);
    if (!deleted)
        co_return deleted.error().description();
    // The service has already deleted the agent, so success is reported even though the local
    // directory stays.
    if (!self)
        co_return Success{};
    const auto directory = agentDirectory(agentId, user.id);
    if (!directory)
        co_return directory.error().description();
    // A partial removal is only logged; the result is still success.
    if (!AgentFolder::removeDirectory(directory.value()))
        qCWarning(lcAgents) << "Working directory of agent" << agentId << "not fully removed";
    co_return Success{};
}
