/*
 * Maps each installation state to its lowercase text; Failed, and any value outside the
 * enumeration, give "failed".
 */
#include "runtimemessage.h"

QString RuntimeMessage::rawValue(State state)
{
    switch (state) {
    case State::Idle:
        return QStringLiteral("idle");
    case State::Downloading:
        return QStringLiteral("downloading");
    case State::Unzip:
        return QStringLiteral("unzip");
    case State::Done:
        return QStringLiteral("done");
    case State::Failed:
        break;
    }
    return QStringLiteral("failed");
}
