// The agent list and its selection, and the refresh of one agent from the service.
#include "agentcatalog.h"

#include "apimanager.h"
#include "storagemanager.h"

#include <QPointer>
#include <QSettings>

Q_LOGGING_CATEGORY(lcCatalog, "velmoran.catalog")

AgentCatalog::AgentCatalog(QString selectionKey, StoreContext *store, QObject *parent)
    : QObject(parent)
    , m_selectionKey(std::move(selectionKey))
    , m_store(store)
    , m_list(new AgentListModel(this))
{
    // Forwarding the model's signal keeps the selectedAgent property current for every selection
    // the model makes, including those from setAgents and the detail operations.
    connect(m_list, &AgentListModel::selectedAgentChanged, this, &AgentCatalog::selectedAgentChanged);
}

QCoro::Task<bool> AgentCatalog::fetchAgents(User user, bool keepSelection)
{
    // After the co_await the catalog may be gone; self is checked before any member is touched.
    QPointer<AgentCatalog> self(this);
    auto agents = co_await APIManager::shared().requestAgents(user);
    if (!self || !agents)
        co_return false;
    setAgents(agents.value(), keepSelection, user);
    co_return true;
}

void AgentCatalog::reloadAgents(bool keepSelection)
{
    // m_reloading stays true until the fetch ends, whether it succeeded or failed, so a second
    // call in between returns at once.
    if (!m_user || m_reloading)
        return;
    m_reloading = true;
    QPointer<AgentCatalog> self(this);
    // The result is ignored; only the flag matters, and it is cleared only while the catalog still
    // exists.
    fetchAgents(*m_user, keepSelection).then([self](bool) {
        if (self)
            self->m_reloading = false;
    });
}

void AgentCatalog::setAgents(QList<AgentPtr> agents, bool keepSelection, const User &user)
{
    // Stored values go onto the fresh instances before they are listed; agents with no stored
    // record keep the service's values.
    mergeStoredRecords(agents, user);
    // Only a run on this computer shows an agent as running: the service's mark does not, and
    // a run still going here keeps its mark in the new list.
    for (const AgentPtr &agent : std::as_const(agents)) {
        // replaceList has not run yet, so this looks in the old list. Example: old agent 5 runs
        // here, and the service marks 5 and 7 running; 5 keeps Running and 7 becomes Ready.
        const AgentPtr listed = agentWithId(agent->id());
        const bool runsHere = listed && listed->status() == Agent::Status::Running;
        if (runsHere)
            agent->setStatus(Agent::Status::Running);
        else if (agent->status() == Agent::Status::Running)
            agent->setStatus(Agent::Status::Ready);
    }
    // Both must be read before replaceList, which drops the old instances from the list.
    const QList<AgentPtr> removed = agentsMissingFrom(agents);
    const AgentPtr previous = selectedAgent();
    replaceList(std::move(agents));
    if (!removed.isEmpty())
        Q_EMIT agentsRemoved(removed);

    AgentPtr chosen;
    // The new instance with the same id is chosen, not the old one; an empty list leaves chosen
    // null and clears the selection.
    if (keepSelection && previous)
        chosen = agentWithId(previous->id());
    if (!chosen && !this->agents().isEmpty())
        chosen = this->agents().first();
    selectAgent(chosen);
}

void AgentCatalog::mergeStoredRecords(const QList<AgentPtr> &agents, const User &user) const
{
    // All of the user's records are read once; each agent is then matched by id.
    const QList<StorageAgentV2> stored = StorageManager::agentRecords(user, m_store);
    for (const AgentPtr &agent : agents) {
        const auto record = std::find_if(stored.cbegin(), stored.cend(),
                                         [&](const StorageAgentV2 &r) { return r.id == agent->id(); });
        if (record == stored.cend())
            continue;
        agent->setSchedule(record->scheduleValue());
        agent->setScheduledAt(record->scheduledAt);
        // Only env, secrets and artifacts are overwritten; the service's files and other runtime
        // fields stay.
        Agent::Runtime runtime = agent->runtime();
        runtime.env = record->envs;
        runtime.secrets = record->secrets;
        runtime.artifacts = record->artifactValues();
        agent->setRuntime(runtime);
    }
}

