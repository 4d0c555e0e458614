// Agent processes: launching an agent's "agent.py" with the installed interpreter, supervising
// and stopping the processes, the agent browser, and removing an agent's files.
#include "agentfolder.h"
#include "agentprocess.h"
#include "agentprocessworker.h"
#include "agentsandbox.h"
#include "agentsmanager.h"
#include "apimanager.h"
#include "director.h"
#include "environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <tuple>

namespace
{

const QString kPathVariable = QStringLiteral("PATH");
const QString kTemporaryFolderVariable = QStringLiteral("TMPDIR");

// The status reported for a run stopped before its process existed: that of one ended by the
// termination signal.
constexpr qint32 stoppedStatus = SIGTERM;

// A name that the system can take as one environment variable: not empty, no "=" (which would
// let a name smuggle in the value of another variable) and no NUL.
bool isValidVariableName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('=')) && !name.contains(QChar(0));
}

void insertAll(QProcessEnvironment &environment, const QMap<QString, QString> &entries)
{
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (isValidVariableName(it.key()))
            environment.insert(it.key(), it.value());
        else
            qCWarning(lcAgents) << "Skipping an environment entry whose name is not a variable name";
    }
}

} // namespace

Result<QString, AgentError> AgentsManager::runLogDirectory(qint64 agentId, qint64 userId) const
{
    const auto directory = agentDirectory(agentId, userId);
    if (!directory)
        return directory.error();
    return directory.value() + QStringLiteral("runs");
}

QString AgentsManager::agentDirectoryOfRunLog(const QString &runLogPath)
{
    return QFileInfo(QFileInfo(runLogPath).absolutePath()).absolutePath();
}

QString AgentsManager::pythonBinDirectory() const
{
    return QDir(m_directory.value_or(QString())).filePath(QStringLiteral("python/bin"));
}

QProcessEnvironment AgentsManager::agentEnvironment(const QProcessEnvironment &clientEnvironment,
                                                    const AgentLaunch &agent, const QString &accessToken,
                                                    const QString &pythonBinDirectory)
{
    QProcessEnvironment environment = clientEnvironment;
    insertAll(environment, agent.env);
    insertAll(environment, agent.secrets);
    environment.insert(QStringLiteral("DIRECTOR_ENV"), QStringLiteral("DESKTOP"));
    environment.insert(QStringLiteral("CHATBOT_SERVICE_URL"), Environment::chatAgentSocketURL().toString());
    environment.insert(QStringLiteral("AGENT_ACCESS_TOKEN"), accessToken);
    environment.insert(QStringLiteral("VELMORAN_LLM_URL"), Environment::llmProxyURL().toString());
    const QString path = environment.contains(kPathVariable)
                             ? environment.value(kPathVariable) + QLatin1Char(':') + pythonBinDirectory
                             : pythonBinDirectory;
    environment.insert(kPathVariable, path);
    return environment;
}

