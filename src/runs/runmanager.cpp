/*
 * Runs agents and keeps their history: runAgent checks the agent and user, runInBackground records
 * the start, launches the process through AgentRunner and awaits it, and recordRunEnd stores how
 * it ended. Runner signals about a cut or unstarted log are kept in maps keyed by log path and
 * used up when that run ends. Ends the store cannot take are queued in m_unrecordedEnds and
 * retried by m_retryTimer, with an empty marker file beside the log meanwhile. It also owns the
 * run list of the selected agent, applies schedules and opens the agent browser.
 */
#include "runmanager.h"

#include "agentfolder.h"
#include "agentlistmodel.h"
#include "agentschedule.h"
#include "director.h"
#include "helpers.h"
#include "scheduleloop.h"
#include "storagemanager.h"

#include <QCoreApplication>
#include <QPointer>

#include <cerrno>

Q_LOGGING_CATEGORY(lcRuns, "velmoran.runs")

namespace
{

// A write failed because the disk, or the user's share of it, is full.
bool isNoRoom(int systemError)
{
    // EDQUOT is the user's quota running out.
    return systemError == ENOSPC || systemError == EDQUOT;
}

// A run's log and the files beside it lie in the agent's folder, where the agent's code may have
// planted links: they are made, added to and removed without following any.
bool removeRunFile(const QString &path)
{
    return AgentFolder::removeFile(AgentsManager::agentDirectoryOfRunLog(path), path).ok();
}

} // namespace

RunManager::RunManager(AgentListModel *agents, StoreContext *store, QObject *parent)
    : QObject(parent)
    , m_agents(agents)
    , m_store(store)
    , m_runner(new AgentRunner(AgentsManager::shared(), this))
    , m_scheduleLoop(new ScheduleLoop(this))
    , m_runList(new RunListModel(store, this))
    , m_retryTimer(new QTimer(this))
{
    // Runs still open from an earlier session are closed at the current time; the callback removes
    // the disk-full marker beside a run's log.
    StorageManager::closeUnfinishedRuns(
        QDateTime::currentMSecsSinceEpoch(), store,
        [](const QString &logFile) { return removeRunFile(diskFullMarker(logFile)); });
    m_retryTimer->setInterval(unrecordedEndRetry);
    connect(m_retryTimer, &QTimer::timeout, this, &RunManager::retryUnrecordedEnds);
    // The flag tells whether the runner already wrote the cut mark into the log; recordRunEnd
    // reads it.
    connect(m_runner, &AgentRunner::runLogCut, this,
            [this](const QString &runLogPath, bool marked) { m_cutLogs.insert(runLogPath, marked); });
    // The system error decides in recordRunEnd whether the run is told as stopped by a full disk.
    connect(m_runner, &AgentRunner::runLogNotStarted, this,
            [this](const QString &runLogPath, int systemError) {
                m_unstartedLogs.insert(runLogPath, systemError);
            });
    // The agent processes end with the program (the event loop has stopped by then).
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, m_runner,
                &AgentRunner::shutdown);
    // Whether runs can be isolated is found out shortly after the start, out of the way of the
    // first frame; a run that starts sooner starts the trial itself and waits for it.
    QTimer::singleShot(sandboxTrialDelay, sandbox(), &AgentSandbox::startTrial);
    connect(agents, &AgentListModel::runningCountChanged, this, &RunManager::runningAgentCountChanged);
    // With no agent selected the run list shows -1, which is empty.
    connect(agents, &AgentListModel::selectedAgentChanged, this, [this] {
        const AgentPtr selected = m_agents->selectedAgent();
        m_runList->show(selected ? selected->id() : -1);
    });
    // The list reloads only when the changed agent is the one shown.
    connect(this, &RunManager::runsChanged, this, [this](qint64 agentId) {
        if (m_runList->agentId() == agentId)
            m_runList->reload();
    });
}

int RunManager::runningAgentCount() const
{
    return m_agents->runningCount();
}

