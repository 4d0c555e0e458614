#pragma once

#include <QObject>
#include <QString>

// Progress, completion or failure of a runtime installation, as the root view shows it.
class RuntimeMessage
{
    Q_GADGET
    Q_PROPERTY(double progress MEMBER progress)
    Q_PROPERTY(State state MEMBER state)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(bool failed READ failed)

public:
    enum class State { Idle, Downloading, Unzip, Done, Failed };
    Q_ENUM(State)

    double progress = 0; // overall fraction over all packages of the installation, 0 to 1
    State state = State::Idle;
    QString version; // the runtime version text being installed

    bool failed() const { return state == State::Failed; }

    bool operator==(const RuntimeMessage &) const = default;
};

Q_DECLARE_METATYPE(RuntimeMessage)
