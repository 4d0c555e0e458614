#include "formatter.h"

#include "helpers.h"

#include <QRegularExpression>
#include <QStringList>

namespace
{

// A decimal as its digits and the number of them that belong to the fraction.
struct DecimalDigits {
    bool negative = false;
    QString digits; // Latin digits 0-9, at least one
    int scale = 0;  // how many of `digits` are fraction digits
};

// Splits a validated decimal text ("-1.5e3", ".25", "7.") into sign, digits and scale.
DecimalDigits digitsOf(const QString &text)
{
    DecimalDigits result;
    QString mantissa = text;
    int exponent = 0;
    const qsizetype e = mantissa.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        exponent = mantissa.mid(e + 1).toInt();
        mantissa.truncate(e);
    }
    if (mantissa.startsWith(QLatin1Char('-')) || mantissa.startsWith(QLatin1Char('+'))) {
        result.negative = mantissa.front() == QLatin1Char('-');
        mantissa.remove(0, 1);
    }
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        result.scale = int(mantissa.size() - point - 1);
        mantissa.remove(point, 1);
    }
    result.digits = mantissa.isEmpty() ? QStringLiteral("0") : mantissa;
    result.scale -= exponent;
    if (result.scale < 0) {
        result.digits.append(QString(-result.scale, QLatin1Char('0')));
        result.scale = 0;
    }
    return result;
}

// Adds one to a string of decimal digits.
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

// Keeps `fractionDigits` fraction digits, rounding half to even on the digits dropped.
void roundHalfEven(DecimalDigits &number, int fractionDigits)
{
    if (number.scale <= fractionDigits) {
        number.digits.append(QString(fractionDigits - number.scale, QLatin1Char('0')));
        number.scale = fractionDigits;
        return;
    }
    const qsizetype dropped = number.scale - fractionDigits;
    // Leading zeros make every dropped digit a real position, also for 0.00001.
    if (number.digits.size() <= dropped)
        number.digits.prepend(QString(dropped - number.digits.size() + 1, QLatin1Char('0')));
    const QString kept = number.digits.left(number.digits.size() - dropped);
    const QString rest = number.digits.right(dropped);
    const QChar first = rest.front();
    const bool restBeyondFirst = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    bool up = first > QLatin1Char('5') || (first == QLatin1Char('5') && restBeyondFirst);
    if (first == QLatin1Char('5') && !restBeyondFirst)
        up = (kept.back().unicode() - '0') % 2 == 1;
    number.digits = up ? incremented(kept) : kept;
    number.scale = fractionDigits;
}

// How the locale groups the integer digits: the size of the group next to the decimal point,
// the size of every group further left, and how many digits the leftmost group needs at least
// before any grouping happens. Read off the locale's own formatting of known integers.
struct Grouping {
    int first = 3;
    int higher = 3;
    int least = 1;
};

Grouping groupingOf(const QLocale &locale)
{
    Grouping grouping;
    const QString separator = locale.groupSeparator();
    if (separator.isEmpty())
        return {1000, 1000, 1};
    const QStringList groups = locale.toString(123456789012345678LL).split(separator);
    if (groups.size() < 3)
        return {1000, 1000, 1};
    grouping.first = int(groups.at(groups.size() - 1).size());
    grouping.higher = int(groups.at(groups.size() - 2).size());
    qlonglong smallestGrouped = 1;
    for (int i = 0; i < grouping.first; ++i)
        smallestGrouped *= 10;
    const QString smallest = locale.toString(smallestGrouped);
    grouping.least = smallest.contains(separator) ? 1 : 2;
    return grouping;
}

// Latin digits in the locale's digits.
QString localized(const QString &digits, const QLocale &locale)
{
    QString result;
    for (QChar c : digits)
        result += locale.toString(c.unicode() - '0');
    return result;
}

// The integer digits in the locale's digits, with its group separators.
QString groupedInteger(const QString &digits, const QLocale &locale)
{
    const Grouping grouping = groupingOf(locale);
    if (digits.size() < grouping.first + grouping.least)
        return localized(digits, locale);
    QStringList groups;
    qsizetype end = digits.size();
    int size = grouping.first;
    while (end > size) {
        groups.prepend(localized(digits.mid(end - size, size), locale));
        end -= size;
        size = grouping.higher;
    }
    groups.prepend(localized(digits.left(end), locale));
    return groups.join(locale.groupSeparator());
}

} // namespace

QString Formatter::formatDecimal(const Decimal &decimal, const QLocale &locale, int fractionDigits)
{
    DecimalDigits number = digitsOf(decimal.toString());
    roundHalfEven(number, fractionDigits);
    QString integer = number.digits.left(number.digits.size() - number.scale);
    const QString fraction = number.digits.right(number.scale);
    while (integer.size() > 1 && integer.front() == QLatin1Char('0'))
        integer.remove(0, 1);
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    const bool zero = !(integer + fraction).contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString text = groupedInteger(integer, locale);
    if (fractionDigits > 0)
        text += locale.decimalPoint() + localized(fraction, locale);
    return number.negative && !zero ? locale.negativeSign() + text : text;
}

QString Formatter::amount(const QString &decimalText, const QString &localeIdentifier) const
{
    if (decimalText.isEmpty())
        return {};
    return formatDecimal(Decimal::fromString(decimalText), QLocale(localeIdentifier));
}

QString Formatter::dateTime(const QDateTime &dateTime, const QString &localeIdentifier) const
{
    return dateTime.isValid() ? displayDateTime(dateTime, QLocale(localeIdentifier)) : QString();
}
