#pragma once

#include "decimal.h"

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Number and date texts for the screens. Amounts are formatted from their exact decimal digits: rounded
// half-even to a fixed number of fraction digits and grouped the way the locale groups, never
// through binary floating point, so any size and precision formats exactly.
class Formatter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `decimal` with exactly `fractionDigits` fraction digits in the number style of `locale`.
    static QString formatDecimal(const Decimal &decimal, const QLocale &locale, int fractionDigits = 4);

    // For QML: a decimal text (as the user record gives it) with four fraction digits in the
    // locale with this identifier ("de", "zh-Hans"); an empty text stays empty.
    Q_INVOKABLE QString amount(const QString &decimalText, const QString &localeIdentifier) const;

    // For QML: a date and time in the one form of every screen (displayDateTime) in the locale
    // with this identifier; an invalid date gives an empty text.
    Q_INVOKABLE QString dateTime(const QDateTime &dateTime, const QString &localeIdentifier) const;
};
