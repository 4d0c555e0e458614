#include "conversation.h"

#include "agentsmanager.h"
#include "chatmessagepublisher.h"
#include "chatreplies.h"
#include "linkpolicy.h"
#include "storagemanager.h"
#include "storecontext.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcConversation, "velmoran.conversation")

Conversation::Conversation(bool isPro, StoreContext *store, QObject *parent)
    : QObject(parent)
    , m_isPro(isPro)
    , m_store(store)
    , m_messages(new ChatMessageListModel(this))
    , m_channel(new ChatMessagePublisher(this))
    , m_chatBot(new ChatBot(this))
{
    connect(m_channel, &ChatMessagePublisher::published, this, &Conversation::receive);
    // The stores of the messages received in one slice share one transaction of the store.
    connect(m_channel, &ChatMessagePublisher::sliceStarted, this, [this] {
        if (m_store)
            m_store->beginBatch();
    });
    connect(m_channel, &ChatMessagePublisher::sliceFinished, this, [this] {
        if (m_store)
            m_store->endBatch();
    });
    connect(m_chatBot, &ChatBot::reconnectingChanged, this, &Conversation::reconnectingChanged);
    // Rows leave the list only when the window drops its oldest: those are in the store.
    connect(m_messages, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (!m_hasEarlier)
            setHasEarlier(true);
    });
}

bool Conversation::reconnecting() const
{
    return m_chatBot->reconnecting();
}

