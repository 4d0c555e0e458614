#include "instancesocket.h"

#include "localrequest.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcInstanceSocket, "velmoran.socket")

namespace
{
// A connection that has not delivered its URL within this time is dropped.
constexpr int connectionTimeoutMs = 5000;
constexpr char terminator = '\n';
// How long a start waits for another one to finish claiming the socket.
constexpr int lockTimeoutMs = 10000;
constexpr qsizetype maxLineLength = std::max(InstanceSocket::maxURLLength, InstanceSocket::maxRequestLength);
} // namespace

InstanceSocket::InstanceSocket(QString serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
    // The socket file gets owner-only permissions, on top of living in the private runtime folder.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceSocket::acceptConnections);
    m_summaryTimer.setSingleShot(true);
    connect(&m_summaryTimer, &QTimer::timeout, this, &InstanceSocket::reportDroppedSummary);
}

InstanceSocket::~InstanceSocket() = default;

QString InstanceSocket::defaultServerName()
{
    // The runtime location is a folder that only this user can enter (Qt checks its 0700 mode).
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/velmoran.socket");
}

std::optional<QUrl> InstanceSocket::urlFromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (auto url = acceptableURL(arguments.at(i).toUtf8()))
            return url;
    }
    return std::nullopt;
}

std::optional<QUrl> InstanceSocket::acceptableURL(const QByteArray &bytes)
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

bool InstanceSocket::sendToRunningInstance(const QUrl &url, const QString &serverName, int timeoutMs,
                                           QString *refusal)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(url.toEncoded() + terminator);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The instance answers whether it took the URL, then closes; one that closes without an
    // answer took it too.
    const QDeadlineTimer deadline(timeoutMs);
    while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
        socket.waitForReadyRead(int(deadline.remainingTime()));
    const QJsonObject answer = QJsonDocument::fromJson(socket.readLine(maxLineLength)).object();
    if (refusal && answer.value(CommandKey::ok) == false)
        *refusal = answer.value(CommandKey::message).toString();
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

InstanceSocket::Claim InstanceSocket::claim(const QUrl &url)
{
    return claimLocked(url);
}

bool InstanceSocket::listen()
{
    return claimLocked(std::nullopt) == Claim::Listening;
}

// Listening replaces a socket file of the same name, so an instance that answers is asked
// first; a file that nobody answers on is left from an instance that ended abnormally. Only a
// lock held by a live process counts, so a start that crashed holding it blocks nobody.
InstanceSocket::Claim InstanceSocket::claimLocked(const std::optional<QUrl> &url)
{
    QLockFile lock(lockFilePath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(lockTimeoutMs))
        qCWarning(lcInstanceSocket) << "Another start holds" << lockFilePath() << "; going on without it";
    m_refusal.clear();
    if (url && sendToRunningInstance(*url, m_serverName, 2000, &m_refusal))
        return m_refusal.isEmpty() ? Claim::HandedOver : Claim::Refused;
    if (!url) {
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        if (probe.waitForConnected(500))
            return Claim::Failed;
    }
    QLocalServer::removeServer(m_serverName);
    return m_server.listen(m_serverName) ? Claim::Listening : Claim::Failed;
}

void InstanceSocket::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isSameUser(*socket)) {
            dropConnection(socket, "a connection from another user");
            continue;
        }
        socket->setReadBufferSize(maxLineLength + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        // A connection that has not sent its line in time is dropped; a request that was read
        // lives as long as its answers take.
        auto *silence = new QTimer(socket);
        silence->setSingleShot(true);
        connect(silence, &QTimer::timeout, this,
                [this, socket] { dropConnection(socket, "a silent connection"); });
        silence->start(connectionTimeoutMs);
    }
}

// One line per connection: a URL, or a request when it starts with "{". A longer write is
// dropped unread.
void InstanceSocket::readFrom(QLocalSocket *socket)
{
    const QByteArray buffered = socket->peek(maxLineLength + 1);
    const qsizetype end = buffered.indexOf(terminator);
    if (end < 0) {
        if (buffered.size() > maxLineLength)
            dropConnection(socket, "an over-long message");
        return;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    delete socket->findChild<QTimer *>();
    socket->skip(end + 1);
    const QByteArray line = buffered.left(end);
    if (line.startsWith('{'))
        handleRequest(socket, line);
    else
        handleURL(socket, line);
}

void InstanceSocket::handleURL(QLocalSocket *socket, const QByteArray &line)
{
    const auto url = acceptableURL(line);
    if (!url)
        return dropConnection(socket, "a message that is not a velmoran: URL");
    auto *request = new LocalRequest(
        {{CommandKey::command, EnumTexts::rawValue(CommandName::Open)}, {CommandKey::url, url->toString()}},
        socket, socket);
    Q_EMIT urlReceived(*url, request);
    if (!request->isFinished())
        request->succeed();
}

void InstanceSocket::handleRequest(QLocalSocket *socket, const QByteArray &line)
{
    if (line.size() > maxRequestLength)
        return dropConnection(socket, "an over-long request");
    const QJsonDocument document = QJsonDocument::fromJson(line);
    auto *request = new LocalRequest(document.object(), socket, socket);
    if (!document.isObject() || request->commandText().isEmpty()) {
        request->fail(CommandError::BadRequest,
                      QStringLiteral("The request is not a JSON object with a command."));
        return reportDropped("a request that is not a JSON object with a command");
    }
    const int version = document.object().value(CommandKey::version).toInt();
    if (version != LocalRequest::protocolVersion) {
        return request->fail(CommandError::Version,
                             QStringLiteral("This instance speaks protocol version %1, the request %2.")
                                 .arg(LocalRequest::protocolVersion)
                                 .arg(version));
    }
    Q_EMIT requestReceived(request);
}

void InstanceSocket::finish(QLocalSocket *socket)
{
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->abort();
}

void InstanceSocket::dropConnection(QLocalSocket *socket, const char *reason)
{
    finish(socket);
    reportDropped(reason);
}

// The first dropped connection is reported at once; later ones within the interval are counted
// and reported together in one line when it has passed.
void InstanceSocket::reportDropped(const char *reason)
{
    ++m_droppedConnections;
    if (m_sinceWarning.isValid() && !m_sinceWarning.hasExpired(warningInterval.count())) {
        ++m_unreportedDrops;
        if (!m_summaryTimer.isActive())
            m_summaryTimer.start(
                std::chrono::milliseconds(warningInterval.count() - m_sinceWarning.elapsed()));
        return;
    }
    qCWarning(lcInstanceSocket) << "Dropped" << reason << "on the local socket";
    m_sinceWarning.start();
}

void InstanceSocket::reportDroppedSummary()
{
    if (m_unreportedDrops == 0)
        return;
    qCWarning(lcInstanceSocket) << "Dropped" << m_unreportedDrops
                                << "more bad local-socket connections in the last"
                                << m_sinceWarning.elapsed() / 1000 << "s";
    m_unreportedDrops = 0;
    m_sinceWarning.start();
}

bool InstanceSocket::isSameUser(const QLocalSocket &socket)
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
