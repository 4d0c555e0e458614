/*
 * Maps each message kind to its wire text and back by a linear scan of one six-row table. A kind
 * with no row gives an empty string, and a text that matches no row exactly (case-sensitively)
 * gives none.
 */
#include "chatmessagetype.h"

#include <array>
#include <utility>

static const std::array<std::pair<ChatMessageType, const char *>, 6> jsonValues{{
    {ChatMessageType::Auth, "auth"},
    {ChatMessageType::Reply, "reply"},
    {ChatMessageType::Text, "text"},
    {ChatMessageType::System, "system"},
    {ChatMessageType::Interactive, "interactive"},
    {ChatMessageType::File, "file"},
}};

QString chatMessageTypeJsonValue(ChatMessageType type)
{
    for (const auto &[candidate, value] : jsonValues) {
        if (candidate == type)
            return QString::fromLatin1(value);
    }
    return {};
}

std::optional<ChatMessageType> chatMessageTypeFromJsonValue(const QString &value)
{
    for (const auto &[type, text] : jsonValues) {
        if (value == QLatin1String(text))
            return type;
    }
    return std::nullopt;
}