void RunManager::runAgent(AgentPtr agent, RunTrigger trigger)
{
    // Only an agent still in the list runs, and only while a user is set; the listed object is
    // used, not the one passed in.
    const AgentPtr listed = agent ? m_agents->agentWithId(agent->id()) : AgentPtr();
    if (!m_user || !listed)
        return;
    qCInfo(lcRuns).noquote() << listed->name() << "Running" << formatDateTime(QDateTime::currentDateTime());
    listed->setStatus(Agent::Status::Running);
    // A removal mark left by an earlier run would make this run be reported as interrupted.
    m_removedAgents.remove(listed->id());
    runInBackground(listed, *m_user, trigger);
}

QCoro::Task<> RunManager::runInBackground(AgentPtr agent, User user, RunTrigger trigger)
{
    // Checked after each co_await, since the manager may be gone by the time the process ends.
    QPointer<RunManager> self(this);
    const auto logDirectory = AgentsManager::shared().runLogDirectory(agent->id(), user.id);
    // Without a log directory the path is empty; when the start cannot be stored the agent still
    // runs, with run id -1 and no log.
    const std::optional<StorageRun> run =
        StorageManager::startRun(agent->id(), trigger, QDateTime::currentMSecsSinceEpoch(),
                                 logDirectory ? logDirectory.value() : QString(), m_store);
    Q_EMIT runsChanged(agent->id());
    const qint64 runId = run ? run->id : -1;
    Q_EMIT runStarted(agent->id(), runId, run ? run->logFile : QString());
    AgentRunner::AgentLaunch launch{agent->id(), agent->runtime().env, agent->runtime().secrets,
                                    run ? run->logFile : QString()};
    if (run) {
        // Only a stored run can record its isolation; the callback does nothing once the manager
        // is gone.
        launch.onIsolationDecided = [self, runId, agentId = agent->id()](bool isolated, bool sharedNetwork) {
            if (!self)
                return;
            StorageManager::setRunIsolated(runId, isolated, sharedNetwork, self->m_store);
            Q_EMIT self->runsChanged(agentId);
        };
    }
    // Counts the runs of each agent at once; only when the last one ends is the agent stopped and
    // its removal mark cleared.
    ++m_activeRuns[launch.agentId];
    const auto status = co_await m_runner->runAgentProcess(launch, user);
    if (!self)
        co_return;
    recordRunEnd(agent, run, status);
    if (!status)
        Q_EMIT runFailed(status.error());
    Q_EMIT runFinished(launch.agentId, runId, status ? std::optional<int>(status.value()) : std::nullopt,
                       status ? QString() : status.error());
    // A run stopped while starting may end after the user ran the agent again; the newer run
    // keeps its mark and its process.
    if (--m_activeRuns[launch.agentId] == 0) {
        m_activeRuns.remove(launch.agentId);
        m_removedAgents.remove(launch.agentId);
        stopAgent(agent);
    }
    // Artifacts are announced only after exit status 0 and only for an agent that declares some.
    if (status && status.value() == 0 && !agent->runtime().artifacts.isEmpty())
        Q_EMIT artifactsReady(agent, user);
}

