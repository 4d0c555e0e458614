#pragma once

#include "enumtexts.h"

// The kind of a chat message, written on the wire as a JSON string.
enum class ChatMessageType { Auth, Reply, Text, System, Interactive, File };

// "auth", "reply", "text", "system", "interactive" or "file"; reading is case-sensitive.
constexpr auto enumTexts(ChatMessageType)
{
    return EnumTexts::table<ChatMessageType>({{ChatMessageType::Auth, "auth"},
                                              {ChatMessageType::Reply, "reply"},
                                              {ChatMessageType::Text, "text"},
                                              {ChatMessageType::System, "system"},
                                              {ChatMessageType::Interactive, "interactive"},
                                              {ChatMessageType::File, "file"}});
}
