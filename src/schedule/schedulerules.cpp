/*
 * Computes the next grid point after now; for example, with base 100, period 60 and now 250, two
 * periods have passed, so the result is 280.
 */
#include "schedulerules.h"

namespace ScheduleRules
{

qint64 nextRunTime(qint64 scheduledAt, qint64 periodSeconds, qint64 now)
{
    const qint64 base = scheduledAt > 0 ? scheduledAt : now;
    if (base > now)
        return base;
    const qint64 periodsPassed = (now - base) / periodSeconds;
    return base + (periodsPassed + 1) * periodSeconds;
}

} // namespace ScheduleRules
