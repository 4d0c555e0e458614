#pragma once

#include "agent.h"
#include "chatbot.h"
#include "chatmessage.h"
#include "chatmessagelistmodel.h"
#include "user.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ChatMessagePublisher;
class StoreContext;

Q_DECLARE_LOGGING_CATEGORY(lcConversation)

// The conversation with the selected agent: its message list, its chat connection and what that
// receives, the local file messages of a run's artifacts, and what the controls of a row do
// (pressing a button, submitting a text, saving a chat file). Replies go out as answers of the
// conversation's own agent; they are neither listed nor stored. Made once by the application
// state and kept as long; it listens to its chat connection all that time, so a message that
// arrives while another page is shown, or while the window is hidden, is stored and listed all
// the same. Confined to the main thread.
class Conversation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation belongs to the application state")
    Q_PROPERTY(ChatMessageListModel *messages READ messages CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // True while the chat connection heals after it dropped.
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY reconnectingChanged)
    // True while the store may hold messages earlier than the first listed one.
    Q_PROPERTY(bool hasEarlier READ hasEarlier NOTIFY hasEarlierChanged)

public:
    // A received message counts as fresh for this many seconds: only then does it act as a
    // command or ask for the user's attention.
    static constexpr qint64 freshnessSeconds = 5;
    // How many earlier messages one `loadEarlier` lists.
    static constexpr int earlierPageRows = 100;

    // `isPro` tells whether the production environment is in force (links of buttons follow
    // the link policy of that environment).
    Conversation(bool isPro, StoreContext *store, QObject *parent = nullptr);

    ChatMessageListModel *messages() const { return m_messages; }
    // The conversation's chat connection, made with it and kept for its life.
    ChatBot *chatBot() const { return m_chatBot; }
    // True from the start of a load until the agent's stored messages are listed.
    bool loading() const { return m_loading; }
    bool reconnecting() const;
    bool hasEarlier() const { return m_hasEarlier; }
    AgentPtr agent() const { return m_agent; }

    // Who the conversation is for; without a user nothing is received and the chat closes.
    void setUser(std::optional<User> user);
    // Shows the conversation with this agent (or none): empties the list at once; then, queued
    // on the main thread in the order of the calls, lists the agent's newest stored messages
    // oldest first and connects the chat for the agent.
    void open(AgentPtr agent);
    // Lists and stores a received message of the shown agent that is not older than the last
    // listed one nor listed already, or carries out its command (a fresh system message asks
    // for the agent to be refreshed, a fresh open-browser command opens the agent browser).
    void receive(ChatMessagePtr message, AgentPtr agent);
    // Stores one local file message per existing artifact file of the agent and lists them
    // when the agent is the shown one.
    void addArtifactMessages(AgentPtr agent, User user);
    // Lists up to `earlierPageRows` stored messages from before the first listed one, above it
    // (the view calls it when scrolled to the top).
    Q_INVOKABLE void loadEarlier();

    // The row actions take the message as the message list's "message" role holds it (C++
    // callers may pass the shared pointer); they do nothing while no agent is shown.

    // Presses the message's first button with this id: an open-URL button opens its link in the
    // browser when the link policy allows it (LinkPolicy::Source::ChatButton); a button whose
    // press answers sends the reply; anything else does nothing. Buttons stay usable: every
    // press acts again.
    Q_INVOKABLE void pressButton(const QVariant &message, const QString &buttonId);
    // Sends the text typed into the message's input (or, without an input, its text area)
    // unchanged, also when empty. A message with neither sends nothing.
    Q_INVOKABLE void submitText(const QVariant &message, const QString &text);
    // Saves the file of a file message of the shown agent into a local folder given as a
    // "file:" URL; then tells the name it was saved under, or why it was not saved.
    Q_INVOKABLE void downloadFile(const QVariant &message, const QUrl &folder);

Q_SIGNALS:
    void loadingChanged();
    void reconnectingChanged();
    void hasEarlierChanged();
    // A fresh system message said that the agent changed at the service.
    void agentRefreshRequested(AgentPtr agent);
    // A fresh command of the agent asks for the browser for agents.
    void agentBrowserRequested();
    // A fresh question or file of the agent asks for the user; `body` says what it is about.
    void attentionRequested(AgentPtr agent, const QString &body);
    // A fresh interactive question arrived (besides attentionRequested); `text` is its question.
    void questionReceived(AgentPtr agent, const QString &text);
    // A chat file was saved; `text` names the saved file.
    void fileSaved(const QString &text);
    // A chat file was not saved; `text` says why.
    void fileSaveFailed(const QString &text);

private:
    // The message a row action was given, or null.
    static const ChatMessage *messageOf(const QVariant &value);
    void setLoading(bool loading);
    void setHasEarlier(bool hasEarlier);
    // Whether the message is stored but outside the listed window, at the window's first time.
    bool isStoredBeforeWindow(const ChatMessage &message, const Agent &agent) const;
    void listStoredMessages(const AgentPtr &agent);
    bool isShown(const Agent &agent) const { return m_agent && m_agent->id() == agent.id(); }
    // Carries out what a received message asks for; false for a message that is not listed
    // (a command, a reply, an authentication).
    bool actOn(const ChatMessage &message, const AgentPtr &agent, bool isFresh);
    QString attentionText(const ChatMessage &message) const;
    QCoro::Task<> saveFile(ChatBotFileContent file, QString folder, AgentPtr agent, User user);

    const bool m_isPro;
    StoreContext *m_store;
    ChatMessageListModel *m_messages;
    ChatMessagePublisher *m_channel;
    ChatBot *m_chatBot;
    AgentPtr m_agent;
    std::optional<User> m_user;
    bool m_loading = false;
    // Set when the last fetch from the store was full or rows were dropped from the top.
    bool m_hasEarlier = false;
};
