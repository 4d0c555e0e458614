// The agent detail panel's and the agent settings sheet's operations: duplicating and destroying
// an agent, and saving the values of its secrets.
#include "agentcatalog.h"

#include "apimanager.h"
#include "storagemanager.h"

#include <QPointer>

// The duplicate is selected even when a reload listed it while the request was on its way.
QCoro::Task<> AgentCatalog::cloneAgent(AgentPtr agent, User user)
{
    QPointer<AgentCatalog> self(this);
    // The id is read before the await, so the log line after it can name it.
    const qint64 agentId = agent->id();
    const auto copy = co_await APIManager::shared().duplicateAgent(agentId, user);
    if (!self)
        co_return;
    if (!copy) {
        qCWarning(lcCatalog).noquote()
            << "Duplicating agent" << agentId << "failed:" << copy.error().description();
        co_return;
    }
    const AgentPtr duplicate = copy.value();
    // An instance already listed is kept, and selecting by id picks it.
    if (!agentWithId(duplicate->id())) {
        QList<AgentPtr> agents = this->agents();
        agents.prepend(duplicate);
        replaceList(std::move(agents));
    }
    // The listed instance is the one the screens share.
    selectAgent(agentWithId(duplicate->id()));
}

QCoro::Task<> AgentCatalog::destroyAgent(AgentPtr agent, User user)
{
    QPointer<AgentCatalog> self(this);
    const qint64 agentId = agent->id();
    const auto removed = co_await AgentsManager::shared().removeAgent(agentId, user);
    if (!self)
        co_return;
    if (!removed) {
        qCWarning(lcCatalog).noquote() << "Destroying agent" << agentId << "failed:" << removed.error();
        co_return;
    }
    // The agent is gone at the service: any run of it ends, and its local record goes.
    const AgentPtr listed = agentWithId(agentId);
    // The listed instance is reported, since that is the one the runs hold; the given agent stands
    // in when it is no longer listed.
    Q_EMIT agentsRemoved({listed ? listed : agent});
    StorageManager::deleteAgentRecord(*agent, m_store);
    // Read before the list is replaced, because the agent is no longer listed afterwards.
    const bool wasSelected = m_list->isSelected(agentId);
    QList<AgentPtr> agents = this->agents();
    agents.removeIf([agentId](const AgentPtr &listed) { return listed->id() == agentId; });
    replaceList(std::move(agents));
    if (wasSelected)
        selectAgent(this->agents().isEmpty() ? AgentPtr() : this->agents().first());
}

void AgentCatalog::saveAgentSettings(AgentPtr agent, const QMap<QString, QString> &edited)
{
    if (!m_user || !agent)
        return;
    const AgentPtr listed = agentWithId(agent->id());
    if (!listed)
        return;
    Agent::Runtime runtime = listed->runtime();
    // Names without an edited value become empty, and names only in edited are not added.
    for (auto it = runtime.secrets.begin(); it != runtime.secrets.end(); ++it)
        it.value() = edited.value(it.key());
    listed->setRuntime(runtime);
    StorageManager::saveAgentRuntime(*listed, *m_user, m_store);
}

void AgentCatalog::cloneSelectedAgent()
{
    if (selectedAgent() && m_user)
        cloneAgent(selectedAgent(), *m_user);
}

void AgentCatalog::destroySelectedAgent()
{
    if (selectedAgent() && m_user)
        destroyAgent(selectedAgent(), *m_user);
}