QCoro::Task<Result<qint32, QString>> AgentsManager::runAgentProcess(AgentLaunch agent, User user)
{
    QPointer<AgentsManager> self(this);
    const quint64 stopMarkAtStart = stopMark(agent.agentId);
    const auto directory = agentDirectory(agent.agentId, user.id);
    if (!directory)
        co_return directory.error().description();
    const QString script = QDir(directory.value()).filePath(QStringLiteral("agent.py"));
    if (!QFileInfo(script).isFile())
        co_return AgentError::invalidAgentFile().description();
    // The run's output goes to this log, opened once; a run without a log does not start (the
    // service is not told of it), as its output would be lost without a word.
    const auto log = Director::startLog(directory.value());
    if (!log) {
        qCWarning(lcAgents).noquote() << "Run log not started:" << qt_error_string(log.error());
        Q_EMIT runLogNotStarted(agent.runLogPath, log.error());
        co_return qt_error_string(log.error());
    }
    const bool archived = log.value()->archive(agent.runLogPath);

    const auto trace = co_await APIManager::shared().startLocalExecution(agent.agentId, user);
    if (!self)
        co_return AgentError::unknown().description();
    if (!trace)
        co_return trace.error().description();
    if (stopMark(agent.agentId) != stopMarkAtStart) {
        // Stopped while the service was told about the run: it ends before its process is made,
        // reported like a run ended by the termination signal.
        qCInfo(lcAgents).noquote() << "Agent" << agent.agentId << "stopped before its launch";
        co_await APIManager::shared().finishLocalExecution(trace.value(), stoppedStatus, agent.agentId, user);
        co_return stoppedStatus;
    }

    const bool isolated = co_await m_sandbox->isolating();
    if (!self)
        co_return AgentError::unknown().description();
    AgentProcessSettings settings;
    settings.program = QDir(pythonBinDirectory()).filePath(QStringLiteral("python"));
    settings.arguments = {QStringLiteral("-u"), script};
    if (isolated) {
        const QDir data(m_directory.value_or(QString()));
        const QStringList runtime{data.filePath(QStringLiteral("python")),
                                  data.filePath(QStringLiteral("chromium"))};
        std::tie(settings.program, settings.arguments) =
            m_sandbox->wrap(settings.program, settings.arguments, runtime, directory.value());
        settings.sandboxed = true;
    }
    if (agent.onIsolationDecided)
        agent.onIsolationDecided(isolated);
    settings.workingDirectory = directory.value();
    settings.environment = agentEnvironment(QProcessEnvironment::systemEnvironment(), agent,
                                            trace.value().accessToken, pythonBinDirectory());
    // The client's temporary folder is out of sight in the sandbox; the run's private /tmp takes
    // its place unless the agent names one of its own.
    if (isolated && !agent.env.contains(kTemporaryFolderVariable) &&
        !agent.secrets.contains(kTemporaryFolderVariable))
        settings.environment.insert(kTemporaryFolderVariable, QStringLiteral("/tmp"));
    settings.log = log.value();
    settings.terminationGracePeriod = terminationGracePeriod;
    auto process = std::make_shared<AgentProcess>(std::move(settings));

    // Inside the sandbox a missing interpreter fails the run, not its launch: it is told apart
    // here, as a launch without the sandbox tells it.
    if (isolated && !QFileInfo(QDir(pythonBinDirectory()).filePath(QStringLiteral("python"))).isExecutable())
        co_return QStringLiteral("execve: ") + qt_error_string(ENOENT);
    const auto launched = co_await process->launch();
    if (!self)
        co_return AgentError::unknown().description();
    if (!launched)
        co_return launched.error();
    if (stopMark(agent.agentId) != stopMarkAtStart) {
        // Stopped while the process was being launched: it ends at once.
        qCInfo(lcAgents).noquote() << "Agent" << agent.agentId << "stopped during its launch";
        stopProcess(process);
    } else {
        m_processes.append({process, agent.agentId});
        qCInfo(lcAgents).noquote() << "Agent" << agent.agentId << "started"
                                   << (isolated ? "isolated" : "unisolated");
    }

    const qint32 status = co_await process->waitForExit();
    qCInfo(lcAgents).noquote() << "Agent" << agent.agentId << "ended with status" << status;
    if (self && process->logState() != RunLogState::Complete)
        Q_EMIT runLogCut(agent.runLogPath, process->logState() == RunLogState::CutMarked);
    if (!archived)
        log.value()->finishArchive(agent.runLogPath);
    // The run has ended locally whatever the service answers.
    co_await APIManager::shared().finishLocalExecution(trace.value(), status, agent.agentId, user);
    co_return status;
}

void AgentsManager::stopAgentProcesses(qint64 agentId)
{
    ++m_stopCounts[agentId];
    for (const ListedProcess &listed : std::as_const(m_processes)) {
        if (listed.agentId == agentId)
            stopProcess(listed.process);
    }
    m_processes.removeIf([agentId](const ListedProcess &listed) { return listed.agentId == agentId; });
}

void AgentsManager::stopAllProcesses()
{
    ++m_stopAllCount;
    for (const ListedProcess &listed : std::as_const(m_processes))
        stopProcess(listed.process);
    m_processes.clear();
}

