/*
 * Keeps the agents as shared pointers in one flat list and shows each as a row with roles for
 * views. replace() resets the whole model and rewires every agent through watch(), which turns
 * name, goal and status changes into per-row dataChanged notices; status changes also announce
 * runningCountChanged. The selection is a separate pointer matched by id in isSelected(), so it
 * may name an agent that is not listed; changing it repaints the SelectedRole of every row.
 */
#include "agentlistmodel.h"

AgentListModel::AgentListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int AgentListModel::rowCount(const QModelIndex &parent) const
{
    // A list model has only top-level rows, so any valid parent has no children.
    return parent.isValid() ? 0 : int(m_agents.size());
}

QVariant AgentListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Agent *agent = m_agents.at(index.row()).get();
    switch (role) {
    case AgentRole:
        // QVariant carries a non-const pointer, so constness is cast away for views that call into
        // the agent.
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
        return isSelected(agent->id());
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
    // Linear search; where an id is listed twice, the first row wins.
    for (int row = 0; row < m_agents.size(); ++row) {
        if (m_agents.at(row)->id() == agentId)
            return row;
    }
    return -1;
}

AgentPtr AgentListModel::agentWithId(qint64 agentId) const
{
    const int row = rowOfAgent(agentId);
    return row < 0 ? AgentPtr() : m_agents.at(row);
}

int AgentListModel::runningCount() const
{
    return int(std::count_if(m_agents.cbegin(), m_agents.cend(), [](const AgentPtr &agent) {
        return agent->status() == Agent::Status::Running;
    }));
}

void AgentListModel::replace(QList<AgentPtr> agents)
{
    beginResetModel();
    // Cuts every connection the old agents have to this model before they leave the list, so their
    // later changes no longer reach agentChanged.
    for (const AgentPtr &agent : std::as_const(m_agents))
        agent->disconnect(this);
    m_agents = std::move(agents);
    for (const AgentPtr &agent : std::as_const(m_agents))
        watch(agent);
    endResetModel();
    Q_EMIT agentsReplaced();
    Q_EMIT runningCountChanged();
}

void AgentListModel::watch(const AgentPtr &agent)
{
    // The lambdas capture the raw pointer, not the shared one, so the connections keep no agent
    // alive; agentChanged finds the row by that pointer.
    const Agent *raw = agent.get();
    connect(raw, &Agent::nameChanged, this, [this, raw] { agentChanged(raw); });
    connect(raw, &Agent::goalChanged, this, [this, raw] { agentChanged(raw); });
    connect(raw, &Agent::statusChanged, this, [this, raw] {
        agentChanged(raw);
        Q_EMIT runningCountChanged();
    });
}

void AgentListModel::agentChanged(const Agent *agent)
{
    // Each matching row is notified; SelectedRole is left out because a field change never alters
    // the selection.
    for (int row = 0; row < m_agents.size(); ++row) {
        if (m_agents.at(row).get() == agent)
            Q_EMIT dataChanged(index(row), index(row), {NameRole, GoalRole, StatusRole, RunningRole});
    }
}

void AgentListModel::setSelectedAgent(AgentPtr agent)
{
    m_selected = std::move(agent);
    // index(-1) would be invalid on an empty list; otherwise all rows, since the old and new
    // selection may be any rows.
    if (!m_agents.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_agents.size()) - 1), {SelectedRole});
    Q_EMIT selectedAgentChanged();
}
