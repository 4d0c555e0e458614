#pragma once

#include "sandboxlayout.h"

#include <QCoroTask>
#include <QObject>

// Whether agent runs are isolated: the sandbox program (bubblewrap), a trial sandbox made once
// per start of the program, and the user's setting "Isolate agents" (on unless turned off).
// Where the trial fails (no sandbox program, user namespaces disabled, a kernel or container
// that refuses), runs go unisolated, the reason is kept for the settings page and the log says
// so once. Used on the main thread; the trial runs on a worker thread.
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

public:
    explicit AgentSandbox(QObject *parent = nullptr);

    // The sandbox program, found on the search path unless a path is given. Setting it forgets
    // the trial made with the one before.
    QString program() const { return m_program; }
    void setProgram(const QString &program);
    // Starts the trial on a worker thread unless it has run or is running.
    void startTrial();

    bool tried() const { return m_tried; }
    bool available() const { return m_available; }
    QString unavailableReason() const { return m_reason; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Whether a run that starts now is isolated; waits for the trial, starting it if needed.
    QCoro::Task<bool> isolating();
    // The program and arguments that run `program` with `arguments` in `agentDirectory` inside
    // the sandbox, with the installed runtime `runtimeDirectories` read-only.
    std::pair<QString, QStringList> wrap(const QString &program, const QStringList &arguments,
                                         const QStringList &runtimeDirectories,
                                         const QString &agentDirectory) const;

Q_SIGNALS:
    void trialChanged();
    void enabledChanged();

private:
    struct TrialResult {
        bool available = false;
        QString reason;
    };
    static TrialResult runTrial(const QString &program);
    void finishTrial(const TrialResult &result);

    QString m_program = QStringLiteral("bwrap");
    int m_trialGeneration = 0;
    bool m_trialStarted = false;
    bool m_tried = false;
    bool m_available = false;
    QString m_reason;
    bool m_enabled = true;
};
