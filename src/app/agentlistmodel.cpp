/*
 * Mirrors the application state's agent list for QML. reset replaces the copied list and rewires
 * each agent's name, goal and status signals to row updates. selectionChanged recomputes the
 * selected id and refreshes the selected role of every row.
 */
#include "agentlistmodel.h"

#include "appstate.h"

AgentListModel::AgentListModel(AppState *state)
    : QAbstractListModel(state)
    , m_state(state)
{
    connect(state, &AppState::agentsChanged, this, &AgentListModel::reset);
    connect(state, &AppState::selectedAgentChanged, this, &AgentListModel::selectionChanged);
}

int AgentListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so any valid parent has no children.
    return parent.isValid() ? 0 : int(m_agents.size());
}

QVariant AgentListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Agent *agent = m_agents.at(index.row()).get();
    switch (role) {
    case AgentRole:
        // QML needs a non-const object pointer.
        return QVariant::fromValue(const_cast<Agent *>(agent));
    case IdRole:
        return agent->id();
    case NameRole:
        return agent->name();
    case GoalRole:
        return agent->goal();
    case StatusRole:
        return QVariant::fromValue(agent->status());
    case RunningRole:
        return agent->status() == Agent::Status::Running;
    case SelectedRole:
        return agent->id() == m_selectedId;
    default:
        return {};
    }
}

QHash<int, QByteArray> AgentListModel::roleNames() const
{
    return {{AgentRole, "agent"},
            {IdRole, "agentId"},
            {NameRole, "name"},
            {GoalRole, "goal"},
            {StatusRole, "status"},
            {RunningRole, "running"},
            {SelectedRole, "selected"}};
}

int AgentListModel::rowOfAgent(qint64 agentId) const
{
    for (int row = 0; row < m_agents.size(); ++row) {
        if (m_agents.at(row)->id() == agentId)
            return row;
    }
    return -1;
}

void AgentListModel::reset()
{
    // The old agents are disconnected first, so their later signals cannot reach rows that no
    // longer exist.
    beginResetModel();
    for (const AgentPtr &agent : std::as_const(m_agents))
        agent->disconnect(this);
    m_agents = m_state->agents();
    for (const AgentPtr &agent : std::as_const(m_agents)) {
        const Agent *raw = agent.get();
        // The lambdas capture the raw pointer, and agentChanged finds the agent's row by comparing
        // pointers.
        connect(raw, &Agent::nameChanged, this, [this, raw] { agentChanged(raw); });
        connect(raw, &Agent::goalChanged, this, [this, raw] { agentChanged(raw); });
        connect(raw, &Agent::statusChanged, this, [this, raw] { agentChanged(raw); });
    }
    endResetModel();
}

void AgentListModel::agentChanged(const Agent *agent)
{
    for (int row = 0; row < m_agents.size(); ++row) {
        // Every row that holds the agent is updated, so an agent listed twice gets two signals.
        if (m_agents.at(row).get() == agent)
            Q_EMIT dataChanged(index(row), index(row), {NameRole, GoalRole, StatusRole, RunningRole});
    }
}

void AgentListModel::selectionChanged()
{
    const AgentPtr selected = m_state->selectedAgent();
    // Without a selection, the id is -1.
    m_selectedId = selected ? selected->id() : -1;
    // The previously selected row is not remembered, so every row is told. An empty list sends
    // nothing, because index(-1) would be invalid.
    if (!m_agents.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_agents.size()) - 1), {SelectedRole});
}
