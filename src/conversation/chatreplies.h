#pragma once

#include "agent.h"
#include "chatmessage.h"

#include <QString>
#include <QUrl>

#include <optional>

// What the controls of a conversation row answer: the reply a pressed button or a submitted
// text sends as the agent, and the link an open-URL button opens.
namespace ChatReplies
{

// The reply that pressing the message's button with this id sends for the agent, or null.
ChatMessagePtr buttonReply(const ChatMessage &message, const QString &buttonId, const Agent &agent);
// The reply carrying a submitted text, or null when the message has no input nor text area.
ChatMessagePtr textReply(const ChatMessage &message, const QString &text, const Agent &agent);
// The message's first button with this id, or null.
const ChatMessageContent::Button *buttonWithId(const ChatMessage &message, const QString &buttonId);
// The link of an open-URL button: the "url" of its payload when the payload is a non-empty
// object holding only texts. None for every other button.
std::optional<QUrl> buttonLink(const ChatMessageContent::Button &button);

} // namespace ChatReplies
