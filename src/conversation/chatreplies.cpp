/*
 * Turns the use of a row's control into what it produces. `buttonWithId` finds a button by id in
 * the interactive content, `buttonReply` and `textReply` build a reply through
 * `ChatMessage::makeReply` with the agent's id and name, and `buttonLink` reads a URL from an
 * open-URL button's payload. Each returns null or no value instead of a partial result when a
 * check fails.
 */
#include "chatreplies.h"

namespace ChatReplies
{

const ChatMessageContent::Button *buttonWithId(const ChatMessage &message, const QString &buttonId)
{
    // A linear scan; with duplicate ids the first one wins.
    for (const ChatMessageContent::Button &button : message.interactiveContent().buttons) {
        if (button.id == buttonId)
            return &button;
    }
    return nullptr;
}

ChatMessagePtr buttonReply(const ChatMessage &message, const QString &buttonId, const Agent &agent)
{
    const ChatMessageContent::Button *button = buttonWithId(message, buttonId);
    // A missing button and a button without a reply payload both give null.
    const std::optional<AnyCodable> payload = button ? button->replyPayload() : std::nullopt;
    if (!payload)
        return {};
    return ChatMessage::makeReply(message, *payload, agent.id(), agent.name());
}

ChatMessagePtr textReply(const ChatMessage &message, const QString &text, const Agent &agent)
{
    const ChatMessageContent &content = message.interactiveContent();
    // Input is checked before the text area, so a message with both gets the input's payload.
    if (content.input)
        return ChatMessage::makeReply(message, ChatMessageContent::Input::replyPayload(text), agent.id(),
                                      agent.name());
    if (content.textarea)
        return ChatMessage::makeReply(message, ChatMessageContent::Textarea::replyPayload(text), agent.id(),
                                      agent.name());
    return {};
}

std::optional<QUrl> buttonLink(const ChatMessageContent::Button &button)
{
    if (button.action != ChatMessageContent::Button::ActionValue::OpenURL || !button.payload ||
        !button.payload->isObject())
        return std::nullopt;
    const AnyCodable::Members members = button.payload->members();
    if (members.isEmpty())
        return std::nullopt;
    // One non-text member, such as a number, rejects the whole link, even with a valid "url".
    for (const AnyCodable &value : members) {
        if (!value.toText())
            return std::nullopt;
    }
    const auto text = members.value(QStringLiteral("url")).toText();
    if (!text)
        return std::nullopt;
    // Unparsable text gives an invalid QUrl, not no value.
    return QUrl(*text, QUrl::StrictMode);
}

} // namespace ChatReplies
