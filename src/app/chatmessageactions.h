#pragma once

#include "agent.h"
#include "chatmessage.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppState;
class QQmlEngine;
class QJSEngine;

// What the controls of a conversation row do: pressing a button of a message and submitting the
// text of its input or text area. Replies go out over the chat connection as answers of the
// selected agent; they are neither listed nor stored. Main thread only.
class ChatMessageActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ChatMessageActions(AppState *state, QObject *parent = nullptr);
    static ChatMessageActions *create(QQmlEngine *, QJSEngine *);

    // Both take the message as the conversation list's "message" role holds it.

    // Presses the message's first button with this id: an open-URL button opens its link in the
    // browser when the link policy allows it (LinkPolicy::Source::ChatButton); a button whose
    // press answers sends the reply; anything else does nothing. Buttons stay usable: every
    // press acts again.
    Q_INVOKABLE void pressButton(const QVariant &message, const QString &buttonId);
    // Sends the text typed into the message's input (or, without an input, its text area)
    // unchanged, also when empty. A message with neither sends nothing.
    Q_INVOKABLE void submitText(const QVariant &message, const QString &text);

    // The reply that pressing the message's button with this id sends for the agent, or null.
    static ChatMessagePtr buttonReply(const ChatMessage &message, const QString &buttonId,
                                      const Agent &agent);
    // The reply carrying a submitted text, or null when the message has no input nor text area.
    static ChatMessagePtr textReply(const ChatMessage &message, const QString &text, const Agent &agent);
    // The link of an open-URL button: the "url" of its payload when the payload is a non-empty
    // object holding only texts. None for every other button.
    static std::optional<QUrl> buttonLink(const ChatMessageContent::Button &button);

private:
    void send(const ChatMessagePtr &reply);

    QPointer<AppState> m_state;
};
