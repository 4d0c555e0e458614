/*
 * Turns what the user does on a conversation row into a reply sent over the chat connection.
 * pressButton and submitText first resolve the QML value to a message, then require the
 * application state and its selected agent before anything is built. The static buttonReply,
 * textReply and buttonLink decide what a press or a text produces. send is the single exit, and it
 * drops null replies. A button that yields a link opens it through LinkPolicy and never sends a
 * reply.
 */
#include "chatmessageactions.h"

#include "agentsmanager.h"
#include "appstate.h"
#include "linkpolicy.h"

namespace
{

// Returns the first button whose id matches, or null. The pointer points into `content` and is
// valid only as long as that content lives.
const ChatMessageContent::Button *buttonWithId(const ChatMessageContent &content, const QString &buttonId)
{
    for (const ChatMessageContent::Button &button : content.buttons) {
        if (button.id == buttonId)
            return &button;
    }
    return nullptr;
}

// The message a QML value holds, as a pointer or a shared pointer.
const ChatMessage *messageOf(const QVariant &value)
{
    // The variant keeps a shared message alive for the length of the call.
    if (value.metaType() == QMetaType::fromType<ChatMessagePtr>())
        return static_cast<const ChatMessagePtr *>(value.constData())->get();
    // A plain QObject pointer is cast to ChatMessage; any other object, or a variant without an
    // object, gives null, and both callers then do nothing.
    return qobject_cast<const ChatMessage *>(value.value<QObject *>());
}

} // namespace

ChatMessageActions::ChatMessageActions(AppState *state, QObject *parent)
    : QObject(parent)
    , m_state(state)
{}

// The QML singleton acts on the program's application state; m_state is a QPointer, so the actions
// stop once that state is destroyed.
ChatMessageActions *ChatMessageActions::create(QQmlEngine *, QJSEngine *)
{
    return new ChatMessageActions(AppState::instance());
}

ChatMessagePtr ChatMessageActions::buttonReply(const ChatMessage &message, const QString &buttonId,
                                               const Agent &agent)
{
    // Both a missing button and a button without a reply payload give a null reply, which send
    // drops.
    const ChatMessageContent::Button *button = buttonWithId(message.interactiveContent(), buttonId);
    const std::optional<AnyCodable> payload = button ? button->replyPayload() : std::nullopt;
    if (!payload)
        return {};
    return ChatMessage::makeReply(message, *payload, agent.id(), agent.name());
}

ChatMessagePtr ChatMessageActions::textReply(const ChatMessage &message, const QString &text,
                                             const Agent &agent)
{
    const ChatMessageContent &content = message.interactiveContent();
    // The input is checked before the text area, so a message carrying both replies as an input.
    if (content.input)
        return ChatMessage::makeReply(message, ChatMessageContent::Input::replyPayload(text), agent.id(),
                                      agent.name());
    if (content.textarea)
        return ChatMessage::makeReply(message, ChatMessageContent::Textarea::replyPayload(text), agent.id(),
                                      agent.name());
    return {};
}

std::optional<QUrl> ChatMessageActions::buttonLink(const ChatMessageContent::Button &button)
{
    // Only an open-URL button whose payload is an object can have a link.
    if (button.action != ChatMessageContent::Button::ActionValue::OpenURL || !button.payload ||
        !button.payload->isObject())
        return std::nullopt;
    const AnyCodable::Members members = button.payload->members();
    if (members.isEmpty())
        return std::nullopt;
    // Every member must be text. A single non-text member, for example a number beside a text
    // "url", rejects the whole link.
    for (const AnyCodable &value : members) {
        if (!value.toText())
            return std::nullopt;
    }
    const auto text = members.value(QStringLiteral("url")).toText();
    if (!text)
        return std::nullopt;
    return QUrl(*text, QUrl::StrictMode);
}

void ChatMessageActions::pressButton(const QVariant &value, const QString &buttonId)
{
    const ChatMessage *message = messageOf(value);
    if (!message || !m_state || !m_state->catalog()->selectedAgent())
        return;
    const ChatMessageContent::Button *button = buttonWithId(message->interactiveContent(), buttonId);
    if (!button)
        return;
    if (const auto link = buttonLink(*button)) {
        // A link button returns here, so its press never also sends a reply.
        LinkPolicy::open(*link, LinkPolicy::Source::ChatButton, !m_state->isPro());
        return;
    }
    // buttonReply looks the button up again by the same id, so it finds the same first match as
    // above.
    send(buttonReply(*message, buttonId, *m_state->catalog()->selectedAgent()));
}

void ChatMessageActions::submitText(const QVariant &value, const QString &text)
{
    const ChatMessage *message = messageOf(value);
    if (message && m_state && m_state->catalog()->selectedAgent())
        send(textReply(*message, text, *m_state->catalog()->selectedAgent()));
}

// Null replies arrive here when a button has no payload or a message has no input and no text
// area; they are ignored.
void ChatMessageActions::send(const ChatMessagePtr &reply)
{
    if (reply)
        AgentsManager::shared().sendChatMessage(*reply);
}
