/*
 * Mirrors the selected agent's stored runs. The constructor subscribes to selection changes and to
 * run changes of any agent, keeping only those whose id matches the selected agent. Each such
 * trigger re-reads the list from the store under a full model reset.
 */
#include "runlistmodel.h"

#include "appstate.h"
#include "storagemanager.h"

#include <QDateTime>

RunListModel::RunListModel(AppState *state)
    : QAbstractListModel(state)
    , m_state(state)
{
    connect(state, &AppState::selectedAgentChanged, this, &RunListModel::reload);
    connect(state, &AppState::runsChanged, this, [this](qint64 agentId) {
        if (m_state->selectedAgent() && m_state->selectedAgent()->id() == agentId)
            reload();
    });
}

void RunListModel::reload()
{
    const AgentPtr agent = m_state->selectedAgent();
    beginResetModel();
    // Without a selected agent the list empties rather than keeping the previous agent's runs.
    m_runs = agent ? StorageManager::fetchRuns(agent->id(), StorageManager::runHistoryLimit, m_state->store())
                   : QList<StorageRun>();
    endResetModel();
    Q_EMIT countChanged();
}

int RunListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_runs.size());
}

QVariant RunListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StorageRun &run = m_runs.at(index.row());
    switch (role) {
    case RunIdRole:
        return run.id;
    case TriggerRole:
        return RunValues::rawValue(run.trigger);
    case OutcomeRole:
        return RunValues::rawValue(run.outcome);
    case StartedAtRole:
        return QDateTime::fromMSecsSinceEpoch(run.startedAt);
    case DurationRole:
        // Times are epoch milliseconds: a run started at 1000 and ended at 63500 gives 62 seconds,
        // since integer division truncates. A negative difference clamps to 0, and a missing end
        // gives -1.
        return run.endedAt ? std::max<qint64>(0, (*run.endedAt - run.startedAt) / 1000) : qint64(-1);
    case ExitStatusRole:
        // A missing exit status becomes an invalid QVariant, which QML sees as undefined.
        return run.exitStatus ? QVariant(*run.exitStatus) : QVariant();
    case ErrorRole:
        return run.error;
    case LogFileRole:
        return run.logFile;
    default:
        return {};
    }
}

QHash<int, QByteArray> RunListModel::roleNames() const
{
    return {{RunIdRole, "runId"},         {TriggerRole, "trigger"},          {OutcomeRole, "outcome"},
            {StartedAtRole, "startedAt"}, {DurationRole, "durationSeconds"}, {ExitStatusRole, "exitStatus"},
            {ErrorRole, "error"},         {LogFileRole, "logFile"}};
}
