#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

class DevService;
class QWebSocket;

// The chat service of the stand-in: users connect at "/chatbot/connect?channel_id=..." and
// agents at "/chatbot/connect_agent". Both must send the authentication record
// {"msg_type":"auth","access_token":...} as their first frame (a user token, or the token of a
// local run for agents); anything else closes the connection. A message an agent sends gets an
// id and a timestamp, is confirmed to the agent with a receipt frame
// {"msg_type":"receipt","id":...,"timestamp":...} and goes to every user connection of the
// agent's channel; a user's reply goes to every agent connection of the channel.
class ChatHub : public QObject
{
    Q_OBJECT

public:
    enum class Side { User, Agent };

    // What one connection sent, for tests to read back.
    struct ConnectionLog {
        Side side = Side::User;
        QString channelId;
        bool authenticated = false;
        bool open = true;
        QList<QByteArray> frames; // every text frame received, the first one included
    };

    explicit ChatHub(DevService &service);
    ~ChatHub() override;

    // The hub that registerChatRoutes attached to the service.
    static ChatHub *of(DevService &service);

    // Every connection opened so far, oldest first.
    QList<ConnectionLog> connections() const;
    QList<ConnectionLog> userConnections() const;
    int openUserConnections(const QString &channelId) const;
    int openAgentConnections(const QString &channelId) const;

    // Sends a frame as it stands to the authenticated user connections of a channel (tests use it
    // to deliver messages with chosen ids, timestamps or broken contents).
    void sendRawToUsers(const QString &channelId, const QByteArray &frame);
    void sendBinaryToUsers(const QString &channelId, const QByteArray &bytes);
    // Stamps a message as if an agent of the channel had sent it and delivers it to its users.
    nlohmann::json publish(const QString &channelId, nlohmann::json message);
    // Closes every user connection of a channel, as a service that goes away would.
    void closeUsers(const QString &channelId);

Q_SIGNALS:
    // A connection sent a text frame (after it was logged).
    void frameReceived(int connectionIndex);
    void connectionOpened(int connectionIndex);

private:
    struct Connection;

    void acceptPending();
    void accept(std::unique_ptr<QWebSocket> socket);
    void receive(Connection *connection, const QString &text);
    void authenticate(Connection *connection, const nlohmann::json &frame);
    bool userMayOpen(const nlohmann::json &user, const QString &channelId) const;
    QString channelForAgentToken(const QString &token) const;
    void relayFromAgent(Connection *connection, const nlohmann::json &frame);
    void relayFromUser(Connection *connection, const nlohmann::json &frame);
    QList<Connection *> authenticatedConnections(Side side, const QString &channelId) const;
    void sendToSide(Side side, const QString &channelId, const QByteArray &frame);
    void drop(Connection *connection, const QString &reason);

    DevService &m_service;
    std::vector<std::unique_ptr<Connection>> m_connections;
};
