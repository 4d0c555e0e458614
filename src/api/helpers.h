#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// True when `candidate` is a newer dotted version than `current`: components compared as
// integers from the left, a missing, empty or non-numeric component counting as 0.
bool isNewerVersion(const QString &candidate, const QString &current);

// Local "yyyy-MM-dd HH:mm:ss" text of a date, or of whole seconds since 1970: the machine-readable
// form of log lines, run logs and record descriptions.
QString formatDateTime(const QDateTime &dateTime);
QString formatDateTime(qint64 secondsSinceEpoch);

// A date and time as every screen shows it, in local time and the given locale (by default the
// one of the interface language): the locale's short date with the full year, then its short
// time, without seconds. 13 December 2026, 04:47 reads "12/13/2026 4:47 AM" in English,
// "13.12.2026 04:47" in German and "2026/12/13 4:47" in Japanese.
QString displayDateTime(const QDateTime &dateTime, const QLocale &locale = QLocale());
