#include "runlistmodel.h"

#include "storagemanager.h"

#include <QDateTime>

RunListModel::RunListModel(StoreContext *store, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
{}

void RunListModel::show(qint64 agentId)
{
    m_agentId = agentId;
    reload();
}

void RunListModel::reload()
{
    beginResetModel();
    m_runs = m_agentId >= 0 ? StorageManager::fetchRuns(m_agentId, StorageManager::runHistoryLimit, m_store)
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
        return run.endedAt ? std::max<qint64>(0, (*run.endedAt - run.startedAt) / 1000) : qint64(-1);
    case ExitStatusRole:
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
