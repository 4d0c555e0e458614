#include "agenterror.h"

QString AgentError::description() const
{
    switch (m_kind) {
    case Kind::InvalidVelmoranDirectory:
        return QStringLiteral("Invalid Velmoran Directory");
    case Kind::InvalidAgentFile:
        return QStringLiteral("Invalid Agent File");
    case Kind::InvalidEnvtFile:
        return QStringLiteral("Invalid Env File");
    case Kind::Unknown:
        break;
    }
    return QStringLiteral("Unknown error");
}
