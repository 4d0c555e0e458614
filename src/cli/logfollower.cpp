/*
 * Follows a run log: start reads what is there and then polls every 100 ms. Each readOn opens the
 * file if it is not open yet and writes the bytes added since the last read. write keeps an
 * incomplete trailing character in m_pending for terminal and JSON output, and passes raw bytes
 * through otherwise.
 */
#include "logfollower.h"

#include "agentfolder.h"
#include "agentsmanager.h"
#include "commandoutput.h"
#include "commandprotocol.h"
#include "director.h"
#include "terminaltext.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <unistd.h>

LogFollower::LogFollower(const QString &path, bool json)
    : m_path(path)
    , m_json(json)
    , m_terminal(::isatty(STDOUT_FILENO) == 1)
{
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { readOn(); });
}

LogFollower::~LogFollower() = default;

int LogFollower::open()
{
    // Opened once; later calls keep reading the file first opened, even if something else later
    // takes its path.
    if (m_file)
        return 0;
    // An empty path counts as a log not there yet, so the poll keeps waiting instead of failing.
    if (m_path.isEmpty())
        return ENOENT;
    auto opened = AgentFolder::openForReading(AgentsManager::agentDirectoryOfRunLog(m_path), m_path);
    if (!opened)
        return opened.error();
    m_file = std::move(opened).value();
    return 0;
}

void LogFollower::start(std::function<void(int)> failed)
{
    m_failed = std::move(failed);
    readOn();
    m_poll.start(100);
}

void LogFollower::readOn(bool last)
{
    if (const int error = open(); error != 0) {
        // ENOENT keeps the poll going until the log appears. Any other error stops the poll and is
        // reported once, since exchange empties m_failed before calling it.
        if (error != ENOENT && m_failed) {
            m_poll.stop();
            std::exchange(m_failed, {})(error);
        }
        return;
    }
    write(readToEnd(), last);
}

QByteArray LogFollower::readToEnd()
{
    const qint64 end = m_file->size();
    // With N as defaultMaxSize and N+500 unread bytes, 500 are reported as skipped and reading
    // starts N bytes before the end.
    if (end - m_file->pos() > Director::defaultMaxSize) {
        CommandOutput::complain(
            QStringLiteral("Skipping %1 bytes of the run log %2: more than a run log holds.")
                .arg(end - Director::defaultMaxSize - m_file->pos())
                .arg(m_path));
        m_file->seek(end - Director::defaultMaxSize);
    }
    // A file now shorter than the read position gives zero bytes to read, never a negative count.
    return m_file->read(std::max<qint64>(0, end - m_file->pos()));
}

QString LogFollower::unreadableText(const QString &path, int error)
{
    if (error == ELOOP)
        return QStringLiteral("The run log %1 is a symbolic link, which is not followed.").arg(path);
    if (error == EINVAL)
        return QStringLiteral("The run log %1 is not a regular file and is not read.").arg(path);
    return QStringLiteral("The run log %1 cannot be read: %2").arg(path, qt_error_string(error));
}

void LogFollower::write(const QByteArray &bytes, bool last)
{
    m_pending += bytes;
    // A character split between two reads is written whole with the second.
    const bool whole = last || (!m_json && !m_terminal);
    const qsizetype length = whole ? m_pending.size() : TerminalText::wholeLength(m_pending);
    if (length == 0)
        return;
    const QByteArray text = m_pending.first(length);
    m_pending.remove(0, length);
    if (m_json)
        CommandOutput::write(QJsonDocument(QJsonObject{{CommandKey::output, QString::fromUtf8(text)}})
                                 .toJson(QJsonDocument::Compact) +
                             '\n');
    else
        CommandOutput::write(m_terminal ? TerminalText::escaped(text) : text);
}
