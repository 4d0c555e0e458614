// The chat WebSocket service: user and agent connections, authentication by first frame, fan-out.
#include "chathub.h"

#include "devservice.h"

#include <QDateTime>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>

// Debug output of this category is enabled through Qt's logging rules.
Q_LOGGING_CATEGORY(lcChatHub, "velmoran.devservice.chat")

static const QString userPath = QStringLiteral("/chatbot/connect");
// Connections to agentPath are the agent side; every other upgrade path counts as the user side.
static const QString agentPath = QStringLiteral("/chatbot/connect_agent");
// Frames above this size are refused by the socket itself; a chat message is far smaller.
static constexpr qint64 maxFrameBytes = 4 * 1024 * 1024;

// Owns its socket; index is its position in m_connections and names it in signals; log records
// side, channel, authentication, open state and every frame received.
struct ChatHub::Connection {
    std::unique_ptr<QWebSocket> socket;
    int index = 0;
    ConnectionLog log;
};

ChatHub::ChatHub(DevService &service)
    : QObject(&service)
    , m_service(service)
{
    // of() finds the hub by this name.
    setObjectName(QStringLiteral("chatHub"));
    // The upgrade is only accepted on a path the server has a route for; the route itself never
    // answers, the socket is taken from the pending connections instead.
    for (const QString &path : {userPath, agentPath})
        service.server().route(path, [](QHttpServerResponder &&) {});
    // Each new WebSocket arrives through this signal, so accepting starts here.
    connect(&service.server(), &QHttpServer::newWebSocketConnection, this, &ChatHub::acceptPending);
}

ChatHub::~ChatHub() = default;

// Returns null when registerChatRoutes was never called for this service.
ChatHub *ChatHub::of(DevService &service)
{
    return service.findChild<ChatHub *>(QStringLiteral("chatHub"), Qt::FindDirectChildrenOnly);
}

void registerChatRoutes(DevService &service)
{
    // The service is the hub's QObject parent and deletes it with itself.
    new ChatHub(service);
}

// drop and disconnect only mark a log closed without removing its entry, so closed connections are
// listed too.
QList<ChatHub::ConnectionLog> ChatHub::connections() const
{
    QList<ConnectionLog> logs;
    for (const auto &connection : m_connections)
        logs.append(connection->log);
    return logs;
}

QList<ChatHub::ConnectionLog> ChatHub::userConnections() const
{
    QList<ConnectionLog> logs;
    for (const auto &connection : m_connections) {
        if (connection->log.side == Side::User)
            logs.append(connection->log);
    }
    return logs;
}

// Counts only open, authenticated user connections on this channel.
int ChatHub::openUserConnections(const QString &channelId) const
{
    return int(authenticatedConnections(Side::User, channelId).size());
}

int ChatHub::openAgentConnections(const QString &channelId) const
{
    return int(authenticatedConnections(Side::Agent, channelId).size());
}

// The returned pointers are owned by m_connections.
QList<ChatHub::Connection *> ChatHub::authenticatedConnections(Side side, const QString &channelId) const
{
    QList<Connection *> matching;
    for (const auto &connection : m_connections) {
        const auto &log = connection->log;
        if (log.side == side && log.open && log.authenticated && log.channelId == channelId)
            matching.append(connection.get());
    }
    return matching;
}

void ChatHub::acceptPending()
{
    // Drains every pending socket, since one signal can stand for several connections.
    while (m_service.server().hasPendingWebSocketConnections())
        accept(m_service.server().nextPendingWebSocketConnection());
}

