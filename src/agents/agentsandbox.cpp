#include "agentsandbox.h"

#include <QCoroSignal>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtConcurrent>

Q_DECLARE_LOGGING_CATEGORY(lcAgents)

namespace
{

const QString kIsolateAgents = QStringLiteral("isolateAgents");
// A trial that takes longer than this counts as failed.
constexpr int trialTimeoutMs = 10000;

} // namespace

AgentSandbox::AgentSandbox(QObject *parent)
    : QObject(parent)
    , m_enabled(QSettings().value(kIsolateAgents, true).toBool())
{}

void AgentSandbox::setProgram(const QString &program)
{
    m_program = program;
    m_trialStarted = false;
    ++m_trialGeneration;
    m_tried = false;
    m_available = false;
    m_reason.clear();
    Q_EMIT trialChanged();
}

void AgentSandbox::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    QSettings settings;
    settings.setValue(kIsolateAgents, enabled);
    settings.sync();
    m_enabled = enabled;
    qCInfo(lcAgents) << "Isolation of agents turned" << (enabled ? "on" : "off");
    Q_EMIT enabledChanged();
}

// The trial runs "true" in a sandbox laid out like a run's, with a folder of its own as the
// agent's: what works for it works for a run.
AgentSandbox::TrialResult AgentSandbox::runTrial(const QString &program)
{
    QTemporaryDir agentDirectory;
    if (!agentDirectory.isValid())
        return {false, agentDirectory.errorString()};
    const SandboxLayout layout = SandboxLayout::forThisSystem({}, agentDirectory.path());
    QProcess trial;
    trial.setProcessChannelMode(QProcess::MergedChannels);
    trial.start(program, sandboxArguments(layout, QStringLiteral("/usr/bin/true"), {}));
    if (!trial.waitForStarted(trialTimeoutMs))
        return {false, qtTrId("Sandbox_Program_Missing").arg(program)};
    if (!trial.waitForFinished(trialTimeoutMs)) {
        trial.kill();
        trial.waitForFinished();
        return {false, qtTrId("Sandbox_Trial_Timed_Out")};
    }
    if (trial.exitStatus() == QProcess::NormalExit && trial.exitCode() == 0)
        return {true, {}};
    // The sandbox program's own words, such as "No permissions to create new namespace".
    const QString output = QString::fromLocal8Bit(trial.readAll()).trimmed();
    return {false, output.isEmpty() ? qtTrId("Sandbox_Trial_Failed").arg(trial.exitCode()) : output};
}

void AgentSandbox::startTrial()
{
    if (m_trialStarted)
        return;
    m_trialStarted = true;
    auto *watcher = new QFutureWatcher<TrialResult>(this);
    connect(watcher, &QFutureWatcher<TrialResult>::finished, this,
            [this, watcher, generation = m_trialGeneration] {
                watcher->deleteLater();
                // A trial begun for an earlier program is superseded.
                if (generation == m_trialGeneration)
                    finishTrial(watcher->result());
            });
    watcher->setFuture(QtConcurrent::run(&AgentSandbox::runTrial, m_program));
}

void AgentSandbox::finishTrial(const TrialResult &result)
{
    m_tried = true;
    m_available = result.available;
    m_reason = result.reason;
    if (!m_available)
        qCWarning(lcAgents).noquote() << "Agents run without isolation on this system:" << m_reason;
    Q_EMIT trialChanged();
}

QCoro::Task<bool> AgentSandbox::isolating()
{
    startTrial();
    while (!m_tried)
        co_await qCoro(this, &AgentSandbox::trialChanged);
    co_return m_available &&m_enabled;
}

std::pair<QString, QStringList> AgentSandbox::wrap(const QString &program, const QStringList &arguments,
                                                   const QStringList &runtimeDirectories,
                                                   const QString &agentDirectory) const
{
    const SandboxLayout layout = SandboxLayout::forThisSystem(runtimeDirectories, agentDirectory);
    return {m_program, sandboxArguments(layout, program, arguments)};
}