// Records the end, keeps the history within its limit, and tells how the run ended. An end that
// a full disk keeps from the store is tried again until it is recorded.
void RunManager::recordRunEnd(const AgentPtr &agent, const std::optional<StorageRun> &run,
                              const Result<qint32, QString> &status)
{
    // Launch error gives NotStarted, status 0 Succeeded, any other status Failed; below, an
    // unstarted log turns this into StorageFailed and a removed agent into Interrupted.
    RunOutcome outcome =
        !status ? RunOutcome::NotStarted : (status.value() == 0 ? RunOutcome::Succeeded : RunOutcome::Failed);
    QString error = status ? QString() : status.error();
    if (const auto unstarted = m_unstartedLogs.constFind(run ? run->logFile : QString());
        unstarted != m_unstartedLogs.cend()) {
        outcome = RunOutcome::StorageFailed;
        if (isNoRoom(unstarted.value()))
            error = StorageRun::diskFullError();
        m_unstartedLogs.erase(unstarted);
    } else if (m_removedAgents.contains(agent->id())) {
        outcome = RunOutcome::Interrupted;
        error = StorageRun::agentRemovedError();
    }
    if (run) {
        const auto cut = m_cutLogs.constFind(run->logFile);
        // A cut log is only looked for when the run has a log path.
        const bool logCut = !run->logFile.isEmpty() && cut != m_cutLogs.cend();
        RunEnd end{run->id,
                   agent->id(),
                   outcome,
                   QDateTime::currentMSecsSinceEpoch(),
                   status ? std::optional<int>(status.value()) : std::nullopt,
                   status && logCut && outcome != RunOutcome::Interrupted ? StorageRun::logCutError() : error,
                   run->logFile,
                   logCut && !cut.value()};
        if (logCut)
            m_cutLogs.remove(run->logFile);
        const bool recorded = record(end);
        // end.recorded means the store has the end even if the mark is still due, so the history
        // is pruned and shown now.
        if (end.recorded) {
            pruneHistory(agent->id());
            Q_EMIT runsChanged(agent->id());
        } else if (!end.logFile.isEmpty()) {
            // An empty file still fits on a full disk: the next start reads the run's end from it.
            AgentFolder::touchFile(AgentsManager::agentDirectoryOfRunLog(end.logFile),
                                   diskFullMarker(end.logFile));
        }
        // Anything still due is queued; starting the timer again only restarts its interval.
        if (!recorded) {
            m_unrecordedEnds.append(end);
            m_retryTimer->start();
        }
        // The user is told whenever the log was cut or the store could not take the end.
        if (logCut || !end.recorded)
            Q_EMIT diskFull(qtTrId("Run_Disk_Full_Notice").arg(agent->name()));
    }
    switch (outcome) {
    case RunOutcome::Succeeded:
        Q_EMIT runEnded(agent, qtTrId("Run_Finished_Notice"));
        break;
    case RunOutcome::Failed:
        Q_EMIT runEnded(agent, qtTrId("Run_Failed_Notice").arg(status.value()));
        break;
    case RunOutcome::StorageFailed:
        Q_EMIT runEnded(agent, qtTrId("Run_Not_Started_Notice").arg(RunListModel::storageFailureText(error)));
        break;
    case RunOutcome::Interrupted:
        Q_EMIT runEnded(agent, qtTrId("Run_Agent_Removed_Notice"));
        break;
    // NotStarted lands here and shows the launch error.
    default:
        Q_EMIT runEnded(agent, qtTrId("Run_Not_Started_Notice").arg(error));
        break;
    }
}

bool RunManager::record(RunEnd &end)
{
    // markPending clears only once the cut mark is appended, so a failed append is tried again on
    // the next retry.
    if (end.markPending && AgentFolder::appendToFile(AgentsManager::agentDirectoryOfRunLog(end.logFile),
                                                     end.logFile, Director::cutMark(ENOSPC)))
        end.markPending = false;
    // The store is written at most once per end: a retry skips it once it succeeded.
    if (!end.recorded)
        end.recorded =
            StorageManager::finishRun(end.runId, end.outcome, end.endedAt, end.exitStatus, end.error, m_store)
                .ok();
    return end.recorded && !end.markPending;
}

void RunManager::retryUnrecordedEnds()
{
    for (auto it = m_unrecordedEnds.begin(); it != m_unrecordedEnds.end();) {
        const bool wasRecorded = it->recorded;
        const bool done = record(*it);
        // Newly recorded on this pass: the marker is removed and the history pruned, as after a
        // direct record.
        if (it->recorded && !wasRecorded) {
            qCInfo(lcRuns) << "Recorded the end of run" << it->runId << "once the disk had space again";
            if (!it->logFile.isEmpty())
                removeRunFile(diskFullMarker(it->logFile));
            pruneHistory(it->agentId);
            Q_EMIT runsChanged(it->agentId);
        }
        // erase returns the next entry, so the loop neither skips nor revisits one.
        it = done ? m_unrecordedEnds.erase(it) : it + 1;
    }
    // The timer runs only while some end is still due.
    if (m_unrecordedEnds.isEmpty())
        m_retryTimer->stop();
}

void RunManager::pruneHistory(qint64 agentId)
{
    // pruneRuns gives the log files of the runs it dropped; each is removed without following
    // links.
    for (const QString &logFile :
         StorageManager::pruneRuns(agentId, StorageManager::runHistoryLimit, m_store))
        removeRunFile(logFile);
}

