#pragma once

#include <QtGlobal>

// The arithmetic of scheduled runs, in whole seconds since 1970. Periods are fixed numbers of
// seconds; no calendar or time-zone rules take part.
namespace ScheduleRules
{

// A run that starts this many seconds or more after its time is skipped, not made up.
inline constexpr qint64 lateRunLimitSeconds = 5;

// The next run time of a schedule with the given period: from the base (the previous run time
// when one is set, otherwise now), the first point of the grid base, base + period, ... that lies
// strictly after now. A base in the future is kept as it is, so the grid never changes phase.
qint64 nextRunTime(qint64 scheduledAt, qint64 periodSeconds, qint64 now);

// Whether the time has come for a run planned at `scheduledAt`.
inline bool isDue(qint64 scheduledAt, qint64 now)
{
    return now >= scheduledAt;
}

// Whether a run planned at `due` is still less than the lateness limit behind `now`.
inline bool isOnTime(qint64 due, qint64 now)
{
    return due > now - lateRunLimitSeconds;
}

} // namespace ScheduleRules
