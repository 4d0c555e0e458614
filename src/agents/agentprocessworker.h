#pragma once

#include "agentprocesssettings.h"
#include "utf8chunkdecoder.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

// The part of an agent process that lives on the process's own thread: it starts the child,
// receives both output pipes as data arrives and appends it to the run log, and ends the child
// on request. Both pipes are read on this one thread, so appends never overlap and keep their
// arrival order; the main thread never waits for the pipes or the disk.
class AgentProcessWorker : public QObject
{
    Q_OBJECT

public:
    explicit AgentProcessWorker(AgentProcessSettings settings);
    ~AgentProcessWorker() override;

    void start();
    // Asks the child's process group to end; kills the group when anything of it is still
    // running after the grace period.
    void terminate();
    // Sends a signal to every process of a group; false when none received it.
    static bool signalGroup(qint64 group, int signal);
    // Asks every process of a group to end; false when the group is gone. In a sandboxed run the
    // request goes to every process but the sandbox itself, which would otherwise end at once and
    // take the run with it, without the grace period.
    static bool requestGroupEnd(qint64 group, bool sandboxed);

Q_SIGNALS:
    // The child runs (`error` empty) as the leader of `processGroup`, or could not be started
    // (`error` from the system).
    void launched(bool ok, const QString &error, qint64 processGroup);
    // The termination status: the exit code, or the number of the signal that ended the child;
    // and whether the run log holds all of its output.
    void exited(int status, RunLogState logState);

private:
    void readStandardOutput();
    void readStandardError();
    void appendOutput(Utf8ChunkDecoder &decoder, QByteArray chunk);
    // Appends output to the run log. Once a write failed, the next writes first try to add the
    // mark of the cut; the output in between is lost.
    void writeLog(QByteArrayView text);
    void handleError(QProcess::ProcessError error);
    void handleFinished(int exitCode, QProcess::ExitStatus exitStatus);

    AgentProcessSettings m_settings;
    QProcess m_process;
    QTimer m_killTimer;
    Utf8ChunkDecoder m_standardOutput;
    Utf8ChunkDecoder m_standardError;
    bool m_started = false;
    RunLogState m_logState = RunLogState::Complete;
    // The error of the write that cut the log, while its mark is not yet written.
    int m_unmarkedCut = 0;
    qint64 m_processGroup = 0;
};
