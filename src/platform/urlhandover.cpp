#include "urlhandover.h"

#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcHandover, "velmoran.handover")

namespace
{
// A connection that has not delivered its URL within this time is dropped.
constexpr int connectionTimeoutMs = 5000;
constexpr char terminator = '\n';
// How long a start waits for another one to finish claiming the socket.
constexpr int lockTimeoutMs = 10000;
} // namespace

UrlHandover::UrlHandover(QString serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
    // The socket file gets owner-only permissions, on top of living in the private runtime folder.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &UrlHandover::acceptConnections);
}

UrlHandover::~UrlHandover() = default;

QString UrlHandover::defaultServerName()
{
    // The runtime location is a folder that only this user can enter (Qt checks its 0700 mode).
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/velmoran.socket");
}

std::optional<QUrl> UrlHandover::urlFromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (auto url = acceptableURL(arguments.at(i).toUtf8()))
            return url;
    }
    return std::nullopt;
}

std::optional<QUrl> UrlHandover::acceptableURL(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > maxURLLength)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("velmoran"))
        return std::nullopt;
    return url;
}

bool UrlHandover::sendToRunningInstance(const QUrl &url, const QString &serverName, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(url.toEncoded() + terminator);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

UrlHandover::Claim UrlHandover::claim(const QUrl &url)
{
    return claimLocked(url);
}

bool UrlHandover::listen()
{
    return claimLocked(std::nullopt) == Claim::Listening;
}

// Listening replaces a socket file of the same name, so an instance that answers is asked
// first; a file that nobody answers on is left from an instance that ended abnormally. Only a
// lock held by a live process counts, so a start that crashed holding it blocks nobody.
UrlHandover::Claim UrlHandover::claimLocked(const std::optional<QUrl> &url)
{
    QLockFile lock(lockFilePath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(lockTimeoutMs))
        qCWarning(lcHandover) << "Another start holds" << lockFilePath() << "; going on without it";
    if (url && sendToRunningInstance(*url, m_serverName))
        return Claim::HandedOver;
    if (!url) {
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        if (probe.waitForConnected(500))
            return Claim::Failed;
    }
    QLocalServer::removeServer(m_serverName);
    return m_server.listen(m_serverName) ? Claim::Listening : Claim::Failed;
}

void UrlHandover::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isSameUser(*socket)) {
            qCWarning(lcHandover) << "Dropped a connection from another user";
            socket->abort();
            continue;
        }
        socket->setReadBufferSize(maxURLLength + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        QTimer::singleShot(connectionTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

// One URL per connection, ended by a line break; a longer write is dropped unread.
void UrlHandover::readFrom(QLocalSocket *socket)
{
    const QByteArray buffered = socket->peek(maxURLLength + 1);
    const qsizetype end = buffered.indexOf(terminator);
    if (end < 0) {
        if (buffered.size() > maxURLLength) {
            qCWarning(lcHandover) << "Dropped an over-long message";
            finish(socket);
        }
        return;
    }
    if (const auto url = acceptableURL(buffered.left(end)))
        Q_EMIT urlReceived(*url);
    else
        qCWarning(lcHandover) << "Dropped a message that is not a velmoran: URL";
    finish(socket);
}

void UrlHandover::finish(QLocalSocket *socket)
{
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->abort();
}

bool UrlHandover::isSameUser(const QLocalSocket &socket)
{
#ifdef Q_OS_LINUX
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == getuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}
