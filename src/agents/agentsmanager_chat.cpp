// The manager's part of the chat: sending over the one connection and the local file messages
// for an agent's artifacts.
#include "agentsmanager.h"

#include <QDir>
#include <QFileInfo>

void AgentsManager::sendChatMessage(const ChatMessage &message)
{
    if (!m_chatBot->isConnected())
        return;
    const std::optional<QString> text = message.encoded();
    if (!text)
        return;
    m_chatBot->sendText(*text);
}

// An artifact name names a file inside the working directory: not absolute, no ".." step, and
// not a link that leads elsewhere. The names come from the service.
static bool isArtifactInside(const QDir &directory, const QString &name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name) ||
        name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return false;
    const QFileInfo file(directory.filePath(name));
    if (!file.isFile())
        return false;
    const QString root = QFileInfo(directory.path()).canonicalFilePath() + QLatin1Char('/');
    return file.canonicalFilePath().startsWith(root);
}

QList<ChatMessagePtr> AgentsManager::collectArtifactMessages(const Agent &agent, const User &user) const
{
    const auto directory = agentDirectory(agent.id(), user.id);
    if (!directory)
        return {};
    const QDir workingDirectory(directory.value());
    QStringList existing;
    for (const QString &name : agent.runtime().artifacts) {
        if (isArtifactInside(workingDirectory, name))
            existing.append(name);
    }
    if (existing.isEmpty())
        return {};
    return ChatMessage::makeLocalFileMessages(existing);
}
