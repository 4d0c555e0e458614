#pragma once

#include "agent.h"

#include <QAbstractListModel>

// The user's agents in the service's order, and which one is selected: the one list of agents
// of the program, not a copy of one kept elsewhere. One row per agent with the agent object
// itself and the fields the sidebar draws; rows follow the in-place changes of each agent.
class AgentListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { AgentRole = Qt::UserRole + 1, IdRole, NameRole, GoalRole, StatusRole, RunningRole, SelectedRole };
    Q_ENUM(Role)

    explicit AgentListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The row of the listed agent with this id, or -1.
    Q_INVOKABLE int rowOfAgent(qint64 agentId) const;

    const QList<AgentPtr> &agents() const { return m_agents; }
    // The listed agent with this id, or null.
    AgentPtr agentWithId(qint64 agentId) const;
    // Replaces the whole list; the selection is left to the caller (see setSelectedAgent).
    void replace(QList<AgentPtr> agents);
    // How many listed agents run now.
    int runningCount() const;

    AgentPtr selectedAgent() const { return m_selected; }
    void setSelectedAgent(AgentPtr agent);
    bool isSelected(qint64 agentId) const { return m_selected && m_selected->id() == agentId; }

Q_SIGNALS:
    // The list was replaced (also when it holds the same agents again).
    void agentsReplaced();
    void selectedAgentChanged();
    // An agent started or stopped running, or the list changed.
    void runningCountChanged();

private:
    void watch(const AgentPtr &agent);
    void agentChanged(const Agent *agent);

    QList<AgentPtr> m_agents;
    AgentPtr m_selected;
};
