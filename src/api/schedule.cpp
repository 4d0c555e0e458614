/*
 * Maps the six schedules to and from their stored texts through one table, whose order is also the
 * order of all().
 */
#include "schedule.h"

#include <array>

namespace Schedules
{

static constexpr std::array<std::pair<Schedule, const char *>, 6> rawValues{{
    {Schedule::None, "none"},
    {Schedule::Minute, "minute"},
    {Schedule::Hour, "hour"},
    {Schedule::Day, "day"},
    {Schedule::Week, "week"},
    {Schedule::Month, "month"},
}};

QString rawValue(Schedule schedule)
{
    for (const auto &[value, text] : rawValues) {
        if (value == schedule)
            return QString::fromLatin1(text);
    }
    // Reached only for a value outside the six cases, which then reads as "none".
    return QStringLiteral("none");
}

Schedule fromRawValue(const QString &text)
{
    for (const auto &[value, raw] : rawValues) {
        // The match is exact and case-sensitive: "Minute" reads as None.
        if (text == QLatin1String(raw))
            return value;
    }
    return Schedule::None;
}

QList<Schedule> all()
{
    QList<Schedule> schedules;
    for (const auto &entry : rawValues)
        schedules.append(entry.first);
    return schedules;
}

} // namespace Schedules
