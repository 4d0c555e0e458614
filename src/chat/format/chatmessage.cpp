/*
 * Models one chat message as a QObject of id, kind, any-value content, optional sender and
 * timestamp in seconds. Incoming text goes through decodeChatMessage, which reads a
 * ChatMessageFields and builds a shared message from it. Outgoing messages are written with toJson
 * and encoded. The interactive and file views of the content are decoded lazily and cached until
 * setContent. The factories build replies and local file rows with fresh uppercase UUID ids.
 */
#include "chatmessage.h"

#include "chatbotreplycontent.h"
#include "chatjson.h"

#include <QDateTime>
#include <QUuid>

// The five members of a message as the decoding layer reads them.
struct ChatMessageFields {
    QString id;
    ChatMessageType msgType = ChatMessageType::Text;
    AnyCodable content;
    std::optional<ChatBotReqUser> user;
    qint64 timestamp = 0;

    static ChatMessageFields fromJson(const Json::ObjectReader &reader)
    {
        ChatMessageFields fields;
        fields.id = reader.required<QString>("id");
        // A missing or null msg_type keeps Text. A kind text that is not known fails the whole
        // decode, so the frame is dropped.
        if (const auto value = reader.optional<std::optional<QString>>("msg_type")) {
            const auto type = EnumTexts::fromRawValue<ChatMessageType>(*value);
            if (!type)
                Json::fail(reader.pathOf("msg_type"), QStringLiteral("unknown message kind"));
            fields.msgType = *type;
        }
        // Content must be present, but it may be any JSON value, null included.
        fields.content = ChatJson::requiredAny(reader, "content");
        fields.user = reader.optional<std::optional<ChatBotReqUser>>("user");
        // When the timestamp key is missing, the reader's default applies.
        fields.timestamp = reader.optional<qint64>("timestamp");
        return fields;
    }
};

ChatMessage::ChatMessage(const QString &id, ChatMessageType msgType, const AnyCodable &content,
                         const std::optional<ChatBotReqUser> &user, qint64 timestamp, QObject *parent)
    : QObject(parent)
    , m_id(id)
    , m_msgType(msgType)
    , m_content(content)
    , m_user(user)
    , m_timestamp(timestamp)
{}

void ChatMessage::setId(const QString &id)
{
    // Every setter emits its signal even when the value is unchanged.
    m_id = id;
    Q_EMIT idChanged();
}

void ChatMessage::setMsgType(ChatMessageType msgType)
{
    m_msgType = msgType;
    Q_EMIT msgTypeChanged();
}

void ChatMessage::setContent(const AnyCodable &content)
{
    m_content = content;
    // The cached views were derived from the old content, so they are cleared and decoded again on
    // next use.
    m_interactiveContent.reset();
    m_fileContent.reset();
    Q_EMIT contentChanged();
}

void ChatMessage::setUser(const std::optional<ChatBotReqUser> &user)
{
    m_user = user;
    Q_EMIT userChanged();
}

void ChatMessage::setTimestamp(qint64 timestamp)
{
    m_timestamp = timestamp;
    Q_EMIT timestampChanged();
}

Result<Json::Value, AnyEncodingError> ChatMessage::toJson() const
{
    auto content = m_content.toJson();
    // Content that cannot be encoded fails the whole message. encoded then gives nullopt, and
    // ChatBot::send drops the message.
    if (!content)
        return content.error();
    Json::Value object{{"id", Json::toStd(m_id)},
                       {"msg_type", Json::toStd(msgTypeValue())},
                       {"content", std::move(content).value()},
                       {"timestamp", m_timestamp}};
    // A message without a sender has no "user" key at all.
    if (m_user)
        object["user"] = m_user->toJson();
    return object;
}

std::optional<QString> ChatMessage::encoded() const
{
    const auto json = toJson();
    if (!json)
        return std::nullopt;
    return QString::fromUtf8(Json::serialize(json.value()));
}

const ChatMessageContent &ChatMessage::interactiveContent() const
{
    // Decoded once and then cached, which is why the method can be const. Content that does not
    // fit the record gives an empty record.
    if (!m_interactiveContent)
        m_interactiveContent = ChatJson::recordOrEmpty<ChatMessageContent>(m_content);
    return *m_interactiveContent;
}

const ChatBotFileContent &ChatMessage::fileContent() const
{
    if (!m_fileContent)
        m_fileContent = ChatJson::recordOrEmpty<ChatBotFileContent>(m_content);
    return *m_fileContent;
}

static qint64 nowInSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

ChatMessagePtr ChatMessage::makeReply(const ChatMessage &interactiveMessage, const AnyCodable &payload,
                                      qint64 agentId, const QString &agentName)
{
    const ChatBotReplyContent reply{interactiveMessage.id(), payload};
    // A reply names the interactive message's id and is sent with user type 1, carrying the
    // agent's id and name.
    return ChatMessagePtr::create(newMessageId(), ChatMessageType::Reply, reply.toAnyCodable(),
                                  ChatBotReqUser{1, agentId, agentName}, nowInSeconds());
}

QList<ChatMessagePtr> ChatMessage::makeLocalFileMessages(const QStringList &fileNames)
{
    static const QString packageSymbol = QString::fromUtf8("\U0001F4E6");
    // All the files of one call share a single timestamp, one second later than now.
    const qint64 timestamp = nowInSeconds() + 1;
    QList<ChatMessagePtr> messages;
    messages.reserve(fileNames.size());
    for (const QString &name : fileNames) {
        // Each row has size 0, no url, the bare name as its filename and isLocal set; its text is
        // the symbol, a space and the name.
        const ChatBotFileContent content{packageSymbol + QLatin1Char(' ') + name, 0, std::nullopt, name,
                                         true};
        messages.append(ChatMessagePtr::create(newMessageId(), ChatMessageType::File,
                                               ChatJson::anyFromJson(content.toJson()), std::nullopt,
                                               timestamp));
    }
    return messages;
}

QString ChatMessage::newMessageId()
{
    // An uppercase UUID without braces, in the form "1B4E28BA-2FA1-11D2-883F-0016D3CCA427".
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

size_t qHash(const ChatMessage &message, size_t seed)
{
    // Only the id and the kind text feed the hash; content, sender and timestamp do not.
    return qHashMulti(seed, message.id(), message.msgTypeValue());
}

ChatMessagePtr decodeChatMessage(const QString &text)
{
    const auto fields = Json::decode<ChatMessageFields>(text.toUtf8(), Json::KeyStyle::Exact);
    // Malformed JSON or any failing field yields a null pointer, which ChatBot::publish skips.
    if (!fields)
        return {};
    const ChatMessageFields &message = fields.value();
    return ChatMessagePtr::create(message.id, message.msgType, message.content, message.user,
                                  message.timestamp);
}
