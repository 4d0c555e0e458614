#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class SandboxEntry;
class Director;

// Whether a run log holds all of a run's output: complete, cut by a failed write (a full disk)
// with the mark of the cut in the log, or cut without the mark, which could not be written yet.
enum class RunLogState { Complete, CutMarked, CutUnmarked };

// Everything one agent process is started with.
struct AgentProcessSettings {
    QString program;
    QStringList arguments;
    QString workingDirectory;
    QProcessEnvironment environment;
    // The run log that receives both output streams.
    std::shared_ptr<Director> log;
    // The program is the sandbox, which runs the agent inside: the sandbox itself leads the
    // process group, and reports an agent ended by a signal as exit status 128 + the signal.
    bool sandboxed = false;
    // What the child does to enter the sandbox before the sandbox program runs; none unsandboxed.
    std::shared_ptr<SandboxEntry> sandboxEntry;
    // How long a process may take to end after the termination request before it is killed.
    std::chrono::milliseconds terminationGracePeriod{5000};
};
