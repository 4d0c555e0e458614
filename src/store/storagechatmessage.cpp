/*
 * Converts chat messages to and from store rows. make serializes the content to compact JSON text
 * and keeps the kind's raw value. toChatMessage reverses both, and toChatMessages applies it to a
 * list, dropping records that fail.
 */
#include "storagechatmessage.h"

std::optional<StorageChatMessage> StorageChatMessage::make(qint64 agentId, const ChatMessage &message)
{
    const auto content = message.content().toJsonBytes();
    if (!content)
        return std::nullopt;
    return StorageChatMessage{message.id(), agentId, message.msgTypeValue(),
                              QString::fromUtf8(content.value()), message.timestamp()};
}

ChatMessagePtr StorageChatMessage::toChatMessage() const
{
    // An unknown kind yields an empty pointer, which toChatMessages filters out.
    const auto type = EnumTexts::fromRawValue<ChatMessageType>(msgType);
    if (!type)
        return {};
    const auto decoded = AnyCodable::fromBytes(content.toUtf8());
    if (!decoded)
        return {};
    // The sender is passed as none, since the record does not hold one.
    return ChatMessagePtr::create(id, *type, decoded.value(), std::nullopt, timestamp);
}

QList<ChatMessagePtr> StorageChatMessage::toChatMessages(const QList<StorageChatMessage> &records)
{
    QList<ChatMessagePtr> messages;
    messages.reserve(records.size());
    for (const StorageChatMessage &record : records) {
        if (ChatMessagePtr message = record.toChatMessage())
            messages.append(message);
    }
    return messages;
}
