#pragma once

#include "agentsandbox.h"
#include "agentsmanager.h"
#include "result.h"
#include "user.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class AgentProcess;

// The agent processes: launching an agent's "agent.py" with the installed interpreter in its
// working directory of the workspace, inside the sandbox where runs are isolated, supervising and
// stopping the processes, ending them all at quit, and the browser for agents. The run manager
// owns it. Used on the main thread, with the waiting done off it.
class AgentRunner : public QObject
{
    Q_OBJECT

public:
    // Runs agents in the working directories of `workspace`.
    explicit AgentRunner(AgentsManager &workspace, QObject *parent = nullptr);
    // Asks the processes still running to end.
    ~AgentRunner() override;

    // What a run needs to know of an agent.
    struct AgentLaunch {
        qint64 agentId = 0;
        QMap<QString, QString> env;
        QMap<QString, QString> secrets;
        // Where the run's own copy of its log lives (see Director::archiveLog); none when empty.
        QString runLogPath;
        // Told, right before the launch, whether the run is isolated, and whether it shares the
        // client's network (where the agents' own could not be made).
        std::function<void(bool isolated, bool sharedNetwork)> onIsolationDecided;
    };
    // Whether runs are isolated: every run that starts while it says so runs in the sandbox.
    AgentSandbox *sandbox() const { return m_sandbox; }
    // Runs an agent's "agent.py" with the installed interpreter in its working directory, inside
    // the sandbox unless isolation is unavailable or turned off, to its end: the run is announced to the
    // service, the output goes to the run log, the end is reported. Returns the termination status, or the
    // description of what kept the run from starting ("Invalid Agent File", the service's error, the system's
    // launch error).
    QCoro::Task<Result<qint32, QString>> runAgentProcess(AgentLaunch agent, User user);
    // Asks every listed process of the agent to end and forgets them. A run of the agent that is
    // still starting (its start request or launch in flight) ends as soon as its process exists.
    void stopAgentProcesses(qint64 agentId);
    // Asks every listed process to end and forgets them all; runs still starting end likewise.
    void stopAllProcesses();
    // At quit: asks every agent process group, stopped ones in their grace period included, to
    // end, waits for the grace period at most, then kills what is left.
    void shutdown();
    // The listed processes of an agent (ended ones included, until they are stopped).
    qsizetype processCount(qint64 agentId) const;
    // The agent process environment, built from an allowlist: of the client's own only the
    // language and time zone, then the system's search path, `home` and `temporaryDirectory`,
    // the agent's entries and its secrets (without those that steer the loader or the C library),
    // then the fixed entries, which always win, and "PATH" extended by the interpreter's directory.
    static QProcessEnvironment agentEnvironment(const QProcessEnvironment &clientEnvironment,
                                                const AgentLaunch &agent, const QString &accessToken,
                                                const QString &pythonBinDirectory, const QString &home,
                                                const QString &temporaryDirectory);
    // What opening the agents' browser did.
    enum class BrowserOpening { Started, AlreadyOpen, Failed };
    // Opens the installed browser for agents to drive, unless the one opened before still runs.
    // Where runs are isolated, it runs in the sandbox too, in the agents' network: it can write
    // only its profile and its downloads folder, sees no home folder, gets the display's socket
    // alone, and its debugging port (9222 on loopback) is reachable by agents only.
    QCoro::Task<BrowserOpening> openAgentBrowser();
    // The process id of the browser opened last (the sandbox program's where it is isolated);
    // 0 when none runs.
    qint64 agentBrowserProcessId() const;
    // How long a process may take to end after a stop before it is killed.
    std::chrono::milliseconds terminationGracePeriod{5000};

Q_SIGNALS:
    // A run's log lost output because it could not be written (a full disk); `marked` tells
    // whether the mark of the cut is in it. Told before the run's end.
    void runLogCut(const QString &runLogPath, bool marked);
    // A run did not start because its log could not be made in the agent's folder: the run ends
    // with the system's error number (ENOSPC or EDQUOT: no room). Told before the run's end.
    void runLogNotStarted(const QString &runLogPath, int systemError);

private:
    struct ListedProcess {
        std::shared_ptr<AgentProcess> process;
        qint64 agentId = 0;
    };
    QString browserProfileDirectory() const;
    QString browserDownloadsDirectory() const;
    bool browserIsRunning() const;
    // Starts the browser inside the sandbox (`isolated`) or as a program of the user's; it is
    // the browser that runs from now on, whether its start succeeds or not.
    QProcess *startAgentBrowser(bool isolated);
    void stopProcess(const std::shared_ptr<AgentProcess> &process);
    // Grows with every stop that concerns the agent; a starting run compares it with the value
    // it began with to learn that it was stopped meanwhile.
    quint64 stopMark(qint64 agentId) const { return m_stopAllCount + m_stopCounts.value(agentId); }

    AgentsManager &m_workspace;
    // Processes in start order; touched on the main thread only.
    QList<ListedProcess> m_processes;
    // Stopped processes still within their grace period.
    QList<std::shared_ptr<AgentProcess>> m_stopping;
    QHash<qint64, quint64> m_stopCounts;
    quint64 m_stopAllCount = 0;
    AgentSandbox *m_sandbox = new AgentSandbox(this);
    QPointer<QProcess> m_browser;
};
