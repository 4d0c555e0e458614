#pragma once

#include "sandboxlayout.h"

#include <QCoroTask>
#include <QObject>
#include <QProcessEnvironment>

#include <memory>

class AgentNetwork;
class SandboxEntry;

// A command that runs a program inside the sandbox: the sandbox program with its arguments, its
// own fixed environment and neutral working directory (nothing of the agent's steers it), and
// what the child does between fork and exec to enter (`entry->enter()`).
struct SandboxedCommand {
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
    QString workingDirectory;
    std::shared_ptr<SandboxEntry> entry;
};

// Whether agent runs are isolated: the sandbox program (bubblewrap), a trial sandbox made once
// per start of the program, and the user's setting "Isolate agents" (on unless turned off).
// Where the trial fails (no sandbox program, user namespaces disabled, a kernel or container
// that refuses), runs go unisolated, the reason is kept for the settings page and the log says
// so once. The trial also makes the agents' own network (AgentNetwork); where that cannot be
// set up (no user-mode network stack, no access to the tunnel device), isolated runs share the
// client's network, which is kept for the settings page and the run history. Used on the main
// thread; the trial runs on a worker thread.
class AgentSandbox : public QObject
{
    Q_OBJECT
    // The trial has ended; until then `available` is false and the user's setting stands.
    Q_PROPERTY(bool tried READ tried NOTIFY trialChanged)
    // The trial sandbox worked: runs can be isolated on this system.
    Q_PROPERTY(bool available READ available NOTIFY trialChanged)
    // Why runs cannot be isolated, for the settings page; empty when they can.
    Q_PROPERTY(QString unavailableReason READ unavailableReason NOTIFY trialChanged)
    // The user's setting; runs are isolated when it is on and the sandbox is available.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Isolated runs have a network of their own (see AgentNetwork).
    Q_PROPERTY(bool networkIsolated READ networkIsolated NOTIFY trialChanged)
    // Why isolated runs share the client's network; empty when they do not.
    Q_PROPERTY(QString networkUnavailableReason READ networkUnavailableReason NOTIFY trialChanged)

public:
    explicit AgentSandbox(QObject *parent = nullptr);

    // The sandbox program, found on the search path unless a path is given. Setting it forgets
    // the trial made with the one before.
    QString program() const { return m_program; }
    void setProgram(const QString &program);
    // The user-mode network stack (pasta), found on the search path unless a path is given.
    // Setting it forgets the trial, like setProgram.
    void setNetworkStack(const QString &stack);
    // Starts the trial on a worker thread unless it has run or is running.
    void startTrial();

    bool tried() const { return m_tried; }
    bool available() const { return m_available; }
    QString unavailableReason() const { return m_reason; }
    bool networkIsolated() const { return m_network != nullptr; }
    QString networkUnavailableReason() const { return m_networkReason; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Whether a run that starts now is isolated; waits for the trial, starting it if needed.
    QCoro::Task<bool> isolating();
    // The command that runs `program` with `arguments` and the environment `environment` (and
    // nothing of the client's) inside the sandbox `layout`, in the agents' network.
    SandboxedCommand command(SandboxLayout layout, const QString &program, const QStringList &arguments,
                             const QProcessEnvironment &environment) const;

Q_SIGNALS:
    void trialChanged();
    void enabledChanged();

private:
    struct TrialResult {
        bool available = false;
        QString reason;
        std::shared_ptr<AgentNetwork> network;
        QString networkReason;
    };
    static TrialResult runTrial(const QString &program, const QString &stack, const QList<quint16> &ports);
    static SandboxedCommand command(const QString &sandboxProgram,
                                    std::shared_ptr<const AgentNetwork> network, SandboxLayout layout,
                                    const QString &program, const QStringList &arguments,
                                    const QProcessEnvironment &environment);
    void forgetTrial();
    void finishTrial(const TrialResult &result);

    QString m_program = QStringLiteral("bwrap");
    QString m_stack = QStringLiteral("pasta");
    std::shared_ptr<AgentNetwork> m_network;
    QString m_networkReason;
    int m_trialGeneration = 0;
    bool m_trialStarted = false;
    bool m_tried = false;
    bool m_available = false;
    QString m_reason;
    bool m_enabled = true;
};
