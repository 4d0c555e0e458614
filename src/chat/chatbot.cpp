#include "chatbot.h"

#include "chatbotreqauth.h"
#include "chatmessagepublisher.h"
#include "environment.h"

#include <QElapsedTimer>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QWebSocket>

Q_LOGGING_CATEGORY(lcChat, "velmoran.chat")

ChatBot::ChatBot(QObject *parent)
    : QObject(parent)
{}

ChatBot::~ChatBot() = default;

QUrl ChatBot::connectURL(const QString &channelId)
{
    QUrl url = Environment::chatUserSocketURL();
    url.setQuery(QStringLiteral("channel_id=") + QString::fromLatin1(QUrl::toPercentEncoding(channelId)),
                 QUrl::StrictMode);
    return url;
}

void ChatBot::setConnected(bool connected)
{
    m_isConnected = connected;
    Q_EMIT isConnectedChanged();
}

void ChatBot::connect(AgentPtr agent, User user, ChatMessagePublisher *channel)
{
    if (m_isConnected)
        setConnected(false);

    QNetworkRequest request(connectURL(agent ? agent->chatbotChannelId() : QString()));
    request.setTransferTimeout(openTimeoutMs);
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket->setMaxAllowedIncomingMessageSize(maxBufferedMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(maxBufferedMessageBytes);
    replaceSocket(socket);

    m_agent = agent;
    m_channel = channel;
    const auto isCurrent = [this, socket] { return socket == m_socket; };
    QObject::connect(socket, &QWebSocket::connected, this, [this, isCurrent, user] {
        if (!isCurrent())
            return;
        qCDebug(lcChat) << "chat connected";
        setConnected(true);
        sendAuth(user);
    });
    QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                     [this, isCurrent](const QString &payload) {
                         if (isCurrent())
                             enqueue(payload);
                     });
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, isCurrent, socket] {
        if (!isCurrent())
            return;
        qCDebug(lcChat) << "chat disconnected" << socket->closeCode() << socket->closeReason();
        setConnected(false);
    });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this, isCurrent, socket] {
                         if (!isCurrent())
                             return;
                         qCDebug(lcChat).noquote() << "chat error:" << socket->errorString();
                         setConnected(false);
                     });

    // A handshake that does not complete in time ends like a failed one; nothing retries.
    auto *openTimer = new QTimer(socket);
    openTimer->setSingleShot(true);
    QObject::connect(openTimer, &QTimer::timeout, this, [this, isCurrent, socket] {
        if (!isCurrent() || socket->state() == QAbstractSocket::ConnectedState)
            return;
        qCDebug(lcChat) << "chat connection did not open in time";
        socket->abort();
        setConnected(false);
    });
    QObject::connect(socket, &QWebSocket::connected, openTimer, &QTimer::stop);
    openTimer->start(openTimeoutMs);
    socket->open(request);
}

// The new client becomes the current one; the previous one is closed at once and none of its
// later events is looked at.
void ChatBot::replaceSocket(QWebSocket *socket)
{
    QPointer<QWebSocket> previous = m_socket;
    m_socket = socket;
    m_pending.clear();
    if (!previous)
        return;
    QObject::disconnect(previous, nullptr, this, nullptr);
    previous->abort();
    previous->deleteLater();
}

void ChatBot::enqueue(const QString &payload)
{
    if (payload.size() > maxFrameLength) {
        qCDebug(lcChat) << "dropped a chat frame of" << payload.size() << "characters";
        return;
    }
    m_pending.enqueue(payload);
    if (m_drainScheduled)
        return;
    m_drainScheduled = true;
    QMetaObject::invokeMethod(this, &ChatBot::handlePending, Qt::QueuedConnection);
}

// Publishes waiting frames in arrival order for one slice of time, then lets the event loop
// run before the next slice.
void ChatBot::handlePending()
{
    m_drainScheduled = false;
    QElapsedTimer slice;
    slice.start();
    const QPointer<ChatMessagePublisher> channel = m_channel;
    if (channel)
        channel->startSlice();
    while (!m_pending.isEmpty() && slice.elapsed() < sliceMs)
        publish(m_pending.dequeue());
    if (channel)
        channel->finishSlice();
    if (!m_pending.isEmpty() && !m_drainScheduled) {
        m_drainScheduled = true;
        QMetaObject::invokeMethod(this, &ChatBot::handlePending, Qt::QueuedConnection);
    }
}

void ChatBot::publish(const QString &payload)
{
    const ChatMessagePtr message = decodeChatMessage(payload);
    if (message && m_channel)
        m_channel->send(message, m_agent);
}

void ChatBot::sendAuth(const User &user)
{
    sendText(ChatBotReqAuth{user.accessToken}.encoded());
}

void ChatBot::sendText(const QString &text)
{
    if (m_socket)
        m_socket->sendTextMessage(text);
}
