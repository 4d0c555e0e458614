#include "director.h"

#include "helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

QString Director::logPath(const QString &directory)
{
    return QDir(directory).filePath(logFileName());
}

Result<Success, QString> Director::startLog(const QString &directory, const QDateTime &startTime)
{
    const QString path = logPath(directory);
    QFile old(path);
    if (old.exists() && !old.remove())
        return old.errorString();

    // Unbuffered, so that a full disk fails the write itself: a commit does not report a flush
    // that failed, and would put an empty file in place.
    QSaveFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return log.errorString();
    const QByteArray header = formatDateTime(startTime).toUtf8() + '\n';
    if (log.write(header) != header.size() || log.error() != QFileDevice::NoError) {
        const QString error = log.errorString();
        log.cancelWriting();
        return error;
    }
    if (!log.commit())
        return log.errorString();
    return Success{};
}

bool Director::archiveLog(const QString &directory, const QString &archivePath)
{
    if (archivePath.isEmpty() || !QDir().mkpath(QFileInfo(archivePath).absolutePath()))
        return true;
    QFile::remove(archivePath);
    if (::link(QFile::encodeName(logPath(directory)).constData(),
               QFile::encodeName(archivePath).constData()) == 0)
        return true;
    QFile::copy(logPath(directory), archivePath);
    return false;
}

void Director::finishArchive(const QString &directory, const QString &archivePath)
{
    if (archivePath.isEmpty())
        return;
    QFile::remove(archivePath);
    QFile::copy(logPath(directory), archivePath);
}

Result<Success, int> Director::appendLog(const QString &directory, QByteArrayView text)
{
    return appendToFile(logPath(directory), text);
}

Result<Success, int> Director::appendToFile(const QString &path, QByteArrayView text)
{
    // The file lies in the agent's own folder: a symbolic link the agent put in its place is not
    // followed, so its output never lands in a file outside the folder.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    qsizetype written = 0;
    int error = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(fd, text.data() + written, size_t(text.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0) {
            error = step < 0 ? errno : ENOSPC;
            break;
        }
        written += step;
    }
    ::close(fd);
    if (error != 0)
        return error;
    return Success{};
}

QByteArray Director::cutMark(int systemError)
{
    const bool full = systemError == ENOSPC || systemError == EDQUOT;
    return "\n[log truncated: " + (full ? QByteArray("disk full") : QByteArray(std::strerror(systemError))) +
           "]\n";
}
