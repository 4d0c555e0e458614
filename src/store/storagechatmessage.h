#pragma once

#include "chatmessage.h"

#include <QList>
#include <QString>

#include <optional>

// One stored chat message: the kind as its JSON value and the content as compact JSON text.
// The sender is not stored, so a message read back has none.
struct StorageChatMessage {
    QString id;
    qint64 agentId = 0;
    QString msgType;
    QString content;
    qint64 timestamp = 0;

    // The record holding a message of an agent's conversation; none when the content has no
    // JSON form (never the case for received messages or those the client builds).
    static std::optional<StorageChatMessage> make(qint64 agentId, const ChatMessage &message);

    // The message the record holds; none when the content is not JSON or the kind is unknown,
    // which only a damaged store can hold.
    ChatMessagePtr toChatMessage() const;
    // The messages of the records, in the same order; unreadable records are left out.
    static QList<ChatMessagePtr> toChatMessages(const QList<StorageChatMessage> &records);
};
