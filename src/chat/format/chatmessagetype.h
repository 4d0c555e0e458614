#pragma once

#include <QString>

#include <optional>

// The kind of a chat message, written on the wire as a JSON string.
enum class ChatMessageType { Auth, Reply, Text, System, Interactive, File };

// "auth", "reply", "text", "system", "interactive" or "file".
QString chatMessageTypeJsonValue(ChatMessageType type);
// The kind with exactly this JSON value (case-sensitive), or none.
std::optional<ChatMessageType> chatMessageTypeFromJsonValue(const QString &value);
