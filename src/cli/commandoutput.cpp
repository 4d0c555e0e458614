/*
 * Writes the command line's results to standard output and its complaints to standard error, and
 * turns JSON answer values into text cells laid out as aligned columns.
 */
#include "commandoutput.h"

#include "commandprotocol.h"

#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace CommandOutput
{
void write(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Flushed at once, so a result or a piece of a followed log appears right away even when
    // standard output is a buffered pipe.
    std::fflush(stdout);
}

void say(const QString &text)
{
    write(text.toUtf8() + '\n');
}

void complain(const QString &text)
{
    std::fprintf(stderr, "velmoran: %s\n", qPrintable(text));
}

QString orDash(const QJsonValue &value)
{
    // Numbers become whole-number text. Anything that is not a number or a string becomes an empty
    // text and so the dash.
    const QString text = value.isDouble() ? QString::number(value.toInteger()) : value.toString();
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString lastRunText(const QJsonValue &run)
{
    if (!run.isObject())
        return QStringLiteral("-");
    const QJsonObject object = run.toObject();
    const QJsonValue status = object.value(CommandKey::exitStatus);
    return object.value(CommandKey::outcome).toString() +
           (status.isDouble() ? QStringLiteral(" (%1)").arg(status.toInt()) : QString());
}

QString table(const QList<QStringList> &rows)
{
    QList<qsizetype> widths;
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (widths.size() <= i)
                widths.append(0);
            // Rows may differ in length: widths grows to the longest row, each entry holding the
            // widest cell of its column.
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    QStringList lines;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i)
            cells.append(i + 1 < row.size() ? row[i].leftJustified(widths[i]) : row[i]);
        lines.append(cells.join(QStringLiteral("  ")));
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace CommandOutput
