#include "chatbot.h"

#include "chatbotreqauth.h"
#include "chatmessagepublisher.h"
#include "chatsocket.h"
#include "environment.h"
#include "systemproxy.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcChat, "velmoran.chat")

ChatBot::ChatBot(QObject *parent)
    : QObject(parent)
    , m_openTimer(new QTimer(this))
    , m_retryTimer(new QTimer(this))
    , m_stableTimer(new QTimer(this))
{
    SystemProxy::use();
    m_socketThread.setObjectName(QStringLiteral("chat socket"));
    m_socketThread.start();
    // A handshake that does not complete in time ends like a failed one.
    m_openTimer->setSingleShot(true);
    m_openTimer->setInterval(openTimeoutMs);
    QObject::connect(m_openTimer, &QTimer::timeout, this, [this] {
        qCDebug(lcChat) << "chat connection did not open in time";
        handleLost(m_client);
        replaceSocket(nullptr);
    });
    m_retryTimer->setSingleShot(true);
    m_stableTimer->setSingleShot(true);
    m_stableTimer->setInterval(stableAfterMs);
    QObject::connect(m_retryTimer, &QTimer::timeout, this, &ChatBot::open);
    QObject::connect(m_stableTimer, &QTimer::timeout, this, [this] { m_attempt = 0; });
}

ChatBot::~ChatBot()
{
    // The last client ends on its thread after whatever that thread still has queued (the ends
    // of earlier clients among it); the thread deletes them all as it finishes.
    if (ChatSocket *last = std::exchange(m_socket, nullptr))
        QMetaObject::invokeMethod(
            last, [last] { last->discard(); }, Qt::BlockingQueuedConnection);
    m_socketThread.quit();
    m_socketThread.wait();
}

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

void ChatBot::setReconnecting(bool reconnecting)
{
    if (reconnecting == m_reconnecting)
        return;
    m_reconnecting = reconnecting;
    Q_EMIT reconnectingChanged();
}

std::chrono::milliseconds ChatBot::retryDelay(int attempt) const
{
    qint64 delay = firstRetryDelay.count();
    for (int step = 0; step < attempt && delay < longestRetryDelay.count(); ++step)
        delay *= 2;
    delay = std::min<qint64>(delay, longestRetryDelay.count());
    const qint64 half = delay / 2;
    return std::chrono::milliseconds(delay - half + QRandomGenerator::global()->bounded(half + 1));
}

void ChatBot::connect(AgentPtr agent, User user, ChatMessagePublisher *channel)
{
    m_agent = agent;
    m_user = std::move(user);
    m_channel = channel;
    m_attempt = 0;
    m_retryTimer->stop();
    setReconnecting(false);
    open();
}

void ChatBot::close()
{
    m_user.reset();
    m_agent.reset();
    m_retryTimer->stop();
    m_stableTimer->stop();
    replaceSocket(nullptr);
    if (m_isConnected)
        setConnected(false);
    setReconnecting(false);
}

// An end that nobody asked for: the connection is opened again after the next pause.
void ChatBot::handleLost(quint64 client)
{
    if (client != m_client)
        return;
    m_stableTimer->stop();
    if (m_isConnected)
        setConnected(false);
    if (!m_user || m_retryTimer->isActive())
        return;
    const std::chrono::milliseconds delay = retryDelay(m_attempt++);
    qCDebug(lcChat) << "chat reconnecting in" << delay.count() << "ms";
    setReconnecting(true);
    m_retryTimer->start(delay);
}

void ChatBot::open()
{
    if (!m_user)
        return;
    if (m_isConnected)
        setConnected(false);

    QNetworkRequest request(connectURL(m_agent ? m_agent->chatbotChannelId() : QString()));
    request.setTransferTimeout(openTimeoutMs);
    const QNetworkProxy proxy = SystemProxy::forSocket(request.url());
    auto *socket = new ChatSocket(maxBufferedMessageBytes);
    socket->moveToThread(&m_socketThread);
    replaceSocket(socket);
    const quint64 client = m_client;

    QObject::connect(socket, &ChatSocket::connected, this, [this, client] {
        if (client != m_client || !m_user)
            return;
        qCDebug(lcChat) << "chat connected";
        m_openTimer->stop();
        setConnected(true);
        setReconnecting(false);
        m_stableTimer->start();
        sendAuth(*m_user);
    });
    QObject::connect(socket, &ChatSocket::framesReceived, this, [this, client](const QStringList &frames) {
        if (client != m_client)
            return;
        for (const QString &frame : frames)
            enqueue(frame);
    });
    QObject::connect(socket, &ChatSocket::lost, this, [this, client](const QString &reason) {
        qCDebug(lcChat).noquote() << "chat" << reason;
        handleLost(client);
    });
    m_openTimer->start();
    QMetaObject::invokeMethod(socket, [socket, request, proxy] { socket->open(request, proxy); });
}

// The new client becomes the current one; the previous one is closed at once and none of its
// later events is looked at.
void ChatBot::replaceSocket(ChatSocket *socket)
{
    ChatSocket *previous = std::exchange(m_socket, socket);
    ++m_client;
    m_pending.clear();
    m_stableTimer->stop();
    m_openTimer->stop();
    if (!previous)
        return;
    QObject::disconnect(previous, nullptr, this, nullptr);
    QMetaObject::invokeMethod(previous, [previous] { previous->discard(); });
}

// A frame too large to show is listed as a one-line text row in its place, telling its size.
QString ChatBot::tooLargeRow(qsizetype bytes)
{
    const QString notice = qtTrId("Chat_Message_Too_Large").arg(QLocale().formattedDataSize(bytes));
    const ChatMessage row(ChatMessage::newMessageId(), ChatMessageType::Text,
                          AnyCodable::read(Json::Value{{"text", notice.toStdString()}}), std::nullopt,
                          QDateTime::currentSecsSinceEpoch());
    return row.encoded().value_or(QString());
}

void ChatBot::enqueue(const QString &payload)
{
    // The limit is on the bytes that came over the wire (UTF-8). A UTF-16 unit takes at most
    // three of them, so a frame of up to a third of the limit in units is not measured.
    const bool mayBeTooLarge = payload.size() > maxFrameLength / 3;
    const qsizetype bytes = mayBeTooLarge ? payload.toUtf8().size() : 0;
    if (bytes > maxFrameLength) {
        qCWarning(lcChat) << "a chat frame of" << bytes << "bytes is too large to show; listed as a notice";
        m_pending.enqueue(tooLargeRow(bytes));
    } else {
        m_pending.enqueue(payload);
    }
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

void ChatBot::send(const ChatMessage &message)
{
    if (!m_isConnected)
        return;
    if (const std::optional<QString> text = message.encoded())
        sendText(*text);
}

void ChatBot::sendText(const QString &text)
{
    if (ChatSocket *socket = m_socket)
        QMetaObject::invokeMethod(socket, [socket, text] { socket->sendText(text); });
}
