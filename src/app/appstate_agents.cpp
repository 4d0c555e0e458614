// The agent list and its selection, and the refresh of one agent from the service.
#include "appstate.h"

#include "apimanager.h"
#include "environment.h"
#include "storagemanager.h"

#include <QPointer>
#include <QSettings>
#include <QTimer>

QCoro::Task<bool> AppState::fetchAgents(User user, bool keepSelection)
{
    // The pointer notices if the object is destroyed while the request is awaited. In that case,
    // or when the request fails, the list stays as it was and false is returned.
    QPointer<AppState> self(this);
    auto agents = co_await APIManager::shared().requestAgents(user);
    if (!self || !agents)
        co_return false;
    setAgents(agents.value(), keepSelection, user);
    co_return true;
}

void AppState::reloadAgents(bool keepSelection)
{
    // Only one reload runs at a time. A call made with no user, or while a reload is in flight,
    // does nothing, and its keepSelection is not remembered.
    if (!m_user || m_reloadingAgents)
        return;
    m_reloadingAgents = true;
    QPointer<AppState> self(this);
    // The flag is cleared when the fetch finishes, whatever the outcome, so a failed fetch does
    // not block later reloads.
    fetchAgents(*m_user, keepSelection).then([self](bool) {
        if (self)
            self->m_reloadingAgents = false;
    });
}

void AppState::setAgents(QList<AgentPtr> agents, bool keepSelection, const User &user)
{
    // Local records, matched by agent id, supply the schedule, its time, env values, secrets and
    // artifacts. An agent without a record keeps what the service sent.
    const QList<StorageAgentV2> stored = StorageManager::agentRecords(user, m_store);
    for (const AgentPtr &agent : agents) {
        const auto record = std::find_if(stored.cbegin(), stored.cend(),
                                         [&](const StorageAgentV2 &r) { return r.id == agent->id(); });
        if (record != stored.cend()) {
            agent->setSchedule(record->scheduleValue());
            agent->setScheduledAt(record->scheduledAt);
            // The runtime is copied, edited and set back whole, so fields not touched here, such
            // as files, stay as the service sent them.
            Agent::Runtime runtime = agent->runtime();
            runtime.env = record->envs;
            runtime.secrets = record->secrets;
            runtime.artifacts = record->artifactValues();
            agent->setRuntime(runtime);
        }
        // Every process is stopped just below, so no listed agent can still be running, and
        // Running is lowered to Ready.
        if (agent->status() == Agent::Status::Running)
            agent->setStatus(Agent::Status::Ready);
    }
    // The processes of the former list end in the background; the new list does not wait.
    QTimer::singleShot(0, &AgentsManager::shared(), [] { AgentsManager::shared().stopAllProcesses(); });

    // The selection is read before the replace so its id can be looked up in the new list. If that
    // agent is gone, or keepSelection is false, the first agent is chosen; an empty list selects
    // null.
    const AgentPtr previous = selectedAgent();
    replaceAgentList(std::move(agents));

    AgentPtr chosen;
    if (keepSelection && previous)
        chosen = agentWithId(previous->id());
    if (!chosen && !this->agents().isEmpty())
        chosen = this->agents().first();
    selectAgent(chosen);
}

void AppState::replaceAgentList(QList<AgentPtr> agents)
{
    m_agentsRefreshID = QUuid::createUuid();
    m_agentList->replace(std::move(agents));
    Q_EMIT agentsChanged();
}

void AppState::selectAgent(AgentPtr agent)
{
    // A null agent clears the selection, leaves the stored preference alone, and still opens the
    // conversation. A non-null agent is also refreshed from the service, which may download its
    // files.
    m_agentList->setSelectedAgent(agent);
    if (agent)
        writePreference(QStringLiteral("selectedAgent"), agent->id());
    m_conversation->open(agent);
    if (agent && m_user)
        refreshAgent(agent, *m_user);
}

void AppState::selectAgentWithId(qint64 agentId)
{
    selectAgent(agentWithId(agentId));
}

qint64 AppState::lastSelectedAgentId() const
{
    // This returns -1 when nothing was stored. The prefixed key lets production and the other
    // environment each remember their own choice.
    return QSettings().value(preferenceKey(QStringLiteral("selectedAgent")), -1).toLongLong();
}

void AppState::openEdit()
{
    if (!selectedAgent())
        return;
    // For example, agent 42 gives the console base URL followed by /#/edit?id=42.
    openURL(QUrl(Environment::consoleBaseURL().toString() + QStringLiteral("/#/edit?id=") +
                 QString::number(selectedAgent()->id())));
}

QCoro::Task<> AppState::refreshAgent(AgentPtr agent, User user)
{
    QPointer<AppState> self(this);
    auto fetched = co_await AgentsManager::shared().fetchAgent(agent->id(), user);
    if (!self || !fetched)
        co_return;
    // A non-null result means the listed agent's files are older than its latest build; only then
    // are they downloaded.
    if (const AgentPtr outdated = applyFetchedAgent(fetched.value()))
        co_await downloadAgentFiles(outdated, user);
}

AgentPtr AppState::applyFetchedAgent(const AgentsManager::FetchedAgent &fetched)
{
    if (!m_user)
        return {};
    const User user = *m_user;
    const AgentPtr &source = fetched.agent;
    // Only an agent still in the list is updated, so a refresh that finishes after a reload
    // dropped the agent changes nothing.
    const AgentPtr listed = agentWithId(source->id());
    if (!listed)
        return {};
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
    // The secrets keep the service's keys, but each takes the locally stored value when that value
    // is non-empty. Keys stored only locally are not added.
    for (auto it = runtime.secrets.begin(); it != runtime.secrets.end(); ++it) {
        const QString local = record.secrets.value(it.key());
        if (!local.isEmpty())
            it.value() = local;
    }
    listed->setRuntime(runtime);

    // Files count as current when saved at or after the latest build. For example, saved at 100
    // and built at 90 means nothing is downloaded.
    if (record.updateAt >= listed->latestBuiltAt()) {
        qCInfo(lcApp).noquote() << listed->name() << "Latest files";
        return {};
    }
    if (!fetched.hasRuntime) {
        // Without the service's runtime data there is nothing current to save or download;
        // the check runs again with the next refresh.
        qCInfo(lcApp).noquote() << listed->name() << "Download files postponed";
        return {};
    }
    qCInfo(lcApp).noquote() << listed->name() << "Download files";
    return listed;
}

QCoro::Task<> AppState::downloadAgentFiles(AgentPtr agent, User user)
{
    QPointer<AppState> self(this);
    auto downloaded =
        co_await AgentsManager::shared().downloadAgentFiles(agent->id(), agent->runtime().files, user);
    if (!self)
        co_return;
    // Only a successful download saves the runtime record; a failure is only logged.
    if (!downloaded) {
        qCWarning(lcApp).noquote() << agent->name()
                                   << "Download files failed:" << describe(downloaded.error());
        co_return;
    }
    StorageManager::saveAgentRuntime(*agent, user, m_store);
}
