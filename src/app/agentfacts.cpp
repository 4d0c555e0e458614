/*
 * Derives the agent page's facts from one agent, reading its fields on each call and emitting
 * factsChanged whenever a signal that could change them fires. setAgent moves the connections from
 * the old agent to the new one. Every getter treats a missing agent as the empty or false answer.
 */
#include "agentfacts.h"

void AgentFacts::setAgent(Agent *agent)
{
    if (m_agent == agent)
        return;
    // Dropping every connection from the old agent to this object stops its changes from reaching
    // the new agent's facts.
    if (m_agent)
        m_agent->disconnect(this);
    m_agent = agent;
    if (agent) {
        for (auto signal : {&Agent::statusChanged, &Agent::platformSupportsChanged, &Agent::runtimeChanged,
                            &Agent::contextChanged, &Agent::scheduleChanged})
            connect(agent, signal, this, &AgentFacts::factsChanged);
        // The QPointer turns null when the agent is destroyed, so the facts are then re-read as
        // having no agent.
        connect(agent, &QObject::destroyed, this, &AgentFacts::factsChanged);
    }
    Q_EMIT agentChanged();
    Q_EMIT factsChanged();
}

QString AgentFacts::platformNoticeKey() const
{
    const auto platforms = m_agent ? m_agent->platformSupports() : std::nullopt;
    // No platform report, or one that includes the desktop, gives no notice. Otherwise cloud
    // support picks the web notice and anything else picks the mobile one.
    if (!platforms || platforms->desktop)
        return {};
    return platforms->cloud ? QStringLiteral("Platform_Web_Only") : QStringLiteral("Platform_Mobile_Only");
}

bool AgentFacts::controlsEnabled() const
{
    // A platform notice alone disables the controls, whatever the status is.
    if (!m_agent || !platformNoticeKey().isEmpty())
        return false;
    return m_agent->status() == Agent::Status::Ready || m_agent->status() == Agent::Status::Running;
}

bool AgentFacts::running() const
{
    return m_agent && m_agent->status() == Agent::Status::Running;
}

bool AgentFacts::hasSecrets() const
{
    return m_agent && !m_agent->runtime().secrets.isEmpty();
}

bool AgentFacts::hasBlockchain() const
{
    // Needs a context to be present and its blockchain to be set.
    return m_agent && m_agent->context() && m_agent->context()->blockchain;
}

bool AgentFacts::hasSchedule() const
{
    return m_agent && m_agent->schedule() != Schedule::None;
}

QString AgentFacts::statusKey() const
{
    return m_agent ? statusKey(m_agent->status()) : QString();
}

QString AgentFacts::scheduleName() const
{
    // Without an agent, this is the raw value of Schedule::None.
    return Schedules::rawValue(m_agent ? m_agent->schedule() : Schedule::None);
}

QString AgentFacts::statusKey(Agent::Status status)
{
    using Status = Agent::Status;
    // QT_TRID_NOOP only marks each key for translation; the table holds the key itself.
    static constexpr auto keys = EnumTexts::table<Status>({{Status::Draft, QT_TRID_NOOP("Draft")},
                                                           {Status::Ready, QT_TRID_NOOP("Ready")},
                                                           {Status::Building, QT_TRID_NOOP("Building")},
                                                           {Status::Running, QT_TRID_NOOP("Running")},
                                                           {Status::BuildFailed, QT_TRID_NOOP("Failed")},
                                                           {Status::Cloning, QT_TRID_NOOP("Cloning")}});
    return EnumTexts::textOf(keys, status);
}
