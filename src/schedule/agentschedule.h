#pragma once

#include "agent.h"

#include <functional>
#include <optional>

// The schedule operations of an agent: its period, the move of its next run time, and the pass
// that finds and starts due agents. Times are whole seconds since 1970; "now" is passed in, so
// callers read the clock once and tests can move it at will.
namespace AgentSchedule
{

// The period of a schedule in seconds; none for `None`. A month is 30 days.
std::optional<qint64> periodSeconds(Schedule schedule);

// Moves the agent's next run time past now on its own grid, or to 0 without a schedule.
void advanceSchedule(Agent &agent, qint64 now);

// Sets a chosen next run time; ignored without a schedule and for times not after now.
void setNextRun(Agent &agent, qint64 time, qint64 now);

using AgentAction = std::function<void(const AgentPtr &agent)>;

// One pass over the agents with a schedule, in list order: each one whose time has come gets
// its next run time advanced and saved; it is also run when it is less than the lateness limit
// late and ready. Agents whose time has not come cost one comparison.
void runDueAgents(const QList<AgentPtr> &agents, qint64 now, const AgentAction &save, const AgentAction &run);

} // namespace AgentSchedule
