#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// What a sandboxed process can reach. Paths are the same inside as outside, so the environment,
// the working directory and every path the client hands the agent stay valid. Whatever the
// layout does not name does not exist inside: the home directory, the client's store, key file
// and preferences, other agents' folders, the desktop's sockets.
struct SandboxLayout {
    // System directories, mounted read-only.
    QStringList systemDirectories;
    // System paths that are symbolic links on this machine (such as "/bin" to "/usr/bin"),
    // made again inside as the same links: (path, target).
    QList<std::pair<QString, QString>> systemLinks;
    // The installed runtime (interpreter, browser): read-only.
    QStringList runtimeDirectories;
    // The agent's working directory: the one place it can write that outlives the run, and the
    // working directory inside.
    QString agentDirectory;
    // Further places the process may write, mounted after the agent's directory: (outside, inside).
    QList<std::pair<QString, QString>> writableDirectories;
    // Single files and sockets of the desktop shown read-only (the browser's display and its
    // cookie), mounted after the in-memory file systems: (outside, inside).
    QList<std::pair<QString, QString>> boundFiles;
    // The size bound of each private in-memory file system (/tmp and /dev/shm).
    qint64 memoryFileSystemBytes = qint64(256) << 20;
    // The most processes (threads included) the run may have at once.
    int processLimit = 1024;
    // Descriptors the sandbox program reads, or -1: its further arguments (the environment of
    // the process, kept off the command line that every local process can read), and the system
    // call filter.
    int argumentsDescriptor = -1;
    int filterDescriptor = -1;

    // The system part as this machine has it, with the runtime directories that exist.
    static SandboxLayout forThisSystem(const QStringList &runtimeDirectories, const QString &agentDirectory);
};

// The bubblewrap arguments that run `program` with `arguments` inside the sandbox `layout`
// describes: new user, process and IPC namespaces, no new user namespaces inside, the sandbox
// killed with its parent, a private /proc, a minimal /dev, bounded in-memory /tmp and /dev/shm, a
// read-only root, and the process limit set inside the new user namespace (so that it counts the
// run's processes alone). The network is the one the sandbox program is started in.
QStringList sandboxArguments(const SandboxLayout &layout, const QString &program,
                             const QStringList &arguments);
