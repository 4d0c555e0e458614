#pragma once

#include <QString>

// A failure of local agent execution. The cases compare by identity only; the description is
// the text the user sees, for example in the failure toast of a run.
class AgentError
{
public:
    enum class Kind { InvalidVelmoranDirectory, InvalidAgentFile, InvalidEnvtFile, Unknown };

    static AgentError invalidVelmoranDirectory() { return AgentError(Kind::InvalidVelmoranDirectory); }
    static AgentError invalidAgentFile() { return AgentError(Kind::InvalidAgentFile); }
    static AgentError invalidEnvtFile() { return AgentError(Kind::InvalidEnvtFile); }
    static AgentError unknown() { return AgentError(Kind::Unknown); }

    Kind kind() const { return m_kind; }
    QString description() const;

    bool operator==(const AgentError &) const = default;

private:
    explicit AgentError(Kind kind)
        : m_kind(kind)
    {}
    Kind m_kind;
};
