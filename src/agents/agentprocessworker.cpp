#include "agentprocessworker.h"

#include "director.h"
#include "sandboxentry.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <csignal>
#include <cstring>
#include <optional>
#include <utility>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

Q_DECLARE_LOGGING_CATEGORY(lcAgents)

namespace
{

// Runs in the child between fork and exec, where both output pipes are already standard output
// and error. Only async-signal-safe calls; each is best effort.
void prepareChild()
{
#ifdef Q_OS_LINUX
    // Larger pipes let a fast writer hand over more per wake-up of the reading thread.
    for (int fd : {1, 2})
        ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
    // A session and process group of its own: a stop reaches the agent and every process it
    // started, and no terminal the client was started from can be reached through its input.
    ::setsid();
    // The backstop: when the client ends, even by a crash, the agent is killed instead of
    // running on unsupervised.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
}

} // namespace

bool AgentProcessWorker::signalGroup(qint64 group, int signal)
{
#ifdef Q_OS_UNIX
    return group > 0 && ::kill(-pid_t(group), signal) == 0;
#else
    Q_UNUSED(group);
    Q_UNUSED(signal);
    return false;
#endif
}

#ifdef Q_OS_LINUX
// The parent and the process group of a process, from /proc; none when it is gone.
static std::optional<std::pair<qint64, qint64>> parentAndGroupOf(const QString &processId)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "pid (name) state ppid pgrp ...": the name may hold spaces and parentheses.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.sliced(line.lastIndexOf(')') + 1).simplified().split(' ');
    if (fields.size() < 3)
        return std::nullopt;
    return std::pair(fields.at(1).toLongLong(), fields.at(2).toLongLong());
}
#endif

bool AgentProcessWorker::requestGroupEnd(qint64 group, bool sandboxed)
{
#ifdef Q_OS_LINUX
    if (!sandboxed)
        return signalGroup(group, SIGTERM);
    if (!signalGroup(group, 0))
        return false;
    // The sandbox is the group's leader and its one child, the init of the new process
    // namespace, which takes no signal it has no handler for; the rest is the agent's.
    bool agentFound = false;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 processId = entry.toLongLong(&numeric);
        if (!numeric || processId == group)
            continue;
        const auto parentAndGroup = parentAndGroupOf(entry);
        if (!parentAndGroup || parentAndGroup->second != group || parentAndGroup->first == group)
            continue;
        agentFound = true;
        ::kill(pid_t(processId), SIGTERM);
    }
    // A sandbox whose agent has not started yet ends as a whole.
    if (!agentFound)
        signalGroup(group, SIGTERM);
    return true;
#else
    Q_UNUSED(sandboxed);
    return signalGroup(group, SIGTERM);
#endif
}

AgentProcessWorker::AgentProcessWorker(AgentProcessSettings settings)
    : m_settings(std::move(settings))
    , m_process(this)
    , m_killTimer(this)
{
    m_process.setProgram(m_settings.program);
    m_process.setArguments(m_settings.arguments);
    m_process.setWorkingDirectory(m_settings.workingDirectory);
    m_process.setProcessEnvironment(m_settings.environment);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // The sandbox is entered first: joining its user namespace would clear the parent-death signal.
    m_process.setChildProcessModifier([entry = m_settings.sandboxEntry] {
        if (entry)
            entry->enter();
        prepareChild();
    });
    m_killTimer.setSingleShot(true);
    connect(&m_killTimer, &QTimer::timeout, this, [this] {
        if (signalGroup(m_processGroup, SIGKILL))
            qCWarning(lcAgents) << "Agent process group" << m_processGroup << "outlived termination; killed";
    });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &AgentProcessWorker::readStandardOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &AgentProcessWorker::readStandardError);
    connect(&m_process, &QProcess::started, this, [this] {
        m_started = true;
        m_processGroup = m_process.processId();
        Q_EMIT launched(true, {}, m_processGroup);
    });
    connect(&m_process, &QProcess::errorOccurred, this, &AgentProcessWorker::handleError);
    connect(&m_process, &QProcess::finished, this, &AgentProcessWorker::handleFinished);
}

void AgentProcessWorker::start()
{
    m_process.start(QIODevice::ReadOnly);
}

AgentProcessWorker::~AgentProcessWorker()
{
    // A stop still in its grace period, or a child still running, ends with the worker.
    if (m_killTimer.isActive() || m_process.state() != QProcess::NotRunning)
        signalGroup(m_processGroup, SIGKILL);
}

// The whole group is asked, also when the agent itself has ended but left processes behind.
void AgentProcessWorker::terminate()
{
    if (requestGroupEnd(m_processGroup, m_settings.sandboxed))
        m_killTimer.start(m_settings.terminationGracePeriod);
}

void AgentProcessWorker::readStandardOutput()
{
    appendOutput(m_standardOutput, m_process.readAllStandardOutput());
}

void AgentProcessWorker::readStandardError()
{
    appendOutput(m_standardError, m_process.readAllStandardError());
}

void AgentProcessWorker::appendOutput(Utf8ChunkDecoder &decoder, QByteArray chunk)
{
    if (chunk.isEmpty())
        return;
    const QByteArray text = decoder.decode(std::move(chunk));
    if (text.isEmpty())
        return;
    // A log that cannot be written loses this output; the run goes on.
    writeLog(text);
}

void AgentProcessWorker::writeLog(QByteArrayView text)
{
    if (m_unmarkedCut != 0) {
        if (!m_settings.log->append(Director::cutMark(m_unmarkedCut)))
            return;
        m_unmarkedCut = 0;
        m_logState = RunLogState::CutMarked;
    }
    const auto written = m_settings.log->append(text);
    if (written)
        return;
    qCWarning(lcAgents).noquote() << "Run log cut:" << std::strerror(written.error());
    m_unmarkedCut = written.error();
    m_logState = RunLogState::CutUnmarked;
}

void AgentProcessWorker::handleError(QProcess::ProcessError error)
{
    if (error == QProcess::FailedToStart && !m_started)
        Q_EMIT launched(false, m_process.errorString(), 0);
}

void AgentProcessWorker::handleFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    readStandardOutput();
    readStandardError();
    for (Utf8ChunkDecoder *decoder : {&m_standardOutput, &m_standardError}) {
        const QByteArray tail = decoder->finish();
        if (!tail.isEmpty())
            writeLog(tail);
    }
    // After a crash exit QProcess reports the number of the signal that ended the child. The
    // sandbox reports an agent ended by a signal as 128 + its number; the signal is what a run
    // without the sandbox reports.
    constexpr int signalBase = 128;
    if (m_settings.sandboxed && exitStatus == QProcess::NormalExit && exitCode > signalBase &&
        exitCode <= signalBase + SIGRTMAX)
        exitCode -= signalBase;
    // A cut still without its mark gets it now if the space is back.
    if (m_unmarkedCut != 0)
        writeLog({});
    Q_EMIT exited(exitCode, m_logState);
}
