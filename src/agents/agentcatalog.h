#pragma once

#include "agent.h"
#include "agentlistmodel.h"
#include "agentsmanager.h"
#include "user.h"

#include <QCoroTask>
#include <QList>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QUuid>

#include <optional>

class StoreContext;

Q_DECLARE_LOGGING_CATEGORY(lcCatalog)

// The user's agents: the list as the service last gave it, merged with the stored records of
// each agent (schedule, environment, secrets, artifacts), the selection, the refresh of one agent
// with its files, and the agent detail's operations (copy, delete, secrets). A new list keeps the
// running mark of every agent still listed; the agents that are no longer listed are reported
// with agentsRemoved, for whoever runs them to stop them. Main thread only.
class AgentCatalog : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AgentListModel *agentList READ agentList CONSTANT)
    Q_PROPERTY(Agent *selectedAgent READ selectedAgentObject NOTIFY selectedAgentChanged)
    // Renewed every time the list is replaced; the sidebar is rebuilt when it changes.
    Q_PROPERTY(QString refreshID READ refreshIDText NOTIFY agentsChanged)

public:
    // The selection is remembered in the preferences under `selectionKey`; the stored records
    // come from `store` (none: nothing is stored).
    AgentCatalog(QString selectionKey, StoreContext *store, QObject *parent = nullptr);

    // The signed-in user, for the operations of the screens; without one they do nothing.
    void setUser(std::optional<User> user) { m_user = std::move(user); }

    // --- List and selection (agentcatalog.cpp) ---
    // The user's agents as last fetched, merged with their local settings, in the service's order.
    const QList<AgentPtr> &agents() const { return m_list->agents(); }
    AgentListModel *agentList() const { return m_list; }
    AgentPtr agentWithId(qint64 agentId) const { return m_list->agentWithId(agentId); }
    AgentPtr selectedAgent() const { return m_list->selectedAgent(); }
    QUuid refreshID() const { return m_refreshID; }
    // Fetches the user's agents and hands them to setAgents; a failure changes nothing and
    // returns false.
    QCoro::Task<bool> fetchAgents(User user, bool keepSelection);
    // fetchAgents for the signed-in user, for the screens; a request while one of the screens'
    // fetches is on its way adds nothing, that one brings the list.
    Q_INVOKABLE void reloadAgents(bool keepSelection);
    // Merges each agent's stored schedule, environment, secrets and artifacts, shows an agent as
    // running only where its listed namesake runs here, replaces the list, reports the agents
    // that are no longer listed (agentsRemoved) and selects an agent (the same one when asked to
    // keep it and still listed, else the first).
    void setAgents(QList<AgentPtr> agents, bool keepSelection, const User &user);
    // Selects an agent (or none) and remembers it in the preferences; for an agent with a
    // signed-in user, refreshes it from the service in the background.
    void selectAgent(AgentPtr agent);
    Q_INVOKABLE void selectAgentWithId(qint64 agentId);
    // The id of the agent selected last, in this start or an earlier one; -1 when none.
    qint64 lastSelectedAgentId() const;
    // Brings a listed agent up to date with the service and fetches its files when it was built
    // again since they were fetched; ends when they are there. Failures end it silently.
    QCoro::Task<> refreshAgent(AgentPtr agent, User user);

    // --- Agent detail and agent settings (agentcatalog_detail.cpp) ---
    // Asks the service for a copy of the agent, lists the copy first unless an agent with its id
    // is listed already, and selects the listed one. Failures end it silently.
    QCoro::Task<> cloneAgent(AgentPtr agent, User user);
    // Deletes the agent at the service and its working directory; only after the service deleted
    // it, reports it removed (so that its runs end), removes its local record (secrets, schedule,
    // artifacts, runs), takes it off the list and, when it was selected, selects the first
    // remaining agent. A refused deletion changes nothing, locally or in the list.
    QCoro::Task<> destroyAgent(AgentPtr agent, User user);
    // Sets every secret of the listed agent to its edited value (the empty text when `edited` has
    // none for it; the set of names stays) and stores the agent's runtime data. Needs a user.
    void saveAgentSettings(AgentPtr agent, const QMap<QString, QString> &edited);
    // The same operations for the screens, on the selected agent and the signed-in user.
    Q_INVOKABLE void cloneSelectedAgent();
    Q_INVOKABLE void destroySelectedAgent();

Q_SIGNALS:
    // The list was replaced.
    void agentsChanged();
    // An agent (or none) was selected, also when it was selected already.
    void selectedAgentChanged();
    // These agents were listed and are not any more: gone from the service, or deleted.
    void agentsRemoved(const QList<AgentPtr> &agents);

private:
    Agent *selectedAgentObject() const { return selectedAgent().get(); }
    QString refreshIDText() const { return m_refreshID.toString(QUuid::WithoutBraces); }
    void mergeStoredRecords(const QList<AgentPtr> &agents, const User &user) const;
    // The listed agents whose ids `agents` lacks.
    QList<AgentPtr> agentsMissingFrom(const QList<AgentPtr> &agents) const;
    void replaceList(QList<AgentPtr> agents);
    // Returns the listed agent when its files are to be downloaded.
    AgentPtr applyFetchedAgent(const AgentsManager::FetchedAgent &fetched);
    // Fetches an agent's files; only once they arrived is its runtime data saved with the build
    // time, so that a failed download is tried again with the next refresh.
    QCoro::Task<> downloadAgentFiles(AgentPtr agent, User user);

    const QString m_selectionKey;
    StoreContext *const m_store;
    AgentListModel *const m_list;
    std::optional<User> m_user;
    QUuid m_refreshID = QUuid::createUuid();
    bool m_reloading = false;
};
