// The conversation of the selected agent: loading it from the local store, taking in what the
// chat connection receives, and the local file messages of a run's artifacts.
#include "appstate.h"

#include "agentsmanager.h"
#include "storagemanager.h"

#include <QDateTime>

#include <algorithm>

// A received message counts as fresh for this many seconds: only then does it act as a command.
static constexpr qint64 freshnessSeconds = 5;

static QString listKey(const ChatMessage &message)
{
    return message.msgTypeValue() + QLatin1Char(':') + message.id();
}

void AppState::setChatMessageLoading(bool loading)
{
    m_chatMessageLoading = loading;
    Q_EMIT chatMessageLoadingChanged();
}

void AppState::setChatMessages(QList<ChatMessagePtr> messages)
{
    m_chatMessages = std::move(messages);
    m_chatMessageKeys.clear();
    for (const ChatMessagePtr &message : std::as_const(m_chatMessages))
        m_chatMessageKeys.insert(listKey(*message));
    Q_EMIT chatMessagesReset();
}

void AppState::insertChatMessage(const ChatMessagePtr &message)
{
    const auto position = std::upper_bound(
        m_chatMessages.cbegin(), m_chatMessages.cend(), message->timestamp(),
        [](qint64 timestamp, const ChatMessagePtr &listed) { return timestamp < listed->timestamp(); });
    const int row = int(position - m_chatMessages.cbegin());
    m_chatMessages.insert(row, message);
    m_chatMessageKeys.insert(listKey(*message));
    Q_EMIT chatMessageInserted(row);
}

bool AppState::isSelectedAgent(const Agent &agent) const
{
    return m_selectedAgent && m_selectedAgent->id() == agent.id();
}

void AppState::loadConversation(AgentPtr agent, User user, StoreContext *store)
{
    setChatMessageLoading(true);
    setChatMessages({});
    // Queued behind the work already waiting on the main thread, so loads run in the order of
    // the selections and the last selection's list and connection are the ones that stay.
    QMetaObject::invokeMethod(
        this,
        [this, agent, user, store] {
            QList<ChatMessagePtr> messages =
                StorageChatMessage::toChatMessages(StorageManager::fetchChatMessages(*agent, store));
            std::stable_sort(messages.begin(), messages.end(),
                             [](const ChatMessagePtr &a, const ChatMessagePtr &b) {
                                 return a->timestamp() < b->timestamp();
                             });
            setChatMessageLoading(false);
            setChatMessages(std::move(messages));
            AgentsManager::shared().chatBot()->connect(agent, user, m_chatMessagePublisher);
        },
        Qt::QueuedConnection);
}

void AppState::receiveChatMessage(ChatMessagePtr message, AgentPtr agent, StoreContext *store)
{
    if (!message || !agent || !isSelectedAgent(*agent))
        return;
    if (!m_user)
        return;
    const qint64 last = m_chatMessages.isEmpty() ? 0 : m_chatMessages.constLast()->timestamp();
    if (message->timestamp() < last)
        return;
    if (m_chatMessageKeys.contains(listKey(*message)))
        return;

    const bool isFresh = message->timestamp() > QDateTime::currentSecsSinceEpoch() - freshnessSeconds;
    switch (message->msgType()) {
    case ChatMessageType::Auth:
    case ChatMessageType::Reply:
        return;
    case ChatMessageType::System:
        if (isFresh)
            refreshAgent(agent, *m_user);
        break;
    case ChatMessageType::Interactive: {
        const QList<ChatMessageContent::Action> actions = message->interactiveContent().actions;
        if (actions.isEmpty())
            break;
        // A command: carried out while fresh, never stored or listed.
        if (isFresh && actions.first().action == ChatMessageContent::Action::ActionValue::OpenBroswer)
            AgentsManager::shared().openAgentBrowser();
        return;
    }
    case ChatMessageType::Text:
    case ChatMessageType::File:
        break;
    }

    StorageManager::saveChatMessage(*message, *agent, store);
    insertChatMessage(message);
    if (isFresh)
        notifyOfMessage(*agent, *message);
}

// A fresh question or file of an agent asks for the user; the text shows what it is about.
void AppState::notifyOfMessage(const Agent &agent, const ChatMessage &message)
{
    if (message.msgType() == ChatMessageType::Interactive)
        notifyForAgent(agent, message.interactiveContent().text);
    else if (message.msgType() == ChatMessageType::File)
        notifyForAgent(agent, message.fileContent().filename.value_or(message.fileContent().text));
}

void AppState::addArtifactMessages(AgentPtr agent, User user, StoreContext *store)
{
    if (!agent)
        return;
    const QList<ChatMessagePtr> messages = AgentsManager::shared().collectArtifactMessages(*agent, user);
    for (const ChatMessagePtr &message : messages)
        StorageManager::saveChatMessage(*message, *agent, store);
    if (!isSelectedAgent(*agent))
        return;
    for (const ChatMessagePtr &message : messages)
        insertChatMessage(message);
}
