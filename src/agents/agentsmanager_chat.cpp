// The manager's part of the chat: the local file messages for an agent's artifacts.
#include "agentsmanager.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> AgentsManager::fileInside(const QString &directory, const QString &name)
{
    // Rejected by the text alone, before the file system is consulted: "a/../b" has a ".." step.
    if (name.isEmpty() || QDir::isAbsolutePath(name) ||
        name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return std::nullopt;
    const QFileInfo file(QDir(directory).filePath(name));
    if (!file.isFile())
        return std::nullopt;
    // A missing directory yields an empty canonical path, so root becomes "/" and the size check
    // rejects it; the trailing "/" stops "/data/7_Agent_42x/f" matching "/data/7_Agent_42".
    const QString root = QFileInfo(directory).canonicalFilePath() + QLatin1Char('/');
    const QString path = file.canonicalFilePath();
    if (root.size() < 2 || !path.startsWith(root))
        return std::nullopt;
    return path;
}

QList<ChatMessagePtr> AgentsManager::collectArtifactMessages(const Agent &agent, const User &user) const
{
    const auto directory = agentDirectory(agent.id(), user.id);
    if (!directory)
        return {};
    QStringList existing;
    // The names come from the service.
    for (const QString &name : agent.runtime().artifacts) {
        // The message gets the name as the service gave it, not the canonical path.
        if (fileInside(directory.value(), name))
            existing.append(name);
    }
    if (existing.isEmpty())
        return {};
    return ChatMessage::makeLocalFileMessages(existing);
}
