/*
 * Wraps one QWebSocket on the chat thread. ChatBot queues open, sendText and discard to this
 * thread. Received frames are gathered into a batch, and one queued handOver emits the whole
 * batch. A disconnect or an error is reported as lost with a readable reason. After discard,
 * nothing more is emitted.
 */
#include "chatsocket.h"

#include <QWebSocket>

ChatSocket::ChatSocket(qint64 maxMessageBytes)
    : m_maxMessageBytes(maxMessageBytes)
{}

void ChatSocket::open(const QNetworkRequest &request, const QNetworkProxy &proxy)
{
    // Created inside open, which runs on this object's thread, so the socket lives there too; as a
    // child it is deleted along with this object.
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setProxy(proxy);
    m_socket->setMaxAllowedIncomingMessageSize(m_maxMessageBytes);
    // Both limits are the same, so one oversized frame or one oversized message is refused alike.
    m_socket->setMaxAllowedIncomingFrameSize(m_maxMessageBytes);
    connect(m_socket, &QWebSocket::connected, this, &ChatSocket::connected);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &ChatSocket::collect);
    connect(m_socket, &QWebSocket::disconnected, this, [this] {
        Q_EMIT lost(
            QStringLiteral("disconnected %1 %2").arg(m_socket->closeCode()).arg(m_socket->closeReason()));
    });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this] { Q_EMIT lost(QStringLiteral("error: ") + m_socket->errorString()); });
    m_socket->open(request);
}

void ChatSocket::sendText(const QString &text)
{
    if (m_socket)
        m_socket->sendTextMessage(text);
}

void ChatSocket::discard()
{
    // Dropping every connection of this object's signals first means that neither abort nor a late
    // read can reach ChatBot.
    disconnect(this, nullptr, nullptr, nullptr);
    if (m_socket) {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
    }
    deleteLater();
}

// The frames of one read arrive one after the other without a return to the event loop; the
// batch goes out once they are all in.
void ChatSocket::collect(const QString &frame)
{
    m_batch.append(frame);
    if (m_handOverScheduled)
        return;
    m_handOverScheduled = true;
    QMetaObject::invokeMethod(this, &ChatSocket::handOver, Qt::QueuedConnection);
}

void ChatSocket::handOver()
{
    // The flag is cleared and the batch emptied before emitting, so a frame collected afterwards
    // starts a new batch and a new handOver.
    m_handOverScheduled = false;
    Q_EMIT framesReceived(std::exchange(m_batch, {}));
}
