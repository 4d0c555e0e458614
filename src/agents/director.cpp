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

Result<Success, QString> Director::appendLog(const QString &directory, QByteArrayView text)
{
    // The log lies in the agent's own folder: a symbolic link the agent put in its place is not
    // followed, so its output never lands in a file outside the folder.
    const int descriptor = ::open(QFile::encodeName(logPath(directory)).constData(),
                                  O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return QString::fromLocal8Bit(::strerror(errno));
    QFile log;
    if (!log.open(descriptor, QIODevice::Append | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return log.errorString();
    }
    if (log.write(text.data(), text.size()) != text.size())
        return log.errorString();
    return Success{};
}
