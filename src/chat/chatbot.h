#pragma once

#include "agent.h"
#include "chatmessage.h"
#include "user.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

class ChatMessagePublisher;
class ChatSocket;

Q_DECLARE_LOGGING_CATEGORY(lcChat)

// The chat connection of the conversation: a WebSocket to the chat channel of the shown agent.
// It authenticates with the user's token in its first frame, reads every text frame as a chat
// message and publishes it with its agent. A connection that drops, fails or does not open
// within the time-out is opened again by itself after a pause that doubles from the first delay
// up to the longest one, with jitter (so that many clients do not return all at once), with the
// authentication record first again; a connection that stayed up a while starts over at the
// first delay. Only a deliberate end (`close`, or `connect` for another agent) stops it. Only
// the most recent client counts: a replaced one is closed at once and its late events are
// ignored, so a frame of the previous agent never reaches the new conversation. The client
// reads on a thread of its own (see ChatSocket); everything else happens on the main thread.
class ChatBot : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY reconnectingChanged)

public:
    // How long the opening handshake may take.
    static constexpr int openTimeoutMs = 10000;
    // Text frames of more bytes than this (in UTF-8, as sent) are not read: a notice row takes
    // their place. No chat message comes near it.
    static constexpr qsizetype maxFrameLength = 1024 * 1024;
    // The frame listed in place of a message of `bytes` that is too large to show: a text
    // message of its own, stamped now, whose one line tells the size.
    static QString tooLargeRow(qsizetype bytes);
    // A message beyond this size is not even buffered: the socket closes instead, so that a
    // misbehaving service cannot exhaust memory.
    static constexpr qint64 maxBufferedMessageBytes = 64 * 1024 * 1024;
    // Received frames are handled in slices of at most this long, so that a burst of messages
    // never keeps the main thread from its other events. The event loop may run two slices
    // back to back before its timers, so two must fit in a frame at 60 Hz.
    static constexpr int sliceMs = 5;
    // A connection open this long counts as healthy: its drop is retried after the first delay.
    static constexpr int stableAfterMs = 10000;

    // The pauses before reconnecting; tests shorten them.
    std::chrono::milliseconds firstRetryDelay{1000};
    std::chrono::milliseconds longestRetryDelay{60000};

    explicit ChatBot(QObject *parent = nullptr);
    ~ChatBot() override;

    bool isConnected() const { return m_isConnected; }
    // True from an unplanned end of the connection until it is open again or deliberately closed.
    bool reconnecting() const { return m_reconnecting; }
    // Opens the connection for the agent, replacing the current one; returns at once.
    void connect(AgentPtr agent, User user, ChatMessagePublisher *channel);
    // Ends the connection on purpose (sign-out, no agent selected): nothing reconnects.
    void close();
    // Sends the authentication record with the user's token.
    void sendAuth(const User &user);
    // Sends a message while the connection is open; otherwise, or when it cannot be encoded, it
    // is dropped. Nothing is reported either way.
    void send(const ChatMessage &message);

    // The chat user socket URL with the channel id as its "channel_id" query item.
    static QUrl connectURL(const QString &channelId);

    // The pause before reconnection attempt `attempt` (0 for the first): the first delay doubled
    // `attempt` times, at most the longest delay, of which the second half is random.
    std::chrono::milliseconds retryDelay(int attempt) const;

Q_SIGNALS:
    void isConnectedChanged();
    void reconnectingChanged();

private:
    // Writes one text frame when a client is set.
    void sendText(const QString &text);
    void setConnected(bool connected);
    void setReconnecting(bool reconnecting);
    void open();
    void handleLost(quint64 client);
    void replaceSocket(ChatSocket *socket);
    void enqueue(const QString &payload);
    void handlePending();
    void publish(const QString &payload);

    bool m_isConnected = false;
    // The thread the clients read on, and the current client: owned by that thread, deleted
    // there when replaced. Each client has a number; events of any but the current are ignored.
    QThread m_socketThread;
    ChatSocket *m_socket = nullptr;
    quint64 m_client = 0;
    QTimer *m_openTimer = nullptr;
    // What the current client was opened for: its received messages are published with this
    // agent on this channel.
    AgentPtr m_agent;
    QPointer<ChatMessagePublisher> m_channel;
    // Text frames of the current client not handled yet, oldest first.
    QQueue<QString> m_pending;
    bool m_drainScheduled = false;
    // Who the connection is for while it should stay open.
    std::optional<User> m_user;
    bool m_reconnecting = false;
    int m_attempt = 0;
    QTimer *m_retryTimer = nullptr;
    QTimer *m_stableTimer = nullptr;
};
