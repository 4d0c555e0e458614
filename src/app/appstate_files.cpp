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
    const auto file = message.value<ChatMessagePtr>();
    if (!file || file->msgType() != ChatMessageType::File || !folder.isLocalFile() || !m_selectedAgent ||
        !m_user)
        return;
    saveChatFile(this, file->fileContent(), folder.toLocalFile(), m_selectedAgent, *m_user, savedText);
}
