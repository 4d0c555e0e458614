// The agent list and its selection, the refresh of one agent from the service, and the
// installation of the local runtime.
#include "appstate.h"

#include "agentlistmodel.h"
#include "apimanager.h"
#include "environment.h"
#include "helpers.h"
#include "runtimepackage.h"
#include "storagemanager.h"

#include <QPointer>
#include <QTimer>

namespace
{

RuntimeMessage runtimeProgress(double progress, RuntimeMessage::State state, const QString &version)
{
    return {progress, state, version};
}

QUrl chromiumURL()
{
    QUrl url = Environment::packageBaseURL();
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/packages/linux/chromium.zip"));
    return url;
}

} // namespace

AgentPtr AppState::agentWithId(qint64 agentId) const
{
    for (const AgentPtr &agent : m_agents) {
        if (agent->id() == agentId)
            return agent;
    }
    return {};
}

QCoro::Task<> AppState::fetchAgents(User user, bool keepSelection)
{
    QPointer<AppState> self(this);
    auto agents = co_await APIManager::shared().requestAgents(user);
    if (!self || !agents)
        co_return;
    setAgents(agents.value(), keepSelection, user);
}

void AppState::reloadAgents(bool keepSelection)
{
    if (m_user)
        fetchAgents(*m_user, keepSelection);
}

void AppState::setAgents(QList<AgentPtr> agents, bool keepSelection, const User &user)
{
    const QList<StorageAgentV2> stored = StorageManager::agentRecords(user, m_store);
    for (const AgentPtr &agent : agents) {
        const auto record = std::find_if(stored.cbegin(), stored.cend(),
                                         [&](const StorageAgentV2 &r) { return r.id == agent->id(); });
        if (record != stored.cend()) {
            agent->setSchedule(record->scheduleValue());
            agent->setScheduledAt(record->scheduledAt);
            Agent::Runtime runtime = agent->runtime();
            runtime.env = record->envs;
            runtime.secrets = record->secrets;
            runtime.artifacts = record->artifactValues();
            agent->setRuntime(runtime);
        }
        if (agent->status() == Agent::Status::Running)
            agent->setStatus(Agent::Status::Ready);
    }
    // The processes of the former list end in the background; the new list does not wait.
    QTimer::singleShot(0, &AgentsManager::shared(), [] { AgentsManager::shared().stopAllProcesses(); });

    const AgentPtr previous = m_selectedAgent;
    m_agents = std::move(agents);
    m_agentsRefreshID = QUuid::createUuid();
    Q_EMIT agentsChanged();
    Q_EMIT runningAgentCountChanged();

    AgentPtr chosen;
    if (keepSelection && previous)
        chosen = agentWithId(previous->id());
    if (!chosen && !m_agents.isEmpty())
        chosen = m_agents.first();
    selectAgent(chosen);
}

void AppState::selectAgent(AgentPtr agent)
{
    m_selectedAgent = agent;
    Q_EMIT selectedAgentChanged();
    if (!agent || !m_user) {
        AgentsManager::shared().chatBot()->close();
        return;
    }
    loadConversation(agent, *m_user, m_store);
    refreshAgent(agent, *m_user);
}

void AppState::selectAgentWithId(qint64 agentId)
{
    selectAgent(agentWithId(agentId));
}

void AppState::openEdit()
{
    if (!m_selectedAgent)
        return;
    openURL(QUrl(Environment::consoleBaseURL().toString() + QStringLiteral("/#/edit?id=") +
                 QString::number(m_selectedAgent->id())));
}

QCoro::Task<> AppState::refreshAgent(AgentPtr agent, User user)
{
    QPointer<AppState> self(this);
    auto fetched = co_await AgentsManager::shared().fetchAgent(agent->id(), user);
    if (!self || !fetched)
        co_return;
    applyFetchedAgent(fetched.value());
}

void AppState::applyFetchedAgent(const AgentsManager::FetchedAgent &fetched)
{
    if (!m_user)
        return;
    const User user = *m_user;
    const AgentPtr &source = fetched.agent;
    const AgentPtr listed = agentWithId(source->id());
    if (!listed)
        return;
    // A failed runtime request leaves the listed runtime data (and its local secrets) alone.
    if (fetched.hasRuntime)
        listed->setRuntime(source->runtime());
    listed->setLatestBuiltAt(source->latestBuiltAt());
    listed->setGoal(source->goal());
    listed->setNotes(source->notes());
    listed->setContext(source->context());
    listed->setPlatformSupports(source->platformSupports());
    listed->setDomain(source->domain());
    // A local run keeps its mark, and the service's "running" does not override a local state.
    if (listed->status() != Agent::Status::Running && source->status() != Agent::Status::Running)
        listed->setStatus(source->status());

    const StorageAgentV2 record = StorageManager::agentRecord(*listed, user, m_store);
    Agent::Runtime runtime = listed->runtime();
    for (auto it = runtime.secrets.begin(); it != runtime.secrets.end(); ++it) {
        const QString local = record.secrets.value(it.key());
        if (!local.isEmpty())
            it.value() = local;
    }
    listed->setRuntime(runtime);

    if (record.updateAt >= listed->latestBuiltAt()) {
        qCInfo(lcApp).noquote() << listed->name() << "Latest files";
        return;
    }
    if (!fetched.hasRuntime) {
        // Without the service's runtime data there is nothing current to save or download;
        // the check runs again with the next refresh.
        qCInfo(lcApp).noquote() << listed->name() << "Download files postponed";
        return;
    }
    qCInfo(lcApp).noquote() << listed->name() << "Download files";
    downloadAgentFiles(listed, user);
}

