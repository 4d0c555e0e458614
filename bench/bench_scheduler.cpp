// One scheduler pass over 10,000 scheduled agents of which none is due: the work the once-a-second
// loop does on the main thread in the common case (target: under 1 ms).
#include "agentschedule.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

static void schedulerPassNoneDue(benchmark::State &state)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QList<AgentPtr> agents;
    const Schedule schedules[] = {Schedule::None, Schedule::Minute, Schedule::Hour,
                                  Schedule::Day,  Schedule::Week,   Schedule::Month};
    for (qint64 id = 1; id <= state.range(0); ++id) {
        AgentPtr agent = Agent::create(
            {.id = id, .name = QStringLiteral("Agent %1").arg(id), .status = Agent::Status::Ready});
        agent->setSchedule(schedules[id % 6]);
        agent->setScheduledAt(agent->schedule() == Schedule::None ? 0 : now + 1 + id % 3600);
        agents.append(agent);
    }
    int saves = 0, runs = 0;
    const AgentSchedule::AgentAction save = [&](const AgentPtr &) { ++saves; };
    const AgentSchedule::AgentAction run = [&](const AgentPtr &) { ++runs; };
    for (auto _ : state)
        AgentSchedule::runDueAgents(agents, now, save, run);
    if (saves != 0 || runs != 0)
        state.SkipWithError("an agent was due");
}
BENCHMARK(schedulerPassNoneDue)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
