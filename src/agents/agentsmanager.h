#pragma once

#include "agent.h"
#include "agenterror.h"
#include "agentsandbox.h"
#include "chatbotfilecontent.h"
#include "chatfileerror.h"
#include "chatmessage.h"
#include "result.h"
#include "user.h"
#include "workspaceerror.h"
#include "zipextractor.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcAgents)

class AgentProcess;

// The one agent process manager of the program: it owns the application data directory, the
// agents' working directories in it, the runtime packages, the running agent processes and the
// chat's files. Made on first use, lives until the program ends; used on the main thread,
// with the waiting, downloading and unpacking done off it.
class AgentsManager : public QObject
{
    Q_OBJECT

public:
    // `directory` is the application data directory, or none when it cannot be determined.
    explicit AgentsManager(std::optional<QString> directory, QObject *parent = nullptr);
    ~AgentsManager() override;

    // The shared instance, working in the data directory of the environment in force.
    static AgentsManager &shared();

    std::optional<QString> directory() const { return m_directory; }

    // --- Workspace (agentsmanager.cpp) ---

    // The working directory of an agent for a user: the data directory plus "<user>_Agent_<agent>".
    Result<QString, AgentError> agentDirectory(qint64 agentId, qint64 userId) const;
    // True for a directory name made by agentDirectory: three "_"-separated parts, "Agent" between.
    static bool isAgentDirectoryName(const QString &name);

    // Downloads the "agent.py" entry of an agent's runtime files into its working directory, then
    // installs the modules. Downloads into the same working directory run one after another.
    QCoro::Task<Result<Success, WorkspaceError>> downloadAgentFiles(qint64 agentId,
                                                                    QMap<QString, QString> files, User user);
    // Replaces the working directory's "modules" with the content of "modules.zip".
    QCoro::Task<Result<Success, WorkspaceError>> installModules(qint64 agentId, User user);
    // The agent as the service describes it now. Both of its requests run at once; when only the
    // runtime request fails, the agent comes with empty runtime data and `hasRuntime` false.
    struct FetchedAgent {
        AgentPtr agent;
        bool hasRuntime = false;
    };
    QCoro::Task<Result<FetchedAgent, APIError>> fetchAgent(qint64 agentId, User user);

    // --- Runtime packages (agentsmanager_packages.cpp) ---

    using PackageProgress = std::function<void(double overallProgress)>;
    // Downloads "<name>.zip" into the data directory from `url`; with `unzip`, replaces the
    // directory `name` with the archive's content and removes the archive.
    QCoro::Task<Result<Success, WorkspaceError>> downloadPackage(QString name, QUrl url, bool unzip,
                                                                 double offset, double scale,
                                                                 PackageProgress onDownload,
                                                                 PackageProgress onUnzip);
    // Replaces "modules" in every agent working directory with the content of "modules.zip".
    QCoro::Task<Result<Success, WorkspaceError>> refreshModules();
    // Bounds on a runtime package: its download, and what unpacking it may write. Generous
    // defaults, read from the preferences' group "packageLimits" when set there.
    qint64 maxPackageSize = qint64(2) << 30;
    ZipLimits packageLimits;

    // --- Agent processes (agentsmanager_processes.cpp) ---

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
    // At quit (connected to QCoreApplication::aboutToQuit): asks every agent process group,
    // stopped ones in their grace period included, to end, waits for the grace period at most,
    // then kills what is left.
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
    // The folder of an agent's per-run logs: "runs" in its working directory.
    Result<QString, AgentError> runLogDirectory(qint64 agentId, qint64 userId) const;
    // The working directory that holds `runLogPath`, a run's log in its runLogDirectory.
    static QString agentDirectoryOfRunLog(const QString &runLogPath);
    // The interpreter's directory: "python/bin" in the data directory.
    QString pythonBinDirectory() const;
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
    // Deletes the agent at the service, then its working directory (a failure to remove the
    // directory is ignored). Fails with the service's error, changing nothing locally.
    QCoro::Task<Result<Success, QString>> removeAgent(qint64 agentId, User user);
    // How long a process may take to end after a stop before it is killed.
    std::chrono::milliseconds terminationGracePeriod{5000};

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
    void readPackageLimits();
    // Grows with every stop that concerns the agent; a starting run compares it with the value
    // it began with to learn that it was stopped meanwhile.
    quint64 stopMark(qint64 agentId) const { return m_stopAllCount + m_stopCounts.value(agentId); }
    // Processes in start order; touched on the main thread only.
    QList<ListedProcess> m_processes;
    // Stopped processes still within their grace period.
    QList<std::shared_ptr<AgentProcess>> m_stopping;
    QHash<qint64, quint64> m_stopCounts;
    quint64 m_stopAllCount = 0;
    AgentSandbox *m_sandbox = new AgentSandbox(this);
    QPointer<QProcess> m_browser;

public:
    // --- Artifact messages (agentsmanager_chat.cpp) ---

    // One local file message per artifact of the agent whose file lies in the agent's working
    // directory, in artifact-list order, all with the same timestamp. Names that would reach
    // outside the working directory are skipped.
    QList<ChatMessagePtr> collectArtifactMessages(const Agent &agent, const User &user) const;
    // The canonical path of the regular file `name` names inside `directory`: none when the
    // name is empty or absolute, has a ".." step, names no regular file, or leads outside
    // through a symbolic link.
    static std::optional<QString> fileInside(const QString &directory, const QString &name);

    // --- Chat files (agentsmanager_files.cpp) ---

    // Saves the file of a file message into `folder` and returns the saved file. Its name
    // is the message's address, or else its file name. A local file is copied from the agent's
    // working directory; a remote one is fetched from its "http"/"https" address, or from the
    // address the service gives for the name. The saved file takes only the last path component
    // of the name or address, cleaned by savedFileName, and appears only once it is complete.
    // It never replaces a file: a taken name gets the next free numbered name. Fails with why.
    QCoro::Task<Result<QFileInfo, ChatFileError>> downloadChatFile(ChatBotFileContent file, QString folder,
                                                                   AgentPtr agent, User user);
    // The name a chat file is saved under: control characters (line breaks among them) become
    // "_", and leading dots and spaces go, so that a file is neither hidden nor put in place of
    // a configuration file. None when nothing is left.
    static std::optional<QString> savedFileName(const QString &name);
    // `name` with the number before its extension, as "report (2).txt"; `name` itself for 0.
    static QString numberedFileName(const QString &name, int number);

Q_SIGNALS:
    void agentDownloadFinished(const QString &directory);
    // A run's log lost output because it could not be written (a full disk); `marked` tells
    // whether the mark of the cut is in it. Told before the run's end.
    void runLogCut(const QString &runLogPath, bool marked);
    // A run did not start because its log could not be made in the agent's folder: the run ends
    // with the system's error number (ENOSPC or EDQUOT: no room). Told before the run's end.
    void runLogNotStarted(const QString &runLogPath, int systemError);

private:
    // Waits until no other download writes into `directory`, then claims it.
    QCoro::Task<> lockDirectory(QString directory);
    void unlockDirectory(const QString &directory);

    std::optional<QString> m_directory;
    QSet<QString> m_downloadingDirectories;
};
