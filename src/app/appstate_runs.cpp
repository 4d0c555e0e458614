// Agent runs and schedules: starting and stopping the local agent processes for the listed
// agents, the schedule operations and the loop that starts due agents.
#include "agentschedule.h"
#include "appstate.h"
#include "helpers.h"
#include "runlistmodel.h"
#include "storagemanager.h"

#include <QFile>
#include <QPointer>

// The store's unfinished runs are closed with the current time before the run list reloads, so the
// list shows them closed.
void AppState::setStore(StoreContext *store)
{
    m_store = store;
    StorageManager::closeUnfinishedRuns(QDateTime::currentMSecsSinceEpoch(), store);
    m_runList->reload();
}

// Counted afresh on every call, so each status change must emit runningAgentCountChanged, as
// runAgent and stopAgent do.
int AppState::runningAgentCount() const
{
    return int(std::count_if(m_agents.cbegin(), m_agents.cend(), [](const AgentPtr &agent) {
        return agent->status() == Agent::Status::Running;
    }));
}

// Acts on the listed agent with the same id, not the object passed in. Without a signed-in user or
// for an agent no longer listed, it does nothing.
void AppState::runAgent(AgentPtr agent, StoreContext *store, RunTrigger trigger)
{
    if (!m_user || !agent)
        return;
    const AgentPtr listed = agentWithId(agent->id());
    if (!listed)
        return;
    qCInfo(lcApp).noquote() << listed->name() << "Running" << formatDateTime(QDateTime::currentDateTime());
    listed->setStatus(Agent::Status::Running);
    Q_EMIT runningAgentCountChanged();
    // The task is not awaited; runAgent returns once runInBackground first suspends.
    runInBackground(listed, *m_user, store, trigger);
}

// Starts a stored run with a log file, launches the process, then records the end. When startRun
// gives no run, the process still starts, with an empty log file path, and nothing is recorded.
// m_activeRuns counts runs per agent id. For example: run A is stopped while starting and the user
// runs again (B), so the count is 2. A ends and the count drops to 1 without stopAgent; B ends,
// the count reaches 0, and the agent returns to Ready.
QCoro::Task<> AppState::runInBackground(AgentPtr agent, User user, StoreContext *store, RunTrigger trigger)
{
    QPointer<AppState> self(this);
    const auto logDirectory = AgentsManager::shared().runLogDirectory(agent->id(), user.id);
    const std::optional<StorageRun> run =
        StorageManager::startRun(agent->id(), trigger, QDateTime::currentMSecsSinceEpoch(),
                                 logDirectory ? logDirectory.value() : QString(), store);
    Q_EMIT runsChanged(agent->id());
    const AgentsManager::AgentLaunch launch{agent->id(), agent->runtime().env, agent->runtime().secrets,
                                            run ? run->logFile : QString()};
    // Counted before the await, so a run started meanwhile is already included when this one ends.
    ++m_activeRuns[launch.agentId];
    const auto status = co_await AgentsManager::shared().runAgentProcess(launch, user);
    // The state may be destroyed while the process runs; no member is touched after that.
    if (!self)
        co_return;
    recordRunEnd(agent, run, status, store);
    if (!status)
        showError(status.error());
    // A run stopped while starting may end after the user ran the agent again; the newer run
    // keeps its mark and its process.
    if (--m_activeRuns[launch.agentId] == 0) {
        m_activeRuns.remove(launch.agentId);
        stopAgent(agent);
    }
    // Artifact messages are added only after exit status 0, and only when the runtime lists
    // artifacts.
    if (status && status.value() == 0 && !agent->runtime().artifacts.isEmpty())
        addArtifactMessages(agent, user, store);
}

