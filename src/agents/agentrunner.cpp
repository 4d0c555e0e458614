#include "agentrunner.h"

#include "agentprocess.h"
#include "agentprocessworker.h"
#include "apimanager.h"
#include "director.h"
#include "environment.h"

#include "sandboxentry.h"

#include <QCoroProcess>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <sys/prctl.h>

namespace
{

const QString kPathVariable = QStringLiteral("PATH");
const QString kHomeVariable = QStringLiteral("HOME");
const QString kTemporaryFolderVariable = QStringLiteral("TMPDIR");
// Where programs are found unless the agent names its own search path.
const QString kSystemPath = QStringLiteral("/usr/local/bin:/usr/bin:/bin");

// The status reported for a run stopped before its process existed: that of one ended by the
// termination signal.
constexpr qint32 stoppedStatus = SIGTERM;

// A name that the system can take as one environment variable: not empty, no "=" (which would
// let a name smuggle in the value of another variable) and no NUL.
bool isValidVariableName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('=')) && !name.contains(QChar(0));
}

// Variables that steer the dynamic loader or the C library: preloaded or audited libraries,
// library paths, character set modules, allocator hooks, resolver files.
bool steersTheLoader(const QString &name)
{
    static const QStringList prefixes{QStringLiteral("LD_"), QStringLiteral("MALLOC_")};
    static const QStringList names{
        QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("GCONV_PATH"),  QStringLiteral("GETCONF_DIR"),
        QStringLiteral("HOSTALIASES"),    QStringLiteral("LOCALDOMAIN"), QStringLiteral("LOCPATH"),
        QStringLiteral("NIS_PATH"),       QStringLiteral("NLSPATH"),     QStringLiteral("RESOLV_HOST_CONF"),
        QStringLiteral("RES_OPTIONS"),    QStringLiteral("TZDIR")};
    return names.contains(name) ||
           std::any_of(prefixes.cbegin(), prefixes.cend(),
                       [&name](const QString &prefix) { return name.startsWith(prefix); });
}

// The client's own variables an agent gets: the user's language and time zone.
bool isPassedOn(const QString &name)
{
    return name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") ||
           name == QLatin1String("TZ") || name.startsWith(QLatin1String("LC_"));
}

// What every sandboxed process starts with: of the client's own variables only the language and
// time zone, then the system's search path, `home` and `temporaryDirectory`.
QProcessEnvironment baseEnvironment(const QProcessEnvironment &client, const QString &home,
                                    const QString &temporaryDirectory)
{
    QProcessEnvironment environment;
    for (const QString &name : client.keys()) {
        if (isPassedOn(name))
            environment.insert(name, client.value(name));
    }
    environment.insert(kPathVariable, kSystemPath);
    environment.insert(kHomeVariable, home);
    environment.insert(kTemporaryFolderVariable, temporaryDirectory);
    return environment;
}

void insertAll(QProcessEnvironment &environment, const QMap<QString, QString> &entries)
{
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!isValidVariableName(it.key()))
            qCWarning(lcAgents) << "Skipping an environment entry whose name is not a variable name";
        else if (steersTheLoader(it.key()))
            qCWarning(lcAgents).noquote()
                << "Refusing the agent's variable" << it.key() << "which steers the loader or the C library";
        else
            environment.insert(it.key(), it.value());
    }
}

} // namespace

