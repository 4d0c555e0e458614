#pragma once

#include "descriptor.h"

#include <QByteArray>

#include <memory>
#include <vector>

class AgentNetwork;

// What a sandboxed launch needs between fork and exec besides its arguments: the agents'
// network to join, a kernel session keyring of its own (so that nothing of the client's
// session keyring is within reach), and the in-memory files the sandbox program reads.
class SandboxEntry
{
public:
    explicit SandboxEntry(std::shared_ptr<const AgentNetwork> network);

    // An in-memory file holding `content` for the sandbox program to read; its descriptor
    // number, the same in the child, or -1 when none could be made.
    int pass(const QByteArray &content);
    // Runs in the child between fork and exec: async-signal-safe. A command may be launched
    // again once its last launch has started. On failure the child says so
    // on its standard error and ends with status 127 instead of running unconfined.
    void enter() const noexcept;

private:
    std::shared_ptr<const AgentNetwork> m_network;
    std::vector<Descriptor> m_passed;
};
