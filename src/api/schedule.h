#pragma once

#include "enumtexts.h"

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
constexpr auto enumTexts(Schedule)
{
    return EnumTexts::table<Schedule>({{Schedule::None, "none"},
                                       {Schedule::Minute, "minute"},
                                       {Schedule::Hour, "hour"},
                                       {Schedule::Day, "day"},
                                       {Schedule::Week, "week"},
                                       {Schedule::Month, "month"}});
}

// The localisation keys of the schedules' labels in the schedule menu.
inline constexpr auto labelKeys =
    EnumTexts::table<Schedule>({{Schedule::None, QT_TRID_NOOP("Schedule_None")},
                                {Schedule::Minute, QT_TRID_NOOP("Schedule_Minute")},
                                {Schedule::Hour, QT_TRID_NOOP("Schedule_Hour")},
                                {Schedule::Day, QT_TRID_NOOP("Schedule_Day")},
                                {Schedule::Week, QT_TRID_NOOP("Schedule_Week")},
                                {Schedule::Month, QT_TRID_NOOP("Schedule_Month")}});

inline QString rawValue(Schedule schedule)
{
    return EnumTexts::rawValue(schedule);
}
// The schedule of a stored text; a text that is none of the six reads as None.
inline Schedule fromRawValue(const QString &text)
{
    return EnumTexts::fromRawValue<Schedule>(text).value_or(Schedule::None);
}
} // namespace Schedules

using Schedule = Schedules::Schedule;
