#pragma once

#include "agent.h"
#include "agenterror.h"
#include "chatbotfilecontent.h"
#include "chatfileerror.h"
#include "chatmessage.h"
#include "result.h"
#include "user.h"
#include "workspaceerror.h"
#include "zipextractor.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcAgents)

// The one agent workspace of the program: it owns the application data directory, the agents'
// working directories in it, the runtime packages and the chat's files (the processes that run
// in the working directories are AgentRunner's). Made on first use, lives until the program
// ends; used on the main thread, with the waiting, downloading and unpacking done off it.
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

    // --- Agent folders of the runs and their removal ---

    // The folder of an agent's per-run logs: "runs" in its working directory.
    Result<QString, AgentError> runLogDirectory(qint64 agentId, qint64 userId) const;
    // The working directory that holds `runLogPath`, a run's log in its runLogDirectory.
    static QString agentDirectoryOfRunLog(const QString &runLogPath);
    // The interpreter's directory: "python/bin" in the data directory.
    QString pythonBinDirectory() const;
    // Deletes the agent at the service, then its working directory (a failure to remove the
    // directory is ignored). Fails with the service's error, changing nothing locally.
    QCoro::Task<Result<Success, QString>> removeAgent(qint64 agentId, User user);

private:
    void readPackageLimits();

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

private:
    // Waits until no other download writes into `directory`, then claims it.
    QCoro::Task<> lockDirectory(QString directory);
    void unlockDirectory(const QString &directory);

    std::optional<QString> m_directory;
    QSet<QString> m_downloadingDirectories;
};