// A stopped process is kept until its grace period has passed, so that a quit in between still
// waits for it and kills what is left of it.
void AgentsManager::stopProcess(const std::shared_ptr<AgentProcess> &process)
{
    process->terminate();
    m_stopping.append(process);
    QTimer::singleShot(terminationGracePeriod + std::chrono::seconds(1), this,
                       [this, process] { m_stopping.removeOne(process); });
}

// Runs at quit, when no event loop turns any more: every agent process group is asked to end,
// waited for up to the grace period, and killed with whatever is left.
void AgentsManager::shutdown()
{
    QList<qint64> groups;
    const auto ask = [&groups](const std::shared_ptr<AgentProcess> &process) {
        if (process->processGroup() == 0)
            return;
        groups.append(process->processGroup());
        AgentProcessWorker::requestGroupEnd(process->processGroup(), process->sandboxed());
    };
    for (const ListedProcess &listed : std::as_const(m_processes))
        ask(listed.process);
    for (const auto &process : std::as_const(m_stopping))
        ask(process);
    const QDeadlineTimer deadline(terminationGracePeriod);
    const auto anyAlive = [&groups] {
        return std::any_of(groups.cbegin(), groups.cend(),
                           [](qint64 group) { return AgentProcessWorker::signalGroup(group, 0); });
    };
    while (anyAlive() && !deadline.hasExpired())
        QThread::msleep(20);
    for (qint64 group : std::as_const(groups)) {
        if (AgentProcessWorker::signalGroup(group, SIGKILL))
            qCWarning(lcAgents) << "Agent process group" << group << "outlived the quit; killed";
    }
    m_processes.clear();
    m_stopping.clear();
}

qsizetype AgentsManager::processCount(qint64 agentId) const
{
    return std::count_if(m_processes.cbegin(), m_processes.cend(),
                         [agentId](const ListedProcess &listed) { return listed.agentId == agentId; });
}

QString AgentsManager::browserProfileDirectory() const
{
    return QDir(m_directory.value_or(QString())).filePath(QStringLiteral("chromium/profile"));
}

// Whether the browser this manager started is still running. It was started detached, so it is
// not our child; its command line, which names our profile directory, tells it apart from an
// unrelated process that got the same id later.
bool AgentsManager::browserIsRunning() const
{
    if (m_browserProcessId <= 0)
        return false;
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(m_browserProcessId));
    if (commandLine.open(QIODevice::ReadOnly))
        return commandLine.readAll().contains(browserProfileDirectory().toUtf8());
#ifdef Q_OS_UNIX
    return ::kill(pid_t(m_browserProcessId), 0) == 0;
#else
    return false;
#endif
}

AgentsManager::BrowserOpening AgentsManager::openAgentBrowser()
{
    if (!m_directory)
        return BrowserOpening::Failed;
    if (browserIsRunning()) {
        qCInfo(lcAgents) << "Agent browser already running";
        return BrowserOpening::AlreadyOpen;
    }
    const QString browser = QDir(*m_directory).filePath(QStringLiteral("chromium/chrome-linux/chrome"));
    const QStringList arguments{QStringLiteral("--user-data-dir=") + browserProfileDirectory(),
                                QStringLiteral("--remote-debugging-port=9222")};
    qint64 processId = 0;
    if (!QProcess::startDetached(browser, arguments, *m_directory, &processId)) {
        qCWarning(lcAgents).noquote() << "Agent browser could not be opened:" << browser;
        return BrowserOpening::Failed;
    }
    m_browserProcessId = processId;
    return BrowserOpening::Started;
}

QCoro::Task<Result<Success, QString>> AgentsManager::removeAgent(qint64 agentId, User user)
{
    QPointer<AgentsManager> self(this);
    const auto deleted = co_await APIManager::shared().deleteAgent(agentId, user);
    if (!deleted)
        co_return deleted.error().description();
    if (!self)
        co_return Success{};
    const auto directory = agentDirectory(agentId, user.id);
    if (!directory)
        co_return directory.error().description();
    if (!AgentFolder::removeDirectory(directory.value()))
        qCWarning(lcAgents) << "Working directory of agent" << agentId << "not fully removed";
    co_return Success{};
}
