#include "director.h"

#include "agentfolder.h"
#include "agentsmanager.h"
#include "helpers.h"

#include <QDir>

#include <cerrno>
#include <cstring>

QString Director::logPath(const QString &directory)
{
    return QDir(directory).filePath(logFileName());
}

Result<Success, QString> Director::startLog(const QString &directory, const QDateTime &startTime)
{
    const QByteArray header = formatDateTime(startTime).toUtf8() + '\n';
    if (const auto started = AgentFolder::writeNewFile(directory, logFileName(), header); !started)
        return qt_error_string(started.error());
    return Success{};
}

bool Director::archiveLog(const QString &directory, const QString &archivePath)
{
    if (archivePath.isEmpty())
        return true;
    const auto archived = AgentFolder::linkOrCopy(directory, logFileName(), archivePath);
    if (!archived) {
        // The run goes on without its lasting copy.
        qCWarning(lcAgents).noquote()
            << "Run log not archived in" << archivePath << qt_error_string(archived.error());
        return true;
    }
    return archived.value();
}

void Director::finishArchive(const QString &directory, const QString &archivePath)
{
    if (archivePath.isEmpty())
        return;
    if (const auto copied = AgentFolder::copyFile(directory, logFileName(), archivePath); !copied)
        qCWarning(lcAgents).noquote()
            << "Run log not archived in" << archivePath << qt_error_string(copied.error());
}

Result<Success, int> Director::appendLog(const QString &directory, QByteArrayView text)
{
    return AgentFolder::appendToFile(directory, logFileName(), text);
}

QByteArray Director::cutMark(int systemError)
{
    const bool full = systemError == ENOSPC || systemError == EDQUOT;
    return "\n[log truncated: " + (full ? QByteArray("disk full") : QByteArray(std::strerror(systemError))) +
           "]\n";
}
