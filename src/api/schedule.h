#pragma once

#include <QList>
#include <QObject>
#include <QString>

// How often an agent runs by itself on this machine. The raw values ("none", "minute", ...) are
// the texts kept in the local store; the period arithmetic lives with the schedule loop.
namespace Schedules
{
Q_NAMESPACE

enum class Schedule { None, Minute, Hour, Day, Week, Month };
Q_ENUM_NS(Schedule)

// "none", "minute", "hour", "day", "week", "month": also the case's name in log texts.
QString rawValue(Schedule schedule);
// The schedule of a stored text; a text that is none of the six reads as None.
Schedule fromRawValue(const QString &text);
// All six, in order.
QList<Schedule> all();
} // namespace Schedules

using Schedule = Schedules::Schedule;
