#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

// What the command line writes: standard output for results, standard error for what went wrong,
// and the cells of its tables.
namespace CommandOutput
{
// Writes `bytes` to standard output at once.
void write(const QByteArray &bytes);
// Writes a line of text to standard output.
void say(const QString &text);
// Writes "velmoran: " and the text on a line of standard error.
void complain(const QString &text);

// A number or text, or "-" for none.
QString orDash(const QJsonValue &value);
// A run's outcome with its exit status ("failed (3)"), or "-" for no run.
QString lastRunText(const QJsonValue &run);
// Columns padded to their widest cell.
QString table(const QList<QStringList> &rows);
} // namespace CommandOutput
