#pragma once

#include "agentprocesssettings.h"
#include "result.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

class AgentProcessWorker;
class QThread;

// One agent child process, seen from the main thread. The child, its pipes and the run log
// writes live on a thread of their own (AgentProcessWorker), so a run that writes output at full
// speed or runs for hours never holds up the main thread or other runs. Destroying the object
// ends that thread; a child still running then is killed.
class AgentProcess : public QObject
{
    Q_OBJECT

public:
    explicit AgentProcess(AgentProcessSettings settings, QObject *parent = nullptr);
    ~AgentProcess() override;

    // Starts the child; fails with the system's description when it cannot be started.
    QCoro::Task<Result<Success, QString>> launch();
    // Waits, without blocking, until the child has ended; returns its termination status: the
    // exit code, or the number of the signal that ended it.
    QCoro::Task<int> waitForExit();
    // Asks the child to end and kills it when it outlives the grace period. A child that has
    // already ended is not affected.
    void terminate();

    bool hasExited() const { return m_exitStatus.has_value(); }
    // Whether the run log holds all of the child's output; known once it has exited.
    RunLogState logState() const { return m_logState; }
    // The process group the child leads (its process id), 0 before it started.
    qint64 processGroup() const { return m_processGroup; }
    // The process runs the agent inside the sandbox (see AgentProcessSettings::sandboxed).
    bool sandboxed() const { return m_sandboxed; }

Q_SIGNALS:
    void launched();
    void exited();

private:
    QThread *m_thread;
    AgentProcessWorker *m_worker;
    std::optional<Result<Success, QString>> m_launchResult;
    std::optional<int> m_exitStatus;
    RunLogState m_logState = RunLogState::Complete;
    qint64 m_processGroup = 0;
    bool m_sandboxed;
};
