/*
 * Implements the schedule operations on top of ScheduleRules. periodSeconds gives each schedule
 * its fixed length. advanceSchedule feeds that length and the stored time into the grid
 * arithmetic. runDueAgents uses both, and saves each due agent before it may run it.
 */
#include "agentschedule.h"

#include "schedulerules.h"

namespace AgentSchedule
{

std::optional<qint64> periodSeconds(Schedule schedule)
{
    switch (schedule) {
    case Schedule::None:
        return std::nullopt;
    case Schedule::Minute:
        return 60;
    case Schedule::Hour:
        return 3600;
    case Schedule::Day:
        return 86400;
    case Schedule::Week:
        return 604800;
    case Schedule::Month:
        return 2592000;
    }
    // Reached only for a value outside the enumerators, which is treated like no schedule.
    return std::nullopt;
}

void advanceSchedule(Agent &agent, qint64 now)
{
    const std::optional<qint64> period = periodSeconds(agent.schedule());
    if (!period) {
        agent.setScheduledAt(0);
        return;
    }
    agent.setScheduledAt(ScheduleRules::nextRunTime(agent.scheduledAt(), *period, now));
}

void setNextRun(Agent &agent, qint64 time, qint64 now)
{
    if (agent.schedule() != Schedule::None && now < time)
        agent.setScheduledAt(time);
}

void runDueAgents(const QList<AgentPtr> &agents, qint64 now, const AgentAction &save, const AgentAction &run)
{
    // A copy fixes the list for this pass even when an action changes the original.
    const QList<AgentPtr> pass = agents;
    for (const AgentPtr &agent : pass) {
        if (agent->schedule() == Schedule::None || !ScheduleRules::isDue(agent->scheduledAt(), now))
            continue;
        // The time is read before the advance, because afterwards it already lies past now.
        const qint64 due = agent->scheduledAt();
        // The advance and the save come before the run, so the agent is not due in the next pass
        // whether or not it runs.
        advanceSchedule(*agent, now);
        save(agent);
        if (ScheduleRules::isOnTime(due, now) && agent->status() == Agent::Status::Ready)
            run(agent);
    }
}

} // namespace AgentSchedule