void Conversation::setLoading(bool loading)
{
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void Conversation::setHasEarlier(bool hasEarlier)
{
    m_hasEarlier = hasEarlier;
    Q_EMIT hasEarlierChanged();
}

void Conversation::setUser(std::optional<User> user)
{
    m_user = std::move(user);
    if (!m_user)
        m_chatBot->close();
}

void Conversation::open(AgentPtr agent)
{
    m_agent = agent;
    if (!agent || !m_user) {
        m_chatBot->close();
        return;
    }
    setLoading(true);
    m_messages->reset({});
    // Queued behind the work already waiting on the main thread, so loads run in the order of
    // the selections and the last selection's list and connection are the ones that stay.
    QMetaObject::invokeMethod(
        this,
        [this, agent, user = *m_user] {
            listStoredMessages(agent);
            m_chatBot->connect(agent, user, m_channel);
        },
        Qt::QueuedConnection);
}

void Conversation::listStoredMessages(const AgentPtr &agent)
{
    QList<ChatMessagePtr> messages =
        StorageChatMessage::toChatMessages(StorageManager::fetchChatMessages(*agent, m_store));
    std::stable_sort(messages.begin(), messages.end(), [](const ChatMessagePtr &a, const ChatMessagePtr &b) {
        return a->timestamp() < b->timestamp();
    });
    setLoading(false);
    setHasEarlier(messages.size() >= StorageManager::chatFetchLimit);
    m_messages->reset(std::move(messages));
}

void Conversation::loadEarlier()
{
    if (!m_agent || m_loading || !hasEarlier())
        return;
    // The rows at the first listed time come again from the store; asking for that many more
    // than a page still yields a page of unlisted ones when the store has them.
    const QList<ChatMessagePtr> &listed = m_messages->messages();
    const qint64 first = listed.isEmpty() ? std::numeric_limits<qint64>::max() : listed.first()->timestamp();
    const int limit =
        earlierPageRows +
        int(std::count_if(listed.cbegin(), listed.cend(),
                          [first](const ChatMessagePtr &message) { return message->timestamp() == first; }));
    QList<ChatMessagePtr> earlier = StorageChatMessage::toChatMessages(
        StorageManager::fetchChatMessagesNotAfter(*m_agent, first, limit, m_store));
    const bool full = earlier.size() >= limit;
    earlier.removeIf([this](const ChatMessagePtr &message) { return m_messages->contains(*message); });
    std::stable_sort(earlier.begin(), earlier.end(), [](const ChatMessagePtr &a, const ChatMessagePtr &b) {
        return a->timestamp() < b->timestamp();
    });
    m_messages->prepend(std::move(earlier));
    setHasEarlier(full);
}

bool Conversation::isStoredBeforeWindow(const ChatMessage &message, const Agent &agent) const
{
    const QList<ChatMessagePtr> &listed = m_messages->messages();
    return hasEarlier() && !listed.isEmpty() && message.timestamp() == listed.first()->timestamp() &&
           StorageManager::containsChatMessage(message, agent, m_store);
}

void Conversation::receive(ChatMessagePtr message, AgentPtr agent)
{
    if (!message || !agent || !m_user || !isShown(*agent))
        return;
    if (message->timestamp() < m_messages->lastTimestamp() || m_messages->contains(*message) ||
        isStoredBeforeWindow(*message, *agent))
        return;
    const bool isFresh = message->timestamp() > QDateTime::currentSecsSinceEpoch() - freshnessSeconds;
    if (!actOn(*message, agent, isFresh))
        return;
    StorageManager::saveChatMessage(*message, *agent, m_store);
    m_messages->insert(message);
    const QString attention = attentionText(*message);
    if (isFresh && !attention.isNull())
        Q_EMIT attentionRequested(agent, attention);
    if (isFresh && message->msgType() == ChatMessageType::Interactive)
        Q_EMIT questionReceived(agent, attention);
}

bool Conversation::actOn(const ChatMessage &message, const AgentPtr &agent, bool isFresh)
{
    switch (message.msgType()) {
    case ChatMessageType::Auth:
    case ChatMessageType::Reply:
        return false;
    case ChatMessageType::System:
        if (isFresh)
            Q_EMIT agentRefreshRequested(agent);
        return true;
    case ChatMessageType::Interactive: {
        const QList<ChatMessageContent::Action> actions = message.interactiveContent().actions;
        if (actions.isEmpty())
            return true;
        // A command: carried out while fresh, never stored or listed.
        if (isFresh && actions.first().action == ChatMessageContent::Action::ActionValue::OpenBroswer)
            Q_EMIT agentBrowserRequested();
        return false;
    }
    case ChatMessageType::Text:
    case ChatMessageType::File:
        return true;
    }
    return false;
}

// A question tells its text, a file its name; other messages ask for no attention (null).
QString Conversation::attentionText(const ChatMessage &message) const
{
    // A question may carry all its words in its title ("Who are you?") and no text.
    if (message.msgType() == ChatMessageType::Interactive) {
        const ChatMessageContent &question = message.interactiveContent();
        return question.text.isEmpty() ? question.title : question.text;
    }
    if (message.msgType() == ChatMessageType::File)
        return message.fileContent().filename.value_or(message.fileContent().text);
    return {};
}

void Conversation::addArtifactMessages(AgentPtr agent, User user)
{
    if (!agent)
        return;
    const QList<ChatMessagePtr> messages = AgentsManager::shared().collectArtifactMessages(*agent, user);
    for (const ChatMessagePtr &message : messages)
        StorageManager::saveChatMessage(*message, *agent, m_store);
    if (!isShown(*agent))
        return;
    for (const ChatMessagePtr &message : messages)
        m_messages->insert(message);
}

const ChatMessage *Conversation::messageOf(const QVariant &value)
{
    // The message list hands QML the message object itself. A shared pointer stays alive in
    // the variant for the length of the call.
    if (value.metaType() == QMetaType::fromType<ChatMessagePtr>())
        return static_cast<const ChatMessagePtr *>(value.constData())->get();
    return qobject_cast<const ChatMessage *>(value.value<QObject *>());
}

void Conversation::pressButton(const QVariant &value, const QString &buttonId)
{
    const ChatMessage *message = messageOf(value);
    if (!message || !m_agent)
        return;
    const ChatMessageContent::Button *button = ChatReplies::buttonWithId(*message, buttonId);
    if (!button)
        return;
    if (const std::optional<QUrl> link = ChatReplies::buttonLink(*button)) {
        LinkPolicy::open(*link, LinkPolicy::Source::ChatButton, !m_isPro);
        return;
    }
    if (const ChatMessagePtr reply = ChatReplies::buttonReply(*message, buttonId, *m_agent))
        m_chatBot->send(*reply);
}

void Conversation::submitText(const QVariant &value, const QString &text)
{
    const ChatMessage *message = messageOf(value);
    if (!message || !m_agent)
        return;
    if (const ChatMessagePtr reply = ChatReplies::textReply(*message, text, *m_agent))
        m_chatBot->send(*reply);
}

void Conversation::downloadFile(const QVariant &message, const QUrl &folder)
{
    // The file's content is copied at once, so the message may go away meanwhile.
    const ChatMessage *file = messageOf(message);
    if (!file || file->msgType() != ChatMessageType::File || !folder.isLocalFile() || !m_agent || !m_user)
        return;
    saveFile(file->fileContent(), folder.toLocalFile(), m_agent, *m_user);
}

QCoro::Task<> Conversation::saveFile(ChatBotFileContent file, QString folder, AgentPtr agent, User user)
{
    QPointer<Conversation> self(this);
    auto saved = co_await AgentsManager::shared().downloadChatFile(file, folder, agent, user);
    if (!self)
        co_return;
    if (!saved) {
        qCWarning(lcConversation).noquote() << "Chat file not saved:" << saved.error().detail;
        const QString given =
            file.filename.value_or(file.url.value_or(QString())).section(QLatin1Char('/'), -1);
        const QString name = AgentsManager::savedFileName(given).value_or(given);
        Q_EMIT fileSaveFailed(saved.error().userText(name));
        co_return;
    }
    Q_EMIT fileSaved(qtTrId("Chat_File_Saved_As").arg(saved.value().fileName()));
}