AgentRunner::AgentRunner(AgentsManager &workspace, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
{}

// A runner that goes away (with its run manager) ends the processes it started.
AgentRunner::~AgentRunner()
{
    for (const ListedProcess &listed : std::as_const(m_processes))
        listed.process->terminate();
}

QProcessEnvironment AgentRunner::agentEnvironment(const QProcessEnvironment &clientEnvironment,
                                                  const AgentLaunch &agent, const QString &accessToken,
                                                  const QString &pythonBinDirectory, const QString &home,
                                                  const QString &temporaryDirectory)
{
    QProcessEnvironment environment = baseEnvironment(clientEnvironment, home, temporaryDirectory);
    insertAll(environment, agent.env);
    insertAll(environment, agent.secrets);
    environment.insert(QStringLiteral("DIRECTOR_ENV"), QStringLiteral("DESKTOP"));
    environment.insert(QStringLiteral("CHATBOT_SERVICE_URL"), Environment::chatAgentSocketURL().toString());
    environment.insert(QStringLiteral("AGENT_ACCESS_TOKEN"), accessToken);
    environment.insert(QStringLiteral("VELMORAN_LLM_URL"), Environment::llmProxyURL().toString());
    environment.insert(kPathVariable,
                       environment.value(kPathVariable) + QLatin1Char(':') + pythonBinDirectory);
    return environment;
}

QCoro::Task<Result<qint32, QString>> AgentRunner::runAgentProcess(AgentLaunch agent, User user)
{
    QPointer<AgentRunner> self(this);
    const quint64 stopMarkAtStart = stopMark(agent.agentId);
    const auto directory = m_workspace.agentDirectory(agent.agentId, user.id);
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
    settings.program = QDir(m_workspace.pythonBinDirectory()).filePath(QStringLiteral("python"));
    settings.arguments = {QStringLiteral("-u"), script};
    settings.workingDirectory = directory.value();
    // The client's temporary folder is out of sight in the sandbox; the run's private /tmp takes
    // its place.
    settings.environment =
        agentEnvironment(QProcessEnvironment::systemEnvironment(), agent, trace.value().accessToken,
                         m_workspace.pythonBinDirectory(), directory.value(),
                         isolated ? QStringLiteral("/tmp") : QDir::tempPath());
    if (isolated) {
        const QDir data(m_workspace.directory().value_or(QString()));
        const QStringList runtime{data.filePath(QStringLiteral("python")),
                                  data.filePath(QStringLiteral("chromium"))};
        const SandboxedCommand sandboxed =
            m_sandbox->command(SandboxLayout::forThisSystem(runtime, directory.value()), settings.program,
                               settings.arguments, settings.environment);
        settings.program = sandboxed.program;
        settings.arguments = sandboxed.arguments;
        settings.environment = sandboxed.environment;
        settings.workingDirectory = sandboxed.workingDirectory;
        settings.sandboxEntry = sandboxed.entry;
        settings.sandboxed = true;
    }
    if (agent.onIsolationDecided)
        agent.onIsolationDecided(isolated, isolated && !m_sandbox->networkIsolated());
    settings.log = log.value();
    settings.terminationGracePeriod = terminationGracePeriod;
    auto process = std::make_shared<AgentProcess>(std::move(settings));

    // Inside the sandbox a missing interpreter fails the run, not its launch: it is told apart
    // here, as a launch without the sandbox tells it.
    if (isolated &&
        !QFileInfo(QDir(m_workspace.pythonBinDirectory()).filePath(QStringLiteral("python"))).isExecutable())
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

void AgentRunner::stopAgentProcesses(qint64 agentId)
{
    ++m_stopCounts[agentId];
    for (const ListedProcess &listed : std::as_const(m_processes)) {
        if (listed.agentId == agentId)
            stopProcess(listed.process);
    }
    m_processes.removeIf([agentId](const ListedProcess &listed) { return listed.agentId == agentId; });
}

void AgentRunner::stopAllProcesses()
{
    ++m_stopAllCount;
    for (const ListedProcess &listed : std::as_const(m_processes))
        stopProcess(listed.process);
    m_processes.clear();
}

// A stopped process is kept until its grace period has passed, so that a quit in between still
// waits for it and kills what is left of it.
void AgentRunner::stopProcess(const std::shared_ptr<AgentProcess> &process)
{
    process->terminate();
    m_stopping.append(process);
    QTimer::singleShot(terminationGracePeriod + std::chrono::seconds(1), this,
                       [this, process] { m_stopping.removeOne(process); });
}

// Runs at quit, when no event loop turns any more: every agent process group is asked to end,
// waited for up to the grace period, and killed with whatever is left.
void AgentRunner::shutdown()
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

qsizetype AgentRunner::processCount(qint64 agentId) const
{
    return std::count_if(m_processes.cbegin(), m_processes.cend(),
                         [agentId](const ListedProcess &listed) { return listed.agentId == agentId; });
}

QString AgentRunner::browserProfileDirectory() const
{
    return QDir(m_workspace.directory().value_or(QString())).filePath(QStringLiteral("chromium/profile"));
}

QString AgentRunner::browserDownloadsDirectory() const
{
    return QDir(m_workspace.directory().value_or(QString())).filePath(QStringLiteral("chromium/downloads"));
}

bool AgentRunner::browserIsRunning() const
{
    return m_browser && m_browser->state() != QProcess::NotRunning;
}

qint64 AgentRunner::agentBrowserProcessId() const
{
    return browserIsRunning() ? m_browser->processId() : 0;
}

QCoro::Task<AgentRunner::BrowserOpening> AgentRunner::openAgentBrowser()
{
    QPointer<AgentRunner> self(this);
    const bool isolated = co_await m_sandbox->isolating();
    if (!self || !m_workspace.directory())
        co_return BrowserOpening::Failed;
    if (browserIsRunning()) {
        qCInfo(lcAgents) << "Agent browser already running";
        co_return BrowserOpening::AlreadyOpen;
    }
    // Waits for the start without holding up the main thread; a second opening meanwhile finds
    // this browser running.
    QPointer<QProcess> process = startAgentBrowser(isolated);
    const bool started = co_await qCoro(process.get()).waitForStarted();
    if (!process)
        co_return BrowserOpening::Failed;
    if (!started) {
        qCWarning(lcAgents).noquote()
            << "Agent browser could not be opened:" << process->program() << process->errorString();
        process->deleteLater();
        co_return BrowserOpening::Failed;
    }
    qCInfo(lcAgents).noquote() << "Agent browser opened" << (isolated ? "isolated" : "unisolated");
    co_return BrowserOpening::Started;
}

namespace
{

// The display's socket and cookie for the browser, and the variables that name them inside: the
// X server's socket file (never its abstract socket, which the agents' network cannot reach)
// with the cookie file, or the Wayland compositor's socket.
void addDisplay(const QProcessEnvironment &client, SandboxLayout &layout, QProcessEnvironment &environment,
                QStringList &arguments)
{
    static const QRegularExpression localDisplay(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
    const QRegularExpressionMatch display = localDisplay.match(client.value(QStringLiteral("DISPLAY")));
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + display.captured(1);
    if (display.hasMatch() && QFileInfo::exists(socket)) {
        layout.boundFiles.append({socket, socket});
        environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display.captured(1));
        const QString cookie =
            client.value(QStringLiteral("XAUTHORITY"), QDir::homePath() + QStringLiteral("/.Xauthority"));
        if (QFileInfo(cookie).isFile()) {
            const QString inside = QStringLiteral("/tmp/.Xauthority");
            layout.boundFiles.append({cookie, inside});
            environment.insert(QStringLiteral("XAUTHORITY"), inside);
        }
        return;
    }
    const QString runtime = client.value(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString wayland = client.value(QStringLiteral("WAYLAND_DISPLAY"));
    const QString waylandSocket =
        QDir::isAbsolutePath(wayland) ? wayland : runtime + QLatin1Char('/') + wayland;
    if (!wayland.isEmpty() && QFileInfo::exists(waylandSocket)) {
        layout.boundFiles.append({waylandSocket, waylandSocket});
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QFileInfo(waylandSocket).absolutePath());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QFileInfo(waylandSocket).fileName());
        arguments << QStringLiteral("--ozone-platform=wayland");
    }
}

} // namespace

QProcess *AgentRunner::startAgentBrowser(bool isolated)
{
    const QString browser =
        QDir(*m_workspace.directory()).filePath(QStringLiteral("chromium/chrome-linux/chrome"));
    QStringList arguments{QStringLiteral("--user-data-dir=") + browserProfileDirectory(),
                          QStringLiteral("--remote-debugging-port=9222")};
    auto *process = new QProcess(this);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setWorkingDirectory(*m_workspace.directory());
    std::shared_ptr<SandboxEntry> entry;
    if (isolated) {
        // Chromium's own sandbox needs new user namespaces, which the filter refuses: ours holds it.
        arguments << QStringLiteral("--no-sandbox");
        const QString downloads = browserDownloadsDirectory();
        QDir().mkpath(browserProfileDirectory());
        QDir().mkpath(downloads);
        SandboxLayout layout = SandboxLayout::forThisSystem(
            {QDir(*m_workspace.directory()).filePath(QStringLiteral("chromium"))}, browserProfileDirectory());
        layout.writableDirectories.append(
            {downloads, browserProfileDirectory() + QStringLiteral("/Downloads")});
        const QProcessEnvironment client = QProcessEnvironment::systemEnvironment();
        QProcessEnvironment environment =
            baseEnvironment(client, browserProfileDirectory(), QStringLiteral("/tmp"));
        addDisplay(client, layout, environment, arguments);
        const SandboxedCommand sandboxed =
            m_sandbox->command(std::move(layout), browser, arguments, environment);
        process->setProgram(sandboxed.program);
        process->setArguments(sandboxed.arguments);
        process->setProcessEnvironment(sandboxed.environment);
        process->setWorkingDirectory(sandboxed.workingDirectory);
        entry = sandboxed.entry;
    } else {
        process->setProgram(browser);
        process->setArguments(arguments);
    }
    // Started from the main thread, which lives as long as the client: the browser ends with it.
    process->setChildProcessModifier([entry] {
        if (entry)
            entry->enter();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    if (m_browser)
        m_browser->deleteLater();
    m_browser = process;
    process->start();
    return process;
}
