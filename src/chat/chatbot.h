#pragma once

#include "agent.h"
#include "chatmessage.h"
#include "user.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QUrl>
#include <QWebSocket>

class ChatMessagePublisher;

Q_DECLARE_LOGGING_CATEGORY(lcChat)

// The one chat connection of the program: a WebSocket to the chat channel of the selected agent.
// It authenticates with the user's token in its first frame, reads every text frame as a chat
// message and publishes it with its agent. There is no reconnection of its own: a connection
// that closes, fails or does not open within the time-out stays closed until the next
// `connect`. Only the most recent client counts: a replaced one is closed at once and its late
// events are ignored, so a frame of the previous agent never reaches the new conversation.
// Main thread only.
class ChatBot : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)

public:
    // How long the opening handshake may take.
    static constexpr int openTimeoutMs = 10000;
    // Text frames longer than this are dropped unread; no chat message comes near it.
    static constexpr qsizetype maxFrameLength = 1024 * 1024;
    // A message beyond this size is not even buffered: the socket closes instead, so that a
    // misbehaving service cannot exhaust memory.
    static constexpr qint64 maxBufferedMessageBytes = 64 * 1024 * 1024;
    // Received frames are handled in slices of at most this long, so that a burst of messages
    // never keeps the main thread from its other events.
    static constexpr int sliceMs = 8;

    explicit ChatBot(QObject *parent = nullptr);
    ~ChatBot() override;

    bool isConnected() const { return m_isConnected; }
    // The client of the most recent `connect`, or nullptr before the first.
    QWebSocket *socket() const { return m_socket; }

    // Opens the connection for the agent, replacing the current one; returns at once.
    void connect(AgentPtr agent, User user, ChatMessagePublisher *channel);
    // Sends the authentication record with the user's token.
    void sendAuth(const User &user);
    // Writes one text frame when a client is set; nothing is reported either way.
    void sendText(const QString &text);

    // The chat user socket URL with the channel id as its "channel_id" query item.
    static QUrl connectURL(const QString &channelId);

Q_SIGNALS:
    void isConnectedChanged();

private:
    void setConnected(bool connected);
    void replaceSocket(QWebSocket *socket);
    void enqueue(const QString &payload);
    void handlePending();
    void publish(const QString &payload);

    bool m_isConnected = false;
    QPointer<QWebSocket> m_socket;
    // What the current client was opened for: its received messages are published with this
    // agent on this channel.
    AgentPtr m_agent;
    QPointer<ChatMessagePublisher> m_channel;
    // Text frames of the current client not handled yet, oldest first.
    QQueue<QString> m_pending;
    bool m_drainScheduled = false;
};