QList<AgentPtr> AgentCatalog::agentsMissingFrom(const QList<AgentPtr> &agents) const
{
    QList<AgentPtr> missing;
    for (const AgentPtr &listed : this->agents()) {
        const bool kept = std::any_of(agents.cbegin(), agents.cend(),
                                      [&](const AgentPtr &agent) { return agent->id() == listed->id(); });
        if (!kept)
            missing.append(listed);
    }
    return missing;
}

void AgentCatalog::replaceList(QList<AgentPtr> agents)
{
    // Renewed even when the new list holds the same agents, so the sidebar is rebuilt on every
    // replacement.
    m_refreshID = QUuid::createUuid();
    m_list->replace(std::move(agents));
    Q_EMIT agentsChanged();
}

void AgentCatalog::selectAgent(AgentPtr agent)
{
    // Clearing the selection writes nothing, so the last chosen id stays in the preferences.
    if (agent) {
        QSettings settings;
        settings.setValue(m_selectionKey, agent->id());
        settings.sync();
    }
    m_list->setSelectedAgent(agent);
    // The refresh runs on without being awaited; it keeps its own copies of the agent and user.
    if (agent && m_user)
        refreshAgent(agent, *m_user);
}

void AgentCatalog::selectAgentWithId(qint64 agentId)
{
    selectAgent(agentWithId(agentId));
}

qint64 AgentCatalog::lastSelectedAgentId() const
{
    return QSettings().value(m_selectionKey, -1).toLongLong();
}

QCoro::Task<> AgentCatalog::refreshAgent(AgentPtr agent, User user)
{
    QPointer<AgentCatalog> self(this);
    auto fetched = co_await AgentsManager::shared().fetchAgent(agent->id(), user);
    if (!self || !fetched)
        co_return;
    if (const AgentPtr outdated = applyFetchedAgent(fetched.value()))
        co_await downloadAgentFiles(outdated, user);
}

AgentPtr AgentCatalog::applyFetchedAgent(const AgentsManager::FetchedAgent &fetched)
{
    // The current signed-in user is used, not the one the refresh started with.
    if (!m_user)
        return {};
    const User user = *m_user;
    const AgentPtr &source = fetched.agent;
    // Fields are copied onto the listed instance that the screens share; the fetched one is
    // dropped.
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
    // Secret names come from the runtime just set; a non-empty locally stored value replaces the
    // service's value.
    for (auto it = runtime.secrets.begin(); it != runtime.secrets.end(); ++it) {
        const QString local = record.secrets.value(it.key());
        if (!local.isEmpty())
            it.value() = local;
    }
    listed->setRuntime(runtime);

    // Example: files stored at 10:00 for a build at 10:00 need nothing; a build at 11:00 needs a
    // download.
    if (record.updateAt >= listed->latestBuiltAt()) {
        qCInfo(lcCatalog).noquote() << listed->name() << "Latest files";
        return {};
    }
    if (!fetched.hasRuntime) {
        // Without the service's runtime data there is nothing current to save or download;
        // the check runs again with the next refresh.
        qCInfo(lcCatalog).noquote() << listed->name() << "Download files postponed";
        return {};
    }
    qCInfo(lcCatalog).noquote() << listed->name() << "Download files";
    return listed;
}

QCoro::Task<> AgentCatalog::downloadAgentFiles(AgentPtr agent, User user)
{
    QPointer<AgentCatalog> self(this);
    // The file list is the listed agent's runtime, which applyFetchedAgent just updated.
    auto downloaded =
        co_await AgentsManager::shared().downloadAgentFiles(agent->id(), agent->runtime().files, user);
    if (!self)
        co_return;
    if (!downloaded) {
        qCWarning(lcCatalog).noquote()
            << agent->name() << "Download files failed:" << describe(downloaded.error());
        co_return;
    }
    StorageManager::saveAgentRuntime(*agent, user, m_store);
}
