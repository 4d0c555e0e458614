#pragma once

#include "anycodable.h"
#include "chatbotfilecontent.h"
#include "chatbotrequser.h"
#include "chatmessagecontent.h"
#include "chatmessagetype.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <optional>

class ChatMessage;
// One instance is shared by the history list and the screens that show it.
using ChatMessagePtr = QSharedPointer<ChatMessage>;

// One chat message as it travels over the chat connection and is kept in the history. Its
// fields are observable. Two messages are equal when their ids and kinds are equal, whatever
// their content. Confined to the main thread.
class ChatMessage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString msgType READ msgTypeValue NOTIFY msgTypeChanged)
    Q_PROPERTY(qint64 timestamp READ timestamp WRITE setTimestamp NOTIFY timestampChanged)

public:
    ChatMessage(const QString &id, ChatMessageType msgType, const AnyCodable &content,
                const std::optional<ChatBotReqUser> &user, qint64 timestamp, QObject *parent = nullptr);

    QString id() const { return m_id; }
    ChatMessageType msgType() const { return m_msgType; }
    QString msgTypeValue() const { return EnumTexts::rawValue(m_msgType); }
    AnyCodable content() const { return m_content; }
    std::optional<ChatBotReqUser> user() const { return m_user; }
    qint64 timestamp() const { return m_timestamp; }

    void setId(const QString &id);
    void setMsgType(ChatMessageType msgType);
    void setContent(const AnyCodable &content);
    void setUser(const std::optional<ChatBotReqUser> &user);
    void setTimestamp(qint64 timestamp);

    // {"id", "msg_type", "content", "user" (only when set), "timestamp"}.
    Result<Json::Value, AnyEncodingError> toJson() const;
    // The compact UTF-8 text of one frame; none when the content has no JSON form.
    std::optional<QString> encoded() const;

    // The content read again as the record of interactive messages, or of file messages. A
    // content that is not an object, or holds a member of the wrong type, gives an empty record.
    // Each is read once and kept until the content changes.
    const ChatMessageContent &interactiveContent() const;
    const ChatBotFileContent &fileContent() const;

    // The reply to an interactive message: a new upper-case UUID, kind reply, content
    // {"reply_msg_id", "payload"}, sent as user type 1 with the agent's id and name, now in
    // whole seconds.
    static ChatMessagePtr makeReply(const ChatMessage &interactiveMessage, const AnyCodable &payload,
                                    qint64 agentId, const QString &agentName);
    // One local file message per artifact file name, in order, all stamped now + 1 second.
    static QList<ChatMessagePtr> makeLocalFileMessages(const QStringList &fileNames);
    // A new random UUID in canonical upper-case form (36 characters).
    static QString newMessageId();

    friend bool operator==(const ChatMessage &a, const ChatMessage &b)
    {
        return a.m_id == b.m_id && a.m_msgType == b.m_msgType;
    }

Q_SIGNALS:
    void idChanged();
    void msgTypeChanged();
    void contentChanged();
    void userChanged();
    void timestampChanged();

private:
    QString m_id;
    ChatMessageType m_msgType;
    AnyCodable m_content;
    std::optional<ChatBotReqUser> m_user;
    qint64 m_timestamp;
    mutable std::optional<ChatMessageContent> m_interactiveContent;
    mutable std::optional<ChatBotFileContent> m_fileContent;
};

// Combines the id and the JSON value of the kind, in that order.
size_t qHash(const ChatMessage &message, size_t seed = 0);

// Reads one received text frame as a message. Any failure (not JSON, not an object, a required
// member missing, a value of the wrong type, an unknown kind, an incomplete user) gives none.
ChatMessagePtr decodeChatMessage(const QString &text);
