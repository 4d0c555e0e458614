#include "agentsandbox.h"

#include "agentnetwork.h"
#include "sandboxentry.h"
#include "sandboxfilter.h"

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
    forgetTrial();
}

void AgentSandbox::setNetworkStack(const QString &stack)
{
    m_stack = stack;
    forgetTrial();
}

void AgentSandbox::forgetTrial()
{
    m_trialStarted = false;
    ++m_trialGeneration;
    m_tried = false;
    m_available = false;
    m_reason.clear();
    m_network.reset();
    m_networkReason.clear();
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

// The trial makes the agents' network, then runs "true" in a sandbox laid out like a run's,
// with a folder of its own as the agent's, in that network: what works for it works for a run.
AgentSandbox::TrialResult AgentSandbox::runTrial(const QString &program, const QString &stack,
                                                 const QList<quint16> &ports)
{
    TrialResult result;
    result.network = AgentNetwork::create(stack, ports, &result.networkReason);
    QTemporaryDir agentDirectory;
    if (!agentDirectory.isValid()) {
        result.reason = agentDirectory.errorString();
        return result;
    }
    const SandboxedCommand sandboxed =
        command(program, result.network, SandboxLayout::forThisSystem({}, agentDirectory.path()),
                QStringLiteral("/usr/bin/true"), {}, {});
    QProcess trial;
    trial.setProcessChannelMode(QProcess::MergedChannels);
    trial.setProcessEnvironment(sandboxed.environment);
    trial.setWorkingDirectory(sandboxed.workingDirectory);
    const std::shared_ptr<SandboxEntry> entry = sandboxed.entry;
    trial.setChildProcessModifier([entry] { entry->enter(); });
    trial.start(sandboxed.program, sandboxed.arguments);
    if (!trial.waitForStarted(trialTimeoutMs)) {
        result.reason = qtTrId("Sandbox_Program_Missing").arg(program);
        return result;
    }
    if (!trial.waitForFinished(trialTimeoutMs)) {
        trial.kill();
        trial.waitForFinished();
        result.reason = qtTrId("Sandbox_Trial_Timed_Out");
        return result;
    }
    if (trial.exitStatus() == QProcess::NormalExit && trial.exitCode() == 0) {
        result.available = true;
        return result;
    }
    // The sandbox program's own words, such as "No permissions to create new namespace".
    const QString output = QString::fromLocal8Bit(trial.readAll()).trimmed();
    result.reason = output.isEmpty() ? qtTrId("Sandbox_Trial_Failed").arg(trial.exitCode()) : output;
    return result;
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
    watcher->setFuture(
        QtConcurrent::run(&AgentSandbox::runTrial, m_program, m_stack, loopbackServicePorts()));
}

void AgentSandbox::finishTrial(const TrialResult &result)
{
    m_tried = true;
    m_available = result.available;
    m_reason = result.reason;
    m_network = m_available ? result.network : nullptr;
    m_networkReason = m_available && !m_network ? result.networkReason : QString();
    if (!m_available)
        qCWarning(lcAgents).noquote() << "Agents run without isolation on this system:" << m_reason;
    else if (!m_network)
        qCWarning(lcAgents).noquote()
            << "Isolated agents share the client's network on this system:" << m_networkReason;
    Q_EMIT trialChanged();
}

QCoro::Task<bool> AgentSandbox::isolating()
{
    startTrial();
    while (!m_tried)
        co_await qCoro(this, &AgentSandbox::trialChanged);
    co_return m_available &&m_enabled;
}

SandboxedCommand AgentSandbox::command(SandboxLayout layout, const QString &program,
                                       const QStringList &arguments,
                                       const QProcessEnvironment &environment) const
{
    return command(m_program, m_network, std::move(layout), program, arguments, environment);
}

// The environment goes to the sandbox program as "--setenv" arguments on a descriptor of their
// own, never on its command line; the sandbox program itself starts with a fixed environment
// and working directory, so that nothing of the agent's reaches the loader or the C library
// outside the sandbox.
SandboxedCommand AgentSandbox::command(const QString &sandboxProgram,
                                       std::shared_ptr<const AgentNetwork> network, SandboxLayout layout,
                                       const QString &program, const QStringList &arguments,
                                       const QProcessEnvironment &environment)
{
    QByteArray setenv;
    for (const QString &name : environment.keys())
        setenv +=
            "--setenv" + QByteArray(1, '\0') + name.toUtf8() + '\0' + environment.value(name).toUtf8() + '\0';
    SandboxedCommand sandboxed;
    sandboxed.entry = std::make_shared<SandboxEntry>(std::move(network));
    if (!setenv.isEmpty())
        layout.argumentsDescriptor = sandboxed.entry->pass(setenv);
    if (!SandboxFilter::program().isEmpty())
        layout.filterDescriptor = sandboxed.entry->pass(SandboxFilter::program());
    sandboxed.program = sandboxProgram;
    sandboxed.arguments = sandboxArguments(layout, program, arguments);
    sandboxed.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/sbin:/usr/bin:/sbin:/bin"));
    sandboxed.workingDirectory = QStringLiteral("/");
    return sandboxed;
}
