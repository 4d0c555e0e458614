/*
 * Helpers for version checks and dates: a dotted version is compared component by component
 * through versionComponent, and the date functions show local time either in a fixed form or in a
 * locale's short form.
 */
#include "helpers.h"

#include <QStringList>

static qint64 versionComponent(const QStringList &components, qsizetype index)
{
    if (index >= components.size())
        return 0;
    const QString &text = components.at(index);
    // An optional sign followed by digits only, fitting into 64 bits.
    qsizetype start = (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) ? 1 : 0;
    if (start == text.size())
        return 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        // isDigit also accepts digits of other scripts; the code point check keeps only ASCII 0 to
        // 9, so such a component reads as 0.
        if (!text.at(i).isDigit() || text.at(i).unicode() > 127)
            return 0;
    }
    bool ok = false;
    // A digit string too long for 64 bits fails to convert and also counts as 0.
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

bool isNewerVersion(const QString &candidate, const QString &current)
{
    const QStringList candidateParts = candidate.split(QLatin1Char('.'));
    const QStringList currentParts = current.split(QLatin1Char('.'));
    const qsizetype length = std::max(candidateParts.size(), currentParts.size());
    for (qsizetype i = 0; i < length; ++i) {
        const qint64 mine = versionComponent(currentParts, i);
        const qint64 theirs = versionComponent(candidateParts, i);
        // The first differing component decides: "1.10" against "1.9" compares 10 with 9 and is
        // newer, while "1.2" against "1.2.0" never differs and is not.
        if (mine != theirs)
            return mine < theirs;
    }
    return false;
}

QString formatDateTime(const QDateTime &dateTime)
{
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString formatDateTime(qint64 secondsSinceEpoch)
{
    return formatDateTime(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch));
}

QString displayDateTime(const QDateTime &dateTime, const QLocale &locale)
{
    // Short dates of some locales ("M/d/yy") keep two year digits only, which reads ambiguously.
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // A format that already holds "yyyy" stays as it is; otherwise "M/d/yy" becomes "M/d/yyyy".
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(dateTime.toLocalTime(),
                           date + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat));
}