void ChatHub::accept(std::unique_ptr<QWebSocket> socket)
{
    if (!socket)
        return;
    auto connection = std::make_unique<Connection>();
    Connection *raw = connection.get();
    // The index is the list size before the append, so connections are numbered 0, 1, 2 in order
    // of arrival.
    raw->index = int(m_connections.size());
    const QUrl url = socket->requestUrl();
    raw->log.side = url.path() == agentPath ? Side::Agent : Side::User;
    // For agents this channel is replaced at authentication by the channel of the token's agent.
    raw->log.channelId = QUrlQuery(url).queryItemValue(QStringLiteral("channel_id"), QUrl::FullyDecoded);
    // Both limits are set, so neither a single frame nor a message split over frames can exceed 4
    // MB.
    socket->setMaxAllowedIncomingFrameSize(maxFrameBytes);
    socket->setMaxAllowedIncomingMessageSize(maxFrameBytes);
    // The lambdas hold the raw pointer while the socket is still held by the unique_ptr; it moves
    // into the connection only afterwards.
    connect(socket.get(), &QWebSocket::textMessageReceived, this,
            [this, raw](const QString &text) { receive(raw, text); });
    // A remote close only marks the log closed, which keeps it out of authenticatedConnections.
    connect(socket.get(), &QWebSocket::disconnected, this, [raw] { raw->log.open = false; });
    raw->socket = std::move(socket);
    m_connections.push_back(std::move(connection));
    qCDebug(lcChatHub) << (raw->log.side == Side::Agent ? "agent" : "user") << "connection" << raw->index;
    Q_EMIT connectionOpened(raw->index);
}

void ChatHub::receive(Connection *connection, const QString &text)
{
    // Every frame is logged before parsing, including ones that turn out invalid.
    connection->log.frames.append(text.toUtf8());
    Q_EMIT frameReceived(connection->index);
    // Parsing without exceptions yields a discarded value for invalid text; it is no object, so a
    // first frame like that is dropped and later ones are ignored.
    const nlohmann::json frame = nlohmann::json::parse(text.toStdString(), nullptr, false);
    // Whatever the first frame holds, it goes to authenticate, which either authenticates or drops
    // the connection.
    if (!connection->log.authenticated) {
        authenticate(connection, frame);
        return;
    }
    if (!frame.is_object())
        return;
    if (connection->log.side == Side::Agent)
        relayFromAgent(connection, frame);
    else
        relayFromUser(connection, frame);
}

// Returns a null text when object isn't an object or key is missing or not a string.
static QString textMember(const nlohmann::json &object, const char *key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        return {};
    return QString::fromStdString(object[key].get<std::string>());
}

void ChatHub::authenticate(Connection *connection, const nlohmann::json &frame)
{
    // The first frame must have msg_type "auth"; anything else closes the connection.
    if (textMember(frame, "msg_type") != QLatin1String("auth")) {
        drop(connection, QStringLiteral("the first frame must be the authentication record"));
        return;
    }
    const QString token = textMember(frame, "access_token");
    if (connection->log.side == Side::User) {
        // A user token must name a user, and that user must be allowed on the channel from the
        // URL.
        const nlohmann::json *user = m_service.userForToken(token);
        if (!user || !userMayOpen(*user, connection->log.channelId)) {
            drop(connection, QStringLiteral("user not authorised for this channel"));
            return;
        }
    } else {
        // An agent's channel comes from its run token; the channel_id in its URL is not used.
        const QString channelId = channelForAgentToken(token);
        if (channelId.isNull()) {
            drop(connection, QStringLiteral("unknown agent token"));
            return;
        }
        connection->log.channelId = channelId;
    }
    // Only after these checks do frames from this connection get relayed and does it receive any.
    connection->log.authenticated = true;
}

// A channel that belongs to a known agent is open to that agent's owner only; other channels
// (test channels without an agent record) are open to every signed-in user.
bool ChatHub::userMayOpen(const nlohmann::json &user, const QString &channelId) const
{
    // Without an agent list every channel is open.
    const nlohmann::json &agents = m_service.state()["agents"];
    if (!agents.is_array())
        return true;
    for (const auto &agent : agents) {
        // The first agent with this channel decides; one without user_id leaves the channel open
        // to any user.
        if (textMember(agent, "chatbot_channel_id") != channelId)
            continue;
        const auto owner = agent.find("user_id");
        return owner == agent.end() || *owner == user["id"];
    }
    return true;
}

