#pragma once

#include "agent.h"
#include "agentrunner.h"
#include "result.h"
#include "runlistmodel.h"
#include "schedule.h"
#include "storagerun.h"
#include "user.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class AgentListModel;
class ScheduleLoop;
class StoreContext;

Q_DECLARE_LOGGING_CATEGORY(lcRuns)

// Runs and schedules of the listed agents: starting and stopping their local processes (through
// its AgentRunner, which it alone uses), the runs still going, the schedule loop that starts due
// agents, and the run history with its limit (older runs are dropped together with their logs).
// At quit every agent process is ended. Confined to the main thread.
class RunManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The runs belong to the application state")
    // The selected agent's latest runs.
    Q_PROPERTY(RunListModel *runList READ runList CONSTANT)
    // Whether agent runs are isolated, and the setting that decides it.
    Q_PROPERTY(AgentSandbox *sandbox READ sandbox CONSTANT)
    // How many listed agents are running now.
    Q_PROPERTY(int runningAgentCount READ runningAgentCount NOTIFY runningAgentCountChanged)

public:
    // Runs recorded as running by an earlier start of the program are marked interrupted, or
    // failed with "disk full" where that start could not record their end for a full disk.
    RunManager(AgentListModel *agents, StoreContext *store, QObject *parent = nullptr);

    RunListModel *runList() const { return m_runList; }
    AgentSandbox *sandbox() const { return m_runner->sandbox(); }
    // The processes of the runs, for a look into them.
    AgentRunner *runner() const { return m_runner; }
    int runningAgentCount() const;
    // Who runs the agents; without a user nothing runs.
    void setUser(std::optional<User> user) { m_user = std::move(user); }

    // Marks the listed agent running and runs it as a local process in the background, recorded
    // in the run history with its trigger. A run that cannot start reports `runFailed`; the last
    // of an agent's runs to end ends with stopAgent, and a run that ended with status 0 reports
    // its artifacts. Stopping a run that is still starting ends it as soon as its process exists.
    void runAgent(AgentPtr agent, RunTrigger trigger = RunTrigger::RunButton);
    // Marks the listed agent ready and stops its processes; an agent not listed is left alone.
    void stopAgent(AgentPtr agent);
    // Stops the runs of agents that are no longer listed (gone from the service, or deleted);
    // each such run is recorded as interrupted because its agent was removed.
    void stopRemovedAgents(const QList<AgentPtr> &agents);
    // Sets the listed agent's schedule, moves its next run time accordingly and stores both.
    void setAgentSchedule(Schedule schedule, AgentPtr agent);
    // Starts every listed agent whose scheduled time has come (see AgentSchedule::runDueAgents).
    void runDueAgents();
    // The same operations for the screens, on the listed agent with this id.
    Q_INVOKABLE void runAgentWithId(qint64 agentId);
    Q_INVOKABLE void stopAgentWithId(qint64 agentId);
    // `scheduleName` is a raw value: "none", "minute", "hour", "day", "week" or "month".
    Q_INVOKABLE void setAgentScheduleWithId(const QString &scheduleName, qint64 agentId);
    // A next run time picked by the user (whole seconds since 1970); stored when it was taken.
    Q_INVOKABLE void setAgentNextRun(qint64 agentId, qint64 time);
    // Opens the browser for agents; the person is told when it is open already or cannot open.
    Q_INVOKABLE void openAgentBrowser();
    // Opens the browser for agents at an agent's request, without telling the person anything.
    void openAgentBrowserForAgent();
    // Cancels the schedule loop started before, if any, and starts a fresh one.
    Q_INVOKABLE void startScheduleLoop();
    // Stops every agent process: at quit, and when the user signs out.
    void stopAllAgents();
    // The clock of the schedules, in whole seconds since 1970; tests move it at will.
    std::function<qint64()> scheduleClock = [] { return QDateTime::currentSecsSinceEpoch(); };
    // How often the ends that a full disk kept from the store are tried again.
    static constexpr std::chrono::milliseconds unrecordedEndRetry{2000};
    // How long after the start the sandbox trial begins.
    static constexpr std::chrono::milliseconds sandboxTrialDelay{1000};

Q_SIGNALS:
    void runningAgentCountChanged();
    // A run of the agent was recorded or its end was.
    void runsChanged(qint64 agentId);
    // A run ended; `notice` tells how, for a notification.
    void runEnded(AgentPtr agent, const QString &notice);
    // A run was recorded (`runId` -1 when the store could not record it) with its log file,
    // which grows while the agent runs; emitted before runAgent returns.
    void runStarted(qint64 agentId, qint64 runId, const QString &logFile);
    // That run ended: with the process's status, or without one and the reason it did not run.
    void runFinished(qint64 agentId, qint64 runId, std::optional<int> status, const QString &error);
    // A run could not start; `error` says why.
    void runFailed(const QString &error);
    // The disk was full during a run: its log was cut short or its end could not be recorded
    // yet; `notice` says so.
    void diskFull(const QString &notice);
    // The browser for agents was asked for while the one opened before still runs.
    void agentBrowserAlreadyOpen(const QString &notice);
    // A run ended with status 0 for an agent that has artifacts.
    void artifactsReady(AgentPtr agent, User user);

private:
    QCoro::Task<> runInBackground(AgentPtr agent, User user, RunTrigger trigger);
    QCoro::Task<> reportAgentBrowserOpening();
    void recordRunEnd(const AgentPtr &agent, const std::optional<StorageRun> &run,
                      const Result<qint32, QString> &status);
    // Drops the agent's runs beyond the history limit, with their logs.
    void pruneHistory(qint64 agentId);

    // The end of a run as it is to be recorded, kept while the store cannot take it (a full
    // disk) and tried again until it can.
    struct RunEnd {
        qint64 runId;
        qint64 agentId;
        RunOutcome outcome;
        qint64 endedAt;
        std::optional<int> exitStatus;
        QString error;
        QString logFile;
        // The log lost output and the mark of the cut is still to be added.
        bool markPending;
        bool recorded = false;
    };
    // Adds a pending mark and records the end, each once; false while either is still missing.
    bool record(RunEnd &end);
    void retryUnrecordedEnds();
    // The empty file beside a run's log that tells the next start that the run's end was lost
    // to a full disk. Empty files need no space.
    static QString diskFullMarker(const QString &logFile) { return logFile + QStringLiteral(".disk-full"); }

    AgentListModel *m_agents;
    StoreContext *m_store;
    AgentRunner *m_runner;
    std::optional<User> m_user;
    ScheduleLoop *m_scheduleLoop;
    RunListModel *m_runList;
    // The runs of each agent that have not ended yet.
    QHash<qint64, int> m_activeRuns;
    // The agents whose runs were stopped because the agents were removed, until those runs end.
    QSet<qint64> m_removedAgents;
    // The run logs that lost output, by path: whether the mark of the cut is in them.
    QHash<QString, bool> m_cutLogs;
    // The run logs that could not be made, by path: the system's error number.
    QHash<QString, int> m_unstartedLogs;
    QList<RunEnd> m_unrecordedEnds;
    QTimer *m_retryTimer;
};
