#pragma once

#include "agent.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What the agent page shows about one agent and what it lets the user do with it, derived from
// the agent's fields and kept current as they change: the platform notice, the rule that enables
// the run and schedule controls, the status word and the optional rows.
class AgentFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Agent *agent READ agent WRITE setAgent NOTIFY agentChanged)
    // No notice, "Platform_Web_Only" or "Platform_Mobile_Only": the agent does not run on the
    // desktop by what the service reports.
    Q_PROPERTY(QString platformNoticeKey READ platformNoticeKey NOTIFY factsChanged)
    // The run, stop and schedule controls work: the agent runs on the desktop (or the service
    // does not say) and is ready or running.
    Q_PROPERTY(bool controlsEnabled READ controlsEnabled NOTIFY factsChanged)
    Q_PROPERTY(bool running READ running NOTIFY factsChanged)
    Q_PROPERTY(bool hasSecrets READ hasSecrets NOTIFY factsChanged)
    Q_PROPERTY(bool hasBlockchain READ hasBlockchain NOTIFY factsChanged)
    Q_PROPERTY(bool hasSchedule READ hasSchedule NOTIFY factsChanged)
    // "Draft", "Ready", "Building", "Running", "Failed" or "Cloning"; empty without an agent.
    Q_PROPERTY(QString statusKey READ statusKey NOTIFY factsChanged)
    // The schedule's raw value ("none", "minute", ...).
    Q_PROPERTY(QString scheduleName READ scheduleName NOTIFY factsChanged)

public:
    using QObject::QObject;

    Agent *agent() const { return m_agent; }
    void setAgent(Agent *agent);

    QString platformNoticeKey() const;
    bool controlsEnabled() const;
    bool running() const;
    bool hasSecrets() const;
    bool hasBlockchain() const;
    bool hasSchedule() const;
    QString statusKey() const;
    QString scheduleName() const;

    // The localisation key of a status word.
    static QString statusKey(Agent::Status status);

Q_SIGNALS:
    void agentChanged();
    void factsChanged();

private:
    QPointer<Agent> m_agent;
};