// The channel of the agent whose local run was given this token, or a null text when no
// current run has it (unknown, expired or already finished).
QString ChatHub::channelForAgentToken(const QString &token) const
{
    // An empty token is refused before searching.
    if (token.isEmpty())
        return {};
    const nlohmann::json &state = m_service.state();
    const auto traces = state.find("run_traces");
    if (traces == state.end() || !traces->is_array())
        return {};
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const auto &trace : *traces) {
        if (textMember(trace, "token") != token)
            continue;
        // A trace without a numeric expires_at never expires here.
        const bool expired = trace.contains("expires_at") && trace["expires_at"].is_number() &&
                             trace["expires_at"].get<qint64>() < now;
        // Only the first trace with this token is examined; expired or finished, the token is
        // refused.
        if (expired || trace.contains("finished"))
            return {};
        const auto agents = state.find("agents");
        if (agents == state.end() || !agents->is_array())
            return {};
        for (const auto &agent : *agents) {
            // The channel of the trace's agent is returned; a missing agent, or one without a
            // chatbot_channel_id, gives a null text and the connection is dropped.
            if (agent.contains("id") && trace.contains("agent_id") && agent["id"] == trace["agent_id"])
                return textMember(agent, "chatbot_channel_id");
        }
        return {};
    }
    return {};
}

static bool isAgentMessageKind(const QString &kind)
{
    return kind == QLatin1String("text") || kind == QLatin1String("system") ||
           kind == QLatin1String("interactive") || kind == QLatin1String("file");
}

void ChatHub::relayFromAgent(Connection *connection, const nlohmann::json &frame)
{
    // A frame without msg_type counts as text; a non-string msg_type becomes empty and is refused.
    const QString kind = frame.contains("msg_type") ? textMember(frame, "msg_type") : QStringLiteral("text");
    if (!isAgentMessageKind(kind) || !frame.contains("content"))
        return;
    // publish stamps and sends the message to the channel's users; the agent gets a receipt with
    // the same id and timestamp.
    const nlohmann::json message = publish(connection->log.channelId, frame);
    const nlohmann::json receipt{
        {"msg_type", "receipt"}, {"id", message["id"]}, {"timestamp", message["timestamp"]}};
    connection->socket->sendTextMessage(QString::fromStdString(receipt.dump()));
}

void ChatHub::relayFromUser(Connection *connection, const nlohmann::json &frame)
{
    // Only "reply" frames from users reach the channel's agents, re-serialised from the parsed
    // JSON.
    if (textMember(frame, "msg_type") != QLatin1String("reply"))
        return;
    sendToSide(Side::Agent, connection->log.channelId, QByteArray::fromStdString(frame.dump()));
}

// The message is taken by value, so the caller's frame is untouched; an existing msg_type stays,
// while any supplied id and timestamp are overwritten.
nlohmann::json ChatHub::publish(const QString &channelId, nlohmann::json message)
{
    if (!message.contains("msg_type"))
        message["msg_type"] = "text";
    message["id"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    message["timestamp"] = QDateTime::currentSecsSinceEpoch();
    sendToSide(Side::User, channelId, QByteArray::fromStdString(message.dump()));
    return message;
}

// Sends the frame as given, without id or timestamp.
void ChatHub::sendRawToUsers(const QString &channelId, const QByteArray &frame)
{
    sendToSide(Side::User, channelId, frame);
}

void ChatHub::sendToSide(Side side, const QString &channelId, const QByteArray &frame)
{
    // The frame is converted from UTF-8 once for all receivers.
    const QString text = QString::fromUtf8(frame);
    for (Connection *connection : authenticatedConnections(side, channelId))
        connection->socket->sendTextMessage(text);
}

// Only authenticated, open user connections on the channel receive the bytes.
void ChatHub::sendBinaryToUsers(const QString &channelId, const QByteArray &bytes)
{
    for (Connection *connection : authenticatedConnections(Side::User, channelId))
        connection->socket->sendBinaryMessage(bytes);
}

// Each user on the channel is closed with the same reason.
void ChatHub::closeUsers(const QString &channelId)
{
    for (Connection *connection : authenticatedConnections(Side::User, channelId))
        drop(connection, QStringLiteral("service closing"));
}

void ChatHub::drop(Connection *connection, const QString &reason)
{
    qCDebug(lcChatHub) << "closing connection" << connection->index << reason;
    // The log is marked closed at once, so no later fan-out sends to this socket while it closes.
    connection->log.open = false;
    connection->socket->close(QWebSocketProtocol::CloseCodePolicyViolated, reason);
}
