/*
 * Writes log lines to numbered files from a background thread. open() creates the directory, takes
 * the base name from the UTC start time, opens part one and starts writeLoop(). append() queues
 * lines under m_mutex, and the writer swaps the queue out and writes it without the lock.
 * writeLine() moves to a new part when the size limit would be passed. flush() waits on m_drained.
 * The destructor sets m_stopping, and the writer empties the queue before it exits. After a write
 * failure, no more lines are accepted.
 */
#include "logfile.h"

#include "environment.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// A line longer than this is cut; the queue holds at most this many bytes before dropping.
constexpr qsizetype longestLine = 64 * 1024;
// Beyond this total, append() counts lines in m_dropped instead of queuing them.
constexpr qint64 mostQueuedBytes = 8 * 1024 * 1024;

const QString prefix = QStringLiteral("velmoran-");

// "velmoran-<UTC start time>.<part>.log": names sort in the order the files were started.
const QRegularExpression &fileNamePattern()
{
    // Matches the names built by open() and startFile(): the part number is zero-padded to six
    // digits (part 7 gives ".000007.log"), so sorting by name is sorting by age.
    static const QRegularExpression pattern(QStringLiteral(R"(^velmoran-\d{8}-\d{6}-\d{3}\.\d{6}\.log$)"));
    return pattern;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

QString LogFile::stateDirectory()
{
    // An unset or relative XDG_STATE_HOME is ignored, as the XDG base directory specification
    // requires.
    const QString configured = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.local/state");
}

QString LogFile::defaultDirectory()
{
    const QString name = Environment::isPro() ? QStringLiteral("Velmoran") : QStringLiteral("Velmoran-Dev");
    return stateDirectory() + '/' + name + QStringLiteral("/logs");
}

LogFile::LogFile(QString directory, Limits limits)
    : m_directory(std::move(directory))
    , m_limits(limits)
{}

LogFile::~LogFile()
{
    // The writer exists only after open() succeeded. It leaves its loop only with an empty queue
    // or after a failure, so queued lines are written before join() returns.
    if (m_writer.joinable()) {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_writer.join();
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList LogFile::logFileNames(const QString &directory)
{
    QStringList names =
        QDir(directory).entryList({prefix + QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    // Other files with the prefix do not match and are never counted or removed.
    names.removeIf([](const QString &name) { return !fileNamePattern().match(name).hasMatch(); });
    return names;
}

bool LogFile::open()
{
    if (!QDir().mkpath(m_directory)) {
        m_error = QStringLiteral("cannot create %1").arg(m_directory);
        return false;
    }
    m_baseName = prefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!startFile())
        return false;
    // Started only after the first part is open; from here on, only the writer uses m_fd.
    m_writer = std::thread([this] { writeLoop(); });
    return true;
}

void LogFile::setWriteFailureHandler(std::function<void(const QString &)> handler)
{
    std::lock_guard lock(m_mutex);
    m_onWriteFailure = std::move(handler);
}

// Opens the next part of this start's log, after removing the oldest files so that the new
// one makes at most maxFiles.
bool LogFile::startFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_written = 0;
    removeOldest();
    const QString path =
        m_directory + '/' + m_baseName + QStringLiteral(".%1.log").arg(++m_part, 6, 10, QChar('0'));
    m_fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = QStringLiteral("cannot create %1: %2").arg(path, systemError(errno));
        return false;
    }
    return true;
}

void LogFile::removeOldest()
{
    QStringList names = logFileNames(m_directory);
    // Names come oldest first, so takeFirst() removes the oldest. With maxFiles 10 and 12 files
    // present, three are removed, leaving 9 plus the new one.
    while (!names.isEmpty() && names.size() >= m_limits.maxFiles)
        QFile::remove(m_directory + '/' + names.takeFirst());
}

void LogFile::append(const QByteArray &line)
{
    // The cut is made at 64 KiB, "[cut]" is appended, and then the line break.
    QByteArray text = line.size() > longestLine ? line.left(longestLine) + "[cut]" : line;
    text.append('\n');
    {
        std::lock_guard lock(m_mutex);
        // Not joinable before open(); failed after a write error; stopping during destruction.
        if (!m_writer.joinable() || m_failed || m_stopping)
            return;
        // A line that would push the total past the cap is dropped whole. Queued bytes only drop
        // back to zero when the writer takes the batch.
        if (m_queuedBytes + text.size() > mostQueuedBytes) {
            ++m_dropped;
            return;
        }
        m_queuedBytes += text.size();
        m_queue.push_back(std::move(text));
    }
    m_wake.notify_one();
}

void LogFile::flush()
{
    std::unique_lock lock(m_mutex);
    // Also returns when there is no writer or it has failed, so flush() cannot wait forever.
    // m_busy covers a batch taken but not yet written.
    m_drained.wait(lock, [this] { return !m_writer.joinable() || m_failed || (m_queue.empty() && !m_busy); });
}

void LogFile::writeLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty() && m_stopping)
            break;
        std::deque<QByteArray> batch;
        batch.swap(m_queue);
        // The batch is taken out, so the count restarts and appends can queue while the disk is
        // written.
        m_queuedBytes = 0;
        if (m_dropped > 0)
            batch.push_front(QByteArrayLiteral("[%1 lines dropped: the log could not keep up]\n")
                                 .replace("%1", QByteArray::number(m_dropped)));
        m_dropped = 0;
        m_busy = true;
        // The lock is released for the disk writes, so append() never waits on the disk.
        lock.unlock();
        bool written = true;
        for (const QByteArray &line : batch) {
            if (!(written = writeLine(line)))
                break;
        }
        lock.lock();
        m_busy = false;
        if (!written) {
            m_failed = true;
            m_queue.clear();
            // The handler runs with m_mutex held, so it must not call append(), flush() or other
            // locking members; the mutex is not recursive.
            if (m_onWriteFailure)
                m_onWriteFailure(m_error);
        }
        m_drained.notify_all();
        if (m_failed)
            break;
    }
    m_drained.notify_all();
}

// Writes one whole line, starting the next part first when it would pass the size limit.
bool LogFile::writeLine(const QByteArray &line)
{
    // The m_written > 0 test keeps a fresh part from rolling over at once. With maxBytes 100, 90
    // written and a 20-byte line, a new part starts.
    if (m_written > 0 && m_written + line.size() > m_limits.maxBytes && !startFile())
        return false;
    // A line longer than the whole limit is cut, so no part exceeds maxBytes.
    const QByteArray text = line.size() > m_limits.maxBytes ? line.left(m_limits.maxBytes) : line;
    const char *data = text.constData();
    qsizetype left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write returning 0 is reported as a full disk (ENOSPC).
            m_error = systemError(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        left -= n;
    }
    m_written += text.size();
    return true;
}
