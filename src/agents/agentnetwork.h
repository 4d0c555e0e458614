#pragma once

#include "descriptor.h"

#include <QList>
#include <QString>

#include <memory>

// The agents' own network: a network namespace shared by every sandboxed run and the agent
// browser, with the internet reached through a user-mode network stack (pasta). Inside it an
// agent has no view of the host's loopback services, the desktop's abstract sockets (the X
// server's, a session bus's) or its listening ports, while the agents and their browser reach one
// another on their loopback. Ports of the host's loopback named at the start (a service on this
// machine) are forwarded in.
//
// The namespace is held by a small process of the client's that lives as long as this object, or
// until the client ends: its input is a pipe that only this object writes to. Launches join the
// namespace between fork and exec through the two namespace descriptors.
class AgentNetwork
{
public:
    // Makes the namespace and starts `stack` (pasta) on it, with `forwardedPorts` of the host's
    // loopback reachable inside. Blocks for the stack's start: call it off the main thread. On
    // failure `error` says why, in the system's or the stack's words.
    static std::shared_ptr<AgentNetwork> create(const QString &stack, const QList<quint16> &forwardedPorts,
                                                QString *error);
    ~AgentNetwork();

    int userNamespace() const { return m_userNamespace.get(); }
    int networkNamespace() const { return m_networkNamespace.get(); }
    // Joins the namespaces: for the child between fork and exec, so async-signal-safe. False
    // when the kernel refused.
    bool join() const noexcept;

private:
    AgentNetwork() = default;

    qint64 m_holder = 0;
    Descriptor m_lifeline;
    Descriptor m_userNamespace;
    Descriptor m_networkNamespace;
};

// The ports of the service's base URLs that are on this machine's loopback: forwarded into the
// agents' network so that a service on this machine stays reachable.
QList<quint16> loopbackServicePorts();