// Records the end, drops the history beyond its limit with the log files, and tells the user
// when the window is not in front.
void AppState::recordRunEnd(const AgentPtr &agent, const std::optional<StorageRun> &run,
                            const Result<qint32, QString> &status, StoreContext *store)
{
    // An error means the process never started, 0 means success, and any other exit code means
    // failure; for example exit 2 becomes Failed, and the notice shows 2.
    const RunOutcome outcome =
        !status ? RunOutcome::NotStarted : (status.value() == 0 ? RunOutcome::Succeeded : RunOutcome::Failed);
    // Only a stored run is finished and pruned. pruneRuns returns the log files of the runs it
    // dropped, and those files are deleted here.
    if (run) {
        StorageManager::finishRun(run->id, outcome, QDateTime::currentMSecsSinceEpoch(),
                                  status ? std::optional<int>(status.value()) : std::nullopt,
                                  status ? QString() : status.error(), store);
        for (const QString &logFile :
             StorageManager::pruneRuns(agent->id(), StorageManager::runHistoryLimit, store))
            QFile::remove(logFile);
        Q_EMIT runsChanged(agent->id());
    }
    switch (outcome) {
    case RunOutcome::Succeeded:
        notifyForAgent(*agent, qtTrId("Run_Finished_Notice"));
        break;
    case RunOutcome::Failed:
        notifyForAgent(*agent, qtTrId("Run_Failed_Notice").arg(status.value()));
        break;
    default:
        // status.error() is read only when status holds an error, since the Failed and Succeeded
        // cases are handled above.
        notifyForAgent(*agent, qtTrId("Run_Not_Started_Notice").arg(status ? QString() : status.error()));
        break;
    }
}

// Also runs when the last active run of an agent ends; an unlisted or null agent is ignored.
void AppState::stopAgent(AgentPtr agent)
{
    const AgentPtr listed = agent ? agentWithId(agent->id()) : AgentPtr();
    if (!listed)
        return;
    qCInfo(lcApp).noquote() << listed->name() << "Stop";
    listed->setStatus(Agent::Status::Ready);
    Q_EMIT runningAgentCountChanged();
    AgentsManager::shared().stopAgentProcesses(listed->id());
}

void AppState::setAgentSchedule(Schedule schedule, AgentPtr agent, User user, StoreContext *store)
{
    const AgentPtr listed = agent ? agentWithId(agent->id()) : AgentPtr();
    if (!listed)
        return;
    listed->setSchedule(schedule);
    // The schedule is advanced against the schedule clock before saving, so the stored next run
    // follows the new schedule.
    AgentSchedule::advanceSchedule(*listed, scheduleClock());
    StorageManager::saveAgentSchedule(*listed, user, store);
}

void AppState::runDueAgents(StoreContext *store)
{
    if (!m_user)
        return;
    // The user is copied because the save callback captures by reference.
    const User user = *m_user;
    AgentSchedule::runDueAgents(
        agents(), scheduleClock(),
        [&](const AgentPtr &agent) { StorageManager::saveAgentSchedule(*agent, user, store); },
        [&](const AgentPtr &agent) { runAgent(agent, store, RunTrigger::Schedule); });
}

void AppState::runAgentWithId(qint64 agentId)
{
    // An unknown id gives a null agent, which runAgent ignores.
    runAgent(agentWithId(agentId), m_store);
}

void AppState::stopAgentWithId(qint64 agentId)
{
    stopAgent(agentWithId(agentId));
}

void AppState::setAgentScheduleWithId(const QString &scheduleName, qint64 agentId)
{
    // The raw name is converted by Schedules::fromRawValue; without a signed-in user nothing
    // changes.
    if (m_user)
        setAgentSchedule(Schedules::fromRawValue(scheduleName), agentWithId(agentId), *m_user, m_store);
}

void AppState::setAgentNextRun(qint64 agentId, qint64 time)
{
    const AgentPtr listed = agentWithId(agentId);
    if (!listed || !m_user)
        return;
    // The requested time is applied against the schedule clock, then stored for the signed-in
    // user.
    AgentSchedule::setNextRun(*listed, time, scheduleClock());
    StorageManager::saveAgentSchedule(*listed, *m_user, m_store);
}

void AppState::openAgentBrowser()
{
    AgentsManager::shared().openAgentBrowser();
}

void AppState::startScheduleLoop()
{
    // m_store is read on every tick, so a store set later through setStore is used.
    m_scheduleLoop->start([this] { runDueAgents(m_store); });
}
