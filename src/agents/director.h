#pragma once

#include "agentfolder.h"
#include "result.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <memory>

// The run log of an agent: "director_log.txt" in the agent's working directory. It starts with
// the local start time on a line of its own and then holds the run's output exactly as the
// process wrote it, both streams in arrival order. The log is opened once, when the run starts,
// and every write goes to that open file: whatever the agent's code puts in its place later (a
// link, a named pipe) is never opened, so a write never waits and never lands elsewhere. A log
// holds at most its size limit: once the output would pass it, the older half of the output
// goes, a line marks the cut, and the newest output stays in the same file, so that the run's
// archive, a second link to it, holds the same. One run's log is written from one thread at a
// time.
class Director
{
public:
    // The size limit of a run log, by default.
    static constexpr qint64 defaultMaxSize = qint64(64) << 20;

    static QString logFileName() { return QStringLiteral("director_log.txt"); }
    static QString logPath(const QString &directory);

    // Replaces the log of a previous run with a fresh one holding the start time line, and
    // keeps it open. Fails with the system's error number, leaving the old log in place, when
    // the old log cannot be removed; with ENOSPC or EDQUOT when there is no room for it.
    static Result<std::shared_ptr<Director>, int>
    startLog(const QString &directory, const QDateTime &startTime = QDateTime::currentDateTime(),
             qint64 maxSize = defaultMaxSize);

    // Gives the log a second, lasting name: `archivePath` becomes another link to the same file,
    // so that it keeps receiving the run's output and stays when the next run replaces
    // "director_log.txt". Where the file system has no hard links, the log is copied instead and
    // false returned: finishArchive then copies it again at the end of the run. Where no archive
    // can be made (its folder cannot be), the run goes on without; it is logged.
    bool archive(const QString &archivePath);
    // Completes an archive that could not be linked: the log as it stands now is copied over it.
    void finishArchive(const QString &archivePath);

    // Adds UTF-8 text at the end of the log, dropping the older half of the output first where
    // the text would take the log past its limit. Fails with the system's error number when the
    // text could not be written in full (a full disk).
    Result<Success, int> append(QByteArrayView text);
    // The line that marks where a log stops because a write failed with `systemError`.
    static QByteArray cutMark(int systemError);
    // The line that takes the place of the older output dropped at the size limit.
    static QByteArray limitMark();

private:
    Director(QString directory, Descriptor file, qint64 headerSize, qint64 maxSize);
    // Moves the newest output (at most half of what the log may hold, less `incoming`) to the
    // front, behind the start time line and the mark of the cut, and shortens the file to it.
    int dropOlderOutput(qint64 incoming);

    QString m_directory;
    Descriptor m_file;
    qint64 m_headerSize;
    qint64 m_maxSize;
    qint64 m_size;
};
