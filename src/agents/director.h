#pragma once

#include "result.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// The run log of an agent: "director_log.txt" in the agent's working directory. It starts with
// the local start time on a line of its own and then holds the run's output exactly as the
// process wrote it, both streams in arrival order. Appends go to the end of the file, so the
// cost of logging grows with the output, not with its square. Safe to call from any thread:
// every append is one write to a file opened for appending, which the system keeps whole even
// when two runs of one agent share the log. The agent may have planted links in its folder: none
// is followed (see AgentFolder).
class Director
{
public:
    static QString logFileName() { return QStringLiteral("director_log.txt"); }
    static QString logPath(const QString &directory);

    // Replaces the log of a previous run with a fresh one holding the start time line. Fails,
    // leaving the old log in place, when the old log cannot be removed.
    static Result<Success, QString> startLog(const QString &directory,
                                             const QDateTime &startTime = QDateTime::currentDateTime());

    // Gives the log just started a second, lasting name: `archivePath` becomes another link to
    // the same file, so that it keeps receiving the run's output and stays when the next run
    // replaces "director_log.txt". Where the file system has no hard links, the log is copied
    // instead and false returned: finishArchive then copies it again at the end of the run.
    // Where no archive can be made (its folder cannot be), the run goes on without; it is logged.
    static bool archiveLog(const QString &directory, const QString &archivePath);
    // Completes an archive that could not be linked: the log as it stands now is copied over it.
    static void finishArchive(const QString &directory, const QString &archivePath);

    // Adds UTF-8 text at the end of the log. Fails with the system's error number when there is
    // no log to add to (it was never started, or could not be), so output never lands in a file
    // that nobody started, or when the text could not be written in full (a full disk).
    static Result<Success, int> appendLog(const QString &directory, QByteArrayView text);
    // The line that marks where a log stops because a write failed with `systemError`.
    static QByteArray cutMark(int systemError);
};
