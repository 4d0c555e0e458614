// Agent runs and schedules: starting and stopping the local agent processes for the listed
// agents, the schedule operations and the loop that starts due agents.
#include "agentschedule.h"
#include "appstate.h"
#include "helpers.h"
#include "storagemanager.h"

#include <QPointer>

void AppState::runAgent(AgentPtr agent, StoreContext *store)
{
    if (!m_user || !agent)
        return;
    const AgentPtr listed = agentWithId(agent->id());
    if (!listed)
        return;
    qCInfo(lcApp).noquote() << listed->name() << "Running" << formatDateTime(QDateTime::currentDateTime());
    listed->setStatus(Agent::Status::Running);
    runInBackground(listed, *m_user, store);
}

QCoro::Task<> AppState::runInBackground(AgentPtr agent, User user, StoreContext *store)
{
    QPointer<AppState> self(this);
    const AgentsManager::AgentLaunch launch{agent->id(), agent->runtime().env, agent->runtime().secrets};
    ++m_activeRuns[launch.agentId];
    const auto status = co_await AgentsManager::shared().runAgentProcess(launch, user);
    if (!self)
        co_return;
    if (!status)
        showError(status.error());
    // A run stopped while starting may end after the user ran the agent again; the newer run
    // keeps its mark and its process.
    if (--m_activeRuns[launch.agentId] == 0) {
        m_activeRuns.remove(launch.agentId);
        stopAgent(agent);
    }
    if (status && status.value() == 0 && !agent->runtime().artifacts.isEmpty())
        addArtifactMessages(agent, user, store);
}

void AppState::stopAgent(AgentPtr agent)
{
    const AgentPtr listed = agent ? agentWithId(agent->id()) : AgentPtr();
    if (!listed)
        return;
    qCInfo(lcApp).noquote() << listed->name() << "Stop";
    listed->setStatus(Agent::Status::Ready);
    AgentsManager::shared().stopAgentProcesses(listed->id());
}

void AppState::setAgentSchedule(Schedule schedule, AgentPtr agent, User user, StoreContext *store)
{
    const AgentPtr listed = agent ? agentWithId(agent->id()) : AgentPtr();
    if (!listed)
        return;
    listed->setSchedule(schedule);
    AgentSchedule::advanceSchedule(*listed, scheduleClock());
    StorageManager::saveAgentSchedule(*listed, user, store);
}

void AppState::runDueAgents(StoreContext *store)
{
    if (!m_user)
        return;
    const User user = *m_user;
    AgentSchedule::runDueAgents(
        agents(), scheduleClock(),
        [&](const AgentPtr &agent) { StorageManager::saveAgentSchedule(*agent, user, store); },
        [&](const AgentPtr &agent) { runAgent(agent, store); });
}

void AppState::runAgentWithId(qint64 agentId)
{
    runAgent(agentWithId(agentId), m_store);
}

void AppState::stopAgentWithId(qint64 agentId)
{
    stopAgent(agentWithId(agentId));
}

void AppState::setAgentScheduleWithId(const QString &scheduleName, qint64 agentId)
{
    if (m_user)
        setAgentSchedule(Schedules::fromRawValue(scheduleName), agentWithId(agentId), *m_user, m_store);
}

void AppState::setAgentNextRun(qint64 agentId, qint64 time)
{
    const AgentPtr listed = agentWithId(agentId);
    if (!listed || !m_user)
        return;
    AgentSchedule::setNextRun(*listed, time, scheduleClock());
    StorageManager::saveAgentSchedule(*listed, *m_user, m_store);
}

void AppState::openAgentBrowser()
{
    AgentsManager::shared().openAgentBrowser();
}

void AppState::startScheduleLoop()
{
    m_scheduleLoop->start([this] { runDueAgents(m_store); });
}