void RunManager::stopAgent(AgentPtr agent)
{
    const AgentPtr listed = agent ? m_agents->agentWithId(agent->id()) : AgentPtr();
    if (!listed)
        return;
    qCInfo(lcRuns).noquote() << listed->name() << "Stop";
    // The status goes back to Ready before the processes are asked to stop.
    listed->setStatus(Agent::Status::Ready);
    m_runner->stopAgentProcesses(listed->id());
}

void RunManager::stopRemovedAgents(const QList<AgentPtr> &agents)
{
    // Agents without an active run are skipped; the mark makes recordRunEnd report an active one
    // as Interrupted with the agent-removed error.
    for (const AgentPtr &agent : agents) {
        if (!m_activeRuns.contains(agent->id()))
            continue;
        qCInfo(lcRuns).noquote() << agent->name() << "Stop: no longer listed";
        m_removedAgents.insert(agent->id());
        // The passed agent is used directly, since it is no longer in the list.
        agent->setStatus(Agent::Status::Ready);
        m_runner->stopAgentProcesses(agent->id());
    }
}

void RunManager::stopAllAgents()
{
    m_runner->stopAllProcesses();
}

void RunManager::setAgentSchedule(Schedule schedule, AgentPtr agent)
{
    const AgentPtr listed = agent ? m_agents->agentWithId(agent->id()) : AgentPtr();
    if (!listed || !m_user)
        return;
    listed->setSchedule(schedule);
    // The next run is worked out from the new schedule before it is saved.
    AgentSchedule::advanceSchedule(*listed, scheduleClock());
    StorageManager::saveAgentSchedule(*listed, *m_user, m_store);
}

void RunManager::runDueAgents()
{
    if (!m_user)
        return;
    const User user = *m_user;
    // The first callback saves an agent's schedule, the second runs the agent as a scheduled run.
    AgentSchedule::runDueAgents(
        m_agents->agents(), scheduleClock(),
        [&](const AgentPtr &agent) { StorageManager::saveAgentSchedule(*agent, user, m_store); },
        [&](const AgentPtr &agent) { runAgent(agent, RunTrigger::Schedule); });
}

void RunManager::runAgentWithId(qint64 agentId)
{
    runAgent(m_agents->agentWithId(agentId));
}

void RunManager::stopAgentWithId(qint64 agentId)
{
    stopAgent(m_agents->agentWithId(agentId));
}

void RunManager::setAgentScheduleWithId(const QString &scheduleName, qint64 agentId)
{
    setAgentSchedule(Schedules::fromRawValue(scheduleName), m_agents->agentWithId(agentId));
}

void RunManager::setAgentNextRun(qint64 agentId, qint64 time)
{
    const AgentPtr listed = m_agents->agentWithId(agentId);
    if (!listed || !m_user)
        return;
    AgentSchedule::setNextRun(*listed, time, scheduleClock());
    StorageManager::saveAgentSchedule(*listed, *m_user, m_store);
}

// A second copy of the browser is never started: the person is told that it is already open
// (bringing a window of another program forward is not something every desktop allows).
void RunManager::openAgentBrowser()
{
    reportAgentBrowserOpening();
}

void RunManager::openAgentBrowserForAgent()
{
    // The result is not awaited, so no message follows.
    m_runner->openAgentBrowser();
}

QCoro::Task<> RunManager::reportAgentBrowserOpening()
{
    // Checked after the co_await, since the manager may be gone once the browser answers.
    QPointer<RunManager> self(this);
    const AgentRunner::BrowserOpening opening = co_await m_runner->openAgentBrowser();
    if (!self)
        co_return;
    switch (opening) {
    case AgentRunner::BrowserOpening::Started:
        // A started browser needs no message.
        break;
    case AgentRunner::BrowserOpening::AlreadyOpen:
        Q_EMIT agentBrowserAlreadyOpen(qtTrId("Agent_Browser_Already_Open"));
        break;
    case AgentRunner::BrowserOpening::Failed:
        Q_EMIT runFailed(qtTrId("Agent_Browser_Not_Opened"));
        break;
    }
}

void RunManager::startScheduleLoop()
{
    // Each tick of the loop runs the agents that are due.
    m_scheduleLoop->start([this] { runDueAgents(); });
}
