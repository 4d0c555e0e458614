#pragma once

#include <QDateTime>
#include <QString>

// True when `candidate` is a newer dotted version than `current`: components compared as
// integers from the left, a missing, empty or non-numeric component counting as 0.
bool isNewerVersion(const QString &candidate, const QString &current);

// Local "yyyy-MM-dd HH:mm:ss" text of a date, or of whole seconds since 1970.
QString formatDateTime(const QDateTime &dateTime);
QString formatDateTime(qint64 secondsSinceEpoch);
