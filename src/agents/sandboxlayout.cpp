#include "sandboxlayout.h"

#include <QFileInfo>

namespace
{

// The system paths an agent and its browser need: programs and libraries, the system's
// configuration (name resolution, certificates, fonts), the font cache, and the resolver
// socket's folder where /etc/resolv.conf points into it.
const char *const systemPaths[] = {"/usr",
                                   "/etc",
                                   "/bin",
                                   "/sbin",
                                   "/lib",
                                   "/lib32",
                                   "/lib64",
                                   "/libx32",
                                   "/var/cache/fontconfig",
                                   "/run/systemd/resolve"};

// Sets the process limit and then runs the agent; part of the base system.
const QString processLimiter = QStringLiteral("/usr/bin/prlimit");

} // namespace

SandboxLayout SandboxLayout::forThisSystem(const QStringList &runtimeDirectories,
                                           const QString &agentDirectory)
{
    SandboxLayout layout;
    for (const char *path : systemPaths) {
        const QFileInfo info(QString::fromLatin1(path));
        if (info.isSymLink())
            layout.systemLinks.append({info.filePath(), info.symLinkTarget()});
        else if (info.isDir())
            layout.systemDirectories.append(info.filePath());
    }
    for (const QString &directory : runtimeDirectories) {
        if (QFileInfo(directory).isDir())
            layout.runtimeDirectories.append(directory);
    }
    layout.agentDirectory = agentDirectory;
    return layout;
}

QStringList sandboxArguments(const SandboxLayout &layout, const QString &program,
                             const QStringList &arguments)
{
    QStringList result;
    if (layout.argumentsDescriptor >= 0)
        result << QStringLiteral("--args") << QString::number(layout.argumentsDescriptor);
    if (layout.filterDescriptor >= 0)
        result << QStringLiteral("--seccomp") << QString::number(layout.filterDescriptor);
    // The process namespace makes the run's processes one tree that ends with the sandbox; the
    // user namespace gives the process limit a count of the run's own, and no process inside
    // may make another; the IPC namespace keeps the desktop's shared memory segments out of reach.
    result << QStringLiteral("--unshare-user") << QStringLiteral("--disable-userns")
           << QStringLiteral("--unshare-pid") << QStringLiteral("--unshare-ipc")
           << QStringLiteral("--die-with-parent");
    for (const QString &directory : layout.systemDirectories)
        result << QStringLiteral("--ro-bind") << directory << directory;
    for (const auto &[path, target] : layout.systemLinks)
        result << QStringLiteral("--symlink") << target << path;
    const QString size = QString::number(layout.memoryFileSystemBytes);
    result << QStringLiteral("--proc") << QStringLiteral("/proc") << QStringLiteral("--dev")
           << QStringLiteral("/dev") << QStringLiteral("--size") << size << QStringLiteral("--tmpfs")
           << QStringLiteral("/tmp") << QStringLiteral("--size") << size << QStringLiteral("--tmpfs")
           << QStringLiteral("/dev/shm");
    // Mounted after /tmp, so that a data folder, or the display's socket, below /tmp still shows
    // through.
    for (const QString &directory : layout.runtimeDirectories)
        result << QStringLiteral("--ro-bind") << directory << directory;
    for (const auto &[outside, inside] : layout.boundFiles)
        result << QStringLiteral("--ro-bind") << outside << inside;
    result << QStringLiteral("--bind") << layout.agentDirectory << layout.agentDirectory;
    for (const auto &[outside, inside] : layout.writableDirectories)
        result << QStringLiteral("--bind") << outside << inside;
    // The folders made for the mounts above stay read-only: no writes outside the bounds.
    result << QStringLiteral("--remount-ro") << QStringLiteral("/") << QStringLiteral("--chdir")
           << layout.agentDirectory << QStringLiteral("--") << processLimiter
           << QStringLiteral("--nproc=%1").arg(layout.processLimit) << QStringLiteral("--") << program;
    return result + arguments;
}