QCoro::Task<> AppState::downloadAgentFiles(AgentPtr agent, User user)
{
    QPointer<AppState> self(this);
    auto downloaded = co_await AgentsManager::shared().downloadAgentFiles(agent->id(), agent->runtime().files, user);
    if (!self)
        co_return;
    if (!downloaded) {
        qCWarning(lcApp).noquote() << agent->name() << "Download files failed:" << describe(downloaded.error());
        co_return;
    }
    StorageManager::saveAgentRuntime(*agent, user, m_store);
}

void AppState::setRuntimeMessage(std::optional<RuntimeMessage> message)
{
    m_runtimeMessage = std::move(message);
    Q_EMIT runtimeMessageChanged();
}

QVariant AppState::runtimeMessageValue() const
{
    return m_runtimeMessage ? QVariant::fromValue(*m_runtimeMessage) : QVariant();
}

void AppState::checkRuntime(const QString &runtimeVersion)
{
    // One installation at a time: a running one holds a message other than `failed`.
    if (m_runtimeMessage && m_runtimeMessage->state != RuntimeMessage::State::Failed)
        return;
    const std::optional<StorageRuntime> installed = StorageManager::latestRuntime(m_store);
    const QString installedVersion = installed ? installed->id : QStringLiteral("0.0.0");
    if (!isNewerVersion(runtimeVersion, installedVersion)) {
        const QString record = installed
                                   ? QStringLiteral("%1 (python %2, modules %3)")
                                         .arg(installed->id, installed->pythonVer, installed->modulesVer)
                                   : QStringLiteral("none installed");
        qCInfo(lcApp).noquote() << "Latest Runtime" << record;
        return;
    }
    // Set before the task starts, so that no second check starts another installation.
    setRuntimeMessage(runtimeProgress(0, RuntimeMessage::State::Downloading, runtimeVersion));
    installRuntime(runtimeVersion, installed);
}

void AppState::failRuntimeInstallation(const QString &runtimeVersion)
{
    setRuntimeMessage(runtimeProgress(0, RuntimeMessage::State::Failed, runtimeVersion));
}

QCoro::Task<> AppState::installRuntime(QString runtimeVersion, std::optional<StorageRuntime> installed)
{
    QPointer<AppState> self(this);
    auto described = co_await APIManager::shared().requestRuntimeVersion(runtimeVersion);
    if (!self)
        co_return;
    if (!described) {
        failRuntimeInstallation(runtimeVersion);
        co_return;
    }
    const Runtime runtime = described.value();
    const bool modulesChanged = !installed || installed->modulesVer != runtime.pyModulesVersion;
    const bool pythonChanged = !installed || installed->pythonVer != runtime.pyEnvVersion;
    const QList<RuntimePackage> packages =
        RuntimePackage::plan(runtime, modulesChanged, pythonChanged, chromiumURL());

    double totalWeight = 0;
    for (const RuntimePackage &package : packages)
        totalWeight += package.weight;
    const auto reporter = [self,
                           runtimeVersion](RuntimeMessage::State state) -> AgentsManager::PackageProgress {
        return [self, runtimeVersion, state](double progress) {
            if (self)
                self->setRuntimeMessage(runtimeProgress(progress, state, runtimeVersion));
        };
    };
    // Named, not temporaries inside the awaited call: the compiler mishandles those in coroutines.
    const AgentsManager::PackageProgress onDownload = reporter(RuntimeMessage::State::Downloading);
    const AgentsManager::PackageProgress onUnzip = reporter(RuntimeMessage::State::Unzip);
    AgentsManager &manager = AgentsManager::shared();
    double weightBefore = 0;
    for (const RuntimePackage &package : packages) {
        const double offset = weightBefore / totalWeight;
        const double scale = package.weight / totalWeight;
        auto done = co_await manager.downloadPackage(package.name, package.url, package.unzip, offset, scale,
                                                     onDownload, onUnzip);
        if (!self)
            co_return;
        if (!done) {
            qCWarning(lcApp).noquote()
                << "Runtime package" << package.name << "failed:" << describe(done.error());
            failRuntimeInstallation(runtimeVersion);
            co_return;
        }
        weightBefore += package.weight;
    }
    if (modulesChanged) {
        auto refreshed = co_await manager.refreshModules();
        if (!self)
            co_return;
        if (!refreshed) {
            qCWarning(lcApp).noquote() << "Module refresh failed:" << describe(refreshed.error());
            failRuntimeInstallation(runtimeVersion);
            co_return;
        }
    }
    // The record needs both URLs; a runtime whose URLs do not parse is not recorded as installed.
    if (!StorageRuntime::fromRuntime(runtime)) {
        failRuntimeInstallation(runtimeVersion);
        co_return;
    }
    setRuntimeMessage(std::nullopt);
    StorageManager::saveRuntime(runtime, m_store);
}
