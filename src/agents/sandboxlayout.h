#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// What an agent run can reach inside its sandbox. Paths are the same inside as outside, so the
// environment, the working directory and every path the client hands the agent stay valid.
// Whatever the layout does not name does not exist inside: the home directory, the client's
// store, key file and preferences, other agents' folders, the desktop's sockets.
struct SandboxLayout {
    // System directories, mounted read-only.
    QStringList systemDirectories;
    // System paths that are symbolic links on this machine (such as "/bin" to "/usr/bin"),
    // made again inside as the same links: (path, target).
    QList<std::pair<QString, QString>> systemLinks;
    // The installed runtime (interpreter, browser): read-only.
    QStringList runtimeDirectories;
    // The agent's working directory: the one place it can write that outlives the run.
    QString agentDirectory;
    // The size bound of each private in-memory file system (/tmp and /dev/shm).
    qint64 memoryFileSystemBytes = qint64(256) << 20;
    // The most processes (threads included) the run may have at once.
    int processLimit = 1024;

    // The system part as this machine has it, with the runtime directories that exist.
    static SandboxLayout forThisSystem(const QStringList &runtimeDirectories, const QString &agentDirectory);
};

// The bubblewrap arguments that run `program` with `arguments` inside the sandbox `layout`
// describes: new user, process and IPC namespaces, the network of
// the client, the sandbox killed with its parent, a private /proc, a minimal /dev, bounded
// in-memory /tmp and /dev/shm, a read-only root, and the process limit set inside the new user
// namespace (so that it counts the run's processes alone).
QStringList sandboxArguments(const SandboxLayout &layout, const QString &program,
                             const QStringList &arguments);
