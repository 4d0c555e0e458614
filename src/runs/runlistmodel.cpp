/*
 * Lists the runs of one agent, as fetched from StorageManager, and turns each StorageRun into the
 * roles the agent page reads. show stores the agent id and reload replaces the whole list inside a
 * model reset. The text roles are built on every data call by static helpers that RunManager also
 * uses for its notices, so refreshTexts only has to tell views to ask for those roles again.
 */
#include "runlistmodel.h"

#include "helpers.h"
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
    // A negative id gives an empty list without asking the store.
    m_runs = m_agentId >= 0 ? StorageManager::fetchRuns(m_agentId, StorageManager::runHistoryLimit, m_store)
                            : QList<StorageRun>();
    endResetModel();
    Q_EMIT countChanged();
}

void RunListModel::refreshTexts()
{
    // Only the text roles are named; an empty list is skipped because it has no valid row to name.
    if (!m_runs.isEmpty())
        Q_EMIT dataChanged(index(0), index(count() - 1), {OutcomeTextRole, DurationTextRole, SummaryRole});
}

int RunListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_runs.size());
}

// Milliseconds become whole seconds, rounded down; an end earlier than the start gives 0, and a
// run with no end gives no value.
static std::optional<qint64> durationSeconds(const StorageRun &run)
{
    if (!run.endedAt)
        return std::nullopt;
    return std::max<qint64>(0, (*run.endedAt - run.startedAt) / 1000);
}

// Only Running and Succeeded have marks of their own; every other outcome breaks out of the switch
// to Unsuccessful.
static RunListModel::Mark markOf(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::Running:
        return RunListModel::Mark::Running;
    case RunOutcome::Succeeded:
        return RunListModel::Mark::Succeeded;
    case RunOutcome::Failed:
    case RunOutcome::NotStarted:
    case RunOutcome::Interrupted:
    case RunOutcome::StorageFailed:
        break;
    }
    return RunListModel::Mark::Unsuccessful;
}

QString RunListModel::outcomeText(const StorageRun &run)
{
    switch (run.outcome) {
    case RunOutcome::Running:
        return qtTrId("Running");
    case RunOutcome::Succeeded:
        return qtTrId("Run_Succeeded");
    case RunOutcome::Failed:
        // The disk-full text is used only when the process gave no exit status.
        if (!run.exitStatus && run.error == StorageRun::diskFullError())
            return qtTrId("Run_Failed_Disk_Full");
        // -1 stands in the text when there is no exit status.
        return qtTrId("Run_Failed_Status").arg(run.exitStatus.value_or(-1));
    case RunOutcome::NotStarted:
        return qtTrId("Run_Not_Started");
    case RunOutcome::Interrupted:
        if (run.error == StorageRun::agentRemovedError())
            return qtTrId("Run_Agent_Removed");
        return qtTrId("Run_Interrupted");
    case RunOutcome::StorageFailed:
        return storageFailureText(run.error);
    }
    // Reached only for a value outside the listed outcomes.
    return {};
}

QString RunListModel::storageFailureText(const QString &error)
{
    // Any error other than a full disk is told as an unwritable agent folder.
    return error == StorageRun::diskFullError() ? qtTrId("Run_Disk_Full")
                                                : qtTrId("Run_Agent_Folder_Unwritable");
}

QString RunListModel::durationText(const StorageRun &run)
{
    const std::optional<qint64> seconds = durationSeconds(run);
    if (!seconds)
        return {};
    // 3725 seconds give hours 1, minutes 2, seconds "05", so "1:02:05"; 125 seconds give "2:05".
    const qint64 hours = *seconds / 3600;
    const qint64 minutes = *seconds / 60 % 60;
    const QString secondsText = QStringLiteral("%1").arg(*seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(secondsText);
    return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(secondsText);
}

QString RunListModel::summary(const StorageRun &run)
{
    // Any trigger other than Schedule counts as manual.
    QStringList parts{displayDateTime(QDateTime::fromMSecsSinceEpoch(run.startedAt)),
                      run.trigger == RunTrigger::Schedule ? qtTrId("Run_Scheduled") : qtTrId("Run_Manual")};
    const QString duration = durationText(run);
    if (!duration.isEmpty())
        parts.append(duration);
    parts.append(outcomeText(run));
    // The isolation part is left out while it is unknown; the shared network is mentioned only for
    // an isolated run.
    if (run.isolated)
        parts.append(!*run.isolated      ? qtTrId("Run_Not_Isolated")
                     : run.sharedNetwork ? qtTrId("Run_Isolated_Shared_Network")
                                         : qtTrId("Run_Isolated"));
    return parts.join(QStringLiteral(" \u00B7 "));
}

QVariant RunListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or an index with a parent gets an empty variant for every role.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StorageRun &run = m_runs.at(index.row());
    switch (role) {
    case TriggerRole:
        return EnumTexts::rawValue(run.trigger);
    case OutcomeRole:
        return EnumTexts::rawValue(run.outcome);
    case StartedAtRole:
        return QDateTime::fromMSecsSinceEpoch(run.startedAt);
    case DurationRole:
        // -1 while the run has no end.
        return durationSeconds(run).value_or(-1);
    case ExitStatusRole:
        // A null variant when the process gave no exit status.
        return run.exitStatus ? QVariant(*run.exitStatus) : QVariant();
    case LogFileRole:
        return run.logFile;
    case OutcomeTextRole:
        return outcomeText(run);
    case DurationTextRole:
        return durationText(run);
    case SummaryRole:
        return summary(run);
    case MarkRole:
        // Sent as an int so the page can compare it with the Mark values.
        return int(markOf(run.outcome));
    case IsolatedRole:
        return run.isolated ? QVariant(*run.isolated) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> RunListModel::roleNames() const
{
    return {{TriggerRole, "trigger"},         {OutcomeRole, "outcome"},
            {StartedAtRole, "startedAt"},     {DurationRole, "durationSeconds"},
            {ExitStatusRole, "exitStatus"},   {LogFileRole, "logFile"},
            {OutcomeTextRole, "outcomeText"}, {DurationTextRole, "durationText"},
            {SummaryRole, "summary"},         {MarkRole, "mark"},
            {IsolatedRole, "isolated"}};
}
