// Saving the files of the conversation's file messages into a folder the user chose.
#include "appstate.h"

#include <QPointer>

static QCoro::Task<> saveChatFile(QPointer<AppState> state, ChatBotFileContent file, QString folder,
                                  AgentPtr agent, User user, QString savedText)
{
    auto saved = co_await AgentsManager::shared().downloadChatFile(file, folder, agent, user);
    if (!saved) {
        qCInfo(lcApp).noquote() << "Chat file not saved:" << saved.error();
        co_return;
    }
    if (state)
        state->showInfo(savedText);
}

void AppState::downloadChatFile(const QVariant &message, const QUrl &folder, const QString &savedText)
{
    // The conversation list hands QML the message object itself; C++ callers may pass the shared
    // pointer. The file's content is copied at once, so the message may go away meanwhile.
    const ChatMessagePtr shared = message.metaType() == QMetaType::fromType<ChatMessagePtr>()
                                      ? message.value<ChatMessagePtr>()
                                      : ChatMessagePtr();
    const ChatMessage *file = shared ? shared.get() : qobject_cast<const ChatMessage *>(message.value<QObject *>());
    if (!file || file->msgType() != ChatMessageType::File || !folder.isLocalFile() || !m_selectedAgent ||
        !m_user)
        return;
    saveChatFile(this, file->fileContent(), folder.toLocalFile(), m_selectedAgent, *m_user, savedText);
}
