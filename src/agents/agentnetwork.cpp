#include "agentnetwork.h"

#include "environment.h"

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// How long the network stack may take to come up.
constexpr int stackStartTimeoutMs = 10000;

// Writes `text` to the file `path`; for the child between fork and exec.
bool writeFileInChild(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// The holder: in a new user and network namespace of its own, mapping the user to itself, it
// reads its input until the client closes it (or ends), then ends and lets the namespace go.
// Returns its process id; the error number on failure.
qint64 startHolder(int lifeline, QString *error)
{
    const QByteArray userMap = QByteArray::number(::getuid()) + ' ' + QByteArray::number(::getuid()) + " 1";
    const QByteArray groupMap = QByteArray::number(::getgid()) + ' ' + QByteArray::number(::getgid()) + " 1";
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) {
        *error = qt_error_string(errno);
        return 0;
    }
    const pid_t holder = ::fork();
    if (holder == 0) {
        int failure = 0;
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0 ||
            !writeFileInChild("/proc/self/setgroups", "deny") ||
            !writeFileInChild("/proc/self/uid_map", userMap) ||
            !writeFileInChild("/proc/self/gid_map", groupMap))
            failure = errno;
        const int nothing = ::open("/dev/null", O_WRONLY);
        if (failure == 0 && (::dup2(lifeline, 0) < 0 || ::dup2(nothing, 1) < 0 || ::dup2(nothing, 2) < 0))
            failure = errno;
        if (failure == 0)
            ::execl("/bin/cat", "cat", static_cast<char *>(nullptr));
        failure = failure ? failure : errno;
        (void)!::write(ready[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(ready[1]);
    if (holder < 0) {
        *error = qt_error_string(errno);
        ::close(ready[0]);
        return 0;
    }
    // The pipe closes at the holder's exec; a number on it is the error that stopped it.
    int failure = 0;
    ssize_t got;
    do {
        got = ::read(ready[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(ready[0]);
    if (got > 0) {
        ::waitpid(holder, nullptr, 0);
        *error = qt_error_string(failure);
        return 0;
    }
    return holder;
}

QStringList stackArguments(qint64 holder, const QList<quint16> &forwardedPorts)
{
    QStringList ports;
    for (quint16 port : forwardedPorts)
        ports.append(QString::number(port));
    const QString process = QStringLiteral("/proc/%1/ns/").arg(holder);
    // Nothing of the host's comes in but the named loopback ports: no inbound ports, no UDP, and
    // the gateway address is not a way to the host's loopback.
    QStringList arguments{QStringLiteral("--config-net"),
                          QStringLiteral("--quiet"),
                          QStringLiteral("--no-map-gw"),
                          QStringLiteral("-t"),
                          QStringLiteral("none"),
                          QStringLiteral("-u"),
                          QStringLiteral("none"),
                          QStringLiteral("-U"),
                          QStringLiteral("none"),
                          QStringLiteral("-T"),
                          ports.isEmpty() ? QStringLiteral("none") : ports.join(QLatin1Char(',')),
                          QStringLiteral("--userns"),
                          process + QStringLiteral("user"),
                          QStringLiteral("--netns"),
                          process + QStringLiteral("net")};
    // Run by root, the stack would switch to "nobody", who cannot enter root's namespace.
    if (::geteuid() == 0)
        arguments << QStringLiteral("--runas") << QStringLiteral("0:0");
    return arguments;
}

} // namespace

std::shared_ptr<AgentNetwork> AgentNetwork::create(const QString &stack, const QList<quint16> &forwardedPorts,
                                                   QString *error)
{
    int lifeline[2];
    if (::pipe2(lifeline, O_CLOEXEC) != 0) {
        *error = qt_error_string(errno);
        return nullptr;
    }
    const Descriptor holderEnd(lifeline[0]);
    std::shared_ptr<AgentNetwork> network(new AgentNetwork);
    network->m_lifeline = Descriptor(lifeline[1]);
    network->m_holder = startHolder(holderEnd.get(), error);
    if (network->m_holder == 0)
        return nullptr;
    const QByteArray process = "/proc/" + QByteArray::number(network->m_holder) + "/ns/";
    network->m_userNamespace = Descriptor(::open((process + "user").constData(), O_RDONLY | O_CLOEXEC));
    network->m_networkNamespace = Descriptor(::open((process + "net").constData(), O_RDONLY | O_CLOEXEC));
    if (!network->m_userNamespace.valid() || !network->m_networkNamespace.valid()) {
        *error = qt_error_string(errno);
        return nullptr;
    }
    QProcess start;
    start.setProcessChannelMode(QProcess::MergedChannels);
    start.start(stack, stackArguments(network->m_holder, forwardedPorts));
    if (!start.waitForFinished(stackStartTimeoutMs)) {
        start.kill();
        start.waitForFinished();
        *error = start.error() == QProcess::FailedToStart ? start.errorString()
                                                          : QStringLiteral("%1: timed out").arg(stack);
        return nullptr;
    }
    if (start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(start.readAll()).trimmed();
        *error =
            output.isEmpty() ? QStringLiteral("%1: exit status %2").arg(stack).arg(start.exitCode()) : output;
        return nullptr;
    }
    return network;
}

AgentNetwork::~AgentNetwork()
{
    if (m_holder <= 0)
        return;
    // The holder ends when its input does; the stack ends with the namespace.
    m_lifeline = Descriptor();
    ::kill(pid_t(m_holder), SIGKILL);
    ::waitpid(pid_t(m_holder), nullptr, 0);
}

bool AgentNetwork::join() const noexcept
{
    return ::setns(m_userNamespace.get(), CLONE_NEWUSER) == 0 &&
           ::setns(m_networkNamespace.get(), CLONE_NEWNET) == 0;
}

QList<quint16> loopbackServicePorts()
{
    QList<quint16> ports;
    for (const QUrl &url :
         {Environment::ssoBaseURL(), Environment::apiBaseURL(), Environment::chatAgentSocketURL(),
          Environment::packageBaseURL(), Environment::llmProxyURL()}) {
        const QHostAddress host(url.host());
        const bool loopback = host.isLoopback() || url.host() == QLatin1String("localhost");
        const int port = url.port(url.scheme().endsWith(QLatin1Char('s')) ? 443 : 80);
        if (loopback && port > 0 && !ports.contains(quint16(port)))
            ports.append(quint16(port));
    }
    return ports;
}
