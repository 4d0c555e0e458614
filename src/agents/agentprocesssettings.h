#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

// Everything one agent process is started with.
struct AgentProcessSettings {
    QString program;
    QStringList arguments;
    QString workingDirectory;
    QProcessEnvironment environment;
    // The directory whose run log receives both output streams.
    QString logDirectory;
    // How long a process may take to end after the termination request before it is killed.
    std::chrono::milliseconds terminationGracePeriod{5000};
};
